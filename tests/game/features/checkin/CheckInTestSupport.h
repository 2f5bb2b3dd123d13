#pragma once
// Shared set-up of the daily-reward suites: the headless game against the real dev server,
// whose clock the tests hold next to the game's fake wall clock (or a set distance from it),
// so that every return to the foreground gets a time-sync answer the test chose.
#include "DevServerProcess.h"
#include "Input.h"
#include "TestWorld.h"

#include "engine/core/World.h"
#include "engine/platform/HttpClient.h"
#include "game/core/message/MessageManager.h"
#include "game/features/checkin/OnlineHelper.h"
#include "game/network/NetworkManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/ui/facade/GameUIUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace checkin_test {

using namespace std::chrono_literals;

inline constexpr std::int64_t kDay = 24 * 3600;

class CheckInTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new testing_support::DevServerProcess(testing_support::DevServerBinary()); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(server->running()) << server->error();
        NetworkManager::SetServerOverride(server->authority());
        SetServerClock();
    }
    // The game's connections close before the next test.
    void TearDown() override { testing_support::TestWorld::ResetProcess(); }

    // Freezes the server's clock `offsetSeconds` away from the device's current UTC time.
    void SetServerClock(std::int64_t offsetSeconds = 0) {
        serverOffset = offsetSeconds;
        const auto answer = server->Call("POST", "/__test/clock", {{"epoch_ms", world.clock().UtcMillis() + offsetSeconds * 1000}});
        ASSERT_EQ(answer.status, 200);
    }
    // Moves the device clock (wall time only, no game time) and the server's along with it.
    void AdvanceClock(std::int64_t seconds) {
        world.clock().AdvanceSeconds(static_cast<double>(seconds));
        SetServerClock(serverOffset);
    }

    static OnlineHelper& Helper() { return OnlineHelper::Instance(); }
    static bool Shown(WindowID id) { return GameUIUtils::HasShowWindow(id); }

    // Zero-length frames until every request has had its answer.
    bool PumpIdle() { return testing_support::PumpUntilIdle(world); }
    // Loads the first scene and waits for the start-up login and time sync.
    void BootAndSync() {
        world.Boot();
        world.Step(1, 0.0);
        ASSERT_TRUE(PumpIdle());
    }
    // Quits, lets `away` seconds pass, and starts again on the same data.
    void RestartAfter(std::int64_t away) {
        world.Restart(false);
        NetworkManager::SetServerOverride(server->authority());
        AdvanceClock(away);
        BootAndSync();
    }
    // Leaves the foreground, lets `away` seconds pass, and comes back (the sync answered).
    void LeaveAndReturn(std::int64_t away) {
        engine::World::Current().SetFocus(false);
        AdvanceClock(away);
        engine::World::Current().SetFocus(true);
        ASSERT_TRUE(PumpIdle());
    }
    // Counts posts of one bus message from now on, with their first argument when it is a bool.
    std::shared_ptr<std::vector<bool>> Record(Message::MessageName name) {
        auto posts = std::make_shared<std::vector<bool>>();
        Message::MessageManager::Instance().RegisterMessage(
            name, Message::MessageDelegate::Make(posts.get(), nullptr, [posts](const Message::MessageBody& body) {
                posts->push_back(body.Count() > 0 && body.Get<bool>(0));
            }));
        return posts;
    }

    static inline testing_support::DevServerProcess* server = nullptr;
    testing_support::TestWorld world;
    std::int64_t serverOffset = 0;
};

}  // namespace checkin_test

#pragma once
// Shared set-up of the end-to-end flows: the real dev server as a child process on a free
// loopback port, and the headless game pointed at it. Game-time waits are taken in large
// frames; only the server's answers are waited for in real time, with zero-length frames.
#include "DevServerProcess.h"
#include "Input.h"
#include "TestWorld.h"

#include "engine/core/Time.h"
#include "engine/platform/HttpClient.h"
#include "game/core/message/MessageManager.h"
#include "game/network/LoginHelper.h"
#include "game/network/NetworkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

namespace e2e_test {

using namespace std::chrono_literals;

class E2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.error();
        // Paying routes refuse a timestamp far from the server's clock: the two clocks agree.
        ASSERT_EQ(server.Call("POST", "/__test/clock", {{"epoch_ms", world.clock().UtcMillis()}}).status, 200);
        NetworkManager::SetServerOverride(server.authority());
    }
    // The game's connections close before the server goes.
    void TearDown() override { testing_support::TestWorld::ResetProcess(); }

    // Zero-length frames (no game time) until `done` holds or `limit` of real time passed.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        return world.PumpUntil(done, limit);
    }
    static bool Idle() { return engine::HttpClient::Instance().InFlightCount() == 0; }
    bool PumpUntilIdle(std::chrono::milliseconds limit = 5000ms) { return testing_support::PumpUntilIdle(world, limit); }

    // The server's count of `status` answers to `method` `path`, given up to a second to reach
    // `expected` (its log line follows the answer).
    std::size_t WaitServed(const std::string& method, const std::string& path, std::size_t expected, int status = 200) {
        const auto end = std::chrono::steady_clock::now() + 1s;
        std::size_t served = server.Served(method, path, status);
        while (served < expected && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(1ms);
            served = server.Served(method, path, status);
        }
        return served;
    }

    // Loads the first scene (its start-up login goes out) and waits for the login's outcome.
    bool BootAndLogin() {
        world.Boot();
        world.Step(1, 0.0);  // the first frame's start-up sends the login
        return PumpUntil([] { return !LoginHelper::Instance().isLogining; }) && LoginHelper::Instance().isLoginSuccess;
    }
    // A new run of the app on the same data folder, against the same server.
    bool RestartAndLogin() {
        world.Restart(false);
        NetworkManager::SetServerOverride(server.authority());
        return BootAndLogin();
    }

    // Writes the user's NetworkConfig override (members over the shipped settings); read when
    // the network manager is first made.
    void OverrideNetworkSettings(const std::string& json) {
        std::filesystem::create_directories(world.dataDir() + "/Settings");
        std::ofstream(world.dataDir() + "/Settings/NetworkConfig.json") << json;
    }

    // Counts the posts of one bus message from now on.
    std::shared_ptr<int> CountMessages(Message::MessageName name) {
        auto count = std::make_shared<int>(0);
        Message::MessageManager::Instance().RegisterMessage(
            name, Message::MessageDelegate::Make(count.get(), nullptr, [count](const Message::MessageBody&) { ++*count; }));
        return count;
    }

    testing_support::DevServerProcess server{testing_support::DevServerBinary()};
    testing_support::TestWorld world;
};

}  // namespace e2e_test

#pragma once
// Shared set-up of the network suites: a headless world, a loopback server that the game's
// requests go to, the main-thread dispatcher, and helpers that move the network along with
// zero-length frames (no game time passes) until something happened.
#include "Input.h"
#include "LocalHttpServer.h"
#include "TestWorld.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/HttpClient.h"
#include "game/core/dispatch/MainDispatcher.h"
#include "game/core/message/MessageManager.h"
#include "game/network/NetworkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace network_test {

using namespace std::chrono_literals;

class NetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetworkManager::SetServerOverride(server.authority());
        MainDispatcher::Instance().Active();
    }
    // Closes the client's connections before the server stops, so it need not wait them out.
    void TearDown() override { testing_support::TestWorld::ResetProcess(); }

    // Zero-length frames until `done` holds or `limit` of real time passed.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        return world.PumpUntil(done, limit);
    }
    // Zero-length frames for `span` of real time (to see that nothing more arrives).
    void PumpFor(std::chrono::milliseconds span) {
        PumpUntil([] { return false; }, span);
    }
    // Waits until the client has nothing in flight.
    bool PumpUntilIdle(std::chrono::milliseconds limit = 5000ms) { return testing_support::PumpUntilIdle(world, limit); }
    // Game-time frames of 1/60 s until a request goes out (or `limitSeconds` pass); returns the
    // game time that passed, or a negative value when nothing was sent.
    // With `sentBefore`, a request that `path` already answered also counts: on loopback the
    // answer can arrive within the very frame that sent it, before anyone sees it in flight.
    double StepUntilSent(double limitSeconds, const std::function<bool()>& sentBefore = {}) {
        const double start = engine::Time::time();
        while (engine::HttpClient::Instance().InFlightCount() == 0 && !(sentBefore && sentBefore())) {
            if (engine::Time::time() - start > limitSeconds) return -1;
            world.Step(1, 1.0 / 60.0);
        }
        return engine::Time::time() - start;
    }
    // Writes the user's NetworkConfig override (members over the shipped settings).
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

    testing_support::TestWorld world;
    testing_support::LocalHttpServer server;
};

}  // namespace network_test

#pragma once
// Shared pieces of the analytics suite: a headless world with a loopback server behind the
// game's requests, helpers that move the network along with zero-length frames, and readers
// for the substitutes' JSON-lines records.
#include "Input.h"
#include "LocalHttpServer.h"
#include "TestWorld.h"

#include "engine/core/World.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/network/NetworkManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace analytics_test {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// Every line of DATA_DIR/`fileName`, parsed; a line that does not parse fails the test.
inline std::vector<Json> ReadJsonLines(const std::string& dataDir, const std::string& fileName) {
    std::vector<Json> lines;
    std::ifstream in(dataDir + "/" + fileName);
    for (std::string line; std::getline(in, line);) {
        auto json = Json::parse(line, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << fileName << ": " << line;
        lines.push_back(std::move(json));
    }
    return lines;
}

// Lines whose "name" is `name`.
inline std::vector<Json> Named(const std::vector<Json>& lines, const std::string& name) {
    std::vector<Json> out;
    for (const auto& line : lines) {
        if (line.value("name", std::string()) == name) out.push_back(line);
    }
    return out;
}

// Zero-length frames until the HTTP client has nothing in flight.
using testing_support::PumpUntilIdle;

class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override { NetworkManager::SetServerOverride(server.authority()); }
    // Closes the client's connections before the server stops.
    void TearDown() override { testing_support::TestWorld::ResetProcess(); }

    // The stored text of a platform-store key ("" when unset).
    static std::string Stored(const std::string& key) { return engine::PlayerPrefs::GetString(key, ""); }

    testing_support::TestWorld world;
    testing_support::LocalHttpServer server;
};

}  // namespace analytics_test

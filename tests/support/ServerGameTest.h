#pragma once
// The booted game against the real dev server on a free loopback port, logged in, with the main
// screen open and the first-run guide done. A suite may run the game on a copy of the resources
// with some files replaced (a small table that shows what a test needs) and the server with
// members of its settings replaced. The server's and the game's clocks agree.
#include "DevServerProcess.h"
#include "GuideTestSupport.h"
#include "Input.h"
#include "TempDir.h"
#include "TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/HttpClient.h"
#include "engine/ui/AtlasData.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UIEventSystem.h"
#include "game/network/LoginHelper.h"
#include "game/network/NetworkManager.h"
#include "game/ui/facade/GameUIUtils.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace testing_support {

class ServerGameTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    // For a suite's SetUpTestSuite: the server with `settings` members over the shipped ones, and
    // the game on a copy of the resources where each of `files` (path → text) is replaced.
    static void StartSuite(const nlohmann::json& settings = nlohmann::json::object(),
                           const std::map<std::string, std::string>& files = {}) {
        dir = new TempDir();
        std::ifstream in(std::string(PLATEFUL_RESOURCES_DIR) + "/Settings/DevServer.json");
        nlohmann::json merged = nlohmann::json::parse(in);
        merged.update(settings);
        const std::string settingsPath = dir->File("DevServer.json");
        std::ofstream(settingsPath) << merged.dump();
        server = new DevServerProcess(DevServerBinary(), {"--settings", settingsPath});
        if (files.empty()) return;
        namespace fs = std::filesystem;
        const fs::path copy = fs::path(dir->path()) / "resources";
        fs::copy(PLATEFUL_RESOURCES_DIR, copy, fs::copy_options::recursive);
        for (const auto& [path, text] : files) std::ofstream(copy / path, std::ios::binary | std::ios::trunc) << text;
        UseResources(copy.string());
    }
    static void StopSuite() {
        delete server;
        server = nullptr;
        UseResources(PLATEFUL_RESOURCES_DIR);
        delete dir;
        dir = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(server && server->running()) << (server ? server->error() : "no server");
        server->ClearFaults();
        ASSERT_EQ(server->Call("POST", "/__test/clock", {{"epoch_ms", world.clock().UtcMillis()}}).status, 200);
        NetworkManager::SetServerOverride(server->authority());
        engine::UIEventSystem::Install();
        MarkGuideDone();
    }
    // The game's connections close before the next test.
    void TearDown() override { TestWorld::ResetProcess(); }

    // Boots on the current data folder, waits for the login and for the main screen.
    ::testing::AssertionResult BootToMainView() {
        world.Boot();
        auto opened = StepUntil(world, [] { return GameUIUtils::HasShowWindow(WindowID::MainView); }, 400, kFrame,
                                "the main view opening");
        if (!opened) return opened;
        world.Step(2, kFrame);  // the main view's one-frame checks
        if (!world.PumpUntil([] { return LoginHelper::Instance().isLoginSuccess && !LoginHelper::Instance().isLogining; },
                             std::chrono::milliseconds(5000))) {
            return ::testing::AssertionFailure() << "the login did not succeed";
        }
        return ::testing::AssertionSuccess();
    }
    // Opens a window and lets its opening animation end.
    void Open(WindowID id, std::shared_ptr<BaseWindowContextData> context = nullptr) {
        GameUIUtils::ShowWindow(id, std::move(context));
        world.StepSeconds(0.4, kFrame);
    }
    // Taps the part `name` of the shown window `id`, then runs one frame.
    void TapPart(WindowID id, const std::string& name) { Tap(world, FindInWindow(id, name), kFrame, name); }
    // Zero-length frames until every request has had its answer.
    bool PumpIdle() { return PumpUntilIdle(world); }
    static bool Shown(WindowID id) { return GameUIUtils::HasShowWindow(id); }

    static inline DevServerProcess* server = nullptr;
    TestWorld world;

private:
    static void UseResources(const std::string& path) {
        engine::Application::SetResourcesPath(path);
        engine::Resources::ClearCache();
        engine::Templates::ClearCache();
    }
    static inline TempDir* dir = nullptr;
};

}  // namespace testing_support

#pragma once
// Shared set-up of the timed-reward suites (lucky wheel, balloons, investments): the booted
// headless game on the main screen at a chosen player level and local time, a simulated ad
// network started as after a login, taps through the event system, and tables of the test's
// own (a copy of the shipped resources where the named tables are replaced). Steps of 1/64 s
// keep game time exact.
#include "AdTestNetwork.h"
#include "GuideTestSupport.h"
#include "Input.h"
#include "TempDir.h"
#include "TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/WallClock.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/SimulatedAdNetwork.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "game/ads/MaxAdManager.h"
#include "game/features/reward/RewardView.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"
#include "game/ui/smallwindows/HintView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace timed_test {

constexpr double kFrame = 1.0 / 64.0;
constexpr double kVideoSeconds = testing_support::AdTimings::kVideoSeconds;
// Long enough for a window's open or close animation.
constexpr double kSettleSeconds = 0.3;
constexpr std::int32_t kUtcPlus8 = 8 * 3600;

// UTC milliseconds of a local time (UTC+8) on 2026-06-15.
inline std::int64_t LocalTimeMs(int hour, int minute = 0) {
    return (engine::SecondsFromCivil(2026, 6, 15, hour, minute) - kUtcPlus8) * 1000;
}

class TimedRewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UIEventSystem::Install();
        auto owned = std::make_unique<engine::SimulatedAdNetwork>(testing_support::TestAdNetworkSettings());
        network = owned.get();
        engine::AdNetwork::Install(std::move(owned));
    }

    void TearDown() override {
        if (!resources) return;
        engine::Application::SetResourcesPath(PLATEFUL_RESOURCES_DIR);
        engine::Resources::ClearCache();
    }

    // Replaces the table CSVChart/NAME.csv for the rest of the test (call before booting).
    void OverrideTable(const std::string& name, const std::string& text) {
        namespace fs = std::filesystem;
        if (!resources) {
            resources = std::make_unique<testing_support::TempDir>();
            const fs::path copy = resources->path();
            for (const auto& entry : fs::directory_iterator(PLATEFUL_RESOURCES_DIR)) {
                if (entry.path().filename() != "CSVChart") {
                    fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
                    continue;
                }
                fs::create_directories(copy / "CSVChart");
                for (const auto& file : fs::directory_iterator(entry.path())) {
                    fs::create_symlink(file.path(), copy / "CSVChart" / file.path().filename());
                }
            }
            engine::Application::SetResourcesPath(copy.string());
        }
        const fs::path file = fs::path(resources->path()) / "CSVChart" / (name + ".csv");
        fs::remove(file);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        engine::Resources::ClearCache();
    }

    // A player of `level` on the main screen, at `utcMs` (the clock's zone is UTC+8).
    void BootAtLevel(int level, std::int64_t utcMs = LocalTimeMs(13)) {
        world.clock().SetUtcMillis(utcMs);
        LocalPrefsManager::Instance().SetUserLevel(level);
        BootToMainView();
    }

    void BootToMainView() {
        testing_support::MarkGuideDone();  // the first-run guide would cover the main view
        world.Boot();
        world.StepSeconds(3.2, kFrame);
        ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::MainView)) << LogText();
    }

    // Closes the app, lets `awaySeconds` of wall time pass, and opens it again up to the main view.
    void RestartToMainView(double awaySeconds = 0) {
        world.Restart(false);
        world.clock().AdvanceSeconds(awaySeconds);
        SetUp();  // the restart dropped the ad network and the event system
        BootToMainView();
    }

    // The ad network starts as after a login with an SDK key, and loads every ad kind.
    void StartAds() {
        MaxAdManager::Instance().LoginSuccessRetryInitSdk("login-key");
        world.StepSeconds(1.6, kFrame);
    }

    std::string LogText() { return world.log().Text(); }

    static engine::GameObject* InWindow(WindowID id, const std::string& name) { return testing_support::FindInWindow(id, name); }
    static bool Shown(WindowID id) { return GameUIUtils::HasShowWindow(id); }
    static bool Visible(WindowID id, const std::string& name) {
        engine::GameObject* object = InWindow(id, name);
        return object && object->activeInHierarchy();
    }
    static std::string Text(engine::GameObject* object) {
        auto* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text : "(no label)";
    }
    // The text of the hint on screen, or "" when none is.
    static std::string HintText() {
        if (!Shown(WindowID::HintView)) return {};
        auto* hint = dynamic_cast<HintView*>(UICenterMasterManager::Instance().GetGameWindow(WindowID::HintView));
        return hint && hint->label ? hint->label->text : std::string{};
    }

    void Tap(engine::GameObject* object, const std::string& what = {}) { testing_support::Tap(world, object, kFrame, what); }
    void TapIn(WindowID id, const std::string& name) { Tap(InWindow(id, name), name); }
    void Settle() { world.StepSeconds(kSettleSeconds, kFrame); }
    // Taps the reward dialog's claim button that is shown, and lets the dialog close.
    void ClaimInRewardDialog() {
        for (const char* slot : {RewardView::NORMAL_CLAIM_SLOT, RewardView::BOTTOM_CLAIM_SLOT}) {
            engine::GameObject* holder = InWindow(WindowID::RewardView, slot);
            if (!holder || !holder->activeInHierarchy()) continue;
            Tap(holder->FindChild(RewardView::CLAIM_BUTTON), "the claim button");
            Settle();
            return;
        }
        ADD_FAILURE() << "the reward dialog shows no claim button";
    }

    testing_support::TestWorld world;
    engine::SimulatedAdNetwork* network = nullptr;
    std::unique_ptr<testing_support::TempDir> resources;
};

}  // namespace timed_test

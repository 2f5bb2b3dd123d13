#pragma once
// Shared set-up of the dialog suites: the booted headless game on the main screen, with a
// simulated ad network (start-up 0.5 s, loads 1 s, videos 5 s, every load filled) that is
// started as a login would start it, and taps through the event system. Steps of 1/64 s keep
// game time exact.
#include "AdTestNetwork.h"
#include "GuideTestSupport.h"
#include "Input.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/SimulatedAdNetwork.h"
#include "engine/ui/UIEventSystem.h"
#include "game/ads/MaxAdManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace dialogs_test {

constexpr double kFrame = 1.0 / 64.0;
constexpr double kVideoSeconds = testing_support::AdTimings::kVideoSeconds;

inline InstanceManager& Registry() { return InstanceManager::Instance(); }

inline engine::SimulatedAdNetworkSettings NetworkSettings() { return testing_support::TestAdNetworkSettings(); }

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UIEventSystem::Install();
        auto owned = std::make_unique<engine::SimulatedAdNetwork>(NetworkSettings());
        network = owned.get();
        engine::AdNetwork::Install(std::move(owned));
    }

    // Boots on the current data folder and waits for the main view.
    void BootToMainView() {
        testing_support::MarkGuideDone();  // the first-run guide would cover the main view
        world.Boot();
        world.StepSeconds(3.2, kFrame);
        ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::MainView)) << LogText();
    }

    // Closes the app and opens it again on the same data folder, up to the main view.
    void RestartToMainView() {
        world.Restart(false);
        SetUp();  // the restart dropped the ad network and the event system
        BootToMainView();
    }

    // The ad network starts as after a login with an SDK key, and loads every ad kind.
    void StartAds() {
        MaxAdManager::Instance().LoginSuccessRetryInitSdk("login-key");
        world.StepSeconds(1.6, kFrame);
    }

    std::string LogText() { return world.log().Text(); }

    // The named object of a window that is shown, or none.
    static engine::GameObject* InWindow(WindowID id, const std::string& name) {
        return testing_support::FindInWindow(id, name);
    }

    // Taps an object where it is on screen; it must be the topmost thing there.
    void Tap(engine::GameObject* object) { testing_support::Tap(world, object, kFrame); }
    void TapIn(WindowID id, const std::string& name) { Tap(InWindow(id, name)); }
    // Whether the named object of a shown window is visible.
    static bool Visible(WindowID id, const std::string& name) {
        engine::GameObject* object = InWindow(id, name);
        return object && object->activeInHierarchy();
    }
    template <typename T>
    static T* PartIn(WindowID id, const std::string& name) {
        engine::GameObject* object = InWindow(id, name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    testing_support::TestWorld world;
    engine::SimulatedAdNetwork* network = nullptr;
};

}  // namespace dialogs_test

#pragma once
// The booted headless game on the main screen for the feature windows reached from its buttons
// (tasks, milestones, food shop): a player of a chosen level, taps through the event system,
// the reward dialog claimed by its plain claim button. Steps of 1/64 s keep game time exact.
#include "AdTestNetwork.h"
#include "GuideTestSupport.h"
#include "Input.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/SimulatedAdNetwork.h"
#include "engine/ui/UIEventSystem.h"
#include "game/features/reward/RewardView.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace testing_support {

class FeatureWindowTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64.0;
    // Long enough for a window's open or close animation.
    static constexpr double kSettle = 0.4;

    void SetUp() override { InstallInput(); }

    // A player of `level` on the main screen; `before` sets up saved state before the boot.
    void BootAtLevel(int level, const std::function<void()>& before = nullptr) {
        MarkGuideDone();  // the first-run guide would cover the main view
        LocalPrefsManager::Instance().SetUserLevel(level);
        if (before) before();
        world.Boot();
        world.StepSeconds(3.2, kFrame);
        ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::MainView));
    }

    // Closes the app and opens it again on the same data folder, `advance` seconds later.
    void Restart(double advance) {
        world.clock().AdvanceSeconds(advance);
        world.Restart(false);
        InstallInput();
        world.Boot();
        world.StepSeconds(3.2, kFrame);
        ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::MainView));
    }

    static engine::GameObject* Named(const std::string& name) { return engine::GameObject::Find(name); }
    void Tap(engine::GameObject* object, const std::string& what = {}) { testing_support::Tap(world, object, kFrame, what); }
    // Taps the part of a shown window and lets an opening window settle.
    void TapIn(WindowID id, const std::string& name) {
        Tap(FindInWindow(id, name), name);
        world.StepSeconds(kSettle, kFrame);
    }
    void Settle() { world.StepSeconds(kSettle, kFrame); }
    static bool Shown(WindowID id) { return GameUIUtils::HasShowWindow(id); }
    static bool Active(engine::GameObject* object) { return object && object->activeInHierarchy(); }

    // Claims the open reward dialog with its plain claim button.
    void ClaimReward() {
        auto* dialog = dynamic_cast<RewardView*>(UICenterMasterManager::Instance().GetGameWindow(WindowID::RewardView));
        ASSERT_NE(dialog, nullptr) << "no reward dialog";
        engine::GameObject* slot = dialog->FindObject(RewardView::NORMAL_CLAIM_SLOT);
        ASSERT_TRUE(Active(slot)) << "the dialog offers no plain claim";
        Tap(slot->FindInChildren(RewardView::CLAIM_BUTTON), "the dialog's claim button");
        Settle();
    }

    TestWorld world;

private:
    void InstallInput() {
        engine::UIEventSystem::Install();
        engine::AdNetwork::Install(std::make_unique<engine::SimulatedAdNetwork>(TestAdNetworkSettings()));
    }
};

}  // namespace testing_support

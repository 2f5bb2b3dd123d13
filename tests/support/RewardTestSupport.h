#pragma once
// The booted headless game with a simulated ad network of fixed timings (start-up 0.5 s, loads
// 1 s, videos 5 s, interstitials 3 s, every load filled), the main view on screen, and helpers
// that open the reward dialog and tap its buttons the way a player does. Steps of 1/128 s keep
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
#include "game/analytics/KbPlayerPrefsUtils.h"
#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/core/types/BigNumber.h"
#include "game/economy/CashDataManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/features/reward/RewardModel.h"
#include "game/features/reward/RewardView.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace reward_test {

constexpr double kFrame = 1.0 / 128.0;
constexpr double kInitSeconds = testing_support::AdTimings::kInitSeconds;
constexpr double kLoadSeconds = testing_support::AdTimings::kLoadSeconds;
constexpr double kVideoSeconds = testing_support::AdTimings::kVideoSeconds;
constexpr double kInterstitialSeconds = testing_support::AdTimings::kInterstitialSeconds;
// Long enough for a dialog's open or close animation.
constexpr double kSettleSeconds = 0.3;

inline double Value(BigNumber n) { return n.number * std::pow(1000.0, n.units); }
inline InstanceManager& Registry() { return InstanceManager::Instance(); }
inline double Coins() { return Value(Registry().MoneyDataManager()->CurrentMoney()); }
inline double Cash() { return Registry().CashDataManager()->CurrentOwnedCash(); }
inline int NoVideoCashClaims() { return LocalPrefsManager::Instance().ReceiveInterAdsCount(); }
inline int WatchedVideos() { return LocalPrefsManager::Instance().TotalWatchVideoTimes(); }

class RewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UIEventSystem::Install();
        auto owned = std::make_unique<engine::SimulatedAdNetwork>(testing_support::TestAdNetworkSettings());
        network = owned.get();
        engine::AdNetwork::Install(std::move(owned));
        testing_support::MarkGuideDone();  // the first-run guide would cover the main view
        world.Boot();
        world.StepSeconds(3.2, kFrame);  // the loading window hands over to the main view
        ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::MainView));
    }

    // The network started by a login with an SDK key; every ad kind loaded.
    void StartAds() {
        MaxAdManager::Instance().LoginSuccessRetryInitSdk("login-key");
        world.StepSeconds(kInitSeconds + kLoadSeconds, kFrame);
        ASSERT_TRUE(MaxAdManager::Instance().maxVideoAd->IsReady());
    }

    RewardView* Dialog() const {
        return dynamic_cast<RewardView*>(UICenterMasterManager::Instance().GetGameWindow(WindowID::RewardView));
    }

    // Opens the dialog with `model` and lets its open animation finish.
    RewardView& Open(std::shared_ptr<RewardModel> model) {
        GameUIUtils::ShowWindow(WindowID::RewardView, std::move(model));
        world.StepSeconds(kSettleSeconds, kFrame);
        RewardView* view = Dialog();
        EXPECT_NE(view, nullptr);
        return *view;
    }

    // The button of a slot of the open dialog, if the slot is shown.
    engine::GameObject* Button(const char* slot, const char* name) const {
        RewardView* view = Dialog();
        engine::GameObject* holder = view ? view->FindObject(slot) : nullptr;
        if (!holder || !holder->activeInHierarchy()) return nullptr;
        return holder->FindInChildren(name);
    }

    // Taps an object at its place on screen; it must be the topmost thing there.
    void Tap(engine::GameObject* object) { testing_support::Tap(world, object, kFrame); }

    // Analytics events sent so far with this name and attribute (from the log).
    std::size_t Events(const std::string& name, const std::string& value) {
        return world.log().Count("OnEvent " + name + " action=" + value);
    }

    // The impressions waiting in the event client's stored queue.
    static nlohmann::json QueuedImpressions() {
        const std::string text =
            KibanaEvent::KbPlayerPrefsUtils::GetText(KibanaEvent::KbPlayerPrefsUtils::MONETEZATION_ADS_EVENT_LIST);
        auto json = nlohmann::json::parse(text.empty() ? "[]" : text, nullptr, false);
        return json.is_array() ? json : nlohmann::json::array();
    }

    testing_support::TestWorld world;
    engine::SimulatedAdNetwork* network = nullptr;
};

}  // namespace reward_test

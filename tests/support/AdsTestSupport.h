#pragma once
// Shared set-up of the ad suites: a headless world, a simulated ad network with fixed timings
// (start-up 0.5 s, loads 1 s, videos 5 s, interstitials 3 s, every load filled), the ad manager,
// and helpers that tap the overlay the way a player does. Steps of 1/64 s keep time exact.
#include "TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/AdOverlay.h"
#include "AdTestNetwork.h"
#include "Input.h"
#include "engine/sdk/ads/SimulatedAdNetwork.h"
#include "engine/ui/UIEventSystem.h"
#include "game/ads/MaxAdManager.h"
#include "game/analytics/KbPlayerPrefsUtils.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace ads_test {

constexpr double kFrame = 1.0 / 64.0;
constexpr double kInitSeconds = testing_support::AdTimings::kInitSeconds;
constexpr double kLoadSeconds = testing_support::AdTimings::kLoadSeconds;
constexpr double kVideoSeconds = testing_support::AdTimings::kVideoSeconds;
constexpr double kInterstitialSeconds = testing_support::AdTimings::kInterstitialSeconds;
inline const std::string& kNetworkName = testing_support::kTestAdNetworkName;

inline engine::SimulatedAdNetworkSettings TestNetworkSettings() { return testing_support::TestAdNetworkSettings(); }

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UIEventSystem::Install();
        auto owned = std::make_unique<engine::SimulatedAdNetwork>(TestNetworkSettings());
        network = owned.get();
        engine::AdNetwork::Install(std::move(owned));
    }

    // The ad manager after start-up; with `startNetwork`, also after a login with an SDK key and
    // the first loads (every ad kind loaded, 1.5 s later).
    MaxAdManager& StartAds(bool startNetwork = true) {
        MaxAdManager& ads = MaxAdManager::Instance();
        ads.Init();
        if (startNetwork) {
            ads.LoginSuccessRetryInitSdk("login-key");
            world.StepSeconds(kInitSeconds + kLoadSeconds, kFrame);
        }
        return ads;
    }

    MaxVideoAd& Video() { return *MaxAdManager::Instance().maxVideoAd; }

    // Taps an object at its place on screen; it must be the topmost thing there.
    void Tap(engine::GameObject* object) { testing_support::Tap(world, object, kFrame); }

    void TapClose() {
        engine::AdOverlay* overlay = network->overlay();
        ASSERT_NE(overlay, nullptr);
        Tap(overlay->closeButton());
    }

    // Names of the attribution events sent so far, in order.
    std::vector<std::string> AttributionEvents() const {
        std::vector<std::string> names;
        std::ifstream in(world.dataDir() + "/attribution.jsonl");
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_object()) names.push_back(json.value("name", std::string()));
        }
        return names;
    }

    std::size_t AttributionCount(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& event : AttributionEvents()) n += event == name ? 1 : 0;
        return n;
    }

    // The impressions waiting in the event client's stored queue.
    static nlohmann::json QueuedImpressions() {
        const std::string text = KibanaEvent::KbPlayerPrefsUtils::GetText(KibanaEvent::KbPlayerPrefsUtils::MONETEZATION_ADS_EVENT_LIST);
        auto json = nlohmann::json::parse(text.empty() ? "[]" : text, nullptr, false);
        return json.is_array() ? json : nlohmann::json::array();
    }

    // Load requests of one format made so far.
    std::size_t LoadRequests(engine::SimulatedAdNetwork::Format format, const std::string& unit) const {
        std::size_t n = 0;
        for (const auto& r : network->loadRequests()) n += r.format == format && r.adUnitId == unit ? 1 : 0;
        return n;
    }

    testing_support::TestWorld world;
    engine::SimulatedAdNetwork* network = nullptr;
};

}  // namespace ads_test

#pragma once
// A stand-in for the ad-mediation service. Loads answer after a configurable delay with a
// configurable fill rate; a rewarded video or an interstitial plays as a full-screen overlay with
// a countdown and a close button, and takes the focus from the game while it is on screen, as
// the ad activity does on a phone. Closing early earns nothing (hidden only); watching to the end
// pays (reward, then hidden). The focus comes back as the overlay goes, before those events. A
// banner is only kept as state. Time is the engine's unscaled clock.
#include "engine/core/Lifetime.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/SimulatedAdNetworkSettings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AdNetworkTicker;
class AdOverlay;

class SimulatedAdNetwork : public AdNetwork {
public:
    enum class Format { Rewarded, Interstitial, Banner };

    // Error codes of the failure events.
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNotInitialized = -1;
    static constexpr int kErrorNotReady = -2;
    static constexpr int kErrorAlreadyShowing = -3;

    // Load requests kept for inspection (the oldest go first).
    static constexpr std::size_t kLoadLogSize = 512;

    // A load as it was asked for.
    struct LoadRequest {
        Format format = Format::Rewarded;
        std::string adUnitId;
        double time = 0;
    };
    struct BannerState {
        BannerPosition position = BannerPosition::BottomCenter;
        Color background = Color::Clear();
        bool shown = false;
    };

    explicit SimulatedAdNetwork(SimulatedAdNetworkSettings settings = SimulatedAdNetworkSettings::Load());
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void SetSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initState_ == InitState::Ready; }

    void LoadRewardedAd(const std::string& adUnitId) override { Load(Format::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsLoaded(Format::Rewarded, adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override {
        StartShow(Format::Rewarded, adUnitId, placement);
    }

    void LoadInterstitial(const std::string& adUnitId) override { Load(Format::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return IsLoaded(Format::Interstitial, adUnitId); }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override {
        StartShow(Format::Interstitial, adUnitId, placement);
    }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    AdInfo GetAdInfo(const std::string& adUnitId) const override;

    // Test controls. Changes apply to the loads that answer from now on.
    SimulatedAdNetworkSettings& settings() { return settings_; }
    void SetFillMode(AdFillMode mode) { settings_.fill = mode; }
    void SetInstantLoad(bool instant) { settings_.instantLoad = instant; }

    // Runs what fell due by `now` (unscaled seconds): the start-up answer, load results, the end
    // of the ad on screen. The ticker calls it every frame.
    void Tick(double now);

    bool isShowing() const { return showing_.has_value(); }
    // The overlay of the ad on screen, or none.
    AdOverlay* overlay() const;
    const std::string& sdkKey() const { return sdkKey_; }
    const std::string& userId() const { return userId_; }
    const std::vector<LoadRequest>& loadRequests() const { return loadRequests_; }
    // The banner created for the unit, or none.
    const BannerState* Banner(const std::string& adUnitId) const;

private:
    enum class InitState { NotStarted, Starting, Ready };
    struct PendingLoad {
        Format format;
        std::string adUnitId;
        double due = 0;
        bool waitingForInit = false;
        bool failNotInitialized = false;
        std::uint64_t order = 0;
    };
    struct Showing {
        Format format;
        std::string adUnitId;
        std::string placement;
        double endTime = 0;
        WeakRef<AdOverlay> overlay;
    };

    static double Now();
    void EnsureTicker();
    void Load(Format format, const std::string& adUnitId);
    bool IsLoaded(Format format, const std::string& adUnitId) const;
    bool IsPending(Format format, const std::string& adUnitId) const;
    void Complete(const PendingLoad& load);
    bool DecideFill();
    void StartShow(Format format, const std::string& adUnitId, const std::string& placement);
    void EndShow(bool watchedToTheEnd);
    void ClickShowing();
    FullscreenAdEvents& EventsOf(Format format);
    AdInfo InfoFor(const std::string& adUnitId, const std::string& placement) const;

    SimulatedAdNetworkSettings settings_;
    std::mt19937 random_;
    std::string sdkKey_;
    std::string userId_;
    InitState initState_ = InitState::NotStarted;
    double initDue_ = 0;
    std::vector<PendingLoad> pending_;
    std::uint64_t nextOrder_ = 1;
    std::set<std::pair<Format, std::string>> loaded_;
    std::map<std::string, std::string> lastPlacement_;
    std::map<std::string, BannerState> banners_;
    std::optional<Showing> showing_;
    std::vector<LoadRequest> loadRequests_;
    WeakRef<AdNetworkTicker> ticker_;
    // Callbacks handed to scene objects check it, so they never reach a network that is gone.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace engine

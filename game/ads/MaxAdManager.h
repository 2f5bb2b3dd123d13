#pragma once
// Drives the ad network for the three ad kinds: creates the ad objects at start-up, starts the
// network after a login that carries an SDK key, takes the ad units of the login answer, loads
// all three once the network is up and runs the delayed reloads. The key and the default units
// are settings ("Ads").
#include "engine/core/Routine.h"
#include "engine/sdk/ads/AdConnection.h"
#include "game/ads/MaxBannerAd.h"
#include "game/ads/MaxInterstitalAd.h"
#include "game/ads/MaxVideoAd.h"
#include "game/core/MonoSingleton.h"

#include <memory>
#include <string>

class MaxAdManager : public MonoSingleton<MaxAdManager> {
public:
    // Reads the configured key and units.
    MaxAdManager();
    ~MaxAdManager() override;

    std::string Sdk_Key;
    std::string RewardVideo_Unit_Id;
    std::string Interstital_Unit_Id;
    std::string Banner_Unit_Id;

    // Created by Init; none before.
    std::unique_ptr<MaxVideoAd> maxVideoAd;
    std::unique_ptr<MaxInterstitalAd> maxInterstitalAd;
    std::unique_ptr<MaxBannerAd> maxBannerAd;

    // Start-up, before any other service: listens for the network's start, passes the key and
    // creates the interstitial, the video and the banner (in that order). The network itself is
    // started only after login. A second call does nothing.
    void Init();

    // After login: the user id and the configured key go to the network, which starts.
    void LoginSuccessRetryInitSdk(const std::string& sdkKey);
    // After login: a unit from the answer replaces the configured one and loads.
    void LoginSuccessLoadRewardVideo(const std::string& unitId);
    void LoginSuccessLoadInterstital(const std::string& unitId);
    void LoginSuccessLoadBanner(const std::string& unitId);

    // Reload of one ad kind after `time` seconds of game time.
    void SetVideoInvoke(float time);
    void SetInterstitalInvoke(float time);
    void SetBannerInvoke(float time);
    void VideoInvokeCallback();
    void InterstitalInvokeCallback();
    void BannerInvokeCallback();

    // The serving network's name and the unit identifier the network reports for a unit.
    std::string GetAdType(const std::string& adUnitId) const;
    std::string GetAdPlacementId(const std::string& adUnitId) const;
    // The network's test page; there is none.
    void TestPage() {}

    bool isInitDone() const { return initDone_; }

private:
    using InvokeCallback = void (MaxAdManager::*)();
    engine::Routine InvokeAfter(double seconds, InvokeCallback callback);
    void OnSdkInitializedEvent();

    engine::AdConnection sdkInitialized_;
    bool initDone_ = false;
};

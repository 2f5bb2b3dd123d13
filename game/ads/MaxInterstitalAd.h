#pragma once
// The interstitial: loads with the same back-off as the video, shows when the pacing allows,
// reports each impression and loads the next one at once.
#include "game/ads/BaseMaxAds.h"

class MaxInterstitalAd : public BaseMaxAds {
public:
    void RealInit() override;
    void LoadAds(const std::string& id) override;
    bool RealIsReady() override;
    void RealShowAds(const std::string& id, MaxCloseCallback::CloseCallback callback, ShowAdPlace place) override;

private:
    void OnLoadFailed();
    void OnDisplayed(const std::string& adUnitId, const engine::AdInfo& info);
};

#pragma once
// The rewarded video: loads, retries with a capped back-off, shows once per load, reports the
// impression when the reward arrives and hands it to the close callback.
#include "game/ads/BaseMaxAds.h"

class MaxVideoAd : public BaseMaxAds {
public:
    // A rewarded video is on screen (from its show until its reward, or until it goes away
    // unpaid). The focus handlers ignore focus changes while it is set.
    bool IsShowVideoAd = false;

    void RealInit() override;
    void LoadAds(const std::string& id) override;
    bool RealIsReady() override;
    void RealShowAds(const std::string& id, MaxCloseCallback::CloseCallback callback, ShowAdPlace place) override;

private:
    void OnLoaded();
    void OnLoadFailed();
    void OnDisplayFailed();
    void OnHidden();
    void OnReceivedReward(const std::string& adUnitId, const engine::AdInfo& info);
};

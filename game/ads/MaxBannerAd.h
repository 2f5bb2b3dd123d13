#pragma once
// The banner: created at the bottom centre on a black background, and re-created on every load.
// Nothing in the game asks to show it.
#include "game/ads/BaseMaxAds.h"

class MaxBannerAd : public BaseMaxAds {
public:
    void RealInit() override;
    void LoadAds(const std::string& id) override;
    bool RealIsReady() override { return true; }
    void RealShowAds(const std::string& id, MaxCloseCallback::CloseCallback callback, ShowAdPlace place) override;

private:
    void CreateBanner(const std::string& id);
};

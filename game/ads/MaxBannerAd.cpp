/*
 * Creates the banner both on registration and on every load, since for this kind loading means
 * creating. The network events are connected to empty handlers, so a failed load neither raises
 * retryAttempt nor schedules a reload here.
 */
#include "game/ads/MaxBannerAd.h"

void MaxBannerAd::RealInit() {
    auto& events = Sdk().events().banner;
    Hold(events.clicked.Connect([](const std::string&, const engine::AdInfo&) {}));
    Hold(events.loaded.Connect([](const std::string&, const engine::AdInfo&) {}));
    Hold(events.loadFailed.Connect([](const std::string&, const engine::AdError&) {}));
    Hold(events.expanded.Connect([](const std::string&, const engine::AdInfo&) {}));
    Hold(events.collapsed.Connect([](const std::string&, const engine::AdInfo&) {}));
    CreateBanner(unitId);
}

void MaxBannerAd::LoadAds(const std::string& id) { CreateBanner(id); }

// The close callback is ignored: showing a banner pays nothing.
void MaxBannerAd::RealShowAds(const std::string& id, MaxCloseCallback::CloseCallback, ShowAdPlace) {
    Sdk().ShowBanner(id);
}

// The background colour is addressed by unit id, so the banner is created under that id first.
void MaxBannerAd::CreateBanner(const std::string& id) {
    Sdk().CreateBanner(id, engine::BannerPosition::BottomCenter);
    Sdk().SetBannerBackgroundColor(id, engine::Color::Black());
}

/*
 * Hands the ad settings of a login answer to MaxAdManager and IntersAdsManager. Each section is
 * tested on its own, so a missing one does not hold back the others. The key goes first; should
 * the network report its start during that call, the first loads use the units then in force and
 * the calls after it load again with the answer's units.
 */
#include "game/ads/AdsLoginConfig.h"

#include "game/ads/IntersAdsManager.h"
#include "game/ads/MaxAdManager.h"

void AdsLoginConfig::Apply(const CustomCofig& config) {
    auto& ads = MaxAdManager::Instance();
    // An empty value leaves the configured one in force.
    if (config.custom_config && !config.custom_config->Max_Sdk_Key.empty()) {
        ads.LoginSuccessRetryInitSdk(config.custom_config->Max_Sdk_Key);
    }
    if (config.video_config && !config.video_config->Max_Video_Unit_Id.empty()) {
        ads.LoginSuccessLoadRewardVideo(config.video_config->Max_Video_Unit_Id);
    }
    if (config.interstitial_config && !config.interstitial_config->Max_Interstitial_Unit_Id.empty()) {
        ads.LoginSuccessLoadInterstital(config.interstitial_config->Max_Interstitial_Unit_Id);
    }
    if (config.banner_config && !config.banner_config->Max_Banner_Unit_Id.empty()) {
        ads.LoginSuccessLoadBanner(config.banner_config->Max_Banner_Unit_Id);
    }
    // A server interval of 0 or less keeps the one in force.
    if (config.custom_config && config.custom_config->IntersAdInterval > 0) {
        IntersAdsManager::Instance().SetIntersAdInterval(config.custom_config->IntersAdInterval);
    }
    // The switch has no neutral value: when its section is present, off is taken as well as on.
    if (config.switch_config) IntersAdsManager::Instance().SetIsShowIntersAds(config.switch_config->IsShowIntersAds);
}

// The login answer configures the ads: a present SDK key starts the network with the configured
// key and the stored user id, ad units replace the configured ones and load, the interval and
// the switch set the interstitial pacing. Absent or empty values leave what is in force.
#include "AdsTestSupport.h"

#include "game/ads/IntersAdsManager.h"
#include "game/network/NetworkDataManager.h"
#include "game/persistence/LocalPrefsManager.h"

namespace {

using ads_test::kFrame;
using Format = engine::SimulatedAdNetwork::Format;

// Feeds a login answer through NetworkDataManager and watches its effect on MaxAdManager,
// IntersAdsManager and the simulated network. Each test calls StartAds(false), so the ad objects
// exist while the network is not started, and then hands a CustomCofig to ApplyLogin. Unit ids and
// pacing are read straight after that call; initialisation and loaded ads are read only after
// simulated time has been stepped. The pacing lives in the IntersAdsManager singleton, so a test
// that needs a particular interval or switch value sets it before the login.
class LoginConfigTest : public ads_test::AdsTest {
protected:
    // Everything but the config is fixed, so the tests differ only in the part they examine. The
    // uid set here is the one the network must report as its user id once the answer has started
    // it.
    static void ApplyLogin(const CustomCofig& config) {
        NetworkDataManager::LoginAnswer answer;
        answer.sessionToken = "token";
        answer.model.user.uid = "user-17";
        answer.model.user.utype = "u_good";
        answer.model.config = config;
        NetworkDataManager::Instance().ApplyLoginAnswer(answer);
    }

    // The "server-" ids cannot be mistaken for the configured ones, so a unit that was not
    // replaced shows up in the comparison. The first switch value is what ends up in
    // IsShowIntersAds: false here, true in the test that turns interstitials back on.
    static CustomCofig FullConfig() {
        CustomCofig config;
        config.custom_config = RealCustomConfig{"key-from-the-server", 5};
        config.video_config = RewardVideoConfig{"server-video"};
        config.interstitial_config = InterstitialAdConfig{"server-inter"};
        config.banner_config = BannerAdConfig{"server-banner"};
        config.switch_config = SwitchConfig{false, true};
        return config;
    }
};

TEST_F(LoginConfigTest, TheAnswerStartsTheNetworkAndReplacesTheUnitsAndPacing) {
    MaxAdManager& ads = StartAds(false);
    // Copied before the login, so the later check compares with the key that was in force
    // beforehand. The assertion after it matters because an empty key would also equal the key of
    // a network that never received one.
    const std::string configuredKey = ads.Sdk_Key;
    ASSERT_FALSE(configuredKey.empty());
    ApplyLogin(FullConfig());

    EXPECT_EQ(network->sdkKey(), configuredKey) << "the answer's key only says that ads are wanted";
    EXPECT_EQ(network->userId(), "user-17");
    // The unit id is held twice, in the manager and in the ad object that loads it. Replacing only
    // one of them would leave the old unit loading or the manager reporting the wrong one.
    EXPECT_EQ(ads.RewardVideo_Unit_Id, "server-video");
    EXPECT_EQ(ads.maxVideoAd->unitId, "server-video");
    EXPECT_EQ(ads.maxInterstitalAd->unitId, "server-inter");
    EXPECT_EQ(ads.maxBannerAd->unitId, "server-banner");
    EXPECT_EQ(IntersAdsManager::Instance().IntersAdInterval, 5);
    EXPECT_FALSE(IntersAdsManager::Instance().IsShowIntersAds);

    // Once the network is up the server's units load; the banner is made at the bottom centre
    // on black and never shown.
    world.StepSeconds(ads_test::kInitSeconds + ads_test::kLoadSeconds, kFrame);
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_TRUE(ads.maxVideoAd->IsReady());
    EXPECT_TRUE(ads.maxInterstitalAd->IsReady());
    // Looked up by the server's id, so a non-null result shows that the banner was created under
    // the replaced unit. The assertion stops the test before a null pointer is read.
    const auto* banner = network->Banner("server-banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position, engine::BannerPosition::BottomCenter);
    EXPECT_EQ(banner->background, engine::Color::Black());
    EXPECT_FALSE(banner->shown);
}

TEST_F(LoginConfigTest, AbsentOrEmptyValuesLeaveWhatIsInForce) {
    struct Case {
        const char* what;
        CustomCofig config;
    };
    CustomCofig emptyValues;
    // These records are present but carry nothing usable, unlike CustomCofig{}, which has no
    // records. An interval of 0 must be ignored just like an empty string.
    emptyValues.custom_config = RealCustomConfig{"", 0};
    emptyValues.video_config = RewardVideoConfig{""};
    emptyValues.interstitial_config = InterstitialAdConfig{""};
    emptyValues.banner_config = BannerAdConfig{""};
    CustomCofig negativeInterval;
    negativeInterval.custom_config = RealCustomConfig{"", -4};
    const Case cases[] = {{"nothing", CustomCofig{}}, {"empty values", emptyValues}, {"negative interval", negativeInterval}};

    MaxAdManager& ads = StartAds(false);
    // Held as copies, because references would follow an unwanted change and the comparisons would
    // still pass.
    const std::string video = ads.RewardVideo_Unit_Id, inter = ads.Interstital_Unit_Id, bannerUnit = ads.Banner_Unit_Id;
    // Set by hand so that an overwrite is visible: had 0 or -4 been accepted, the interval would
    // no longer be 7. The state is not reset between cases, so each one must leave it intact for
    // the next.
    IntersAdsManager::Instance().SetIntersAdInterval(7);
    IntersAdsManager::Instance().SetIsShowIntersAds(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ApplyLogin(c.config);
        EXPECT_EQ(ads.maxVideoAd->unitId, video);
        EXPECT_EQ(ads.maxInterstitalAd->unitId, inter);
        EXPECT_EQ(ads.maxBannerAd->unitId, bannerUnit);
        EXPECT_EQ(IntersAdsManager::Instance().IntersAdInterval, 7);
        EXPECT_FALSE(IntersAdsManager::Instance().IsShowIntersAds) << "no switch record: the switch is left alone";
        // Starting the network takes simulated time, so checking right after the login would prove
        // nothing even if a start had been requested.
        world.StepSeconds(1, kFrame);
        EXPECT_FALSE(network->IsInitialized()) << "no key: the network is not started";
    }
    // Covers the whole loop: none of the three answers may have caused a request for the rewarded
    // unit.
    EXPECT_EQ(LoadRequests(Format::Rewarded, video), 0u);
}

TEST_F(LoginConfigTest, ASwitchRecordTurnsInterstitialsBackOn) {
    StartAds(false);
    // Switched off first, so that the true read below can only come from the switch record.
    IntersAdsManager::Instance().SetIsShowIntersAds(false);
    CustomCofig config;
    config.switch_config = SwitchConfig{true, false};
    ApplyLogin(config);
    EXPECT_TRUE(IntersAdsManager::Instance().IsShowIntersAds);
    // The answer had no custom_config, so the switch changes while the interval stays at its
    // default.
    EXPECT_EQ(IntersAdsManager::Instance().IntersAdInterval, IntersAdsManager::kDefaultInterval);
}

TEST_F(LoginConfigTest, UnitsArrivingBeforeTheNetworkIsUpLoadOnceItIs) {
    MaxAdManager& ads = StartAds(false);
    CustomCofig config = FullConfig();
    ApplyLogin(config);
    // The server's unit asked to load while the network was still starting: not failed, waiting.
    EXPECT_EQ(ads.maxVideoAd->retryAttempt, 0);
    // The two durations are added because loading can begin only when initialisation has finished.
    // The retry count must still be 0 afterwards, so waiting for the start was not counted as a
    // failed load.
    world.StepSeconds(ads_test::kInitSeconds + ads_test::kLoadSeconds, kFrame);
    EXPECT_EQ(ads.maxVideoAd->retryAttempt, 0);
    EXPECT_TRUE(network->IsRewardedAdReady("server-video"));
}

}  // namespace

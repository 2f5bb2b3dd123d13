// Interstitial pacing and showing: every third cash reward without a video (by default) may be
// followed by an interstitial; the counter survives restarts and restarts at 0 after a show;
// the server may switch interstitials off.
#include "AdsTestSupport.h"

#include "game/ads/IntersAdsManager.h"
#include "game/persistence/LocalPrefsManager.h"

namespace {

using ads_test::kFrame;
using ads_test::kInterstitialSeconds;
using ads_test::kNetworkName;
using Format = engine::SimulatedAdNetwork::Format;

// Checks when an interstitial may be shown and what showing one changes. The pacing object counts
// cash rewards and answers whether one is due, the counter itself lives in the local preferences,
// and the ad object knows whether one is loaded. OfferInterstitial joins these in the order a
// reward window uses, so tests call AddCount first and offer afterwards. Tests that show an ad
// call StartAds beforehand, while the pacing tests work on the counter and the settings alone.
class InterstitialTest : public ads_test::AdsTest {
protected:
    static IntersAdsManager& Pacing() { return IntersAdsManager::Instance(); }
    static int Counter() { return LocalPrefsManager::Instance().ReceiveInterAdsCount(); }

    // What the reward windows do when they close after a cash reward without a video.
    bool OfferInterstitial(ShowAdPlace place) {
        auto& interstitial = *MaxAdManager::Instance().maxInterstitalAd;
        // Both conditions must hold. A refusal leaves the counter alone, so an interstitial that
        // is due but not loaded stays due.
        if (!Pacing().IsPlayIntersAds() || !interstitial.IsReady()) return false;
        interstitial.ShowAds(nullptr, place);
        return true;
    }
};

TEST_F(InterstitialTest, EveryThirdCashRewardShowsAnInterstitialAndTheCounterRestarts) {
    StartAds();
    int displayed = 0, hidden = 0;
    // The counters are declared before the connection handles and so outlive them, which the
    // captured references rely on.
    auto d = network->events().interstitial.displayed.Connect([&displayed](const std::string&, const engine::AdInfo&) { ++displayed; });
    auto h = network->events().interstitial.hidden.Connect([&hidden](const std::string&, const engine::AdInfo&) { ++hidden; });

    for (int claim = 1; claim <= 2; ++claim) {
        Pacing().AddCount();
        EXPECT_FALSE(OfferInterstitial(ShowAdPlace::OfflineBox)) << "claim " << claim;
    }
    Pacing().AddCount();
    ASSERT_EQ(Counter(), 3);
    EXPECT_TRUE(OfferInterstitial(ShowAdPlace::MysteriousIntersAds));
    // The counter restarts when the interstitial is shown, not when it closes.
    EXPECT_EQ(Counter(), 0);
    EXPECT_TRUE(network->isShowing());
    EXPECT_FALSE(engine::Application::isFocused());
    EXPECT_EQ(displayed, 1);
    EXPECT_FALSE(MaxAdManager::Instance().maxVideoAd->IsShowVideoAd) << "an interstitial is not a rewarded video";

    const auto queued = QueuedImpressions();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].value("category", ""), "interstitial");
    EXPECT_EQ(queued[0].value("ad_platform", ""), kNetworkName);
    EXPECT_EQ(queued[0].value("ad_local_place", ""), "MysteriousIntersAds");

    // It plays its countdown and goes, paying nothing; the next one is loading already.
    world.StepSeconds(kInterstitialSeconds, kFrame);
    EXPECT_FALSE(network->isShowing());
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(engine::Application::isFocused());
    EXPECT_EQ(LocalPrefsManager::Instance().TotalWatchVideoTimes(), 0);
    world.StepSeconds(ads_test::kLoadSeconds, kFrame);
    EXPECT_TRUE(MaxAdManager::Instance().maxInterstitalAd->IsReady());
}

TEST_F(InterstitialTest, AnInterstitialClosedEarlyGoesAtOnce) {
    StartAds();
    // No AddCount is needed: a counter of 0 is a multiple of the interval and already allows a
    // show.
    ASSERT_TRUE(OfferInterstitial(ShowAdPlace::Ballon));
    world.StepSeconds(1, kFrame);
    TapClose();
    EXPECT_FALSE(network->isShowing());
    EXPECT_TRUE(engine::Application::isFocused());
}

TEST_F(InterstitialTest, NoInterstitialIsShownWhenNoneIsLoaded) {
    StartAds(false);
    Pacing().AddCount();
    Pacing().AddCount();
    Pacing().AddCount();
    EXPECT_TRUE(Pacing().IsPlayIntersAds());
    EXPECT_FALSE(OfferInterstitial(ShowAdPlace::OfflineBox));
    // Asking the object directly does nothing either: the network has nothing to show.
    MaxAdManager::Instance().maxInterstitalAd->ShowAds(nullptr, ShowAdPlace::OfflineBox);
    EXPECT_FALSE(network->isShowing());
    EXPECT_EQ(Counter(), 3);
}

TEST_F(InterstitialTest, PacingFollowsTheIntervalAndTheSwitch) {
    struct Case {
        const char* what;
        bool on;
        int interval;  // as sent; <= 0 is ignored
        // The counter values from 0 to 8 at which a show is due; interval 4 gives 0, 4 and 8.
        std::vector<int> showAt;
    };
    const Case cases[] = {
        {"default interval", true, 0, {0, 3, 6}},
        {"server interval 4", true, 4, {0, 4, 8}},
        {"negative interval ignored", true, -2, {0, 3, 6}},
        {"switched off", false, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalPrefsManager::Instance().SetReceiveInterAdsCount(0);
        // The pacing object is shared by the cases, so its fields are reset directly. Otherwise
        // the ignored -2 would leave the 4 of the case before it, giving 0, 4, 8 instead of 0, 3,
        // 6.
        Pacing().IntersAdInterval = IntersAdsManager::kDefaultInterval;
        Pacing().IsShowIntersAds = true;
        Pacing().SetIsShowIntersAds(c.on);
        Pacing().SetIntersAdInterval(c.interval);
        std::vector<int> shownAt;
        for (int count = 0; count <= 8; ++count) {
            // Asked before AddCount, so count equals the stored counter. Asking shows nothing and
            // therefore does not restart it.
            if (Pacing().IsPlayIntersAds()) shownAt.push_back(count);
            Pacing().AddCount();
        }
        EXPECT_EQ(shownAt, c.showAt);
    }
}

TEST_F(InterstitialTest, TheCounterSurvivesARestartButTheServerSettingsDoNot) {
    Pacing().AddCount();
    Pacing().AddCount();
    Pacing().SetIntersAdInterval(2);
    Pacing().SetIsShowIntersAds(false);
    world.Restart(false);
    EXPECT_EQ(Counter(), 2);
    EXPECT_EQ(Pacing().IntersAdInterval, IntersAdsManager::kDefaultInterval);
    EXPECT_TRUE(Pacing().IsShowIntersAds);
    // The third reward is due under the default interval of 3. Had the interval of 2 or the
    // switched-off state survived, the answer would be no.
    Pacing().AddCount();
    EXPECT_TRUE(Pacing().IsPlayIntersAds());
}

}  // namespace

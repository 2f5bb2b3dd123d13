// Failed loads retry without end, after 2, 4, 8, 16, 32 and then 64 seconds, for the video and
// the interstitial alike; a successful load starts the schedule again at 2.
#include "AdsTestSupport.h"

#include "engine/core/Time.h"
#include "game/ads/BaseMaxAds.h"

#include <cmath>

namespace {

using ads_test::kFrame;
using Format = engine::SimulatedAdNetwork::Format;

class BackoffTest : public ads_test::AdsTest {
protected:
    // Seconds from each failure of `format` to the load request that follows it, for the next
    // `count` failures.
    std::vector<double> RetryGaps(Format format, const std::string& unit, int count) {
        std::vector<double> failures;
        auto& events = format == Format::Rewarded ? static_cast<engine::FullscreenAdEvents&>(network->events().rewarded)
                                                  : network->events().interstitial;
        auto watch = events.loadFailed.Connect(
            [&failures](const std::string&, const engine::AdError&) { failures.push_back(engine::Time::realtimeSinceStartup()); });
        std::vector<double> gaps;
        while (static_cast<int>(gaps.size()) < count) {
            const std::size_t seen = failures.size();
            const double limit = engine::Time::time() + 100;
            while (failures.size() == seen && engine::Time::time() < limit) world.Step(1, kFrame);
            if (failures.size() == seen) break;
            const std::size_t requests = LoadRequests(format, unit);
            while (LoadRequests(format, unit) == requests && engine::Time::time() < limit) world.Step(1, kFrame);
            gaps.push_back(LastRequestTime(format, unit) - failures.back());
        }
        return gaps;
    }

    double LastRequestTime(Format format, const std::string& unit) const {
        double last = -1;
        for (const auto& r : network->loadRequests()) {
            if (r.format == format && r.adUnitId == unit) last = r.time;
        }
        return last;
    }

    // The ad manager with the network starting, before any frame ran.
    MaxAdManager& StartFailingAds() {
        network->SetFillMode(engine::AdFillMode::NeverFill);
        network->SetInstantLoad(true);
        MaxAdManager& ads = StartAds(false);
        ads.LoginSuccessRetryInitSdk("login-key");
        return ads;
    }
};

TEST_F(BackoffTest, FailedLoadsBackOffToSixtyFourSecondsAndASuccessResetsIt) {
    MaxAdManager& ads = StartFailingAds();
    const std::string unit = ads.RewardVideo_Unit_Id;

    EXPECT_EQ(RetryGaps(Format::Rewarded, unit, 8), (std::vector<double>{2, 4, 8, 16, 32, 64, 64, 64}));
    EXPECT_EQ(ads.maxVideoAd->retryAttempt, 8);

    // The network fills again: the pending retry loads, and the count is back at 0.
    network->SetFillMode(engine::AdFillMode::AlwaysFill);
    world.StepSeconds(65, kFrame);
    ASSERT_TRUE(ads.maxVideoAd->IsReady());
    EXPECT_EQ(ads.maxVideoAd->retryAttempt, 0);

    // Used up, and the following loads fail again: the schedule starts at 2.
    network->SetFillMode(engine::AdFillMode::NeverFill);
    ads.maxVideoAd->ShowAds(nullptr, ShowAdPlace::SpeedUp);
    ASSERT_TRUE(network->isShowing());
    const engine::Vector3 close = network->overlay()->closeButton()->transform().position();
    engine::UIEventSystem::PointerDown(close);
    engine::UIEventSystem::PointerUp(close);
    ASSERT_FALSE(network->isShowing());
    EXPECT_EQ(RetryGaps(Format::Rewarded, unit, 3), (std::vector<double>{2, 4, 8}));
}

TEST_F(BackoffTest, TheInterstitialBacksOffTheSameWay) {
    MaxAdManager& ads = StartFailingAds();
    EXPECT_EQ(RetryGaps(Format::Interstitial, ads.Interstital_Unit_Id, 7), (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
}

TEST_F(BackoffTest, TheScheduleIsTwoToTheCappedAttempt) {
    const std::pair<int, double> cases[] = {{0, 1}, {1, 2}, {2, 4}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (const auto& [attempt, seconds] : cases) EXPECT_EQ(BaseMaxAds::RetryDelaySeconds(attempt), seconds) << attempt;
}

}  // namespace

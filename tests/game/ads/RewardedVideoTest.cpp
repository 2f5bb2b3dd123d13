// The rewarded-video contract as the features meet it: a ready video plays as an overlay and pays
// once when watched to the end; a video that is not ready yet is waited for by the loading window
// for up to 4 seconds; a closed video pays nothing; a second request takes over the first; the
// desktop editor pays at once.
#include "AdsTestSupport.h"

#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "game/ads/VideoHelper.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/progress/TaskManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/smallwindows/HintView.h"

#include <algorithm>

namespace {

using ads_test::kFrame;
using ads_test::kLoadSeconds;
using ads_test::kNetworkName;
using ads_test::kVideoSeconds;
using Format = engine::SimulatedAdNetwork::Format;

// What one feature heard from its request.
struct Outcome {
    int successes = 0;
    int failures = 0;
    std::string network = "(none)";
    int countersAtSuccess = -1;
};

class RewardedVideoTest : public ads_test::AdsTest {
protected:
    // A request as a feature makes it; the failure answer is the feature's hint.
    std::shared_ptr<Outcome> Play(ShowAdPlace place = ShowAdPlace::SpeedUp) {
        auto outcome = std::make_shared<Outcome>();
        VideoHelper::PlayVideoAd(
            [outcome](const std::string& servedBy) {
                ++outcome->successes;
                outcome->network = servedBy;
                outcome->countersAtSuccess = LocalPrefsManager::Instance().TotalWatchVideoTimes();
            },
            [outcome] {
                ++outcome->failures;
                HintHelper::ShowHintView(HintStr::NoVideoStr);
            },
            place);
        return outcome;
    }

    static int Watched() { return LocalPrefsManager::Instance().TotalWatchVideoTimes(); }
    static bool LoadingWindowShown() { return GameUIUtils::HasShowWindow(WindowID::NetLoadingView); }
};

TEST_F(RewardedVideoTest, AReadyVideoPlaysAboveEveryWindowAndPaysOnceWhenWatchedToTheEnd) {
    StartAds();
    ASSERT_TRUE(Video().IsReady());
    GameUIUtils::ShowWindow(WindowID::SettingView);
    world.StepSeconds(0.5, kFrame);

    auto outcome = Play();
    ASSERT_TRUE(network->isShowing());
    EXPECT_FALSE(LoadingWindowShown());
    EXPECT_TRUE(Video().IsShowVideoAd);
    EXPECT_FALSE(engine::Application::isFocused()) << "the video takes the focus from the game";

    // The overlay is the topmost thing at the centre of the screen, over the settings window.
    engine::AdOverlay* overlay = network->overlay();
    ASSERT_NE(overlay, nullptr);
    for (const engine::UIPanel* panel : engine::UIPanel::All()) {
        if (engine::UIPanel::Find(overlay->gameObject()) != panel) {
            EXPECT_LT(panel->sortingOrder, engine::UIPanel::Find(overlay->gameObject())->sortingOrder);
        }
    }
    engine::GameObject* top = engine::UIEventSystem::Raycast({0, 0, 0});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name, engine::AdOverlay::kBody);
    EXPECT_EQ(overlay->countdownText(), "5");

    world.StepSeconds(2, kFrame);
    EXPECT_EQ(network->overlay()->countdownText(), "3");
    EXPECT_EQ(outcome->successes, 0);

    world.StepSeconds(kVideoSeconds - 2, kFrame);
    EXPECT_EQ(outcome->successes, 1);
    EXPECT_EQ(outcome->failures, 0);
    EXPECT_EQ(outcome->network, kNetworkName);
    EXPECT_EQ(outcome->countersAtSuccess, 1) << "the counters are raised before the reward is granted";
    EXPECT_FALSE(network->isShowing());
    EXPECT_FALSE(Video().IsShowVideoAd);
    EXPECT_TRUE(engine::Application::isFocused());

    // The paid video is queued as an impression with its placement.
    const auto queued = QueuedImpressions();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].value("category", ""), "incentive");
    EXPECT_EQ(queued[0].value("ad_platform", ""), kNetworkName);
    EXPECT_EQ(queued[0].value("ad_unit", ""), Video().unitId);
    EXPECT_EQ(queued[0].value("ad_message", ""), "impression");
    EXPECT_EQ(queued[0].value("ad_local_place", ""), "SpeedUp");

    // Hidden: the next video loads at once; nothing more is paid.
    world.StepSeconds(kLoadSeconds, kFrame);
    EXPECT_TRUE(Video().IsReady());
    world.StepSeconds(10, kFrame);
    EXPECT_EQ(outcome->successes, 1);
    EXPECT_EQ(Watched(), 1);
}

TEST_F(RewardedVideoTest, ClosingTheVideoEarlyPaysNothingAndTheOfferStaysOpen) {
    StartAds();
    auto outcome = Play(ShowAdPlace::Spin);
    world.StepSeconds(2, kFrame);
    const std::size_t loadsBefore = LoadRequests(Format::Rewarded, Video().unitId);

    TapClose();
    EXPECT_FALSE(network->isShowing());
    EXPECT_TRUE(engine::Application::isFocused());
    EXPECT_FALSE(Video().IsShowVideoAd) << "nothing is on screen any more";
    EXPECT_EQ(LoadRequests(Format::Rewarded, Video().unitId), loadsBefore + 1) << "a new video loads at once";

    world.StepSeconds(kVideoSeconds * 2, kFrame);
    EXPECT_EQ(outcome->successes, 0);
    EXPECT_EQ(outcome->failures, 0);
    EXPECT_EQ(Watched(), 0);
    EXPECT_TRUE(QueuedImpressions().empty());
    EXPECT_TRUE(AttributionEvents().empty());

    // The next request plays the new video and pays normally.
    auto again = Play(ShowAdPlace::Spin);
    world.StepSeconds(kVideoSeconds, kFrame);
    EXPECT_EQ(again->successes, 1);
    EXPECT_EQ(outcome->successes, 0);
}

TEST_F(RewardedVideoTest, TappingTheAdItselfIsAClickNotAClose) {
    StartAds();
    int clicks = 0;
    auto counted = network->events().rewarded.clicked.Connect([&clicks](const std::string&, const engine::AdInfo&) { ++clicks; });
    auto outcome = Play();
    Tap(network->overlay()->gameObject().FindInChildren(engine::AdOverlay::kBody));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(network->isShowing());
    world.StepSeconds(kVideoSeconds, kFrame);
    EXPECT_EQ(outcome->successes, 1);
}

TEST_F(RewardedVideoTest, AVideoThatBecomesReadyDuringTheWaitPlaysFromTheLoadingWindow) {
    StartAds();
    // Use the loaded video, so that the next one is still loading when the feature asks.
    Play();
    TapClose();
    ASSERT_FALSE(Video().IsReady());

    auto outcome = Play();
    EXPECT_TRUE(LoadingWindowShown());
    EXPECT_FALSE(network->isShowing());
    // Loaded 1 s after the request; the window sees it at its next check (every 0.3 s).
    world.StepSeconds(kLoadSeconds, kFrame);
    EXPECT_FALSE(network->isShowing());
    world.StepSeconds(0.3, kFrame);
    EXPECT_TRUE(network->isShowing());
    world.StepSeconds(0.5, kFrame);
    EXPECT_FALSE(LoadingWindowShown());

    world.StepSeconds(kVideoSeconds, kFrame);
    EXPECT_EQ(outcome->successes, 1);
    EXPECT_EQ(outcome->failures, 0);
    EXPECT_EQ(Watched(), 1);
}

TEST_F(RewardedVideoTest, NoVideoWithinFourSecondsEndsInTheNoVideoHint) {
    // The network was never started (no login): no video ever becomes ready.
    StartAds(false);
    auto outcome = Play();
    EXPECT_TRUE(LoadingWindowShown());

    world.Step(255, kFrame);  // 3.984 s
    EXPECT_EQ(outcome->failures, 0);
    EXPECT_TRUE(LoadingWindowShown());
    world.Step(1, kFrame);  // 4 s: the last check fails
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->successes, 0);
    ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::HintView));
    auto* hint = UICenterMasterManager::Instance().GetGameWindowScript<HintView>(WindowID::HintView);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->label->text, "No videos now,please try it later or re-open this game");

    world.StepSeconds(1, kFrame);
    EXPECT_FALSE(LoadingWindowShown());
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_FALSE(network->isShowing());
}

TEST_F(RewardedVideoTest, ASecondRequestDuringTheWaitTakesOverTheFirst) {
    StartAds();
    Play();
    TapClose();
    auto first = Play(ShowAdPlace::Offline);
    world.StepSeconds(0.5, kFrame);
    auto second = Play(ShowAdPlace::Invest);
    world.StepSeconds(kLoadSeconds + kVideoSeconds, kFrame);

    EXPECT_EQ(first->successes + first->failures, 0);
    EXPECT_EQ(second->successes, 1);
    EXPECT_EQ(Watched(), 1);
    const auto queued = QueuedImpressions();
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued.back().value("ad_local_place", ""), "Invest");
}

TEST_F(RewardedVideoTest, TheDesktopEditorPaysAtOnceWithoutAnAdOrAttribution) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
    StartAds(false);
    auto outcome = Play();
    EXPECT_EQ(outcome->successes, 1);
    EXPECT_EQ(outcome->network, "");
    EXPECT_EQ(Watched(), 1) << "still counted for the challenges";
    EXPECT_FALSE(LoadingWindowShown());
    EXPECT_FALSE(network->isShowing());
    world.StepSeconds(1, kFrame);
    EXPECT_TRUE(AttributionEvents().empty());
    EXPECT_TRUE(QueuedImpressions().empty());

    // The ad objects themselves: always ready, and a show pays at once.
    EXPECT_TRUE(Video().IsReady());
    int paid = 0;
    Video().ShowAds([&paid](const std::string& platform, bool rewarded) { paid += rewarded && platform.empty() ? 1 : 0; },
                    ShowAdPlace::QuickBuy);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(network->isShowing());
}

TEST_F(RewardedVideoTest, InTheRunningGameTheTaskManagerCountsTheVideoOnce) {
    world.Boot();
    StartAds();
    TaskManager* tasks = InstanceManager::Instance().TaskManager();
    ASSERT_NE(tasks, nullptr);
    auto outcome = Play();
    world.StepSeconds(kVideoSeconds, kFrame);
    EXPECT_EQ(outcome->successes, 1);
    EXPECT_EQ(outcome->countersAtSuccess, 1);
    EXPECT_EQ(tasks->SaveModel().WatchVideoTimes, 1) << "today's count";
    EXPECT_EQ(Watched(), 1) << "the lifetime count, raised once";
}

}  // namespace

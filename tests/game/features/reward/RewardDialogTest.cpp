// The reward dialog as every feature meets it: the buttons a model allows, each kind of reward
// granted through its manager (doubled or with its extra by the button chosen), the completion
// callback on every grant and never on a close, the no-video hint, and the interstitial pacing
// of cash claims made without a video.
#include "RewardTestSupport.h"

#include "BoardHelpers.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/ads/IntersAdsManager.h"
#include "game/economy/GoldFoodManager.h"
#include "game/economy/ProfitManager.h"
#include "game/ui/manager/UICenterMasterManager.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/smallwindows/HintView.h"

#include <vector>

namespace {

using namespace reward_test;
using Mode = RewardView::ButtonMode;

class RewardDialogTest : public RewardTest {
protected:
    // A model whose completion callback counts into `done`.
    std::shared_ptr<RewardModel> Model(RewardFrom from, RewardType type, double n) {
        auto model = std::make_shared<RewardModel>(from, type, false);
        model->RewardNum = n;
        model->RewardId = "3";
        model->ClaimRewardDone = [this] { ++done; };
        return model;
    }

    // Every slot of the dialog that is shown, in the order of the list below.
    std::vector<std::string> ShownSlots() const {
        std::vector<std::string> shown;
        for (const char* slot : {RewardView::NORMAL_CLAIM_SLOT, RewardView::BOTTOM_CLAIM_SLOT, RewardView::VIDEO_CLAIM_SLOT,
                                 RewardView::EXTRA_VIDEO_SLOT, RewardView::DOUBLE_VIDEO_SLOT, RewardView::CLOSE_SLOT}) {
            engine::GameObject* object = Dialog()->FindObject(slot);
            if (object && object->activeInHierarchy()) shown.push_back(slot);
        }
        return shown;
    }

    void CloseAndSettle() {
        GameUIUtils::CloseWindow(WindowID::RewardView);
        world.StepSeconds(kSettleSeconds, kFrame);
    }

    int done = 0;
};

TEST_F(RewardDialogTest, TheModelDecidesTheButtonsAndTheSourceTheVideoPlacement) {
    struct Case {
        RewardFrom from;
        double extra;
        bool needsVideo;
        bool canDouble;
        Mode mode;
        std::vector<std::string> slots;
        ShowAdPlace place;
        UmengEventName event;
    };
    const std::vector<Case> cases = {
        // A check-in day with an extra amount shows Extra mode even when a video is also asked for.
        {RewardFrom::CheckIn, 2, true, false, Mode::Extra, {"BottomClaim", "ExtraVideo"}, ShowAdPlace::CheckIn, UmengEventName::check_in},
        {RewardFrom::Ballon, 0, true, true, Mode::VideoRequired, {"VideoClaim", "Close"}, ShowAdPlace::Ballon, UmengEventName::ballon},
        {RewardFrom::OnlineReward, 0, false, true, Mode::VideoDouble, {"BottomClaim", "DoubleVideo"}, ShowAdPlace::OnlineReward,
         UmengEventName::online_reward},
        // Sources without a placement keep the window's initial one.
        {RewardFrom::DailyChallenge, 0, false, true, Mode::VideoDouble, {"BottomClaim", "DoubleVideo"}, ShowAdPlace::Null,
         UmengEventName::free_upgrade},
        {RewardFrom::MainRewardCoins, 0, true, false, Mode::VideoRequired, {"VideoClaim", "Close"}, ShowAdPlace::OfflineBox,
         UmengEventName::offline_box},
        {RewardFrom::MainRewardCash, 0, false, false, Mode::Plain, {"NormalClaim"}, ShowAdPlace::Null, UmengEventName::free_upgrade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        auto model = Model(c.from, RewardType::Cash, 1);
        model->ExtraNum = c.extra;
        model->IsNeedVideoClaim = c.needsVideo;
        model->IsCanVideoDouble = c.canDouble;
        RewardView& view = Open(model);
        EXPECT_EQ(view.buttonMode, c.mode);
        EXPECT_EQ(ShownSlots(), c.slots);
        EXPECT_EQ(view.showAdPlace, c.place);
        EXPECT_EQ(view.umengEventName, c.event);
        EXPECT_EQ(view._ExtraLabel->gameObject().activeSelf(), c.mode == Mode::Extra);
        if (c.mode == Mode::Extra) {
            EXPECT_EQ(view._ExtraLabel->text, "+2");
        }
        CloseAndSettle();
    }
    EXPECT_EQ(done, 0) << "closing grants nothing and runs no completion";
}

TEST_F(RewardDialogTest, EachKindIsGrantedThroughItsManagerOnAPlainClaim) {
    testing_support::PlaceDish(0, 3);  // some profit per second for the time kind
    world.Step(1, kFrame);
    const BigNumber oneTap = Registry().GoldFoodManager()->OnceClickRevenue();
    const BigNumber perSecond = Registry().ProfitManager()->TotalProfit();
    ASSERT_GT(Value(oneTap), 0);
    ASSERT_GT(Value(perSecond), 0);

    struct Case {
        RewardType type;
        double n;
        double coins;
        double cash;
        std::size_t pieces;  // pieces added to the board
        std::string label;
        const char* sprite;  // the picture of what is paid; none: not checked
    };
    const std::vector<Case> cases = {
        {RewardType::GoldFoodInstanMoney, 2, 2 * Value(oneTap), 0, 0, "+" + BigNumber(oneTap).Times(2).ToString(), "Coins"},
        {RewardType::TimeInstantMoney, 60, 60 * Value(perSecond), 0, 0, "+" + BigNumber(perSecond).Times(60).ToString(), "Coins"},
        {RewardType::Cash, 0.25, 0, 0.25, 0, "+0.25", "Cash"},
        // 2.9 boxes deliver 2; the box the board shows, not an empty plate.
        {RewardType::FoodBox, 2.9, 0, 0, 2, "x2.9", "FoodBox"},
        // Kinds the dialog cannot grant close it and run the completion only.
        {RewardType::Rose, 5, 0, 0, 0, "+0", nullptr},
        {RewardType::AmazonCard, 5, 0, 0, 0, "+0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const double coins = Coins(), cash = Cash();
        const std::size_t pieces = Registry().FoodDataManager()->OwnedFoodDic().size();
        const int doneBefore = done;
        RewardView& view = Open(Model(RewardFrom::Investor, c.type, c.n));
        EXPECT_EQ(view._RewardNumberLabel->text, c.label);
        if (c.sprite) {
            EXPECT_EQ(view._RewardSprite->spriteName, c.sprite);
        }
        Tap(Button(RewardView::NORMAL_CLAIM_SLOT, RewardView::CLAIM_BUTTON));
        EXPECT_NEAR(Coins(), coins + c.coins, 1e-6 * (coins + c.coins));
        EXPECT_DOUBLE_EQ(Cash(), cash + c.cash);
        EXPECT_EQ(Registry().FoodDataManager()->OwnedFoodDic().size(), pieces + c.pieces);
        EXPECT_EQ(done, doneBefore + 1);
        EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::RewardView));
        world.StepSeconds(1.5, kFrame);  // the fly effect ends
    }
}

TEST_F(RewardDialogTest, VideoButtonsPayDoubleOrTheExtraAndReportTheirPlacement) {
    StartAds();
    // A fixed coin amount with the double flag: exactly twice the amount.
    auto coins = Model(RewardFrom::DailyChallenge, RewardType::GoldFoodInstanMoney, 0);
    coins->RewardCoins = BigNumber().SetNumber(500);
    coins->IsCanVideoDouble = true;
    double before = Coins();
    Open(coins);
    Tap(Button(RewardView::DOUBLE_VIDEO_SLOT, RewardView::DOUBLE_BUTTON));
    world.StepSeconds(kVideoSeconds, kFrame);
    EXPECT_DOUBLE_EQ(Coins(), before + 1000);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Events("free_upgrade", "click"), 1u);
    EXPECT_EQ(Events("free_upgrade", "show"), 1u);
    world.StepSeconds(kLoadSeconds + 1.5, kFrame);

    // A check-in's extra for a video: base plus extra.
    auto checkIn = Model(RewardFrom::CheckIn, RewardType::Cash, 0.5);
    checkIn->ExtraNum = 0.3;
    before = Cash();
    Open(checkIn);
    Tap(Button(RewardView::EXTRA_VIDEO_SLOT, RewardView::VIDEO_BUTTON));
    world.StepSeconds(kVideoSeconds, kFrame);
    EXPECT_DOUBLE_EQ(Cash(), before + 0.8);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Events("check_in", "show"), 1u);
    const auto queued = QueuedImpressions();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].value("ad_local_place", ""), "Null");
    EXPECT_EQ(queued[1].value("ad_local_place", ""), "CheckIn");
    EXPECT_EQ(WatchedVideos(), 2);
}

TEST_F(RewardDialogTest, NoVideoShowsTheHintAndKeepsTheOfferOpen) {
    // The network was never started: no video becomes ready within the loading window's wait.
    auto model = Model(RewardFrom::Ballon, RewardType::Cash, 1);
    model->IsNeedVideoClaim = true;
    Open(model);
    Tap(Button(RewardView::VIDEO_CLAIM_SLOT, RewardView::VIDEO_BUTTON));
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::NetLoadingView));
    world.StepSeconds(4.5, kFrame);
    auto* hint = dynamic_cast<HintView*>(UICenterMasterManager::Instance().GetGameWindow(WindowID::HintView));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->label->text, HintStr::NoVideoStr);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::RewardView));
    EXPECT_DOUBLE_EQ(Cash(), 0);
    EXPECT_EQ(done, 0);
}

TEST_F(RewardDialogTest, AVideoThatEndsAfterTheDialogWasClosedOrClaimedPaysAndReportsNothing) {
    StartAds();
    struct Case {
        const char* name;
        bool claimFirst;  // claimed through the plain button instead of closed
    };
    for (const Case c : {Case{"closed", false}, Case{"claimed", true}}) {
        SCOPED_TRACE(c.name);
        auto model = Model(RewardFrom::Ballon, RewardType::Cash, 1);
        model->IsCanVideoDouble = !c.claimFirst ? false : true;
        model->IsNeedVideoClaim = !c.claimFirst;
        RewardView& view = Open(model);
        const double cashBefore = Cash();
        const int doneBefore = done;
        const std::size_t showsBefore = Events("ballon", "show");
        const char* slot = c.claimFirst ? RewardView::DOUBLE_VIDEO_SLOT : RewardView::VIDEO_CLAIM_SLOT;
        const char* name = c.claimFirst ? RewardView::DOUBLE_BUTTON : RewardView::VIDEO_BUTTON;
        Tap(Button(slot, name));
        ASSERT_TRUE(network->isShowing());
        // The dialog ends under the video (a tap that reached it, or its owner closing it).
        if (c.claimFirst) {
            Button(RewardView::BOTTOM_CLAIM_SLOT, RewardView::CLAIM_BUTTON)->GetComponent<engine::UIButton>()->OnClick();
        } else {
            view.FindObject(RewardView::CLOSE_SLOT)->FindInChildren(RewardView::CLOSE_BUTTON)->GetComponent<engine::UIButton>()->OnClick();
        }
        // The next offer opens at once, while the first dialog still fades out.
        auto next = Model(RewardFrom::DailyChallenge, RewardType::Cash, 7);
        next->IsNeedVideoClaim = true;
        GameUIUtils::ShowWindow(WindowID::RewardView, next);
        world.StepSeconds(kVideoSeconds + kSettleSeconds, kFrame);
        EXPECT_FALSE(network->isShowing());
        EXPECT_DOUBLE_EQ(Cash(), cashBefore + (c.claimFirst ? 1 : 0)) << "only the plain claim pays";
        EXPECT_EQ(done, doneBefore + (c.claimFirst ? 1 : 0));
        EXPECT_EQ(Events("ballon", "show"), showsBefore) << "the late video's show event";
        EXPECT_EQ(Events("daily_challenge", "show"), 0u) << "nor the next dialog's";
        EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::RewardView)) << "the next offer waits for its own video";
        CloseAndSettle();
        world.StepSeconds(kLoadSeconds + 1.5, kFrame);
    }
}

TEST_F(RewardDialogTest, ASecondTapWhileTheDialogFadesOutPaysNothingMore) {
    engine::WeakRef<RewardView> view(&Open(Model(RewardFrom::DailyChallenge, RewardType::Cash, 1)));
    engine::GameObject* claim = Button(RewardView::NORMAL_CLAIM_SLOT, RewardView::CLAIM_BUTTON);
    Tap(claim);
    ASSERT_TRUE(view) << "the window is still there while it fades out";
    Tap(claim);
    world.StepSeconds(kSettleSeconds, kFrame);
    EXPECT_DOUBLE_EQ(Cash(), 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(NoVideoCashClaims(), 1);
}

TEST_F(RewardDialogTest, EveryThirdCashClaimWithoutAVideoIsFollowedByAnInterstitial) {
    StartAds();
    IntersAdsManager::Instance().PlayIntersAdsComplete();
    // A video spin's cash was paid for before the dialog opened: it does not count. The dialog
    // itself played no video, so the interstitial due at a count of 0 still follows.
    auto spin = std::make_shared<RewardModel>(RewardFrom::Spin, RewardType::Cash, true);
    spin->RewardNum = 1;
    Open(spin);
    Tap(Button(RewardView::NORMAL_CLAIM_SLOT, RewardView::CLAIM_BUTTON));
    EXPECT_EQ(NoVideoCashClaims(), 0);
    ASSERT_TRUE(network->isShowing()) << "a count of 0 is a multiple of the interval";
    world.StepSeconds(kInterstitialSeconds + kLoadSeconds + 1.5, kFrame);

    for (int claim = 1; claim <= 3; ++claim) {
        SCOPED_TRACE(claim);
        Open(Model(RewardFrom::DailyChallenge, RewardType::Cash, 1));
        Tap(Button(RewardView::NORMAL_CLAIM_SLOT, RewardView::CLAIM_BUTTON));
        EXPECT_EQ(network->isShowing(), claim == 3);
        world.StepSeconds(kInterstitialSeconds + kLoadSeconds + 1.5, kFrame);
    }
    EXPECT_EQ(NoVideoCashClaims(), 0) << "the interstitial restarts the count";
    const auto queued = QueuedImpressions();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[1].value("category", ""), "interstitial");
    EXPECT_EQ(queued[1].value("ad_local_place", ""), "Null") << "under the dialog's placement";
}

}  // namespace

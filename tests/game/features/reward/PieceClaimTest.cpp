// The road of a rewarded claim from a cash or coin piece on the board, played with taps in the
// booted game: the piece opens the reward dialog; a video (or a plain claim) pays through the
// currency manager, the currency flies to its counter, the piece leaves its plate, and the video
// impression is queued for the event-report route.
#include "RewardTestSupport.h"

#include "engine/core/Application.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/board/BoxManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/core/utils/RandomUtil.h"
#include "game/economy/GoldFoodManager.h"
#include "game/features/board/CashItem.h"
#include "game/features/board/CoinsItem.h"
#include "game/features/board/Plate.h"
#include "game/features/board/PlatesViewManager.h"
#include "game/ui/currency/CurrencyAnimView.h"
#include "game/ui/currency/UICurrencyCollect.h"

#include <algorithm>

namespace {

using namespace reward_test;
using engine::GameObject;

constexpr int kPos = 5;

OwnedFoodModel Piece(FoodType type, bool needsVideo) {
    OwnedFoodModel model;
    model.PlatePos = kPos;
    model.Type = type;
    model.CashNum = type == FoodType::Cash ? 0.5 : 0;
    model.CoinsNum = type == FoodType::Coins ? 3 : 0;
    model.IsNeedWatchVideo = needsVideo;
    model.RewardId = "7";
    return model;
}

class PieceClaimTest : public RewardTest {
protected:
    // Puts the piece straight onto plate kPos, as an opened offline box does.
    void Place(const OwnedFoodModel& piece) {
        ASSERT_TRUE(Registry().PlateManager()->RemoveEmptyPosition(kPos));
        Registry().FoodDataManager()->AddFoodToPlate(piece, false);
        world.Step(1, kFrame);
    }

    GameObject* PlateObject() const {
        auto* board = GameObject::Find("Board")->GetComponent<PlatesViewManager>();
        return board ? board->PlateAt(kPos) : nullptr;
    }
    CashItem* CashPiece() const { return PlateObject()->GetComponentInChildren<CashItem>(); }
    CoinsItem* CoinPiece() const { return PlateObject()->GetComponentInChildren<CoinsItem>(); }
    std::string PlateTag() const { return PlateObject()->GetComponent<Plate>()->_PlateBg->gameObject().tag; }
    static bool OnBoard() { return Registry().FoodDataManager()->GetFoodInPlateInfo(kPos) != nullptr; }
    // Coin and cash pieces that only a video collects, on the board and waiting for a plate.
    static int VideoPiecesHeld() {
        auto wantsVideo = [](const OwnedFoodModel& m) { return m.Type != FoodType::Food && m.IsNeedWatchVideo; };
        int held = 0;
        for (const auto& [key, piece] : Registry().FoodDataManager()->OwnedFoodDic()) held += wantsVideo(piece) ? 1 : 0;
        for (const auto& piece : Registry().BoxManager()->BoxList()) held += wantsVideo(piece) ? 1 : 0;
        return held;
    }

    static CurrencyAnimView* FlyWindow() {
        return dynamic_cast<CurrencyAnimView*>(UICenterMasterManager::Instance().GetGameWindow(WindowID::CurrencyAnimView));
    }
};

TEST_F(PieceClaimTest, AVideoCashPieceIsPaidFlownToItsCounterTakenOffAndItsImpressionQueued) {
    StartAds();
    Place(Piece(FoodType::Cash, true));
    CashItem* piece = CashPiece();
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(piece->gameObject().activeSelf());
    EXPECT_EQ(piece->_CashLabel->text, "0.5");
    EXPECT_EQ(PlateTag(), "Untagged");
    const double cashBefore = Cash();

    // The piece opens the dialog: a video is required, at the offline-box placement.
    Tap(&piece->gameObject());
    world.StepSeconds(kSettleSeconds, kFrame);
    RewardView* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->buttonMode, RewardView::ButtonMode::VideoRequired);
    EXPECT_EQ(dialog->showAdPlace, ShowAdPlace::OfflineBox);
    EXPECT_EQ(dialog->_RewardSprite->spriteName, "Cash");
    EXPECT_EQ(dialog->_RewardNumberLabel->text, "+0.5");
    EXPECT_EQ(Button(RewardView::NORMAL_CLAIM_SLOT, RewardView::CLAIM_BUTTON), nullptr);

    Tap(Button(RewardView::VIDEO_CLAIM_SLOT, RewardView::VIDEO_BUTTON));
    EXPECT_EQ(Events("offline_box", "click"), 1u);
    ASSERT_TRUE(network->isShowing());
    EXPECT_DOUBLE_EQ(Cash(), cashBefore) << "nothing is paid before the video ends";

    world.StepSeconds(kVideoSeconds, kFrame);
    // Paid once, after the watched-video counters moved.
    EXPECT_DOUBLE_EQ(Cash(), cashBefore + 0.5);
    EXPECT_EQ(WatchedVideos(), 1);
    EXPECT_EQ(Events("offline_box", "show"), 1u);
    // The completion took the piece off its plate.
    EXPECT_FALSE(OnBoard());
    EXPECT_FALSE(piece->gameObject().activeSelf());
    EXPECT_EQ(PlateTag(), "plate");
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::RewardView));
    // The cash flies to its counter: one effect of ten cash icons.
    ASSERT_NE(FlyWindow(), nullptr);
    const auto icons = FlyWindow()->_UICurrencyCollect->Icons();
    ASSERT_EQ(icons.size(), 10u);
    EXPECT_EQ(icons[0]->GetComponent<engine::UISprite>()->spriteName, UICurrencyCollect::CASH_NAME);
    // The impression is queued; a claim paid by video moves no interstitial counter and shows none,
    // although the counter (0) would make one due.
    const auto queued = QueuedImpressions();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].value("category", ""), "incentive");
    EXPECT_EQ(queued[0].value("ad_local_place", ""), "OfflineBox");
    EXPECT_EQ(NoVideoCashClaims(), 0);
    EXPECT_FALSE(network->isShowing());

    world.StepSeconds(1.5, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::CurrencyAnimView)) << "the effect closes when the last icon lands";
    EXPECT_DOUBLE_EQ(Cash(), cashBefore + 0.5);
}

TEST_F(PieceClaimTest, ClosingAVideoCashPieceLeavesItOnItsPlateAndMayShowADueInterstitial) {
    StartAds();
    Place(Piece(FoodType::Cash, true));
    const double cashBefore = Cash();
    Tap(&CashPiece()->gameObject());
    world.StepSeconds(kSettleSeconds, kFrame);
    ASSERT_EQ(NoVideoCashClaims(), 0) << "a fresh install: the counter is a multiple of the interval";

    Tap(Button(RewardView::CLOSE_SLOT, RewardView::CLOSE_BUTTON));
    EXPECT_TRUE(network->isShowing()) << "the due interstitial follows the close";
    world.StepSeconds(kInterstitialSeconds + kSettleSeconds, kFrame);
    EXPECT_DOUBLE_EQ(Cash(), cashBefore);
    EXPECT_TRUE(OnBoard());
    EXPECT_TRUE(CashPiece()->gameObject().activeSelf());
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::RewardView));
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::CurrencyAnimView));
    EXPECT_EQ(WatchedVideos(), 0);

    // The piece still opens the dialog afterwards.
    Tap(&CashPiece()->gameObject());
    world.StepSeconds(kSettleSeconds, kFrame);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::RewardView));
}

TEST_F(PieceClaimTest, APlainCashPieceIsClaimedWithoutAVideoAndCountsForTheInterstitials) {
    Place(Piece(FoodType::Cash, false));
    const double cashBefore = Cash();
    Tap(&CashPiece()->gameObject());
    world.StepSeconds(kSettleSeconds, kFrame);
    ASSERT_EQ(Dialog()->buttonMode, RewardView::ButtonMode::Plain);

    Tap(Button(RewardView::NORMAL_CLAIM_SLOT, RewardView::CLAIM_BUTTON));
    EXPECT_DOUBLE_EQ(Cash(), cashBefore + 0.5);
    EXPECT_EQ(NoVideoCashClaims(), 1);
    EXPECT_FALSE(OnBoard());
    EXPECT_EQ(PlateTag(), "plate");
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::CurrencyAnimView));
    EXPECT_EQ(Registry().PlateManager()->EmptyPlateList().size(), 15u);
}

TEST_F(PieceClaimTest, ACoinPieceShowsItsFixedAmountAndPaysExactlyThat) {
    Place(Piece(FoodType::Coins, false));
    CoinsItem* piece = CoinPiece();
    ASSERT_TRUE(piece->gameObject().activeSelf());
    BigNumber amount = Registry().GoldFoodManager()->GetRevenueByGoldFood(3);
    EXPECT_EQ(piece->_CoinsLabel->text, BigNumber(amount).ToString());
    const double coinsBefore = Coins();

    Tap(&piece->gameObject());
    world.StepSeconds(kSettleSeconds, kFrame);
    RewardView* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->_RewardSprite->spriteName, "Coins");
    EXPECT_EQ(dialog->_RewardNumberLabel->text, "+" + BigNumber(amount).ToString());

    Tap(Button(RewardView::NORMAL_CLAIM_SLOT, RewardView::CLAIM_BUTTON));
    EXPECT_DOUBLE_EQ(Coins(), coinsBefore + Value(amount));
    EXPECT_FALSE(OnBoard());
    EXPECT_EQ(NoVideoCashClaims(), 0) << "only cash counts for the interstitials";
    ASSERT_NE(FlyWindow(), nullptr);
    EXPECT_EQ(FlyWindow()->_UICurrencyCollect->Icons().front()->GetComponent<engine::UISprite>()->spriteName,
              UICurrencyCollect::COINS_NAME);
}

// A player who may have offline boxes: they drop from offline_box_drop_level on.
class OfflineBoxPieceTest : public PieceClaimTest {
protected:
    void SetUp() override {
        LocalPrefsManager::Instance().SetUserLevel(BaseConfigManager::Instance().OfflinePresentBoxLevel());
        PieceClaimTest::SetUp();
    }
    // Taps open every box that waits on a plate, as the player does.
    void OpenBoxes() {
        auto* board = GameObject::Find("Board")->GetComponent<PlatesViewManager>();
        for (int pos = 0; pos < PlateManager::TotalPlatesNum; ++pos) {
            auto* plate = board->PlateAt(pos)->GetComponent<Plate>();
            if (plate->HasBoxWaiting() && plate->_Box && plate->_Box->activeInHierarchy()) Tap(plate->_Box);
        }
        world.StepSeconds(2, kFrame);
    }
};

TEST_F(OfflineBoxPieceTest, WhileADeclinedVideoPieceHoldsItsPlateOfflineBoxesBringNoOther) {
    // A player who turns down the video keeps the rest of the board for dishes; once the piece
    // is collected, a box may bring the next one.
    StartAds();
    Place(Piece(FoodType::Coins, true));
    Tap(&CoinPiece()->gameObject());
    world.StepSeconds(kSettleSeconds, kFrame);
    Tap(Button(RewardView::CLOSE_SLOT, RewardView::CLOSE_BUTTON));
    world.StepSeconds(kSettleSeconds, kFrame);
    ASSERT_TRUE(OnBoard());

    RandomUtil::Seed(7);
    Registry().BoxManager()->PresentOfflineBox(60);
    EXPECT_EQ(VideoPiecesHeld(), 1);
    auto record = LocalPrefsManager::Instance().DailyOfflineBoxRecord();
    EXPECT_EQ(record["3"] + record["5"], 0) << "no reward that wants a video was drawn";
    // The plain rewards' daily limits are all used; only the held piece is not a box.
    int plain = 0;
    for (const auto& row : AutoCsvReaderManager::Instance().OfflineBoxRewardCSVAutoModelList()) {
        if (row.watch_video_claim == 0) plain += row.daily_num_limited;
    }
    ASSERT_LT(plain, 60);
    EXPECT_EQ(Registry().FoodDataManager()->OwnedFoodDic().size() + Registry().BoxManager()->BoxList().size(),
              static_cast<std::size_t>(plain + 1));

    // Collected with a video: its plate takes a waiting box, and the next box may want a video.
    OpenBoxes();
    Tap(&CoinPiece()->gameObject());
    world.StepSeconds(kSettleSeconds, kFrame);
    Tap(Button(RewardView::VIDEO_CLAIM_SLOT, RewardView::VIDEO_BUTTON));
    world.StepSeconds(kVideoSeconds + 1, kFrame);
    EXPECT_EQ(WatchedVideos(), 1);
    EXPECT_EQ(VideoPiecesHeld(), 0);
    EXPECT_TRUE(OnBoard()) << "a waiting box took the freed plate";
    Registry().BoxManager()->PresentOfflineBox(3);
    EXPECT_EQ(VideoPiecesHeld(), 1) << "only the video rewards are left today, one at a time";
    record = LocalPrefsManager::Instance().DailyOfflineBoxRecord();
    EXPECT_EQ(record["3"] + record["5"], 1);
}

}  // namespace

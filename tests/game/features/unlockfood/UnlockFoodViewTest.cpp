// The unlock window of a new dish level, opened by the merge that first reaches it: its cash
// bonus taken directly or after a video, or given up; the interstitial pacing after a cash
// bonus; and the mysterious-box guide check whichever way it ends.
#include "DialogTestSupport.h"

#include "BusRecorder.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/ads/IntersAdsManager.h"
#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/economy/CashDataManager.h"
#include "game/persistence/LocalPrefsManager.h"

#include <map>

namespace {

using dialogs_test::kFrame;
using dialogs_test::kVideoSeconds;
using dialogs_test::Registry;
using Message::MessageName;

constexpr WindowID kUnlockFoodView = WindowID::UnlockFoodView;

struct UnlockCase {
    const char* name;
    bool videoLevel;       // the new dish level is the first whose bonus needs a video (else the first above 1 that needs none)
    const char* tap;       // the button the player taps
    bool watchesVideo;
    bool paid;             // the level's unlock bonus is paid
    int counterBefore;     // the interstitial counter before
    int counterAfter;
    bool interstitial;     // an interstitial follows the close
};

class UnlockFoodViewTest : public dialogs_test::DialogTest, public ::testing::WithParamInterface<UnlockCase> {
protected:
    // Two dishes of `level` - 1 on plates 3 and 4, that level the highest made so far, and a
    // player whose level the merge cannot raise.
    void BootBeforeMergeTo(int level) {
        auto& prefs = LocalPrefsManager::Instance();
        std::map<std::string, OwnedFoodModel> board;
        for (int pos : {3, 4}) {
            OwnedFoodModel dish;
            dish.PlatePos = pos;
            dish.FoodLevel = level - 1;
            dish.Type = FoodType::Food;
            board[std::to_string(pos)] = dish;
        }
        prefs.SetOwnedFoodDic(board);
        prefs.SetMaxFoodLevel(level - 1);
        prefs.SetUserLevel(10);
        BootToMainView();
    }
    void Merge(int level) {
        Registry().FoodDataManager()->TryMergeFood(level - 1, 3, level - 1, 4, {}, {}, {});
        world.StepSeconds(0.6, kFrame);  // the plate's merge animation, then its callback
    }
    static double Cash() { return Registry().CashDataManager()->CurrentOwnedCash(); }
    // The first dish level above 1 whose unlock bonus does (or does not) need a video.
    static int FirstUnlockLevel(bool needsVideo) {
        for (const auto& row : AutoCsvReaderManager::Instance().FoodInfoCSVAutoModelList()) {
            if (row.food_level > 1 && (row.food_unlock_video != 0) == needsVideo) return row.food_level;
        }
        ADD_FAILURE() << "no dish level whose bonus " << (needsVideo ? "needs" : "needs no") << " video";
        return 2;
    }
};

TEST_P(UnlockFoodViewTest, EveryWayOutEndsTheSameAndPaysOnlyWhatWasEarned) {
    const UnlockCase& c = GetParam();
    const int level = FirstUnlockLevel(c.videoLevel);
    BootBeforeMergeTo(level);
    StartAds();
    LocalPrefsManager::Instance().SetReceiveInterAdsCount(c.counterBefore);
    const double cashBefore = Cash();
    testing_support::BusRecorder bus{MessageName::CheckMysteriouBoxGuide};

    Merge(level);
    ASSERT_TRUE(GameUIUtils::HasShowWindow(kUnlockFoodView));
    EXPECT_EQ(PartIn<engine::UISprite>(kUnlockFoodView, "FoodSprite")->spriteName, std::to_string(level));
    EXPECT_EQ(PartIn<engine::UILabel>(kUnlockFoodView, "LevelLabel")->text, "Lv." + std::to_string(level));
    EXPECT_EQ(PartIn<engine::UISprite>(kUnlockFoodView, "RewardIcon")->spriteName, "Cash");
    const auto* row = Registry().FoodDataManager()->FoodInfo(level);
    ASSERT_NE(row, nullptr);
    const double cashGained = c.paid ? row->food_unlock_reward_num : 0;
    ASSERT_GT(row->food_unlock_reward_num, 0);
    ASSERT_FALSE(row->food_name.empty());
    EXPECT_EQ(PartIn<engine::UILabel>(kUnlockFoodView, "NameLabel")->text, row->food_name) << "the new dish is named";
    const bool needsVideo = row->food_unlock_video != 0;
    EXPECT_EQ(Visible(kUnlockFoodView, "VideoBtn"), needsVideo);
    EXPECT_EQ(Visible(kUnlockFoodView, "CloseBtn"), needsVideo);
    EXPECT_EQ(Visible(kUnlockFoodView, "ClaimBtn"), !needsVideo);

    world.log().Clear();
    TapIn(kUnlockFoodView, c.tap);
    if (c.watchesVideo) {
        EXPECT_TRUE(world.log().Contains("OnEvent unlock_food action=click"));
        EXPECT_EQ(bus.Count(MessageName::CheckMysteriouBoxGuide), 0u) << "nothing ends before the video pays";
        world.StepSeconds(kVideoSeconds + 0.1, kFrame);
        EXPECT_TRUE(world.log().Contains("OnEvent unlock_food action=show"));
    }
    EXPECT_DOUBLE_EQ(Cash(), cashBefore + cashGained);
    EXPECT_EQ(GameUIUtils::HasShowWindow(WindowID::CurrencyAnimView), c.paid) << "cash flies to its counter";
    EXPECT_EQ(bus.Count(MessageName::CheckMysteriouBoxGuide), 1u);
    EXPECT_EQ(network->isShowing(), c.interstitial);
    EXPECT_EQ(LocalPrefsManager::Instance().ReceiveInterAdsCount(), c.counterAfter);
    world.StepSeconds(0.3, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(kUnlockFoodView));
    EXPECT_DOUBLE_EQ(Cash(), cashBefore + cashGained);
}

INSTANTIATE_TEST_SUITE_P(
    Unlocks, UnlockFoodViewTest,
    ::testing::Values(UnlockCase{"ClaimWithoutVideo", false, "ClaimBtn", false, true, 0, 1, false},
                      UnlockCase{"ThirdCashClaimIsFollowedByAnInterstitial", false, "ClaimBtn", false, true, 2, 0, true},
                      UnlockCase{"VideoClaimCountsForTheInterstitialsToo", true, "VideoBtn", true, true, 1, 2, false},
                      UnlockCase{"ClosedWithoutTheVideoPaysNothing", true, "CloseBtn", false, false, 1, 1, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(UnlockFoodViewTest, OnlyTheFirstMergeToALevelOpensTheWindow) {
    BootBeforeMergeTo(3);
    Merge(3);
    ASSERT_TRUE(GameUIUtils::HasShowWindow(kUnlockFoodView));
    TapIn(kUnlockFoodView, "ClaimBtn");
    world.StepSeconds(0.3, kFrame);
    // Two more dishes of level 2, merged to level 3 again.
    for (int pos : {5, 6}) {
        ASSERT_TRUE(Registry().PlateManager()->RemoveEmptyPosition(pos));
        OwnedFoodModel dish;
        dish.PlatePos = pos;
        dish.FoodLevel = 2;
        dish.Type = FoodType::Food;
        Registry().FoodDataManager()->AddFoodToPlate(dish, false);
    }
    world.Step(1, kFrame);
    Registry().FoodDataManager()->TryMergeFood(2, 5, 2, 6, {}, {}, {});
    world.StepSeconds(0.6, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(kUnlockFoodView));
}

}  // namespace

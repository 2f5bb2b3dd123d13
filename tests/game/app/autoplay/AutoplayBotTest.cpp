// The bot on the booted headless game: it plays only through pointer events, so what it
// achieves shows that the board, the quick buy, the boxes, the trash can and the dialogs all
// answer to touches. Steps of 1/64 s keep game time exact.
#include "AdTestNetwork.h"
#include "BoardHelpers.h"
#include "Input.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/SimulatedAdNetwork.h"
#include "engine/ui/UIEventSystem.h"
#include "game/ads/MaxAdManager.h"
#include "game/app/autoplay/AutoplayBot.h"
#include "game/app/autoplay/GameSummary.h"
#include "game/board/BoxManager.h"
#include "game/board/QuickBuyHandler.h"
#include "game/config/BaseConfigManager.h"
#include "game/economy/ExpManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/features/board/Plate.h"
#include "game/features/board/PlatesViewManager.h"
#include "game/features/checkin/OnlineHelper.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/progress/MilestoneManager.h"
#include "game/progress/TaskManager.h"
#include "game/ui/facade/GameUIUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>

using engine::GameObject;
using testing_support::LevelOn;
using testing_support::PlaceDish;
using testing_support::Registry;

namespace {

// A power of two is held exactly in a double, so adding it up frame after frame does not drift,
// and whole seconds divide evenly: 5 / kFrame is 320 steps.
constexpr double kFrame = 1.0 / 64.0;

// Sums the per-level buy counts of the saved trade record, whose keys are levels as strings. The
// local copy keeps begin and end on the same container, and the 0LL start makes the whole sum run
// in long long.
long long Purchases() {
    const auto record = LocalPrefsManager::Instance().FoodTradeRecord();
    return std::accumulate(record.begin(), record.end(), 0LL, [](long long n, const auto& e) { return n + e.second; });
}

class AutoplayBotTest : public ::testing::Test {
protected:
    // The guide flag has to be set before Boot, and the bot is created only once the main view and
    // the quick buy button are up. Both are asserted, so a failed start ends the test here and its
    // body does not run.
    void SetUp() override {
        // Only the fresh game plays through the first-run guide; the other cases start past it.
        const bool fresh = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).find("Fresh") !=
                           std::string::npos;
        // The search is case-sensitive and looks at the test name alone, so any new test with
        // "Fresh" in its name also starts in the guide.
        if (!fresh) LocalPrefsManager::Instance().SetShouldShowGuide(false);
        world.Boot();
        world.StepSeconds(3.2, kFrame);  // the loading window hands over to the main view
        ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::MainView));
        ASSERT_NE(GameObject::Find("QuickBuyBtn"), nullptr);
        bot = &AutoplayBot::Create();
    }

    // The texts have to match the game's log messages word for word, since the check passes when
    // they are absent. Call it at the end of a test, when the log holds the whole run.
    static void ExpectNoBadCalls(testing_support::LogCapture& log) {
        EXPECT_FALSE(log.Contains("购买食物货币不足")) << "bought without the coins for it";
        EXPECT_FALSE(log.Contains("不拥有此食物")) << "deleted an empty plate";
    }

    // Steps until `done` holds; fails the test after `seconds` of game time.
    void StepUntil(const std::function<bool()>& done, double seconds) {
        // A fatal failure here returns from this helper only, so the checks after the call in the
        // test still run. The cast drops a fraction of a step; the whole seconds used below have
        // none.
        ASSERT_TRUE(testing_support::StepUntil(world, done, static_cast<int>(seconds / kFrame), kFrame, "the bot's goal"));
    }

    testing_support::TestWorld world;
    // Tests that restart the world must create a bot again after the second boot and assign it
    // here before reading its tally.
    AutoplayBot* bot = nullptr;
};

// Runs 300 s, or 19200 frames. The bounds are low minimums rather than exact counts, so tuning of
// prices or pace need not touch them. Buys and merges are checked twice, in the saved game data
// and in the bot's tally, so that gestures without effect, or progress without gestures, would
// show.
TEST_F(AutoplayBotTest, OnAFreshGameTheBotBuysMergesAndClimbsPastLevelThree) {
    world.StepSeconds(300, kFrame);

    EXPECT_GT(Purchases(), 5);
    EXPECT_GT(LocalPrefsManager::Instance().TotalMergeTimes(), 3);
    EXPECT_GT(LocalPrefsManager::Instance().MaxFoodLevel(), 3);
    EXPECT_GT(bot->tally().quickBuyTaps, 5);
    EXPECT_GT(bot->tally().mergeDrags, 3);
    EXPECT_GE(Registry().MoneyDataManager()->CurrentMoney().number, 0);
    testing_support::ExpectFreePlatesMatchBoard();
    ExpectNoBadCalls(world.log());
}

TEST_F(AutoplayBotTest, TheSummaryReportsTheRunFromTheManagers) {
    // The run starts here, after the 3.2 s of loading in SetUp, which is why the summary is
    // expected to report 60 seconds and not 63.2. The 0.1 tolerance is about six frames.
    GameSummary::MarkRunStart();
    world.StepSeconds(60, kFrame);
    const auto summary = GameSummary::Build();
    for (const char* field : {"gameSeconds", "coins", "profitPerSec", "highestDishLevel", "playerLevel", "merges",
                              "purchases", "totalMerges", "totalPurchases", "autoplay"}) {
        EXPECT_TRUE(summary.contains(field)) << field;
    }
    EXPECT_NEAR(summary["gameSeconds"].get<double>(), 60, 0.1);
    EXPECT_TRUE(summary["coins"].is_string());
    EXPECT_TRUE(summary["profitPerSec"].is_string());
    EXPECT_EQ(summary["purchases"].get<long long>(), Purchases());  // a fresh game: all of them this run
    EXPECT_EQ(summary["merges"].get<int>(), LocalPrefsManager::Instance().TotalMergeTimes());
    EXPECT_EQ(summary["highestDishLevel"].get<int>(), LocalPrefsManager::Instance().MaxFoodLevel());
    EXPECT_GT(summary["merges"].get<int>(), 0);
    EXPECT_EQ(summary["autoplay"]["quickBuyTaps"].get<int>(), bot->tally().quickBuyTaps);
}

TEST_F(AutoplayBotTest, AFullBoardWithNothingToMergeLosesItsCheapestDishThatTheNextBuyCannotPair) {
    // Plate 0 gets level 15, plate 13 level 2 and plate 14 level 1. With no two levels alike there
    // is nothing to merge, and with all 15 plates taken there is no room to buy.
    for (int pos = 0; pos < 15; ++pos) PlaceDish(pos, 15 - pos);  // levels 15 .. 1, all different
    BigNumber plenty;
    plenty.SetNumber(1, 4);
    Registry().MoneyDataManager()->AddMoney(plenty);
    // The steps below hold only while quick buy sells level 1; at another level the bought dish
    // would pair with a different plate.
    ASSERT_EQ(QuickBuyHandler().CurrentQuickBuyLevel(), 1);
    // The level-1 dish is spared (the next buy pairs with it); the level-2 dish on plate 13 goes,
    // a level 1 is bought into its plate and the two level 1 dishes merge.
    StepUntil([&] { return bot->tally().mergeDrags > 0 && Registry().FoodDataManager()->OwnedFoodDic().size() == 14; }, 5);

    // The wait needs both of its conditions: the dish count drops from 15 to 14 at the trash can,
    // returns to 15 with the buy and is 14 again after the merge, so the count alone could stop it
    // too early.
    EXPECT_EQ(bot->tally().trashDrags, 1);
    EXPECT_EQ(bot->tally().quickBuyTaps, 1);
    for (int pos = 0; pos < 13; ++pos) EXPECT_EQ(LevelOn(pos), 15 - pos) << "a dearer dish was lost at " << pos;
    // The merged level 2 may end up on either plate, with the other one empty: 2 + 0 or 0 + 2.
    EXPECT_EQ(LevelOn(13) + LevelOn(14), 2);
    testing_support::ExpectFreePlatesMatchBoard();
    // Another level 1 bought during these 32 frames finds no partner among levels 15 to 2, so the
    // merge total stays at one.
    world.StepSeconds(0.5, kFrame);
    EXPECT_EQ(LocalPrefsManager::Instance().TotalMergeTimes(), 1);
    ExpectNoBadCalls(world.log());
}

TEST_F(AutoplayBotTest, DeliveryBoxesAreTappedOpenBeforeTheyOpenByThemselves) {
    Registry().BoxManager()->PresentFood(3);
    world.Step(1, kFrame);
    int boxes = 0;
    // Counts the waiting boxes by adding bools. The assert on three matters because the later
    // check, that no plate has a box waiting, would also pass on a board that never got any.
    auto* plates = GameObject::Find("Board")->GetComponent<PlatesViewManager>();
    for (int pos = 0; pos < 15; ++pos) boxes += plates->PlateAt(pos)->GetComponent<Plate>()->HasBoxWaiting();
    ASSERT_EQ(boxes, 3);
    world.StepSeconds(Plate::autoOpenBoxTime, kFrame);  // well short of auto-open plus reveal
    for (int pos = 0; pos < 15; ++pos) EXPECT_FALSE(plates->PlateAt(pos)->GetComponent<Plate>()->HasBoxWaiting()) << pos;
    // An opened box looks the same whether a tap or the timer opened it; the tally of three shows
    // that the bot did it.
    EXPECT_EQ(bot->tally().boxTaps, 3);
}

TEST_F(AutoplayBotTest, ACoinPieceIsTappedAndItsRewardClaimedInTheDialog) {
    OwnedFoodModel coins;
    coins.PlatePos = 4;
    coins.Type = FoodType::Coins;
    coins.CoinsNum = 1;
    // The plate is taken off the free list by hand because the piece is then written straight into
    // the food data. Skipping this would leave plate 4 listed as free while it is occupied.
    ASSERT_TRUE(Registry().PlateManager()->RemoveEmptyPosition(4));
    Registry().FoodDataManager()->AddFoodToPlate(coins, false);
    world.Step(1, kFrame);
    // The balance is kept as a value taken before the claim, because CurrentMoney changes while
    // the bot plays on.
    BigNumber before = Registry().MoneyDataManager()->CurrentMoney();

    StepUntil([] { return Registry().FoodDataManager()->GetFoodInPlateInfo(4) == nullptr; }, 5);
    EXPECT_EQ(bot->tally().pieceTaps, 1);
    EXPECT_GE(bot->tally().dialogTaps, 1);
    EXPECT_TRUE(Registry().MoneyDataManager()->CurrentMoney().IsBiggerAndNotEquals(before));
    // The piece can leave the board before its dialog has gone, so the window gets two more
    // seconds to close.
    world.StepSeconds(2, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::RewardView));
}

TEST_F(AutoplayBotTest, APieceThatWantsAVideoIsClosedAndLeftAloneForAWhile) {
    OwnedFoodModel cash;
    cash.PlatePos = 4;
    cash.Type = FoodType::Cash;
    cash.CashNum = 0.5;
    cash.IsNeedWatchVideo = true;
    ASSERT_TRUE(Registry().PlateManager()->RemoveEmptyPosition(4));
    Registry().FoodDataManager()->AddFoodToPlate(cash, false);
    // Stopping two seconds short of the retry time keeps a second attempt from falling due, so
    // exactly one tap is expected. The bot has its default choices here, under which it does not
    // watch videos, so the piece must still be on its plate.
    world.StepSeconds(AutoplayBot::PieceRetrySeconds - 2, kFrame);

    EXPECT_EQ(bot->tally().pieceTaps, 1);
    EXPECT_NE(Registry().FoodDataManager()->GetFoodInPlateInfo(4), nullptr);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::RewardView));
    EXPECT_GT(bot->tally().quickBuyTaps, 0) << "the rest of the board is played meanwhile";
}

TEST_F(AutoplayBotTest, AnOpenDialogIsAnsweredByItsButton) {
    GameUIUtils::ShowWindow(WindowID::SettingView);
    world.Step(1, kFrame);
    // Proves that the dialog was really open after one frame; otherwise its absence two seconds
    // later would say nothing about the bot.
    ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::SettingView));
    world.StepSeconds(2, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::SettingView));
    EXPECT_GE(bot->tally().dialogTaps, 1);
}

TEST_F(AutoplayBotTest, TheBotClaimsTasksAndMilestonesAndBuysFromTheShopWhenItIsTheBetterBuy) {
    // A level 6 player (tasks and shop open) whose best dish is 12, with a reached challenge.
    ExpManager* exp = Registry().ExpManager();
    while (exp->CurrentUserLevel() < 6) exp->AddExp(exp->CurrentLevelUpExp());
    // Experience and best dish are set before the restart, so the second boot already starts from
    // them. The loop above adds just the amount the next level needs on each pass, which climbs
    // one level at a time and stops at 6.
    LocalPrefsManager::Instance().SetMaxFoodLevel(12);
    world.Restart(false);
    // Installed again between restart and boot, as in the other tests that restart, because the
    // bot acts on the game through pointer events.
    engine::UIEventSystem::Install();
    world.Boot();
    world.StepSeconds(3.2, kFrame);
    bot = &AutoplayBot::Create();
    PlaceDish(0, 12);
    for (int i = 0; i < 3; ++i) Registry().TaskManager()->OnBallonRewarded();
    BigNumber plenty;
    plenty.SetNumber(1, 4);
    Registry().MoneyDataManager()->AddMoney(plenty);

    StepUntil([&] { return bot->tally().shopBuys > 0; }, 20);
    EXPECT_GT(Registry().FoodDataManager()->GetFoodMaxLevel(), 0);
    // Claims interrupt the board play every minute.
    StepUntil([&] {
        // Reads the saved claim records, not the bot's tally, so the wait ends only when the game
        // has accepted the claims. A daily challenge or an achievement is enough for the first
        // part, but a milestone is needed as well.
        auto& prefs = LocalPrefsManager::Instance();
        return prefs.DailyChallengeReceiveRecord().size() + prefs.AchievementCompleteRecord().size() > 0 &&
               Registry().MilestoneManager()->CurrentReceiveCount() > 0;
    }, 240);
    EXPECT_GT(bot->tally().taskClaims, 0);
    EXPECT_GT(bot->tally().milestoneClaims, 0);
    EXPECT_GE(Registry().MilestoneManager()->CurrentReceiveCount(), 1);
    const auto summary = GameSummary::Build();
    EXPECT_EQ(summary["milestonesClaimed"].get<int>(), Registry().MilestoneManager()->CurrentReceiveCount());
    EXPECT_EQ(summary["autoplay"]["shopBuys"].get<int>(), bot->tally().shopBuys);
    EXPECT_GE(summary["challengesClaimedToday"].get<int>() + summary["achievementsClaimed"].get<int>(), 1);
    ExpectNoBadCalls(world.log());
}

TEST_F(AutoplayBotTest, TheBotScrollsTheShopDownToADishBelowTheFirstRows) {
    // Best dish 14 lets the shop sell up to level 11, the seventh row below the first screen.
    // Levels 8 to 10 were bought so often that a level 11 from the shop is the cheapest way up.
    ExpManager* exp = Registry().ExpManager();
    while (exp->CurrentUserLevel() < 6) exp->AddExp(exp->CurrentLevelUpExp());
    LocalPrefsManager::Instance().SetMaxFoodLevel(14);
    // Keys are dish levels and values are times bought. Level 11 has no entry, so any later count
    // for it comes from this test.
    LocalPrefsManager::Instance().SetFoodTradeRecord({{"8", 10}, {"9", 30}, {"10", 30}});
    world.Restart(false);
    engine::UIEventSystem::Install();
    world.Boot();
    world.StepSeconds(3.2, kFrame);
    bot = &AutoplayBot::Create();
    BigNumber plenty;
    plenty.SetNumber(1, 3);  // a billion: any row of the first eleven
    Registry().MoneyDataManager()->AddMoney(plenty);
    ASSERT_EQ(QuickBuyHandler().CurrentQuickBuyLevel(), 8);

    // A missing "11" reads as 0, because operator[] adds a zero entry. Waiting on this count and
    // not on shopBuys matters, as a buy from a higher row would also raise the tally without any
    // scrolling.
    auto elevens = [] { return LocalPrefsManager::Instance().FoodTradeRecord()["11"]; };
    StepUntil([&] { return elevens() > 0; }, 30);
    EXPECT_GE(bot->tally().shopBuys, 1);
    ExpectNoBadCalls(world.log());
}

TEST_F(AutoplayBotTest, InvestmentsStartWithAVideoOnlyForAPlayerWhoWatchesThem) {
    // A player at the investments' level; the first two businesses are one without a video
    // (101) and one that starts with a video (102).
    ExpManager* exp = Registry().ExpManager();
    while (exp->CurrentUserLevel() < BaseConfigManager::Instance().InvestUnlockLevel()) exp->AddExp(exp->CurrentLevelUpExp());
    // `started` is the business the bot should pick in this case, and `idle` is the one it should
    // leave.
    struct Case {
        bool watches;
        int started, idle;
    };
    for (const Case c : {Case{false, 101, 102}, Case{true, 102, 101}}) {
        SCOPED_TRACE(c.watches ? "watches videos" : "no videos");
        // With watchVideo left empty the bot starts 101, the business without a video; with a
        // callback that returns true it starts 102. The choices are set before the bot of this
        // pass is created.
        AutoplayBot::Choices choices;
        if (c.watches) choices.watchVideo = [] { return true; };
        AutoplayBot::SetChoices(choices);
        // The first pass leaves 101 running. Without clearing the record, that investment would
        // carry over into the second pass, where 101 has to be the idle one.
        LocalPrefsManager::Instance().SetUnderInvestRecord({});  // nothing runs
        world.Restart(false);
        engine::UIEventSystem::Install();
        // The network is handed over before Boot, and the login call that starts the ad SDK comes
        // after it. The second pass needs both, since its investment begins with a video.
        engine::AdNetwork::Install(std::make_unique<engine::SimulatedAdNetwork>(testing_support::TestAdNetworkSettings()));
        world.Boot();
        MaxAdManager::Instance().LoginSuccessRetryInitSdk("login-key");  // what a login answer starts
        world.StepSeconds(3.2, kFrame);
        bot = &AutoplayBot::Create();
        auto state = [](int id) { return OnlineHelper::Instance().InvestStateOf(id); };
        StepUntil([&] { return state(c.started) == InvestState::SelfInInvest; }, 120);
        // Once one investment runs, the other reports that a different one is in progress, so a
        // single start is expected in each pass.
        EXPECT_EQ(state(c.idle), InvestState::OtherInInvset);
        EXPECT_EQ(bot->tally().investStarts, 1);
    }
    // The choices are static and outlive the fixture, so they go back to the defaults for the
    // tests that run after this one.
    AutoplayBot::SetChoices({});
}

}  // namespace

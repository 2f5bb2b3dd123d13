// The offline window: which returns open it, the single reward paid once by the window left
// alone or by its claim button, and exactly twice the reward after a rewarded video.
#include "DialogTestSupport.h"

#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/OfflineManager.h"
#include "game/economy/OfflineModel.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/runtime/access/AccessSettings.h"
#include "game/runtime/time/TimeUtils.h"

#include "TempDir.h"
#include "engine/platform/PlayerPrefs.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

namespace {

using dialogs_test::kFrame;
using dialogs_test::kVideoSeconds;
using dialogs_test::Registry;

constexpr WindowID kOfflineView = WindowID::OfflineView;
// A level-1 dish's coins per second, and the share of income the band of `away` seconds pays.
double DishRate() {
    const BigNumber profit = AutoCsvReaderManager::Instance().FoodInfoCSVAutoModelList().front().FoodProfitPerSec();
    return profit.number * std::pow(1000.0, profit.units);
}
double BandShare(std::int64_t away) {
    const auto* band = Registry().OfflineManager()->GetOfflineRevenue(away);
    return band ? static_cast<double>(band->reward_multi) : 0.0;
}

double Coins() {
    BigNumber coins = Registry().MoneyDataManager()->CurrentMoney();
    coins.FixNumber();
    return coins.number * std::pow(1000.0, coins.units);
}

class OfflineViewTest : public dialogs_test::DialogTest {
protected:
    // A level-4 player (no offline boxes yet) with `dishes` level-1 dishes on the main screen.
    void BootPlayer(int dishes) {
        auto& prefs = LocalPrefsManager::Instance();
        std::map<std::string, OwnedFoodModel> board;
        for (int pos = 0; pos < dishes; ++pos) {
            OwnedFoodModel dish;
            dish.PlatePos = pos;
            dish.FoodLevel = 1;
            dish.Type = FoodType::Food;
            board[std::to_string(pos)] = dish;
        }
        prefs.SetOwnedFoodDic(board);
        prefs.SetUserLevel(4);
        BootToMainView();
    }
    // The player comes back after `away` seconds and the clock check passes.
    void ComeBackAfter(std::int64_t away) {
        LocalPrefsManager::Instance().SetLastOfflineTime(TimeUtils::GetLocalTimeStamp(true) - away);
        Registry().OfflineManager()->OfflineChecker();
        world.StepSeconds(OfflineManager::PAYOUT_DELAY + 0.1, kFrame);
    }
    // Seconds the shown window pays for, read from its time label.
    static std::int64_t ShownInterval() {
        auto* label = PartIn<engine::UILabel>(kOfflineView, "TimeLabel");
        int h = 0, m = 0, s = 0;
        if (!label || std::sscanf(label->text.c_str(), "%d:%d:%d", &h, &m, &s) != 3) return -1;
        return h * 3600 + m * 60 + s;
    }
    static std::string ShownReward() {
        auto* label = PartIn<engine::UILabel>(kOfflineView, "RewardLabel");
        return label ? label->text : "(none)";
    }
};

// A kill while the window is open: what the store holds then is what the next run finds.
TEST_F(OfflineViewTest, EarningsOnShowWhenTheGameIsKilledArePaidOnceAtTheNextReturn) {
    namespace fs = std::filesystem;
    BootPlayer(1);
    const double before = Coins();
    ComeBackAfter(3600);
    ASSERT_TRUE(GameUIUtils::HasShowWindow(kOfflineView));
    BigNumber owed = LocalPrefsManager::Instance().UnclaimedOfflineReward();
    owed.FixNumber();
    ASSERT_GT(owed.number, 0);

    // Every set is already committed, so the files as they stand are what a SIGKILL leaves.
    testing_support::TempDir killed;
    for (const char* name : {"prefs.db", "prefs.db-wal"}) {
        const fs::path file = fs::path(world.dataDir()) / name;
        if (fs::exists(file)) fs::copy_file(file, fs::path(killed.path()) / name);
    }
    world.Restart(false);
    engine::PlayerPrefs::Close();
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) fs::remove(fs::path(world.dataDir()) / name);
    for (const auto& entry : fs::directory_iterator(killed.path()))
        fs::copy_file(entry.path(), fs::path(world.dataDir()) / entry.path().filename());
    SetUp();
    BootToMainView();
    EXPECT_EQ(Coins(), before) << "nothing was paid before the kill";

    // The next return pays what the window showed, once, even for a stay too short to earn more.
    // (The dish on the board pays 30 coins a cycle meanwhile.)
    const double owedCoins = owed.number * std::pow(1000.0, owed.units);
    ComeBackAfter(10);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(kOfflineView));
    EXPECT_NEAR(Coins() - before, owedCoins, 60.0);
    const double afterFirst = Coins();
    ComeBackAfter(10);
    EXPECT_LE(Coins() - afterFirst, 60.0);
    EXPECT_EQ(LocalPrefsManager::Instance().UnclaimedOfflineReward().number, 0);
}

TEST_F(OfflineViewTest, AtLaunchTheWindowOpensOnlyOnceTheLoadingWindowHasClosed) {
    auto& prefs = LocalPrefsManager::Instance();
    OwnedFoodModel dish;
    dish.PlatePos = 0;
    dish.FoodLevel = 1;
    dish.Type = FoodType::Food;
    prefs.SetOwnedFoodDic({{"0", dish}});
    prefs.SetUserLevel(4);
    prefs.SetLastOfflineTime(TimeUtils::GetLocalTimeStamp(true) - 3600);
    testing_support::MarkGuideDone();
    world.Boot();
    world.Step(1, kFrame);
    ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::Loading));
    // A time sync that agrees at once: the payout comes 1.5 s later, well inside the loading.
    Registry().OfflineManager()->OfflineChecker();
    // The loading window is on screen until its fade-out has ended and it is gone.
    auto loadingOnScreen = [] {
        UIWindowBase* loading = UICenterMasterManager::Instance().GetGameWindow(WindowID::Loading);
        return loading && loading->gameObject().activeInHierarchy();
    };
    bool overLoading = false;
    while (loadingOnScreen() && engine::Time::time() < 10) {
        world.Step(1, kFrame);
        overLoading = overLoading || (GameUIUtils::HasShowWindow(kOfflineView) && loadingOnScreen());
    }
    EXPECT_FALSE(overLoading) << "the offline window opened over the loading window";
    EXPECT_GT(LocalPrefsManager::Instance().UnclaimedOfflineReward().number, 0) << "the payout itself was not held back";
    world.Step(2, kFrame);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(kOfflineView));
    EXPECT_NEAR(ShownInterval(), 3601, 1) << "the window shows the absence up to the payout";
}

TEST_F(OfflineViewTest, LeftAloneForFiveSecondsTheWindowPaysTheRewardOnceAndCloses) {
    BootPlayer(1);
    const double before = Coins();
    ComeBackAfter(3600);
    ASSERT_TRUE(GameUIUtils::HasShowWindow(kOfflineView));
    const std::int64_t interval = ShownInterval();
    EXPECT_GE(interval, 3600);
    EXPECT_LE(interval, 3602);
    const double reward = DishRate() * static_cast<double>(interval) * BandShare(interval);
    BigNumber shown;
    shown.SetNumber(reward);
    EXPECT_EQ(ShownReward(), shown.ToString());
    EXPECT_EQ(Coins(), before) << "the window pays, not the return";
    EXPECT_EQ(LocalPrefsManager::Instance().LastOfflineTime(), 0);

    world.StepSeconds(4.8, kFrame);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(kOfflineView));
    EXPECT_LT(Coins() - before, reward) << "not paid before the five seconds are up";
    world.StepSeconds(0.3, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(kOfflineView));
    const double paid = Coins() - before;
    // The reward once, beside the dish's own cycles since the return (at most its profit for
    // the time that passed, with room to spare).
    EXPECT_GE(paid, reward);
    EXPECT_LE(paid, reward + DishRate() * 8);
    const double atClose = Coins();
    world.StepSeconds(10, kFrame);
    EXPECT_LT(Coins() - atClose, DishRate() * 11) << "nothing but the dish's own cycles after the close";
}

// Off, the window pays the single reward by itself (above); on, it waits for the player, who can
// still reach the video button long after five seconds.
TEST_F(OfflineViewTest, KeepingWindowsOpenTheWindowWaitsForTheClaim) {
    BootPlayer(0);
    AccessSettings::SetKeepWindowsOpen(true);
    auto model = std::make_shared<OfflineModel>();
    model->TimeInterval = 3725;
    model->OfflineReward.SetNumber(1234.0);
    GameUIUtils::ShowWindow(kOfflineView, model);
    const double before = Coins();
    world.StepSeconds(60, kFrame);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(kOfflineView));
    EXPECT_EQ(Coins(), before) << "nothing paid without the player";
    TapIn(kOfflineView, "ClaimBtn");
    EXPECT_EQ(Coins(), before + 1234);
    world.StepSeconds(1, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(kOfflineView));
}

TEST_F(OfflineViewTest, ClaimPaysTheRewardOnce) {
    BootPlayer(0);  // no dish earns while the window is open: the balance shows the reward exactly
    auto model = std::make_shared<OfflineModel>();
    model->TimeInterval = 3725;
    model->OfflineReward.SetNumber(1234.0);
    GameUIUtils::ShowWindow(kOfflineView, model);
    world.Step(1, kFrame);
    EXPECT_EQ(PartIn<engine::UILabel>(kOfflineView, "TimeLabel")->text, "01:02:05");
    const double before = Coins();
    TapIn(kOfflineView, "ClaimBtn");
    EXPECT_EQ(Coins(), before + 1234);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::CurrencyAnimView)) << "coins fly to the counter";
    world.StepSeconds(6, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(kOfflineView));
    EXPECT_EQ(Coins(), before + 1234) << "the timer of a closed window pays nothing";
}

TEST_F(OfflineViewTest, DoublingPaysExactlyTwiceTheShownReward) {
    BootPlayer(0);
    StartAds();
    auto model = std::make_shared<OfflineModel>();
    model->TimeInterval = 7200;
    model->OfflineReward.SetNumber(5000.0);
    GameUIUtils::ShowWindow(kOfflineView, model);
    world.Step(1, kFrame);
    const double before = Coins();
    world.log().Clear();
    TapIn(kOfflineView, "DoubleBtn");
    EXPECT_TRUE(world.log().Contains("OnEvent offline action=click"));
    ASSERT_TRUE(network->isShowing());
    // The video outlasts the window's five seconds: the window waits for the video instead.
    world.StepSeconds(kVideoSeconds + 0.1, kFrame);
    EXPECT_TRUE(world.log().Contains("OnEvent offline action=show"));
    EXPECT_EQ(Coins(), before + 10000);
    world.StepSeconds(6, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(kOfflineView));
    EXPECT_EQ(Coins(), before + 10000);
}

struct ReturnCase {
    const char* name;
    std::int64_t away;
    int dishes;
    bool opensWindow;
};

class OfflineReturnTest : public OfflineViewTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(OfflineReturnTest, OnlyLongAbsencesWithARealRewardOpenTheWindow) {
    const ReturnCase& c = GetParam();
    BootPlayer(c.dishes);
    const double before = Coins();
    ComeBackAfter(c.away);
    EXPECT_EQ(GameUIUtils::HasShowWindow(kOfflineView), c.opensWindow);
    EXPECT_EQ(LocalPrefsManager::Instance().LastOfflineTime(), 0);
    if (!c.opensWindow && c.dishes > 0) {
        // Paid at once: the first band's share for the time away, plus the dish's own cycles.
        EXPECT_GE(Coins() - before, DishRate() * static_cast<double>(c.away) * BandShare(c.away));
    }
}

INSTANTIATE_TEST_SUITE_P(Returns, OfflineReturnTest,
                         ::testing::Values(ReturnCase{"AMinuteIsPaidSilently", 60, 1, false},
                                           ReturnCase{"TwoMinutesOpenTheWindow", 120, 1, true},
                                           ReturnCase{"AnEmptyBoardEarnsNothingToShow", 3600, 0, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(OfflineViewTest, ASecondReturnWhileTheWindowIsOpenIsPaidAtOnce) {
    BootPlayer(1);
    ComeBackAfter(3600);
    ASSERT_TRUE(GameUIUtils::HasShowWindow(kOfflineView));
    const std::string firstReward = ShownReward();
    const double before = Coins();
    ComeBackAfter(600);
    EXPECT_GE(Coins() - before, DishRate() * 600 * BandShare(600));
    EXPECT_EQ(ShownReward(), firstReward) << "the open window keeps its own reward";
}

}  // namespace

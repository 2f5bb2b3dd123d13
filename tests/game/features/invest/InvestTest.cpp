// Investments through taps: one at a time, started free or for a video within a daily limit,
// counted down once per second of play in OnlineHelper and recomputed from the saved start at
// start-up (time closed counts, time in the background does not), claimed through the reward
// dialog, with the hints of rows that cannot start and the button's red point.
#include "TimedRewardTestSupport.h"

#include "engine/core/World.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/economy/CashDataManager.h"
#include "game/features/checkin/OnlineHelper.h"
#include "game/features/invest/InvestItem.h"
#include "game/features/reward/RewardView.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/smallwindows/HintStr.h"

namespace {

using timed_test::kFrame;

constexpr WindowID kInvest = WindowID::InvestView;
// The level the feature opens at.
int UnlockLevel() { return BaseConfigManager::Instance().InvestUnlockLevel(); }
// Rows of the shipped table: 101 Food Truck (free, coins), 102 Bakery (video, cash).
constexpr const char* kTruck = "101";
constexpr const char* kBakery = "102";
// A second row with a free start button, used to show that its tap is refused while another
// investment runs or waits for its claim.
constexpr const char* kPizzeria = "103";

// The lookup helpers search again on every call and keep no pointers, so a test can go on using
// them after a restart has replaced the objects.
class InvestTest : public timed_test::TimedRewardTest {
protected:
    static engine::GameObject* Button() { return InWindow(WindowID::MainView, "InvestBtn"); }
    static OnlineHelper& Helper() { return OnlineHelper::Instance(); }
    // Rows are made when the window starts, after the window indexed its own objects.
    static engine::GameObject* Row(const char* id) {
        // Rows are children of the grid named by their invest_id, so the id text doubles as the
        // object name. Null when the grid or the row is not there.
        engine::GameObject* grid = InWindow(kInvest, "Grid");
        return grid ? grid->FindChild(id) : nullptr;
    }
    static engine::GameObject* Part(const char* id, const char* part) {
        engine::GameObject* row = Row(id);
        return row ? row->FindInChildren(part) : nullptr;
    }
    // False for a missing row or part as well as for a hidden one. Active in the hierarchy means
    // that a hidden parent counts as hidden too.
    static bool PartShown(const char* id, const char* part) {
        engine::GameObject* object = Part(id, part);
        return object && object->activeInHierarchy();
    }
    // Needs the main view to exist, since the button and its red point are used without a null
    // check.
    static bool RedPoint() { return Button()->FindInChildren("RedPoint")->activeInHierarchy(); }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves just this helper; the
    // calling test runs on with the failure recorded.
    void Open() {
        Tap(Button(), "InvestBtn");
        Settle();
        ASSERT_TRUE(Shown(kInvest));
    }
    void TapPart(const char* id, const char* part) { Tap(Part(id, part), std::string(id) + "/" + part); }
    // The seconds a row's investment runs, from the table.
    static int Period(int id) {
        // Reading the period from the table keeps the tests right when the shipped numbers change.
        // An unknown id records a failure and gives 0, which the ASSERT_GT guards in the first two
        // tests then stop on.
        for (const auto& row : AutoCsvReaderManager::Instance().InvestInfoCSVAutoModelList()) {
            if (row.invest_id == id) return row.invest_period;
        }
        ADD_FAILURE() << "no invest row " << id;
        return 0;
    }
};

TEST_F(InvestTest, AnInvestmentWithTheGameClosedForItsPeriodIsClaimableAtTheNextStart) {
    const int period = Period(101);
    // The test plays 5 seconds before it closes the game, so the period must be clearly longer for
    // the countdown still to be running.
    ASSERT_GT(period, 10);
    BootAtLevel(UnlockLevel());
    EXPECT_TRUE(Button()->FindInChildren("InvestorLabel")->activeInHierarchy());
    Open();
    EXPECT_EQ(Text(Part(kTruck, "Name")), "Food Truck");
    // Whole minutes by integer division, as the window shows them.
    EXPECT_EQ(Text(Part(kTruck, "Period")), std::to_string(period / 60) + " mins");
    EXPECT_TRUE(PartShown(kTruck, "InvestBtn"));
    EXPECT_TRUE(PartShown(kBakery, "VideoBtn"));
    const int videoLimit = BaseConfigManager::Instance().VideoInvestLimit();
    EXPECT_EQ(Text(Part(kBakery, "LeftTimes")), "Left times : " + std::to_string(videoLimit));

    TapPart(kTruck, "InvestBtn");
    EXPECT_EQ(HintText(), HintStr::InvestSuccessfullyStr);
    ASSERT_TRUE(Helper().UnderInvestModel().has_value());
    // Checked before a frame of play has been stepped on purpose, so the full period is still
    // left.
    EXPECT_EQ(Helper().InvestLeftTime(), period);
    EXPECT_TRUE(PartShown(kTruck, "CountDown"));
    EXPECT_FALSE(PartShown(kTruck, "InvestBtn"));
    world.StepSeconds(5, kFrame);
    EXPECT_EQ(Helper().InvestLeftTime(), period - 5);
    EXPECT_EQ(Text(Part(kTruck, "Time")), InvestItem::CountDownText(period - 5));
    EXPECT_FALSE(RedPoint());

    // The saved start is already 5 seconds old, so after a further full period the elapsed time
    // exceeds the period. The left time must read 0 and not a negative number.
    RestartToMainView(period);
    EXPECT_EQ(Helper().InvestLeftTime(), 0) << "time with the game closed counts";
    EXPECT_TRUE(RedPoint());
    Open();
    EXPECT_TRUE(PartShown(kTruck, "ClaimBtn"));
    TapPart(kTruck, "ClaimBtn");
    Settle();
    ASSERT_TRUE(Shown(WindowID::RewardView));
    // The model is read while the dialog is still up, before the claim closes it; it must name
    // both the source and the reward of row 101.
    auto* dialog = dynamic_cast<RewardView*>(UICenterMasterManager::Instance().GetGameWindow(WindowID::RewardView));
    EXPECT_EQ(dialog->rewardModel->RewardFrom, RewardFrom::Investor);
    EXPECT_EQ(dialog->rewardModel->RewardId, "invest_101");
    ClaimInRewardDialog();
    // The claim has to clear the running investment and its saved record together. A record left
    // behind would bring the paid investment back at the next start.
    EXPECT_FALSE(Helper().UnderInvestModel().has_value());
    EXPECT_EQ(LocalPrefsManager::Instance().UnderInvestRecord(), "");
    EXPECT_FALSE(RedPoint());
    EXPECT_TRUE(PartShown(kTruck, "InvestBtn"));
}

TEST_F(InvestTest, TimeInTheBackgroundDoesNotMoveTheCountdown) {
    BootAtLevel(UnlockLevel());
    Open();
    TapPart(kTruck, "InvestBtn");
    const int period = Period(101);
    // 10 seconds are played before the pause and 2 after it, so a period of 12 or less would reach
    // zero within the test.
    ASSERT_GT(period, 12);
    world.StepSeconds(10, kFrame);
    ASSERT_EQ(Helper().InvestLeftTime(), period - 10);
    // The clock moves while the game has no focus. With a period of 600, the 10 seconds played
    // leave 590, the 300 seconds away leave it at 590, and 2 more seconds of play give 588.
    engine::World::Current().SetFocus(false);
    world.clock().AdvanceSeconds(period / 2);
    engine::World::Current().SetFocus(true);
    // One frame of zero length lets the game handle the return of focus without adding play time
    // to the countdown.
    world.Step(1, 0.0);
    EXPECT_EQ(Helper().InvestLeftTime(), period - 10) << "not recomputed on the way back";
    world.StepSeconds(2, kFrame);
    EXPECT_EQ(Helper().InvestLeftTime(), period - 12);
}

TEST_F(InvestTest, RowsThatCannotStartSayWhy) {
    BootAtLevel(UnlockLevel());
    Open();
    TapPart(kTruck, "InvestBtn");
    // While an investment runs, the free row and the video row below give the same hint.
    TapPart(kPizzeria, "InvestBtn");
    EXPECT_EQ(HintText(), HintStr::InvestDoingStr);
    TapPart(kBakery, "VideoBtn");
    EXPECT_EQ(HintText(), HintStr::InvestDoingStr);
    // A frame of 1/16 second is exact in binary, so many steps add up without drift. The extra
    // half second makes sure the last one-second tick has happened.
    world.StepSeconds(Period(101) + 0.5, 1.0 / 16.0);
    EXPECT_TRUE(PartShown(kTruck, "ClaimBtn"));
    EXPECT_TRUE(RedPoint());
    // The investment is now finished but unclaimed, which still blocks a new start, with a
    // different hint from the one shown while it was running.
    TapPart(kPizzeria, "InvestBtn");
    EXPECT_EQ(HintText(), HintStr::InvestRewardDoneStr);
    // The refused taps must not have replaced the first investment.
    EXPECT_EQ(Helper().UnderInvestModel()->InvestId, 101);
}

TEST_F(InvestTest, VideoStartsAreLimitedPerDayAndComeBackTheNextDay) {
    BootAtLevel(UnlockLevel());
    StartAds();
    // One video start left today.
    const int videoLimit = BaseConfigManager::Instance().VideoInvestLimit();
    ASSERT_GE(videoLimit, 1);
    // Stored before the window opens, so that its label already shows the one start left.
    LocalPrefsManager::Instance().SetInvestVideoRewardedTimes(videoLimit - 1);
    Open();
    EXPECT_EQ(Text(Part(kBakery, "LeftTimes")), "Left times : 1");
    // Emptied so that the event checks below see just what this tap causes.
    world.log().Clear();
    TapPart(kBakery, "VideoBtn");
    EXPECT_TRUE(world.log().Contains("OnEvent invest_video action=click"));
    // The click is logged at the tap, but the show event, the start and the raised count are
    // checked after the whole video has played.
    world.StepSeconds(timed_test::kVideoSeconds + 0.2, kFrame);
    EXPECT_TRUE(world.log().Contains("OnEvent invest_video action=show"));
    ASSERT_TRUE(Helper().UnderInvestModel().has_value());
    EXPECT_EQ(Helper().UnderInvestModel()->InvestId, 102);
    EXPECT_EQ(LocalPrefsManager::Instance().InvestVideoRewardedTimes(), videoLimit);

    // The last chance is used: after the claim the video row refuses to start today.
    world.StepSeconds(Period(102) + 0.5, 1.0 / 16.0);
    TapPart(kBakery, "ClaimBtn");
    Settle();
    ClaimInRewardDialog();
    EXPECT_EQ(Text(Part(kBakery, "LeftTimes")), "Left times : 0");
    // The claim has freed the slot, so the refusal here can come from the daily limit alone.
    TapPart(kBakery, "VideoBtn");
    EXPECT_EQ(HintText(), HintStr::InvestAdsStr);
    EXPECT_FALSE(Helper().UnderInvestModel().has_value());

    // A full 24 hours closed crosses a day boundary whatever the time of day at which the test
    // runs.
    RestartToMainView(24 * 3600);
    Open();
    EXPECT_EQ(Text(Part(kBakery, "LeftTimes")), "Left times : " + std::to_string(videoLimit));
}

TEST_F(InvestTest, ASavedInvestmentThatDoesNotReadOrNamesNoRowIsDroppedWithOneLine) {
    // Three ways to be unusable: JSON cut off in the middle, a well-formed record whose id 999 has
    // no row, and an id of the wrong type.
    for (const char* bad : {"{\"InvestId\":", R"({"InvestId":999,"StartTime":1,"InvestPeriod":60})", R"({"InvestId":"x"})"}) {
        LocalPrefsManager::Instance().SetUnderInvestRecord(bad);
        // Cleared before the boot, so the count of one covers this start and not the previous
        // round.
        world.log().Clear();
        BootAtLevel(UnlockLevel());
        EXPECT_EQ(world.log().Count("invest: the saved investment"), 1u) << bad;
        EXPECT_FALSE(Helper().UnderInvestModel().has_value()) << bad;
        EXPECT_EQ(LocalPrefsManager::Instance().UnderInvestRecord(), "") << bad;
        // gtest calls SetUp once per test, but every round needs a fresh game, so the restart and
        // the setup are repeated by hand.
        world.Restart(false);
        SetUp();
    }
}

TEST_F(InvestTest, TheCountdownAndPeriodTexts) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // 3661 is 1 hour, 1 minute and 1 second; 28800 is 8 hours. A negative time is shown as zero.
    for (const Case& c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3661, "01:01:01"}, Case{28800, "08:00:00"}, Case{-5, "00:00:00"}}) {
        EXPECT_EQ(InvestItem::CountDownText(c.seconds), c.text);
    }
    // Replaced before the boot, so the window is built from this single row. The first line holds
    // the column names, the second their types, the rest the data.
    OverrideTable("InvestInfo",
                  "invest_id,invest_name,invest_active_type,invest_benefit_type,invest_period,invest_benefit_num,reward_id\n"
                  "int,text,int,int,int,double,text\n101,Food Truck,0,2,90,10,invest_101\n");
    BootAtLevel(UnlockLevel());
    Open();
    EXPECT_EQ(Text(Part(kTruck, "Period")), "1 mins") << "90 seconds in whole minutes";
    EXPECT_EQ(Text(Part(kTruck, "Benefit")), "10");
}

}  // namespace

// Investments through taps: one at a time, started free or for a video within a daily limit,
// counted down once per second of play in OnlineHelper and recomputed from the saved start at
// start-up (time closed counts, time in the background does not), claimed through the reward
// dialog, with the hints of rows that cannot start and the button's red point.
#include "TimedRewardTestSupport.h"

#include "engine/core/World.h"
#include "game/economy/CashDataManager.h"
#include "game/features/checkin/OnlineHelper.h"
#include "game/features/invest/InvestItem.h"
#include "game/features/reward/RewardView.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/smallwindows/HintStr.h"

namespace {

using timed_test::kFrame;

constexpr WindowID kInvest = WindowID::InvestView;
constexpr int kUnlockLevel = 8;
// Rows of the shipped table: 101 Food Truck (free, 600 s, coins), 102 Bakery (video, 1800 s, 60 cash).
constexpr const char* kTruck = "101";
constexpr const char* kBakery = "102";
constexpr const char* kPizzeria = "103";

class InvestTest : public timed_test::TimedRewardTest {
protected:
    static engine::GameObject* Button() { return InWindow(WindowID::MainView, "InvestBtn"); }
    static OnlineHelper& Helper() { return OnlineHelper::Instance(); }
    // Rows are made when the window starts, after the window indexed its own objects.
    static engine::GameObject* Row(const char* id) {
        engine::GameObject* grid = InWindow(kInvest, "Grid");
        return grid ? grid->FindChild(id) : nullptr;
    }
    static engine::GameObject* Part(const char* id, const char* part) {
        engine::GameObject* row = Row(id);
        return row ? row->FindInChildren(part) : nullptr;
    }
    static bool PartShown(const char* id, const char* part) {
        engine::GameObject* object = Part(id, part);
        return object && object->activeInHierarchy();
    }
    static bool RedPoint() { return Button()->FindInChildren("RedPoint")->activeInHierarchy(); }
    void Open() {
        Tap(Button(), "InvestBtn");
        Settle();
        ASSERT_TRUE(Shown(kInvest));
    }
    void TapPart(const char* id, const char* part) { Tap(Part(id, part), std::string(id) + "/" + part); }
};

TEST_F(InvestTest, AnInvestmentOf600SecondsWithTheGameClosedTenMinutesIsClaimableAtTheNextStart) {
    BootAtLevel(kUnlockLevel);
    EXPECT_TRUE(Button()->FindInChildren("InvestorLabel")->activeInHierarchy());
    Open();
    EXPECT_EQ(Text(Part(kTruck, "Name")), "Food Truck");
    EXPECT_EQ(Text(Part(kTruck, "Period")), "10 mins");
    EXPECT_TRUE(PartShown(kTruck, "InvestBtn"));
    EXPECT_TRUE(PartShown(kBakery, "VideoBtn"));
    EXPECT_EQ(Text(Part(kBakery, "LeftTimes")), "Left times : 3");

    TapPart(kTruck, "InvestBtn");
    EXPECT_EQ(HintText(), HintStr::InvestSuccessfullyStr);
    ASSERT_TRUE(Helper().UnderInvestModel().has_value());
    EXPECT_EQ(Helper().InvestLeftTime(), 600);
    EXPECT_TRUE(PartShown(kTruck, "CountDown"));
    EXPECT_FALSE(PartShown(kTruck, "InvestBtn"));
    world.StepSeconds(5, kFrame);
    EXPECT_EQ(Helper().InvestLeftTime(), 595);
    EXPECT_EQ(Text(Part(kTruck, "Time")), "00:09:55");
    EXPECT_FALSE(RedPoint());

    RestartToMainView(600);
    EXPECT_EQ(Helper().InvestLeftTime(), 0) << "time with the game closed counts";
    EXPECT_TRUE(RedPoint());
    Open();
    EXPECT_TRUE(PartShown(kTruck, "ClaimBtn"));
    TapPart(kTruck, "ClaimBtn");
    Settle();
    ASSERT_TRUE(Shown(WindowID::RewardView));
    auto* dialog = dynamic_cast<RewardView*>(UICenterMasterManager::Instance().GetGameWindow(WindowID::RewardView));
    EXPECT_EQ(dialog->rewardModel->RewardFrom, RewardFrom::Investor);
    EXPECT_EQ(dialog->rewardModel->RewardId, "invest_101");
    ClaimInRewardDialog();
    EXPECT_FALSE(Helper().UnderInvestModel().has_value());
    EXPECT_EQ(LocalPrefsManager::Instance().UnderInvestRecord(), "");
    EXPECT_FALSE(RedPoint());
    EXPECT_TRUE(PartShown(kTruck, "InvestBtn"));
}

TEST_F(InvestTest, TimeInTheBackgroundDoesNotMoveTheCountdown) {
    BootAtLevel(kUnlockLevel);
    Open();
    TapPart(kTruck, "InvestBtn");
    world.StepSeconds(10, kFrame);
    ASSERT_EQ(Helper().InvestLeftTime(), 590);
    engine::World::Current().SetFocus(false);
    world.clock().AdvanceSeconds(300);
    engine::World::Current().SetFocus(true);
    world.Step(1, 0.0);
    EXPECT_EQ(Helper().InvestLeftTime(), 590) << "not recomputed on the way back";
    world.StepSeconds(2, kFrame);
    EXPECT_EQ(Helper().InvestLeftTime(), 588);
}

TEST_F(InvestTest, RowsThatCannotStartSayWhy) {
    BootAtLevel(kUnlockLevel);
    Open();
    TapPart(kTruck, "InvestBtn");
    TapPart(kPizzeria, "InvestBtn");
    EXPECT_EQ(HintText(), HintStr::InvestDoingStr);
    TapPart(kBakery, "VideoBtn");
    EXPECT_EQ(HintText(), HintStr::InvestDoingStr);
    world.StepSeconds(600.5, 1.0 / 16.0);
    EXPECT_TRUE(PartShown(kTruck, "ClaimBtn"));
    EXPECT_TRUE(RedPoint());
    TapPart(kPizzeria, "InvestBtn");
    EXPECT_EQ(HintText(), HintStr::InvestRewardDoneStr);
    EXPECT_EQ(Helper().UnderInvestModel()->InvestId, 101);
}

TEST_F(InvestTest, VideoStartsAreLimitedPerDayAndComeBackTheNextDay) {
    BootAtLevel(kUnlockLevel);
    StartAds();
    LocalPrefsManager::Instance().SetInvestVideoRewardedTimes(2);
    Open();
    EXPECT_EQ(Text(Part(kBakery, "LeftTimes")), "Left times : 1");
    world.log().Clear();
    TapPart(kBakery, "VideoBtn");
    EXPECT_TRUE(world.log().Contains("OnEvent invest_video action=click"));
    world.StepSeconds(timed_test::kVideoSeconds + 0.2, kFrame);
    EXPECT_TRUE(world.log().Contains("OnEvent invest_video action=show"));
    ASSERT_TRUE(Helper().UnderInvestModel().has_value());
    EXPECT_EQ(Helper().UnderInvestModel()->InvestId, 102);
    EXPECT_EQ(LocalPrefsManager::Instance().InvestVideoRewardedTimes(), 3);

    // The last chance is used: after the claim the video row refuses to start today.
    world.StepSeconds(1800.5, 1.0 / 16.0);
    TapPart(kBakery, "ClaimBtn");
    Settle();
    ClaimInRewardDialog();
    EXPECT_EQ(Text(Part(kBakery, "LeftTimes")), "Left times : 0");
    TapPart(kBakery, "VideoBtn");
    EXPECT_EQ(HintText(), HintStr::InvestAdsStr);
    EXPECT_FALSE(Helper().UnderInvestModel().has_value());

    RestartToMainView(24 * 3600);
    Open();
    EXPECT_EQ(Text(Part(kBakery, "LeftTimes")), "Left times : 3");
}

TEST_F(InvestTest, ASavedInvestmentThatDoesNotReadOrNamesNoRowIsDroppedWithOneLine) {
    for (const char* bad : {"{\"InvestId\":", R"({"InvestId":999,"StartTime":1,"InvestPeriod":60})", R"({"InvestId":"x"})"}) {
        LocalPrefsManager::Instance().SetUnderInvestRecord(bad);
        world.log().Clear();
        BootAtLevel(kUnlockLevel);
        EXPECT_EQ(world.log().Count("invest: the saved investment"), 1u) << bad;
        EXPECT_FALSE(Helper().UnderInvestModel().has_value()) << bad;
        EXPECT_EQ(LocalPrefsManager::Instance().UnderInvestRecord(), "") << bad;
        world.Restart(false);
        SetUp();
    }
}

TEST_F(InvestTest, TheCountdownAndPeriodTexts) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    for (const Case& c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3661, "01:01:01"}, Case{28800, "08:00:00"}, Case{-5, "00:00:00"}}) {
        EXPECT_EQ(InvestItem::CountDownText(c.seconds), c.text);
    }
    OverrideTable("InvestInfo",
                  "invest_id,invest_name,invest_active_type,invest_benefit_type,invest_period,invest_benefit_num,reward_id\n"
                  "int,text,int,int,int,double,text\n101,Food Truck,0,2,90,10,invest_101\n");
    BootAtLevel(kUnlockLevel);
    Open();
    EXPECT_EQ(Text(Part(kTruck, "Period")), "1 mins") << "90 seconds in whole minutes";
    EXPECT_EQ(Text(Part(kTruck, "Benefit")), "10");
}

}  // namespace

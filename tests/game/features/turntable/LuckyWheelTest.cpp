// The lucky wheel through taps: the refill at the configured hours, the video spin at the
// configured counts, the slots laid out and the wheel stopped by the truncated step, the payout
// through the reward dialog, the help window's odds, and a table whose slots cannot come up.
#include "TimedRewardTestSupport.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/rewards/TurnTableHandler.h"

#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "game/core/utils/RandomUtil.h"
#include "game/features/reward/RewardView.h"
#include "game/features/turntable/SpinBtn.h"
#include "game/features/turntable/TurnTableView.h"
#include "game/progress/TaskManager.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/access/AccessSettings.h"
#include "game/ui/screen/CustomUISprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

using timed_test::kFrame;
using timed_test::kVideoSeconds;
using timed_test::LocalTimeMs;

constexpr WindowID kWheel = WindowID::TurnTableView;
// The level the feature opens at.
int UnlockLevel() { return BaseConfigManager::Instance().LuckWheelBtnUnlockLevel(); }
// The spins each refill sets.
int Refill() { return BaseConfigManager::Instance().SpinResetAddTimes(); }
constexpr const char* kWheelHeader = "wheel_reward_id,wheel_reward_type,wheel_reward_num,wheel_reward_weight,reward_desc,reward_id\n"
                                     "int,int,double,int,text,text\n";

class LuckyWheelTest : public timed_test::TimedRewardTest {
protected:
    static engine::GameObject* Button() { return engine::GameObject::Find("SpinBtn"); }
    static TurnTableView* Wheel() {
        // The view component sits on Content or on one of its parents, so the search climbs until
        // it meets one. Without a Content object the loop never starts and the result is nullptr.
        for (engine::GameObject* object = InWindow(kWheel, "Content"); object; object = object->parent()) {
            if (auto* view = object->GetComponent<TurnTableView>()) return view;
        }
        return nullptr;
    }
    // Odds rows are made when the help window shows, after it indexed its own objects.
    static engine::GameObject* OddsRow(int id) {
        engine::GameObject* rows = InWindow(WindowID::TurnTableInfoView, "Rows");
        return rows ? rows->FindChild("OddsRow" + std::to_string(id)) : nullptr;
    }
    static std::string OddsPart(int id, const char* part) {
        engine::GameObject* row = OddsRow(id);
        // A missing row yields a text that matches no expected value, so the comparison fails with
        // a readable message instead of following a null pointer.
        return row ? Text(row->FindInChildren(part)) : "(no row)";
    }
    static int Remaining() { return LocalPrefsManager::Instance().SpinRemainTimes(); }
    static float WheelAngle() { return InWindow(kWheel, TurnTableView::WHEEL)->transform().localEulerAngles.z; }
    void OpenWheel() {
        Tap(Button(), "SpinBtn");
        Settle();
        ASSERT_TRUE(Shown(kWheel));
    }
    void CloseWheel() {
        // Use this only while the wheel is at rest: the close button is ignored during a turn, and
        // the assertion below would fail.
        TapIn(kWheel, TurnTableView::CLOSE_BUTTON);
        Settle();
        ASSERT_FALSE(Shown(kWheel));
    }
    // The reward dialog after a spin's 3 s turn and its closing clip.
    RewardView* SpinToDialog() {
        // With a 3 s turn this steps 4 s in all. If no dialog is up by then the result is nullptr,
        // so callers assert on it before they read its model.
        world.StepSeconds(TurnTableView::TURN_SECONDS + 1.0, kFrame);
        if (!Shown(WindowID::RewardView)) return nullptr;
        return dynamic_cast<RewardView*>(UICenterMasterManager::Instance().GetGameWindow(WindowID::RewardView));
    }
};

TEST_F(LuckyWheelTest, ResetHoursZeroAndTwelveRefillOnceAt13AndNotAgainAt14) {
    BootAtLevel(UnlockLevel(), LocalTimeMs(13));
    EXPECT_EQ(Remaining(), 10) << "never refilled: the saved default";
    OpenWheel();
    // Both hours have passed: one refill's worth, the count replaced rather than added to.
    ASSERT_NE(Refill(), 10);
    EXPECT_EQ(Remaining(), Refill());
    const auto record = LocalPrefsManager::Instance().DailyTurnTableUpdateRecord();
    EXPECT_EQ(record.size(), 2u);
    EXPECT_TRUE(record.count("0") && record.count("12"));
    EXPECT_EQ(Text(InWindow(kWheel, TurnTableView::REMAIN_LABEL)), fmt::format("[D5D5D5]Remaining Times :[-][74FD2E] {}[-]", Refill()));
    CloseWheel();

    // An hour later, after a restart: the refill survived the close, nothing more is added.
    RestartToMainView(3600);
    OpenWheel();
    TapIn(kWheel, TurnTableView::NORMAL_BUTTON);
    EXPECT_EQ(Remaining(), Refill() - 1) << "the spin is taken and saved when it starts";
    TapIn(kWheel, TurnTableView::CLOSE_BUTTON);  // ignored while the wheel turns
    Settle();
    EXPECT_TRUE(Shown(kWheel));
}

TEST_F(LuckyWheelTest, TheNoonRefillComesAtTwelveSharpAndNotAMinuteBefore) {
    // The morning's refill already given and spent.
    LocalPrefsManager::Instance().SetDailyTurnTableUpdateRecord({{"0", true}});
    LocalPrefsManager::Instance().SetSpinRemainTimes(0);
    BootAtLevel(UnlockLevel(), LocalTimeMs(11, 59));
    OpenWheel();
    EXPECT_EQ(Remaining(), 0) << "11:59 is still the morning";
    CloseWheel();
    world.clock().AdvanceSeconds(60);
    OpenWheel();
    EXPECT_EQ(Remaining(), Refill()) << "12:00 refills";
}

TEST_F(LuckyWheelTest, TheHandlerItselfRefusesASpinWithNoneLeft) {
    // Both of today's refills given and spent: the rule, not the window's guard, must refuse.
    LocalPrefsManager::Instance().SetDailyTurnTableUpdateRecord({{"0", true}, {"12", true}});
    LocalPrefsManager::Instance().SetSpinRemainTimes(0);
    BootAtLevel(UnlockLevel());
    TurnTableHandler handler;
    ASSERT_TRUE(handler.CanPick());
    EXPECT_EQ(handler.SpinAndGetResult(), std::nullopt);
    EXPECT_EQ(Remaining(), 0) << "no spin below zero";
    EXPECT_EQ(handler.LeftTimes(), 0);
}

TEST_F(LuckyWheelTest, ASpinStopsOnItsSlotAndPaysItThroughTheRewardDialog) {
    BootAtLevel(UnlockLevel());
    OpenWheel();
    // The eight slots sit at the truncated step, -45 degrees apart, slot 1 one step round.
    const auto& slots = Wheel()->SlotObjects();
    ASSERT_EQ(slots.size(), 8u);
    for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_FLOAT_EQ(slots[i].get()->transform().localEulerAngles.z, -45.0f * (i + 1));
    // Slot 2 pays seconds of profit, read as minutes; slot 1 shows its row's text.
    const auto& rows = AutoCsvReaderManager::Instance().LuckyWheelCSVAutoModelList();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(Text(slots[1].get()->FindInChildren("Num")), fmt::format("x{} min", rows[1].wheel_reward_num / 60));
    EXPECT_EQ(Text(slots[0].get()->FindInChildren("Desc")), rows[0].reward_desc);

    RandomUtil::Seed(7);
    const int spinsBefore = InstanceManager::Instance().TaskManager()->SaveModel().LuckWheelTimes;
    TapIn(kWheel, TurnTableView::NORMAL_BUTTON);
    ASSERT_TRUE(Wheel()->IsSpinning());
    EXPECT_EQ(InstanceManager::Instance().TaskManager()->SaveModel().LuckWheelTimes, spinsBefore + 1);
    TapIn(kWheel, TurnTableView::NORMAL_BUTTON);  // a second tap while turning does nothing
    EXPECT_EQ(Remaining(), Refill() - 1);

    RewardView* dialog = SpinToDialog();
    ASSERT_NE(dialog, nullptr);
    const RewardModel& model = *dialog->rewardModel;
    EXPECT_EQ(model.RewardFrom, RewardFrom::Spin);
    EXPECT_FALSE(model.IsFromWatchVideoReceive);
    // The wheel rests at -(step x slot) - 2880 of the slot the dialog pays.
    const auto row = Wheel()->Handler()->Rows();
    const auto paid = std::find_if(row.begin(), row.end(), [&](const auto& r) { return r.reward_id == model.RewardId; });
    ASSERT_NE(paid, row.end());
    EXPECT_EQ(model.RewardType, paid->LuckyWheelRewardType());
    EXPECT_DOUBLE_EQ(model.RewardNum, paid->wheel_reward_num);
    EXPECT_FLOAT_EQ(WheelAngle(), static_cast<float>(-(-45 * paid->wheel_reward_id) - 2880));
    EXPECT_FALSE(Wheel()->IsSpinning());
}

// The same seed gives the same slot either way; reduced motion only makes the wait short.
TEST_F(LuckyWheelTest, AReducedMotionSpinPaysTheSameSlotInUnderASecond) {
    BootAtLevel(UnlockLevel());
    struct Outcome {
        std::string rewardId;
        float angle = 0;
        double seconds = 0;
    };
    auto spin = [&](bool reduced) {
        AccessSettings::SetReducedMotion(reduced);
        LocalPrefsManager::Instance().SetSpinRemainTimes(5);  // the same count: a normal spin both times
        OpenWheel();
        RandomUtil::Seed(11);
        Outcome out;
        const double start = engine::Time::time();
        TapIn(kWheel, TurnTableView::NORMAL_BUTTON);
        while (!Shown(WindowID::RewardView) && engine::Time::time() - start < 10) world.Step(1, kFrame);
        out.seconds = engine::Time::time() - start;
        auto* dialog = dynamic_cast<RewardView*>(UICenterMasterManager::Instance().GetGameWindow(WindowID::RewardView));
        if (dialog) out.rewardId = dialog->rewardModel->RewardId;
        out.angle = WheelAngle();
        GameUIUtils::CloseWindow(WindowID::RewardView);
        Settle();
        CloseWheel();
        return out;
    };
    const Outcome normal = spin(false);
    const Outcome calm = spin(true);
    ASSERT_FALSE(normal.rewardId.empty());
    EXPECT_EQ(calm.rewardId, normal.rewardId);
    EXPECT_FLOAT_EQ(calm.angle, normal.angle) << "at rest on the same slot";
    EXPECT_GT(normal.seconds, TurnTableView::TURN_SECONDS);
    EXPECT_LT(calm.seconds, 1.0);
}

TEST_F(LuckyWheelTest, TheSlotStepIsTruncatedAndTheStopFollowsIt) {
    struct Case {
        int count, result, step, stop;
    };
    // For seven slots 360 / 7 = 51.43 is cut to 51, so result 7 stops at 7 x 51 - 2880 = -2523.
    // Using the exact fraction would give -2520, 3 degrees away from where the slot is drawn.
    for (const Case& c : {Case{8, 3, -45, -2745}, Case{7, 1, -51, -2829}, Case{7, 7, -51, -2523}, Case{3, 2, -120, -2640}}) {
        EXPECT_EQ(TurnTableHandler::SlotStep(c.count), c.step) << c.count << " slots";
        EXPECT_EQ(TurnTableHandler::TargetRotation(c.count, c.result), c.stop) << c.count << " slots, result " << c.result;
    }
}

TEST_F(LuckyWheelTest, SevenSlotsAreLaidOutFiftyOneDegreesApart) {
    std::string table = kWheelHeader;
    for (int id = 1; id <= 7; ++id) table += std::to_string(id) + ",2," + std::to_string(id * 10) + ",10,Tokens,w" + std::to_string(id) + "\n";
    OverrideTable("LuckyWheel", table);
    BootAtLevel(UnlockLevel());
    OpenWheel();
    const auto& slots = Wheel()->SlotObjects();
    ASSERT_EQ(slots.size(), 7u);
    EXPECT_FLOAT_EQ(slots[0].get()->transform().localEulerAngles.z, -51.0f);
    EXPECT_FLOAT_EQ(slots[6].get()->transform().localEulerAngles.z, -357.0f);
}

TEST_F(LuckyWheelTest, EachSlotAndOddsRowShowsThePictureOfWhatItPays) {
    BootAtLevel(UnlockLevel());
    OpenWheel();
    // The table's kinds by slot: tokens, income, boxes, three times over (two incomes last).
    const char* pictures[] = {"turntableCash", "turntableclock", "FoodBox", "turntableCash",
                              "turntableclock", "FoodBox", "turntableCash", "turntableclock"};
    const auto& slots = Wheel()->SlotObjects();
    ASSERT_EQ(slots.size(), 8u);
    auto icon = [](engine::GameObject* parent) { return parent->FindInChildren("Icon")->GetComponent<engine::UISprite>(); };
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const engine::UISprite* slotIcon = icon(slots[i].get());
        EXPECT_EQ(slotIcon->spriteName, pictures[i]) << "slot " << i + 1;
        // The wider box fits the square the other pictures fill, at its own proportions.
        EXPECT_EQ(std::max(slotIcon->width, slotIcon->height), static_cast<int>(TurnTableView::SLOT_ICON_SIDE)) << "slot " << i + 1;
    }
    const engine::UISprite* box = icon(slots[2].get());
    EXPECT_LT(box->height, box->width);
    TapIn(kWheel, TurnTableView::INFO_BUTTON);
    Settle();
    ASSERT_TRUE(Shown(WindowID::TurnTableInfoView));
    for (int id = 1; id <= 8; ++id) {
        ASSERT_NE(OddsRow(id), nullptr) << "row " << id;
        EXPECT_EQ(icon(OddsRow(id))->spriteName, pictures[id - 1]) << "row " << id;
    }
}

TEST_F(LuckyWheelTest, AtAVideoCountOnlyTheVideoButtonShowsAndTheVideoPaysTheSpin) {
    // One above the first video count: a plain spin, then the video count.
    const auto& videoCounts = BaseConfigManager::Instance().SpinVideoTimes();
    ASSERT_FALSE(videoCounts.empty());
    const int videoCount = videoCounts.front();
    ASSERT_EQ(std::count(videoCounts.begin(), videoCounts.end(), videoCount + 1), 0);
    ASSERT_GE(videoCount, 1);
    // Today's refills are already made: the count set here stays.
    LocalPrefsManager::Instance().SetDailyTurnTableUpdateRecord({{"0", true}, {"12", true}});
    LocalPrefsManager::Instance().SetSpinRemainTimes(videoCount + 1);
    BootAtLevel(UnlockLevel());
    StartAds();
    OpenWheel();
    EXPECT_TRUE(Visible(kWheel, TurnTableView::NORMAL_BUTTON));
    EXPECT_FALSE(Visible(kWheel, TurnTableView::VIDEO_BUTTON));
    TapIn(kWheel, TurnTableView::NORMAL_BUTTON);
    ASSERT_NE(SpinToDialog(), nullptr);
    ClaimInRewardDialog();

    // At the video count.
    EXPECT_FALSE(Visible(kWheel, TurnTableView::NORMAL_BUTTON));
    EXPECT_TRUE(Visible(kWheel, TurnTableView::VIDEO_BUTTON));
    world.log().Clear();
    TapIn(kWheel, TurnTableView::VIDEO_BUTTON);
    EXPECT_TRUE(world.log().Contains("OnEvent spin action=click"));
    EXPECT_EQ(Remaining(), videoCount) << "nothing is taken before the video has paid";
    world.StepSeconds(kVideoSeconds, kFrame);
    EXPECT_TRUE(world.log().Contains("OnEvent spin action=show"));
    EXPECT_EQ(Remaining(), videoCount - 1);
    RewardView* dialog = SpinToDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->rewardModel->IsFromWatchVideoReceive);
}

TEST_F(LuckyWheelTest, WithNoSpinsLeftTheButtonIsGreyAndTapsDoNothing) {
    BootAtLevel(UnlockLevel());
    // Today's refills are already made (the daily reset at start-up is behind us).
    auto& prefs = LocalPrefsManager::Instance();
    prefs.SetDailyTurnTableUpdateRecord({{"0", true}, {"12", true}});
    prefs.SetSpinRemainTimes(0);
    OpenWheel();
    auto* sprite = InWindow(kWheel, TurnTableView::NORMAL_BUTTON)->GetComponent<CustomUISprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isGrey());
    // Said in words too, not by the grey alone.
    EXPECT_EQ(InWindow(kWheel, TurnTableView::NORMAL_BUTTON)->FindInChildren("Label")->GetComponent<engine::UILabel>()->text, "Not yet");
    TapIn(kWheel, TurnTableView::NORMAL_BUTTON);
    EXPECT_FALSE(Wheel()->IsSpinning());
    EXPECT_EQ(Remaining(), 0);
}

TEST_F(LuckyWheelTest, AWheelWhoseSlotsCannotComeUpShowsZeroOddsAndRefusesToSpin) {
    std::string table = kWheelHeader;
    table += "1,2,50,0,50 Tokens,w1\n2,5,2,-3,2 Boxes,w2\n3,4,300,0,5 min Income,w3\n";
    OverrideTable("LuckyWheel", table);
    BootAtLevel(UnlockLevel());
    OpenWheel();
    EXPECT_EQ(Wheel()->SlotObjects().size(), 3u) << "every slot is still shown";
    TapIn(kWheel, TurnTableView::NORMAL_BUTTON);
    EXPECT_FALSE(Wheel()->IsSpinning());
    EXPECT_EQ(Remaining(), Refill()) << "no spin is taken";
    EXPECT_EQ(HintText(), TurnTableView::NO_PRIZE_HINT);

    TapIn(kWheel, TurnTableView::INFO_BUTTON);
    Settle();
    ASSERT_TRUE(Shown(WindowID::TurnTableInfoView));
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(OddsPart(id, "Chance"), "0.0%");
    }
}

TEST_F(LuckyWheelTest, TheHelpWindowShowsEachSlotsChanceFromTheWeightsAndTheRefillRules) {
    BootAtLevel(UnlockLevel());
    OpenWheel();
    TapIn(kWheel, TurnTableView::INFO_BUTTON);
    Settle();
    ASSERT_TRUE(Shown(WindowID::TurnTableInfoView));
    // Each slot's weight of the sum, to a tenth of a percent.
    const auto& rows = AutoCsvReaderManager::Instance().LuckyWheelCSVAutoModelList();
    double total = 0;
    for (const auto& row : rows) total += row.wheel_reward_weight;
    ASSERT_GT(total, 0);
    for (const auto& row : rows) {
        EXPECT_EQ(OddsPart(row.wheel_reward_id, "Chance"), fmt::format("{:.1f}%", 100.0 * row.wheel_reward_weight / total))
            << "row " << row.wheel_reward_id;
    }
    EXPECT_EQ(OddsPart(5, "Desc"), "15 min Income");
    EXPECT_EQ(Text(InWindow(WindowID::TurnTableInfoView, "RefillLabel")), "Free spins refill at 00:00, 12:00");
    EXPECT_EQ(Text(InWindow(WindowID::TurnTableInfoView, "SpinsLabel")), fmt::format("Each refill sets your spins to {}", Refill()));
    TapIn(WindowID::TurnTableInfoView, "OkBtn");
    Settle();
    EXPECT_FALSE(Shown(WindowID::TurnTableInfoView));
    EXPECT_TRUE(Shown(kWheel));
}

TEST_F(LuckyWheelTest, TheButtonIsGreyUntilItsLevelAndThenTurnsEveryEightSeconds) {
    BootAtLevel(UnlockLevel() - 1);
    auto* btn = Button()->GetComponent<SpinBtn>();
    ASSERT_NE(btn, nullptr);
    EXPECT_FALSE(btn->IsUnlocked());
    EXPECT_TRUE(Button()->FindInChildren("Pointer")->GetComponent<engine::UISprite>()->isGrey());
    Tap(Button(), "SpinBtn");
    Settle();
    EXPECT_FALSE(Shown(kWheel));

    LocalPrefsManager::Instance().SetUserLevel(UnlockLevel());
    RestartToMainView();
    btn = Button()->GetComponent<SpinBtn>();
    EXPECT_TRUE(btn->IsUnlocked());
    EXPECT_FALSE(Button()->FindInChildren("Pointer")->GetComponent<engine::UISprite>()->isGrey());
    ASSERT_TRUE(testing_support::StepUntil(world, [&] { return btn->IsRotating(); }, 64 * 9, kFrame, "the first turn"));
    ASSERT_TRUE(testing_support::StepUntil(world, [&] { return !btn->IsRotating(); }, 64 * 3, kFrame, "the end of the turn"));
    // The next turn comes 8 s after the end of this one.
    world.StepSeconds(SpinBtn::ROTATE_INTERVAL - 0.2, kFrame);
    EXPECT_FALSE(btn->IsRotating());
    world.StepSeconds(0.3, kFrame);
    EXPECT_TRUE(btn->IsRotating());
}

}  // namespace

// The bonus button and the check-in window driven by taps in the booted game: the red point,
// the days and online milestones as shown, and both claims paid through the reward dialog.
#include "CheckInTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/economy/CashDataManager.h"
#include "game/economy/GoldFoodManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/features/checkin/BonusBtn.h"
#include "game/features/checkin/CheckInView.h"
#include "game/features/reward/RewardModel.h"
#include "game/features/reward/RewardView.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/time/TimeUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"

#include <cmath>
#include <string>

namespace {

// Plays the check-in window as a player sees it: objects are found by name among the active ones,
// tapped at their screen position, and read back through their sprites and labels. The fixture
// fixes the clock, boots to the main view with the guide off, and offers lookups that chain from
// window to object to component, giving null or a neutral value when something is missing.
// Expected amounts come from the same config tables the game reads, so a changed table does not
// break the tests. Each test seeds its saved records before booting, then compares balances and
// records from before and after a claim.
constexpr double kFrame = 1.0 / 64.0;

// Days count from 1 and the list from 0, so day 7 reads index 6. Day 0 would turn into a huge
// index, which at() rejects instead of reading outside the list.
const DailyCheckCSVAutoModel& CheckInDay(int day) { return AutoCsvReaderManager::Instance().DailyCheckCSVAutoModelList().at(static_cast<std::size_t>(day - 1)); }
const OnlineRewardCSVAutoModel& OnlineStep(int step) { return AutoCsvReaderManager::Instance().OnlineRewardCSVAutoModelList().at(static_cast<std::size_t>(step - 1)); }
// A whole amount with its thousands grouped by commas, as the window shows cash.
std::string Grouped(double amount) {
    std::string digits = std::to_string(static_cast<long long>(std::llround(amount)));
    // Commas go in from the right, so an insertion does not shift the places still to come:
    // "1234567" becomes "1234,567" at 4, then "1,234,567" at 1. Stopping at 0 keeps "123" free of
    // a leading comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

class CheckInViewTest : public checkin_test::CheckInTest {
protected:
    void SetUp() override {
        // Noon local time (UTC+8): the day does not end while these tests play.
        world.clock().SetUtcMillis(engine::SecondsFromCivil(2027, 1, 2, 4) * 1000);
        // The clock is set before the base set-up, so whatever that reads from it already sees
        // noon: 04:00 UTC plus 8 hours.
        CheckInTest::SetUp();
        engine::UIEventSystem::Install();
    }

    // Boots a player past the first-run guide, lets the clock check answer and the loading
    // screen hand over to the main view.
    void BootToMainView() {
        // This has to come before the boot. With the guide on, its mask would lie over the main
        // view and swallow the taps on the bonus button.
        LocalPrefsManager::Instance().SetShouldShowGuide(false);
        BootAndSync();
        world.StepSeconds(3.5, kFrame);
        // A failed ASSERT here leaves this helper, not the calling test, so a boot problem can be
        // followed by further failures in the test body.
        ASSERT_TRUE(Shown(WindowID::MainView));
    }

    template <typename T = WindowBase>
    static T* Window(WindowID id) {
        return UICenterMasterManager::Instance().GetGameWindowScript<T>(id);
    }
    // The first object of that name that is active, depth first from `root`.
    static engine::GameObject* Visible(engine::GameObject* root, const std::string& name) {
        // An inactive object ends the search of its whole subtree, so a hidden copy of a name is
        // passed over in favour of a shown one. A null root gives null.
        if (!root || !root->activeInHierarchy()) return nullptr;
        if (root->name == name) return root;
        for (const auto& child : root->children()) {
            if (auto* found = Visible(child.get(), name)) return found;
        }
        return nullptr;
    }
    // Gives null both when the window is not open and when the named object is hidden, so callers
    // check one pointer for either case.
    static engine::GameObject* InWindow(WindowID id, const std::string& name) {
        auto* window = Window(id);
        return window ? Visible(&window->gameObject(), name) : nullptr;
    }
    template <typename T>
    static T* Part(WindowID id, const std::string& item, const std::string& child = {}) {
        engine::GameObject* object = InWindow(id, item);
        // The item must be visible, but a child found inside it is not checked for that; a caller
        // that cares, such as Ticked, tests the child's active state itself.
        if (object && !child.empty()) object = object->FindInChildren(child);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Taps an object at its place on screen; it must be the topmost thing there.
    void Tap(engine::GameObject* object, const std::string& what) {
        // Checked before the tap, so a covered or absent button is reported by name here rather
        // than later as a window that failed to open.
        ASSERT_TRUE(testing_support::Reachable(object, what));
        testing_support::TapAt(testing_support::TapPoint(*object));
        world.StepSeconds(0.5, kFrame);  // the window that opens has finished its animation
    }
    void Tap(WindowID id, const std::string& name) { Tap(InWindow(id, name), name); }

    static BonusBtn* Bonus() {
        engine::GameObject* object = InWindow(WindowID::MainView, "BonusBtn");
        return object ? object->GetComponent<BonusBtn>() : nullptr;
    }
    // A missing button or main view also reads as no red point, so a true result proves that the
    // button is on screen as well.
    static bool RedPoint() {
        BonusBtn* bonus = Bonus();
        return bonus && bonus->_RedPoint && bonus->_RedPoint->activeSelf();
    }
    // A sprite that is not found counts as not grey.
    static bool Gray(WindowID id, const std::string& item, const std::string& child = {}) {
        auto* sprite = Part<engine::UISprite>(id, item, child);
        return sprite && sprite->isGrey();
    }
    static std::string Sprite(WindowID id, const std::string& item, const std::string& child = {}) {
        auto* sprite = Part<engine::UISprite>(id, item, child);
        // A missing sprite yields a text that matches no expected name, so the comparison fails
        // with a readable message instead of a null access.
        return sprite ? sprite->spriteName : "(none)";
    }
    static std::string Text(WindowID id, const std::string& item, const std::string& child) {
        auto* label = Part<engine::UILabel>(id, item, child);
        return label ? label->text : "(none)";
    }
    // Whether a check-in day shows the tick of a claimed day.
    static bool Ticked(const std::string& day) {
        engine::GameObject* item = InWindow(WindowID::CheckInView, day);
        engine::GameObject* tick = item ? item->FindInChildren("Check") : nullptr;
        return tick && tick->activeInHierarchy();
    }
    // Turns the amount into a plain double so balances can be subtracted. The unit is a power of
    // 1000: number 2.5 with units 2 is 2.5 * 1000^2 = 2,500,000. FixNumber works on the local
    // copy.
    static double Coins() {
        BigNumber coins = InstanceManager::Instance().MoneyDataManager()->CurrentMoney();
        coins.FixNumber();
        return coins.number * std::pow(1000.0, coins.units);
    }
};

// Follows one claim from end to end: the window before it, the dialog it opens, the payment, and
// the window afterwards. The last part taps the button again to show that the day cannot be paid
// twice.
TEST_F(CheckInViewTest, TodaysCheckInIsClaimedOnceThroughTheRewardDialog) {
    BootToMainView();
    EXPECT_TRUE(RedPoint()) << "the check-in was available when the button was made";

    Tap(WindowID::MainView, "BonusBtn");
    ASSERT_TRUE(Shown(WindowID::CheckInView));
    EXPECT_EQ(Sprite(WindowID::CheckInView, "Day1"), "ItemChoosen");
    EXPECT_EQ(Sprite(WindowID::CheckInView, "Day2"), "ItemUnChoosen");
    EXPECT_EQ(Sprite(WindowID::CheckInView, "Day7"), "Day7Unchoosen");
    EXPECT_EQ(Sprite(WindowID::CheckInView, "Day1", "Icon"), "CoinsIcon");
    // Day 1 pays coin units (shown as the coins they bring), day 2 cash, day 7 the big cash prize.
    const double day1Units = CheckInDay(1).checkin_reward_num;
    EXPECT_EQ(Text(WindowID::CheckInView, "Day1", "Num"),
              InstanceManager::Instance().GoldFoodManager()->GetRevenueByGoldFood(day1Units).ToString());
    EXPECT_EQ(Sprite(WindowID::CheckInView, "Day2", "Icon"), "CashIcon");
    EXPECT_EQ(Text(WindowID::CheckInView, "Day2", "Num"), Grouped(CheckInDay(2).checkin_reward_num));
    EXPECT_EQ(Sprite(WindowID::CheckInView, "Day7", "Icon"), "Cash");
    // The table holds seconds and the label whole minutes, so a step of 600 seconds would read
    // "10min".
    EXPECT_EQ(Text(WindowID::CheckInView, "Online1", "Time"), std::to_string(OnlineStep(1).online_time / 60) + "min");
    EXPECT_EQ(Text(WindowID::CheckInView, "Online6", "Time"), std::to_string(OnlineStep(6).online_time / 60) + "min");
    EXPECT_FALSE(Gray(WindowID::CheckInView, "ClaimBtn"));
    EXPECT_TRUE(Gray(WindowID::CheckInView, "OnlineClaimBtn")) << "no online reward reached yet";
    // The grey is not the only sign: a button that waits says so.
    EXPECT_EQ(Text(WindowID::CheckInView, "ClaimBtn", "Label"), "Claim");
    EXPECT_EQ(Text(WindowID::CheckInView, "OnlineClaimBtn", "Label"), "Not yet");
    EXPECT_FALSE(Ticked("Day1")) << "today is not claimed yet";
    // A prize below 1000 has no comma, and the next check would then pass even for an ungrouped
    // label.
    ASSERT_GE(CheckInDay(7).checkin_reward_num, 1000) << "the grouping below needs a four-digit prize";
    EXPECT_EQ(Text(WindowID::CheckInView, "Day7", "Num"), Grouped(CheckInDay(7).checkin_reward_num)) << "grouped like the coin amounts";

    Tap(WindowID::CheckInView, "ClaimBtn");
    auto* reward = Window<RewardView>(WindowID::RewardView);
    ASSERT_TRUE(Shown(WindowID::RewardView));
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->rewardModel, nullptr);
    EXPECT_EQ(reward->rewardModel->RewardFrom, RewardFrom::CheckIn);
    EXPECT_EQ(reward->rewardModel->RewardType, RewardType::GoldFoodInstanMoney);
    // The dialog carries the raw coin units from the table, while the Day1 label shows their worth
    // in coins. The conversion below is needed to compare with the balance.
    EXPECT_EQ(reward->rewardModel->RewardNum, day1Units);
    EXPECT_EQ(reward->rewardModel->ExtraNum, CheckInDay(1).checkin_extra_reward_num);
    EXPECT_EQ(reward->rewardModel->RewardId, "checkin_1");

    BigNumber expected = InstanceManager::Instance().GoldFoodManager()->GetRevenueByGoldFood(day1Units);
    expected.FixNumber();
    // Read while the dialog is open, so the difference covers what the dialog's own button pays
    // and nothing from the tap that opened it.
    const double before = Coins();
    Tap(WindowID::RewardView, "ClaimBtn");
    EXPECT_FALSE(Shown(WindowID::RewardView));
    // The balance passes through powers of 1000 in floating point, so half a coin of rounding is
    // allowed.
    EXPECT_NEAR(Coins() - before, expected.number * std::pow(1000.0, expected.units), 0.5);
    EXPECT_EQ(LocalPrefsManager::Instance().CheckInRecord().CheckInId, 1);
    // The check-in window stayed open under the dialog, so these checks also show that it
    // refreshes in place after the claim.
    EXPECT_TRUE(Gray(WindowID::CheckInView, "ClaimBtn"));
    EXPECT_EQ(Text(WindowID::CheckInView, "ClaimBtn", "Label"), "Not yet");
    EXPECT_FALSE(RedPoint());
    EXPECT_TRUE(Ticked("Day1")) << "a claimed day shows its tick";
    EXPECT_FALSE(Ticked("Day2"));

    Tap(WindowID::CheckInView, "ClaimBtn");  // claimed today: nothing opens
    EXPECT_FALSE(Shown(WindowID::RewardView));
    Tap(WindowID::CheckInView, "CloseBtn");
    EXPECT_FALSE(Shown(WindowID::CheckInView));
}

TEST_F(CheckInViewTest, ReachedOnlineRewardLightsTheButtonAndIsClaimedFromTheWindow) {
    // The record must be saved before the boot. Day 3 was claimed a minute before noon, which is
    // still the same day, so the red point can come from online rewards alone.
    LocalPrefsManager::Instance().SetCheckInRecord({3, TimeUtils::GetLocalTimeStamp(true) - 60});  // claimed today
    BootToMainView();
    EXPECT_FALSE(RedPoint());
    EXPECT_FALSE(Helper().IsCheckInEnable());

    // Halfway to the first online step, then halfway from the first to the second.
    const int first = OnlineStep(1).online_time, second = OnlineStep(2).online_time;
    // Half-second frames keep the wait short. Reaching first / 2 seconds takes about `first` such
    // frames, so the cap of 4 * first is reached only if counting has stalled.
    ASSERT_TRUE(testing_support::StepUntil(world, [&] { return Helper().OnlineTime() >= first / 2; }, 4 * first, 0.5, "half the first step online"));
    Tap(WindowID::MainView, "BonusBtn");
    EXPECT_EQ(Sprite(WindowID::CheckInView, "Day3"), "ItemChoosen");
    EXPECT_TRUE(Gray(WindowID::CheckInView, "Day1", "Icon")) << "days before the current one are greyed";
    EXPECT_FALSE(Gray(WindowID::CheckInView, "Day3", "Icon"));
    auto* bar = Part<engine::UISprite>(WindowID::CheckInView, CheckInView::ONLINE_BAR);
    ASSERT_NE(bar, nullptr);
    // The bar has six equal parts, one per milestone. With a first step of 300 seconds, 150 / 300
    // fills half of the first part: 0.5 / 6, about 0.083. The halving is done in integers to match
    // the whole seconds counted online.
    EXPECT_FLOAT_EQ(bar->fillAmount, (static_cast<float>(first / 2) / static_cast<float>(first)) / 6.0f);
    Tap(WindowID::CheckInView, "OnlineClaimBtn");  // nothing reached yet
    EXPECT_FALSE(Shown(WindowID::RewardView));
    Tap(WindowID::CheckInView, "CloseBtn");

    const int between = (first + second) / 2;
    ASSERT_TRUE(testing_support::StepUntil(world, [&] { return Helper().OnlineTime() >= between; }, 4 * second, 0.5, "halfway to the second step"));
    EXPECT_TRUE(RedPoint()) << "the first milestone was reached";
    Tap(WindowID::MainView, "BonusBtn");
    bar = Part<engine::UISprite>(WindowID::CheckInView, CheckInView::ONLINE_BAR);  // a new window
    ASSERT_NE(bar, nullptr);
    // One finished part plus the share of the next. With steps at 300 and 600 seconds, `between`
    // is 450, so (150 / 300 + 1) / 6 = 0.25.
    EXPECT_FLOAT_EQ(bar->fillAmount, (static_cast<float>(between - first) / static_cast<float>(second - first) + 1) / 6.0f);
    EXPECT_FALSE(Gray(WindowID::CheckInView, "OnlineClaimBtn"));
    EXPECT_EQ(Text(WindowID::CheckInView, "OnlineClaimBtn", "Label"), "Claim") << "its own words back once it can be claimed";

    Tap(WindowID::CheckInView, "OnlineClaimBtn");
    auto* reward = Window<RewardView>(WindowID::RewardView);
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->rewardModel, nullptr);
    EXPECT_EQ(reward->rewardModel->RewardFrom, RewardFrom::OnlineReward);
    EXPECT_EQ(reward->rewardModel->RewardType, RewardType::Cash);
    EXPECT_EQ(reward->rewardModel->RewardNum, OnlineStep(1).online_reward_num);
    EXPECT_FALSE(reward->rewardModel->IsNeedVideoClaim);
    const double cash = InstanceManager::Instance().CashDataManager()->CurrentOwnedCash();
    Tap(WindowID::RewardView, "ClaimBtn");
    // Cash is a plain double and is paid as the table states it, without the conversion that coin
    // units need.
    EXPECT_DOUBLE_EQ(InstanceManager::Instance().CashDataManager()->CurrentOwnedCash(), cash + OnlineStep(1).online_reward_num);
    EXPECT_EQ(LocalPrefsManager::Instance().DailyOnlineReceiveId(), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(Gray(WindowID::CheckInView, "OnlineClaimBtn"));
    // The second step is still ahead, so claiming the first leaves nothing waiting and the red
    // point goes out.
    EXPECT_FALSE(RedPoint());
}

}  // namespace

// The task window and its button through taps: a challenge from open to reached to claimed
// (red points on the button and both tabs, the row gone, the next day bringing it back), an
// achievement chain moving on to its next goal and ending, and the button's lock and fly-in.
#include "BoardHelpers.h"
#include "FeatureWindowTest.h"
#include "TableValues.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/economy/CashDataManager.h"
#include "game/economy/ExpManager.h"
#include "game/features/board/PlatesViewManager.h"
#include "game/features/tasks/TaskBtn.h"
#include "game/features/tasks/TaskItem.h"
#include "game/features/tasks/TaskView.h"
#include "game/features/unlockfood/UnlockFoodView.h"
#include "game/progress/TaskManager.h"

#include <fmt/format.h>

namespace {

using engine::GameObject;

constexpr WindowID kView = WindowID::TaskView;
// "Pop {0} balloons", paid in cash.
constexpr int kBalloonChallenge = 4;

// The level the task button opens at.
int TaskLevel() { return BaseConfigManager::Instance().TaskBtnUnlockLevel(); }
// Every level achievement a player of the task button's level has met, claimed before the boot:
// nothing waits at the start.
void ClaimLevelGoalsOfTaskLevel() {
    LocalPrefsManager::Instance().SetAchievementCompleteRecord(
        testing_support::AchievementsMetAt(AchievementType::UserLevel, TaskLevel()));
}

class TaskViewTest : public testing_support::FeatureWindowTest {
protected:
    static InstanceManager& Registry() { return InstanceManager::Instance(); }
    static TaskManager& Tasks() { return *Registry().TaskManager(); }
    static GameObject* Button() { return Named("TaskBtn"); }
    static bool ButtonRedPoint() { return Button()->GetComponent<TaskBtn>()->IsRedPointShown(); }
    static TaskView* View() { return dynamic_cast<TaskView*>(UICenterMasterManager::Instance().GetGameWindow(kView)); }
    static bool ViewPart(const char* name) { return Active(testing_support::FindInWindow(kView, name)); }
    static std::string Text(GameObject* row, const char* part) {
        GameObject* object = row ? row->FindInChildren(part) : nullptr;
        return object ? object->GetComponent<engine::UILabel>()->text : "(none)";
    }
    static float Bar(GameObject* row) { return row->FindInChildren(TaskItemBase::PROGRESS_BAR)->GetComponent<engine::UISprite>()->fillAmount; }
    static bool RowPart(GameObject* row, const char* part) { return Active(row->FindInChildren(part)); }

    void OpenView() {
        Tap(Button(), "the task button");
        Settle();
        ASSERT_TRUE(Shown(kView));
    }
    void CloseView() {
        TapIn(kView, TaskView::CLOSE_BUTTON);
        ASSERT_FALSE(Shown(kView));
    }
};

TEST_F(TaskViewTest, AChallengeGoesFromOpenToReachedToClaimedAndComesBackTheNextDay) {
    BootAtLevel(TaskLevel(), ClaimLevelGoalsOfTaskLevel);
    const auto& balloons = testing_support::ChallengeRow(kBalloonChallenge);
    const int goal = balloons.challenge_goal;
    const auto& firstVideos = testing_support::ChainRow(AchievementType::WatchVideo, 0);
    const auto& secondVideos = testing_support::ChainRow(AchievementType::WatchVideo, 1);
    ASSERT_TRUE(Button()->GetComponent<TaskBtn>()->IsUnlocked());
    EXPECT_FALSE(ButtonRedPoint());

    // Open: every challenge of the table in table order, the balloon row not done.
    OpenView();
    EXPECT_TRUE(View()->IsDailyTabSelected());
    const auto& rows = testing_support::FindInWindow(kView, TaskView::DAILY_GRID)->children();
    ASSERT_EQ(rows.size(), 7u);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->name, TaskView::ChallengeRowName(static_cast<int>(i) + 1));
    GameObject* row = View()->ChallengeRow(kBalloonChallenge);
    EXPECT_EQ(Text(row, TaskItemBase::DESC_LABEL), fmt::format("Pop {} balloons", goal));
    EXPECT_EQ(Text(row, TaskItemBase::PROGRESS_LABEL), fmt::format("0/{}", goal));
    EXPECT_FLOAT_EQ(Bar(row), 0.0f);
    EXPECT_EQ(Text(row, TaskItemBase::REWARD_LABEL), fmt::format("{}", balloons.challenge_reward_num));
    EXPECT_EQ(row->FindInChildren(TaskItemBase::REWARD_ICON)->GetComponent<engine::UISprite>()->spriteName, "CashIcon");
    EXPECT_TRUE(RowPart(row, TaskItemBase::NOT_DONE_BTN));
    EXPECT_FALSE(RowPart(row, TaskItemBase::RECEIVE_BTN));
    EXPECT_FALSE(ViewPart(TaskView::DAILY_RED_POINT));
    // A coin challenge shows the gold food's revenue for its amount.
    EXPECT_EQ(View()->ChallengeRow(1)->FindInChildren(TaskItemBase::REWARD_ICON)->GetComponent<engine::UISprite>()->spriteName,
              "MoneyIcon");
    CloseView();

    // Reached: the balloons, and the videos of the first video achievement.
    for (int i = 0; i < goal; ++i) Tasks().OnBallonRewarded();
    EXPECT_TRUE(ButtonRedPoint());
    for (int i = 0; i < firstVideos.achievement_num; ++i) Tasks().OnVideoWatch();
    OpenView();
    row = View()->ChallengeRow(kBalloonChallenge);
    EXPECT_EQ(Text(row, TaskItemBase::PROGRESS_LABEL), fmt::format("{0}/{0}", goal));
    EXPECT_FLOAT_EQ(Bar(row), 1.0f);
    EXPECT_TRUE(RowPart(row, TaskItemBase::RECEIVE_BTN));
    EXPECT_FALSE(RowPart(row, TaskItemBase::NOT_DONE_BTN));
    EXPECT_TRUE(ViewPart(TaskView::DAILY_RED_POINT));
    EXPECT_TRUE(ViewPart(TaskView::ACHIEVEMENT_RED_POINT));

    // Claimed through the reward dialog: paid once, row gone, the daily red point out.
    const double cash = Registry().CashDataManager()->CurrentOwnedCash();
    world.log().Clear();
    Tap(row->FindInChildren(TaskItemBase::RECEIVE_BTN), "the balloon row's receive button");
    Settle();
    ClaimReward();
    EXPECT_DOUBLE_EQ(Registry().CashDataManager()->CurrentOwnedCash(), cash + balloons.challenge_reward_num);
    EXPECT_TRUE(world.log().Contains("OnEvent daily_task_complete complete=4"));
    EXPECT_EQ(View()->ChallengeRow(kBalloonChallenge), nullptr);
    EXPECT_FALSE(ViewPart(TaskView::DAILY_RED_POINT));
    EXPECT_TRUE(ViewPart(TaskView::ACHIEVEMENT_RED_POINT));
    EXPECT_TRUE(ButtonRedPoint()) << "the achievement still waits";
    // The grid closed up: the row after it took its place.
    EXPECT_NEAR(View()->ChallengeRow(5)->transform().localPosition.y, -3 * 196.0f, 0.5f);

    // The achievement tab: the first video goal, claimed, moves on to the second.
    TapIn(kView, TaskView::ACHIEVEMENT_TAB);
    EXPECT_FALSE(View()->IsDailyTabSelected());
    EXPECT_TRUE(ViewPart(TaskView::ACHIEVEMENT_SELECTED));
    EXPECT_FALSE(ViewPart(TaskView::DAILY_PANEL));
    GameObject* chain = View()->AchievementRow(AchievementType::WatchVideo);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(Text(chain, TaskItemBase::DESC_LABEL), fmt::format("Watch {} videos", firstVideos.achievement_num));
    Tap(chain->FindInChildren(TaskItemBase::RECEIVE_BTN), "the video achievement's receive button");
    Settle();
    ClaimReward();
    EXPECT_DOUBLE_EQ(Registry().CashDataManager()->CurrentOwnedCash(),
                     cash + balloons.challenge_reward_num + firstVideos.achievement_reward_num);
    ASSERT_EQ(View()->AchievementRow(AchievementType::WatchVideo), chain) << "the same row shows the next goal";
    const std::string nextGoalText = fmt::format("Watch {} videos", secondVideos.achievement_num);
    EXPECT_EQ(Text(chain, TaskItemBase::DESC_LABEL), nextGoalText);
    EXPECT_EQ(Text(chain, TaskItemBase::PROGRESS_LABEL), fmt::format("{}/{}", firstVideos.achievement_num, secondVideos.achievement_num));
    EXPECT_TRUE(RowPart(chain, TaskItemBase::NOT_DONE_BTN));
    EXPECT_FALSE(ViewPart(TaskView::ACHIEVEMENT_RED_POINT));
    EXPECT_FALSE(ButtonRedPoint()) << "nothing waits any more";
    CloseView();

    // Later the same day the claimed challenge stays gone; the next day it is back, at 0.
    Restart(30);  // the clock starts a minute before midnight
    OpenView();
    EXPECT_EQ(View()->ChallengeRow(kBalloonChallenge), nullptr);
    CloseView();
    Restart(24 * 3600);
    OpenView();
    row = View()->ChallengeRow(kBalloonChallenge);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(row, TaskItemBase::PROGRESS_LABEL), fmt::format("0/{}", goal));
    TapIn(kView, TaskView::ACHIEVEMENT_TAB);
    EXPECT_EQ(Text(View()->AchievementRow(AchievementType::WatchVideo), TaskItemBase::DESC_LABEL), nextGoalText);
}

TEST_F(TaskViewTest, TheWheelScrollsTheChallengesToTheLastRowAndBack) {
    BootAtLevel(TaskLevel());
    OpenView();
    const auto& rows = testing_support::FindInWindow(kView, TaskView::DAILY_GRID)->children();
    ASSERT_GE(rows.size(), 2u);
    GameObject* first = rows.front().get();
    GameObject* last = rows.back().get();
    const engine::Vector3 over = testing_support::TapPoint(*rows.front());
    ASSERT_FALSE(testing_support::Reachable(last)) << "the list is longer than its view";
    for (int i = 0; i < 40 && !testing_support::Reachable(last); ++i) testing_support::Wheel(world, over, -1, kFrame);
    EXPECT_TRUE(testing_support::Reachable(last, "the last challenge"));
    for (int i = 0; i < 40 && !testing_support::Reachable(first); ++i) testing_support::Wheel(world, over, 1, kFrame);
    EXPECT_TRUE(testing_support::Reachable(first, "the first challenge"));
}

TEST_F(TaskViewTest, TheLastGoalOfAChainRemovesItsRowAndAStaleRowNeverPaysTwice) {
    // Every video goal but the last claimed, and the videos for the last one watched.
    const auto videoGoals = testing_support::AchievementsMetAt(AchievementType::WatchVideo, INT32_MAX);
    ASSERT_GE(videoGoals.size(), 2u);
    const int lastGoal = testing_support::ChainRow(AchievementType::WatchVideo, videoGoals.size() - 1).achievement_num;
    BootAtLevel(TaskLevel(), [&] {
        auto& prefs = LocalPrefsManager::Instance();
        std::vector<std::int32_t> done(videoGoals.begin(), videoGoals.end() - 1);
        for (const auto id : testing_support::AchievementsMetAt(AchievementType::UserLevel, TaskLevel())) done.push_back(id);
        prefs.SetAchievementCompleteRecord(done);
        prefs.SetTotalWatchVideoTimes(lastGoal);
    });
    OpenView();
    TapIn(kView, TaskView::ACHIEVEMENT_TAB);
    GameObject* chain = View()->AchievementRow(AchievementType::WatchVideo);
    ASSERT_NE(chain, nullptr);
    auto* item = chain->GetComponent<AchievementItem>();
    EXPECT_EQ(item->Id(), videoGoals.back());
    EXPECT_TRUE(item->IsDone()) << "the lifetime count is past the goal";
    // The level row counts the player's level; the other kinds are there too.
    EXPECT_NE(View()->AchievementRow(AchievementType::UserLevel), nullptr);
    EXPECT_NE(View()->AchievementRow(AchievementType::MergeTimes), nullptr);

    // Asked twice before the claim (the button and a stray second press), the dialog still pays once.
    const double cash = Registry().CashDataManager()->CurrentOwnedCash();
    const double reward = Tasks().CurrentAchievements().at(AchievementType::WatchVideo).achievement_reward_num;
    Tap(chain->FindInChildren(TaskItemBase::RECEIVE_BTN));
    item->OnReceive();
    Settle();
    ClaimReward();
    EXPECT_DOUBLE_EQ(Registry().CashDataManager()->CurrentOwnedCash(), cash + reward);
    EXPECT_EQ(View()->AchievementRow(AchievementType::WatchVideo), nullptr) << "the chain is finished";
    EXPECT_FALSE(Shown(WindowID::RewardView));
    EXPECT_EQ(Tasks().CurrentAchievements().count(AchievementType::WatchVideo), 0u);
}

// A dish merged to a level never made before counts one new dish: one short of the chain's
// first goal, the merge reaches it and the row pays once claimed.
TEST_F(TaskViewTest, MergingToANewDishLevelReachesTheNewDishAchievement) {
    int goal = 0;
    for (const auto& row : AutoCsvReaderManager::Instance().AchievementCSVAutoModelList()) {
        if (row.AchievementType() == AchievementType::UnlockNewFood) {
            goal = row.achievement_num;
            break;
        }
    }
    ASSERT_GT(goal, 0);
    // Dish level `goal` made: goal - 1 new dishes.
    BootAtLevel(TaskLevel(), [goal] {
        ClaimLevelGoalsOfTaskLevel();
        LocalPrefsManager::Instance().SetMaxFoodLevel(goal);
    });
    ASSERT_FALSE(ButtonRedPoint());
    OpenView();
    TapIn(kView, TaskView::ACHIEVEMENT_TAB);
    GameObject* chain = View()->AchievementRow(AchievementType::UnlockNewFood);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(Text(chain, TaskItemBase::DESC_LABEL), fmt::format("Unlock {} new dishes", goal));
    EXPECT_EQ(Text(chain, TaskItemBase::PROGRESS_LABEL), fmt::format("{}/{}", goal - 1, goal));
    EXPECT_TRUE(RowPart(chain, TaskItemBase::NOT_DONE_BTN));
    CloseView();

    // Two dishes of the top level merged by drag on the board.
    auto* plates = Named("Board")->GetComponent<PlatesViewManager>();
    ASSERT_NE(plates, nullptr);
    testing_support::PlaceDish(3, goal);
    testing_support::PlaceDish(4, goal);
    world.Step(1, kFrame);
    testing_support::Drag(world, plates->PlateAt(3)->transform().position(), plates->PlateAt(4)->transform().position(), kFrame);
    world.StepSeconds(1.0, kFrame);
    ASSERT_EQ(LocalPrefsManager::Instance().MaxFoodLevel(), goal + 1);
    EXPECT_TRUE(ButtonRedPoint()) << "the merge reached the goal";
    ASSERT_TRUE(Shown(WindowID::UnlockFoodView));
    TapIn(WindowID::UnlockFoodView, UnlockFoodView::CLAIM_BUTTON);
    Settle();
    for (int i = 0; i < 4 && Shown(WindowID::RewardView); ++i) ClaimReward();
    ASSERT_FALSE(Shown(WindowID::UnlockFoodView));

    OpenView();
    TapIn(kView, TaskView::ACHIEVEMENT_TAB);
    chain = View()->AchievementRow(AchievementType::UnlockNewFood);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(Text(chain, TaskItemBase::PROGRESS_LABEL), fmt::format("{}/{}", goal, goal));
    ASSERT_TRUE(RowPart(chain, TaskItemBase::RECEIVE_BTN));
    const double cash = Registry().CashDataManager()->CurrentOwnedCash();
    const double reward = Tasks().CurrentAchievements().at(AchievementType::UnlockNewFood).achievement_reward_num;
    Tap(chain->FindInChildren(TaskItemBase::RECEIVE_BTN), "the new-dish achievement's receive button");
    Settle();
    ClaimReward();
    EXPECT_DOUBLE_EQ(Registry().CashDataManager()->CurrentOwnedCash(), cash + reward);
    EXPECT_TRUE(RowPart(chain, TaskItemBase::NOT_DONE_BTN)) << "the next goal is further off";
    EXPECT_FALSE(ButtonRedPoint());
}

TEST_F(TaskViewTest, TheButtonIgnoresTapsWhileLockedAndFliesInAtExactlyItsLevel) {
    BootAtLevel(TaskLevel() - 1, [] { LocalPrefsManager::Instance().SetCurrentUserExp(0); });
    auto* btn = Button()->GetComponent<TaskBtn>();
    EXPECT_FALSE(btn->IsUnlocked());
    EXPECT_TRUE(Active(Button()->FindInChildren("LevelBadge")));
    EXPECT_EQ(Button()->FindInChildren("LevelLabel")->GetComponent<engine::UILabel>()->text, fmt::format("lv.{}", TaskLevel()));
    EXPECT_TRUE(Button()->FindInChildren("Icon")->GetComponent<engine::UISprite>()->isGrey());
    Tap(Button());
    Settle();
    EXPECT_FALSE(Shown(kView));
    // A reached goal does not light a locked button.
    for (int i = 0; i < testing_support::FirstAchievement(AchievementType::WatchVideo).achievement_num; ++i) Tasks().OnVideoWatch();
    EXPECT_FALSE(ButtonRedPoint());

    // Other levels announced by the level-up window leave it alone.
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnUserLevelChanged, {TaskLevel() + 1});
    EXPECT_EQ(btn->FlyingIcon(), nullptr);

    Registry().ExpManager()->AddExp(Registry().ExpManager()->CurrentLevelUpExp());
    world.Step(1, kFrame);
    ASSERT_TRUE(Shown(WindowID::LevelUpView));
    EXPECT_FALSE(btn->IsUnlocked()) << "the level-up alone does not open the button";
    TapIn(WindowID::LevelUpView, "ClaimBtn");
    GameObject* fly = btn->FlyingIcon();
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->GetComponent<engine::UISprite>()->spriteName, TaskBtn::FLY_SPRITE);
    world.StepSeconds(0.7, kFrame);
    EXPECT_TRUE(btn->IsUnlocked());
    EXPECT_EQ(btn->FlyingIcon(), nullptr);
    EXPECT_FALSE(Active(Button()->FindInChildren("LevelBadge")));
    EXPECT_TRUE(ButtonRedPoint()) << "the goal reached while locked shows once the button opens";
    Tap(Button());
    Settle();
    EXPECT_TRUE(Shown(kView));
}

// WCAG's contrast ratio of two colours (alpha ignored).
double ContrastOf(const engine::Color& a, const engine::Color& b) {
    auto channel = [](float c) { return c <= 0.03928f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    auto luminance = [&](const engine::Color& c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); };
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The tab not chosen is read on the cream of its own button: its name keeps a contrast of at
// least 4.5:1 whichever tab is chosen, and the chosen one keeps its template look.
TEST_F(TaskViewTest, TheIdleTabsNameIsReadableOnItsButton) {
    BootAtLevel(TaskLevel());
    OpenView();
    const engine::Color cream = *engine::Color::FromHex("F5E2CC");  // the tab button's fill (PanelInner)
    auto labelOf = [](const char* tab) {
        return testing_support::FindInWindow(kView, tab)->FindInChildren(TaskView::TAB_LABEL)->GetComponent<engine::UILabel>();
    };
    const engine::Color chosenColour = labelOf(TaskView::DAILY_TAB)->color;
    for (const bool daily : {true, false, true}) {
        if (daily != View()->IsDailyTabSelected()) {
            TapIn(kView, daily ? TaskView::DAILY_TAB : TaskView::ACHIEVEMENT_TAB);
            Settle();
        }
        ASSERT_EQ(View()->IsDailyTabSelected(), daily);
        const engine::UILabel* idle = labelOf(daily ? TaskView::ACHIEVEMENT_TAB : TaskView::DAILY_TAB);
        EXPECT_GE(ContrastOf(idle->color, cream), 4.5) << (daily ? "achievements" : "daily") << " tab";
        EXPECT_EQ(labelOf(daily ? TaskView::DAILY_TAB : TaskView::ACHIEVEMENT_TAB)->color, chosenColour);
    }
}

}  // namespace

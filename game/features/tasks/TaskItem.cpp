/*
 * Fills one row of the task window and pays out its reward. Each Fill keeps a copy of the table
 * row, asks TaskManager for the count and hands the shared parts to Show, which also binds the
 * receive button once. A click reaches OnReceive, which checks the claim against TaskManager again
 * and opens the reward dialog; the claim is recorded only when that dialog calls ClaimRewardDone.
 */
#include "game/features/tasks/TaskItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/core/Debugger.h"
#include "game/economy/GoldFoodManager.h"
#include "game/features/reward/RewardModel.h"
#include "game/features/reward/RewardText.h"
#include "game/progress/TaskManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/base/TemplateRefs.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/Localization.h"

#include <algorithm>
#include <memory>

namespace {

// Replaces every "{index}" of `format` by `value`; other braces stay as written.
std::string Fill(std::string format, int index, const std::string& value) {
    const std::string mark = "{" + std::to_string(index) + "}";
    // The search goes on behind the inserted value. A value that itself contained the mark would
    // otherwise be replaced again without end.
    for (std::size_t at = format.find(mark); at != std::string::npos; at = format.find(mark, at + value.size())) {
        format.replace(at, mark.size(), value);
    }
    return format;
}

void SetActive(engine::GameObject& row, const char* name, bool active) {
    if (engine::GameObject* object = row.FindInChildren(name)) object->SetActive(active);
}

// Null without a registry; Fill then shows a count of 0 and OnReceive pays nothing.
TaskManager* Tasks() { return InstanceManager::HasInstance() ? InstanceManager::Instance().TaskManager() : nullptr; }

}  // namespace

std::string TaskItemBase::Describe(const std::string& key, const std::string& fallback, int goal) {
    const std::string text = Localization::Exists(key) ? Localization::Get(key) : fallback;
    return Fill(text, 0, std::to_string(goal));
}

void TaskItemBase::Bind() {
    // A row can be filled more than once, as an achievement row is when it moves to its next goal.
    // Without this guard each Fill would add another handler, and one click would call OnReceive
    // several times.
    if (bound) return;
    bound = true;
    engine::GameObject* button = gameObject().FindInChildren(RECEIVE_BTN);
    auto* click = button ? button->GetComponent<engine::UIButton>() : nullptr;
    if (!click) return;
    engine::WeakRef<TaskItemBase> self(this);
    click->onClick.push_back([self] {
        TaskItemBase* item = self.get();
        // Only the row the window keeps answers: both components share the button.
        if (item && item->enabled && item->done) item->OnReceive();
    });
}

void TaskItemBase::Show(const std::string& desc, int count, int goal) {
    Bind();
    engine::GameObject& row = gameObject();
    // Kept for the click handler and IsDone, so both agree with the button shown below.
    done = count >= goal;
    if (auto* label = FindPartIn<engine::UILabel>(row, DESC_LABEL)) label->text = desc;
    if (auto* label = FindPartIn<engine::UILabel>(row, PROGRESS_LABEL)) {
        // The inner Fill sets the count, the outer one the goal: 3 and 10 give "3/10". The count
        // is not capped, so 12 of 10 reads "12/10" while the bar stops at full.
        label->text = Fill(Fill(PROGRESS_FORMAT, 0, std::to_string(count)), 1, std::to_string(goal));
    }
    if (auto* bar = FindPartIn<engine::UISprite>(row, PROGRESS_BAR)) {
        // The casts come before the division, since 3 / 10 in integers would be 0 instead of 0.3.
        // A goal of 0 shows a full bar, which matches done for a count of 0.
        bar->fillAmount = goal > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(goal), 0.0f, 1.0f) : 1.0f;
    }
    SetActive(row, RECEIVE_BTN, done);
    SetActive(row, NOT_DONE_BTN, !done);
}

void TaskItemBase::ShowReward(const char* sprite, const std::string& amount) {
    engine::GameObject& row = gameObject();
    // An earlier HideReward may have switched these parts off on the same row, so they are turned
    // on before they are filled.
    SetActive(row, REWARD_ICON, true);
    SetActive(row, REWARD_LABEL, true);
    if (auto* icon = FindPartIn<engine::UISprite>(row, REWARD_ICON)) icon->spriteName = sprite;
    if (auto* label = FindPartIn<engine::UILabel>(row, REWARD_LABEL)) label->text = amount;
}

void TaskItemBase::HideReward() {
    SetActive(gameObject(), REWARD_ICON, false);
    SetActive(gameObject(), REWARD_LABEL, false);
}

void DailyChallengeItem::Fill(const DailyChallengeCSVAutoModel& challenge) {
    row = challenge;
    TaskManager* tasks = Tasks();
    const int count = tasks ? tasks->ChallengeCount(row) : 0;
    // The leading :: is needed because Fill alone would name the member function here. This {0}
    // takes the id, so challenge 7 looks up the key ending in "DailyChallengeDesc7"; the {0}
    // inside the text found takes the goal.
    Show(Describe(::Fill(DESC_KEY, 0, std::to_string(row.challenge_id)), row.challenge_desc, row.challenge_goal), count,
         row.challenge_goal);
    if (row.ChallengeRewardType() == RewardType::GoldFoodInstanMoney) {
        const GoldFoodManager* goldFood = InstanceManager::HasInstance() ? InstanceManager::Instance().GoldFoodManager() : nullptr;
        // The label shows the revenue worked out when the row is filled, while OnReceive passes
        // the plain challenge_reward_num on to the dialog.
        ShowReward("MoneyIcon", goldFood ? goldFood->GetRevenueByGoldFood(row.challenge_reward_num).ToString() : "");
    } else if (row.ChallengeRewardType() == RewardType::Cash) {
        ShowReward("CashIcon", RewardText::PlainDecimal(row.challenge_reward_num));
    } else {
        HideReward();
    }
}

void DailyChallengeItem::OnReceive() {
    TaskManager* tasks = Tasks();
    if (!tasks) return;
    // Only a challenge still open today and at its goal is paid: a stale row never pays twice.
    const auto& open = tasks->OpenChallenges();
    const int id = row.challenge_id;
    const auto it = std::find_if(open.begin(), open.end(), [id](const auto& r) { return r.challenge_id == id; });
    // The count is read anew because done only tells how things stood at the last Fill. The end
    // test must come first, as the iterator is dereferenced after it.
    if (it == open.end() || tasks->ChallengeCount(*it) < it->challenge_goal) {
        Debugger::LogError("challenge " + std::to_string(id) + " is not waiting to be claimed");
        return;
    }
    auto model = std::make_shared<RewardModel>(RewardFrom::DailyChallenge, row.ChallengeRewardType(), false);
    model->RewardNum = row.challenge_reward_num;
    model->RewardId = row.reward_id;
    // Only the id is captured and the manager is looked up again, so the callback still works if
    // this row has been destroyed by then.
    model->ClaimRewardDone = [id] {
        if (TaskManager* t = Tasks()) t->AddDailyChallengeRecord(id);
    };
    GameUIUtils::ShowWindow(WindowID::RewardView, std::move(model));
}

void AchievementItem::Fill(const AchievementCSVAutoModel& achievement) {
    row = achievement;
    TaskManager* tasks = Tasks();
    const int count = tasks ? tasks->AchievementCount(row) : 0;
    Show(Describe(::Fill(DESC_KEY, 0, std::to_string(row.achievement_id)), row.achievement_desc, row.achievement_num), count,
         row.achievement_num);
    // Cash is the one reward an achievement row displays; for other types the icon and amount are
    // hidden.
    if (row.AchievementRewardType() == RewardType::Cash) ShowReward("CashIcon", RewardText::PlainDecimal(row.achievement_reward_num));
    else HideReward();
}

void AchievementItem::OnReceive() {
    TaskManager* tasks = Tasks();
    if (!tasks) return;
    // Only the current achievement of its kind, at its goal, is paid.
    const auto& current = tasks->CurrentAchievements();
    const auto it = current.find(row.AchievementType());
    // The map is searched by kind, so the id must be compared too: a row still showing achievement
    // 3 after its kind has moved on to 4 is refused here.
    if (it == current.end() || it->second.achievement_id != row.achievement_id ||
        tasks->AchievementCount(it->second) < it->second.achievement_num) {
        Debugger::LogError("achievement " + std::to_string(row.achievement_id) + " is not waiting to be claimed");
        return;
    }
    auto model = std::make_shared<RewardModel>(RewardFrom::Achivement, row.AchievementRewardType(), false);
    model->RewardNum = row.achievement_reward_num;
    model->RewardId = row.reward_id;
    const int id = row.achievement_id;
    const AchievementType kind = row.AchievementType();
    // Both values are copied now, because the row may hold another achievement by the time the
    // dialog calls back.
    model->ClaimRewardDone = [id, kind] {
        if (TaskManager* t = Tasks()) t->AddAchievemenCompleteRecord(id, kind);
    };
    GameUIUtils::ShowWindow(WindowID::RewardView, std::move(model));
}

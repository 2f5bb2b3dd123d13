/*
 * Drives the red point of the task button from two sources: RefreshFeature looks through
 * TaskManager's reached-goal records, and HandleFeatureMessage switches the point as messages come
 * in. Both depend on isUnlocked from the base class.
 */
#include "game/features/tasks/TaskBtn.h"

#include "engine/core/GameObject.h"
#include "game/progress/TaskManager.h"
#include "game/registry/InstanceManager.h"

using Message::MessageName;

namespace {

bool AnythingReached() {
    // Checked first, so that a button without a registry shows no point instead of reaching into
    // it.
    if (!InstanceManager::HasInstance()) return false;
    const TaskManager* tasks = InstanceManager::Instance().TaskManager();
    return tasks && (!tasks->DailyChallengeReachGoalRecord().empty() || !tasks->AchievementReachGoalRecord().empty());
}

}  // namespace

void TaskBtn::OnComponentAwake() {
    UnlockByLevelBtn::OnComponentAwake();
    redPoint = gameObject().FindInChildren(_RedPoint);
    // The point starts hidden whatever the template says, until a refresh or message shows it.
    ShowRedPoint(false);
}

bool TaskBtn::IsRedPointShown() const { return redPoint && redPoint->activeSelf(); }

void TaskBtn::AddFeatureMessages(std::vector<MessageName>& names) {
    names.push_back(MessageName::OnTaskReachTheGoal);
    names.push_back(MessageName::OnTaskRewardedDone);
}

void TaskBtn::RefreshFeature() { ShowRedPoint(isUnlocked && AnythingReached()); }

void TaskBtn::HandleFeatureMessage(const Message::MessageBody& message) {
    if (!isUnlocked) return;
    if (message.name == MessageName::OnTaskReachTheGoal) ShowRedPoint(true);
    else if (message.name == MessageName::OnTaskRewardedDone) ShowRedPoint(false);
}

void TaskBtn::ShowRedPoint(bool shown) {
    if (redPoint) redPoint->SetActive(shown);
}

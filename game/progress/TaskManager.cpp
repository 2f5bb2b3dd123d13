/*
 * Counts what the player does and turns the counts into reached goals, for daily challenges and
 * for achievements. The event methods feed counts through CheckChallenges and CheckAchievement
 * into GoalCheck, which adds a met goal's id to the reached list of its kind and saves that list.
 * Claiming works the other way: the id goes into the stored received or complete list and leaves
 * the reached one. Both reached lists together drive one signal, raised when the first id enters
 * and ended when the last one leaves. Merges are split in two: CountMerge updates the state and
 * holds the signal back, and AnnounceMerge sends it.
 */
#include "game/progress/TaskManager.h"

#include "game/analytics/AdjustHelper.h"
#include "game/analytics/UmengHelper.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/core/message/MessageManager.h"
#include "game/economy/ExpManager.h"
#include "game/network/Client.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"

#include <algorithm>

using Message::MessageManager;
using Message::MessageName;

namespace {

bool Contains(const std::vector<std::int32_t>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

TaskManager::TaskManager() {
    auto& prefs = LocalPrefsManager::Instance();
    const auto received = prefs.DailyChallengeReceiveRecord();
    // Claimed challenges are left out here, so later events cannot reach them a second time.
    for (const auto& row : AutoCsvReaderManager::Instance().DailyChallengeCSVAutoModelList()) {
        if (!Contains(received, row.challenge_id)) openChallenges.push_back(row);
    }
    saveModel = prefs.DailyChallengeSaveModel();
    totalMergeTimes = prefs.TotalMergeTimes();
    BuildCurrentAchievements();
    // Both lists must be loaded before the checks below: GoalCheck skips ids they already hold,
    // and SaveReached writes the whole list back over the stored one.
    dailyReached = prefs.DailyChallengeReachGoalRecord();
    achievementReached = prefs.AchievementReachGoalRecord();
    // A level or dish reached before this build counted them: its achievement lights now. The
    // task button reads what is reached when it starts, so no message is needed.
    holdReachMessage = true;
    CheckAchievement(AchievementType::UserLevel, prefs.UserLevel());
    CheckAchievement(AchievementType::UnlockNewFood, NewDishCount(prefs.MaxFoodLevel()));
    holdReachMessage = false;
    // Dropped, or the first CountMerge would report a goal reached during start-up as its own.
    reachMessageHeld = false;
}

void TaskManager::OnUserLevelUp(int level) { CheckAchievement(AchievementType::UserLevel, level); }

// Keeps one row per type, the first in table order that is not complete. With rows 1, 2 and 3 of
// one type and 1 complete, row 2 is kept and row 3 waits, so the table's order sets the order of
// each chain.
void TaskManager::BuildCurrentAchievements() {
    currentAchievements.clear();
    const auto complete = LocalPrefsManager::Instance().AchievementCompleteRecord();
    for (const auto& row : AutoCsvReaderManager::Instance().AchievementCSVAutoModelList()) {
        if (currentAchievements.count(row.AchievementType()) > 0 || Contains(complete, row.achievement_id)) continue;
        currentAchievements.emplace(row.AchievementType(), row);
    }
}

void TaskManager::OnFoodPurchase() {
    // The count is raised before the check, so a goal of 10 is met by the tenth purchase and not
    // the eleventh.
    CheckChallenges(ChallengeType::PurchaseFood, ++saveModel.PurchaseFoodTimes);
    LocalPrefsManager::Instance().SetDailyChallengeSaveModel(saveModel);
}

// Sends no message itself; the caller passes the result to AnnounceMerge. A newHighestLevel of
// zero or less means the merge brought no new dish.
TaskManager::MergeCount TaskManager::CountMerge(int newHighestLevel) {
    auto& prefs = LocalPrefsManager::Instance();
    ++saveModel.MergeTimes;
    const int total = ++totalMergeTimes;  // only this manager writes it
    prefs.SetTotalMergeTimes(total);
    holdReachMessage = true;
    CheckChallenges(ChallengeType::Merge, saveModel.MergeTimes);
    CheckAchievement(AchievementType::MergeTimes, total);
    if (newHighestLevel > 0) CheckAchievement(AchievementType::UnlockNewFood, NewDishCount(newHighestLevel));
    holdReachMessage = false;
    prefs.SetDailyChallengeSaveModel(saveModel);
    // The flag is copied into the result before it is cleared, so each merge reports only its own
    // first goal.
    MergeCount count{total, reachMessageHeld};
    reachMessageHeld = false;
    return count;
}

void TaskManager::AnnounceMerge(const MergeCount& count) {
    if (count.firstGoalReached) MessageManager::Instance().SendMessage(MessageName::OnTaskReachTheGoal);
    // Progress milestones: the attribution event and the server's funnel event (bucket 1).
    if (const auto step = AdjustHelper::Instance().TraceMergeTimes(count.total)) Client::ReportFunnelEvent(1, *step);
}

void TaskManager::OnVideoWatch() {
    auto& prefs = LocalPrefsManager::Instance();
    ++saveModel.WatchVideoTimes;
    // Unlike the merge total, this one has no copy in memory: it is read from the store here and
    // in AchievementCount.
    const int total = prefs.TotalWatchVideoTimes() + 1;
    prefs.SetTotalWatchVideoTimes(total);
    CheckChallenges(ChallengeType::WatchVideo, saveModel.WatchVideoTimes);
    CheckAchievement(AchievementType::WatchVideo, total);
    prefs.SetDailyChallengeSaveModel(saveModel);
}

void TaskManager::OnBallonRewarded() {
    CheckChallenges(ChallengeType::BallonReward, ++saveModel.BallonRewardTimes);
    LocalPrefsManager::Instance().SetDailyChallengeSaveModel(saveModel);
}

void TaskManager::OnLuckWheelSpin() {
    CheckChallenges(ChallengeType::LuckyWheel, ++saveModel.LuckWheelTimes);
    LocalPrefsManager::Instance().SetDailyChallengeSaveModel(saveModel);
}

// All open rows of a type share one counter: with goals of 5 and 10, a count of 5 reaches only the
// first.
void TaskManager::CheckChallenges(ChallengeType type, int count) {
    for (const auto& row : openChallenges) {
        if (row.ChallengeType() == type) GoalCheck(true, row.challenge_id, count, row.challenge_goal);
    }
}

void TaskManager::CheckAchievement(AchievementType type, int count) {
    const auto it = currentAchievements.find(type);
    if (it != currentAchievements.end()) GoalCheck(false, it->second.achievement_id, count, it->second.achievement_num);
}

void TaskManager::GoalCheck(bool isDailyChallenge, int id, int count, int goal) {
    auto& reached = isDailyChallenge ? dailyReached : achievementReached;
    // A count equal to the goal is enough. An id already listed is skipped, so counts past the
    // goal cause no further save or message.
    if (count < goal || Contains(reached, id)) return;
    // Tested before the id is added, and over both lists: if a challenge is already waiting to be
    // claimed, a newly met achievement sends nothing.
    if (dailyReached.empty() && achievementReached.empty()) {
        if (holdReachMessage) reachMessageHeld = true;
        else MessageManager::Instance().SendMessage(MessageName::OnTaskReachTheGoal);
    }
    reached.push_back(id);
    SaveReached(isDailyChallenge);
}

void TaskManager::SaveReached(bool isDailyChallenge) {
    auto& prefs = LocalPrefsManager::Instance();
    if (isDailyChallenge) {
        prefs.SetDailyChallengeReachGoalRecord(dailyReached);
    } else {
        prefs.SetAchievementReachGoalRecord(achievementReached);
    }
}

void TaskManager::AddDailyChallengeRecord(int id) {
    auto& prefs = LocalPrefsManager::Instance();
    auto received = prefs.DailyChallengeReceiveRecord();
    received.push_back(id);
    prefs.SetDailyChallengeReceiveRecord(received);
    RemoveReachGoalRecord(true, id);
    // Without this the next event of the same type would find the goal met and the id gone from
    // the reached list, and would list the claimed challenge again.
    openChallenges.erase(std::remove_if(openChallenges.begin(), openChallenges.end(),
                                        [id](const auto& row) { return row.challenge_id == id; }),
                         openChallenges.end());
    UmengHelper::ReportDailyTaskComplete(id);
    MessageManager::Instance().SendMessage(MessageName::OnDailyChallegeComplete, {id});
}

void TaskManager::AddAchievemenCompleteRecord(int id, AchievementType kind) {
    auto& prefs = LocalPrefsManager::Instance();
    auto complete = prefs.AchievementCompleteRecord();
    complete.push_back(id);
    // Must be saved before the rebuild, which reads the complete list from the store; otherwise
    // the claimed row would be chosen again as the current one.
    prefs.SetAchievementCompleteRecord(complete);
    BuildCurrentAchievements();
    // The chain's next goal may be met already (a save that came with several dish levels):
    // it is reached now, before the claimed one leaves, so the red point stays on for it.
    if (const auto next = currentAchievements.find(kind); next != currentAchievements.end())
        CheckAchievement(kind, AchievementCount(next->second));
    // With 4 claimed and its successor 5 already met, the list goes from 4 to 4, 5 and then to 5.
    // It is never empty in between, so neither signal is sent.
    RemoveReachGoalRecord(false, id);
    MessageManager::Instance().SendMessage(MessageName::OnAchievementComplete, {kind});
}

void TaskManager::RemoveReachGoalRecord(bool isDailyChallenge, int id) {
    auto& reached = isDailyChallenge ? dailyReached : achievementReached;
    reached.erase(std::remove(reached.begin(), reached.end(), id), reached.end());
    SaveReached(isDailyChallenge);
    if (dailyReached.empty() && achievementReached.empty()) MessageManager::Instance().SendMessage(MessageName::OnTaskRewardedDone);
}

int TaskManager::ChallengeCount(const DailyChallengeCSVAutoModel& row) const {
    switch (row.ChallengeType()) {
        case ChallengeType::PurchaseFood: return saveModel.PurchaseFoodTimes;
        case ChallengeType::Merge: return saveModel.MergeTimes;
        case ChallengeType::WatchVideo: return saveModel.WatchVideoTimes;
        // This challenge has a flag instead of a counter, so its progress is 0 or 1.
        case ChallengeType::UnlockNewFood: return saveModel.UnlockNewFood ? 1 : 0;
        case ChallengeType::BallonReward: return saveModel.BallonRewardTimes;
        case ChallengeType::LuckyWheel: return saveModel.LuckWheelTimes;
    }
    return 0;
}

int TaskManager::AchievementCount(const AchievementCSVAutoModel& row) const {
    auto& prefs = LocalPrefsManager::Instance();
    switch (row.AchievementType()) {
        case AchievementType::WatchVideo: return prefs.TotalWatchVideoTimes();
        case AchievementType::MergeTimes: return totalMergeTimes;
        // The constructor takes the level from the saved preferences, but here the experience
        // manager is asked, so it must exist by the time this is called.
        case AchievementType::UserLevel: return InstanceManager::Instance().ExpManager()->CurrentUserLevel();
        case AchievementType::UnlockNewFood: return NewDishCount(prefs.MaxFoodLevel());
    }
    // Reached only for a type value the switch does not list, which then shows no progress.
    return 0;
}

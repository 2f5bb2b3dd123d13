#pragma once
// Counts what the player does and turns the counts into daily challenges (afresh every day)
// and achievements (lifetime goals, one chain per kind, in table order). A goal reached joins
// a reached list until it is claimed. Messages: OnTaskReachTheGoal when the first goal is
// reached with nothing pending, OnTaskRewardedDone when the last pending goal is claimed,
// OnDailyChallegeComplete (int id), OnAchievementComplete (AchievementType kind).
#include "game/config/AchievementType.h"
#include "game/config/ChallengeType.h"
#include "game/config/tables/AchievementCSVAutoModel.h"
#include "game/config/tables/DailyChallengeCSVAutoModel.h"
#include "game/persistence/records/DailyChallengeSaveModel.h"

#include <cstdint>
#include <map>
#include <vector>

class TaskManager {
public:
    TaskManager();

    // Progress hooks: each counts one, checks the goals and saves.
    void OnFoodPurchase();
    void OnFoodMerge() { AnnounceMerge(CountMerge()); }
    // What CountMerge did, for AnnounceMerge to show.
    struct MergeCount {
        int total = 0;
        bool firstGoalReached = false;  // OnTaskReachTheGoal is due
    };
    // The saved half of a merge: the counts, the goals they reach, saved; nothing is shown. A
    // merge saves it with its board and shows it when its animation ends. `newHighestLevel` is
    // the dish level the merge made for the first time (0 when it made none): the new-dish
    // achievements count it.
    MergeCount CountMerge(int newHighestLevel = 0);
    // The shown half: OnTaskReachTheGoal when due, and the progress report of the lifetime count.
    void AnnounceMerge(const MergeCount& count);
    // The player reached `level`: the level achievements check their goal.
    void OnUserLevelUp(int level);
    void OnVideoWatch();
    void OnBallonRewarded();
    void OnLuckWheelSpin();

    // Claims (from the reward dialog's completion of a row).
    void AddDailyChallengeRecord(int id);
    void AddAchievemenCompleteRecord(int id, AchievementType kind);
    void RemoveReachGoalRecord(bool isDailyChallenge, int id);

    const DailyChallengeSaveModel& SaveModel() const { return saveModel; }
    const std::vector<DailyChallengeCSVAutoModel>& OpenChallenges() const { return openChallenges; }
    const std::map<AchievementType, AchievementCSVAutoModel>& CurrentAchievements() const { return currentAchievements; }
    const std::vector<std::int32_t>& DailyChallengeReachGoalRecord() const { return dailyReached; }
    const std::vector<std::int32_t>& AchievementReachGoalRecord() const { return achievementReached; }

    // The count a challenge row shows: today's count of its kind.
    int ChallengeCount(const DailyChallengeCSVAutoModel& row) const;
    // The count an achievement row shows: lifetime videos or merges, new dishes, or the player level.
    int AchievementCount(const AchievementCSVAutoModel& row) const;
    // New dishes with `highestLevel` reached: the levels above the first, which every game starts with.
    static int NewDishCount(int highestLevel) { return highestLevel > 1 ? highestLevel - 1 : 0; }

private:
    void BuildCurrentAchievements();
    void CheckChallenges(ChallengeType type, int count);
    void CheckAchievement(AchievementType type, int count);
    // Adds id to the reached list if the goal is met and it is not there yet.
    void GoalCheck(bool isDailyChallenge, int id, int count, int goal);
    void SaveReached(bool isDailyChallenge);

    // While set, GoalCheck keeps OnTaskReachTheGoal back in reachMessageHeld instead of sending it.
    bool holdReachMessage = false;
    bool reachMessageHeld = false;

    DailyChallengeSaveModel saveModel;
    int totalMergeTimes = 0;  // lifetime merges, as saved
    std::vector<DailyChallengeCSVAutoModel> openChallenges;
    std::map<AchievementType, AchievementCSVAutoModel> currentAchievements;
    std::vector<std::int32_t> dailyReached;
    std::vector<std::int32_t> achievementReached;
};

#pragma once
// Milestones: rewards for the dish levels the board reaches. Only the number claimed so far is
// stored; a row's status follows from the highest dish level on the board and that count.
#include "game/config/tables/MilestoneCSVAutoModel.h"
#include "game/progress/MilestoneItemStatus.h"

class MilestoneManager {
public:
    // Reads the claimed count; the registry calls it right after creating the manager.
    void Init();
    int CurrentReceiveCount() const { return currentReceiveCount; }
    // Status of `row`, the `index`-th (from 0) in the level-sorted list.
    MilestoneItemStatus GetMilestoneItemStatus(const MilestoneCSVAutoModel& row, int index) const;
    // Counts one claim, saves it and posts MilestoneReceiveAction.
    void ReceivedReward();

private:
    int currentReceiveCount = 0;
};

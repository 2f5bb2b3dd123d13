#pragma once
// Row of the Achievement table (CSVChart/Achievement). One achievement: what is counted, the goal and its reward.
#include "game/config/AchievementType.h"
#include "game/config/CsvColumn.h"
#include "game/config/CsvRowFault.h"
#include "game/core/types/RewardType.h"

#include <optional>
#include <span>
#include <string>

class AchievementCSVAutoModel {
public:
    // Identifier.
    int achievement_id = 0;
    // Description shown in the list.
    std::string achievement_desc;
    // What is counted (AchievementType).
    int achievement_type = 0;
    // Goal count.
    int achievement_num = 0;
    // RewardType of the reward.
    int achievement_reward_type = 0;
    // Reward amount.
    double achievement_reward_num = 0;
    // Reward identifier.
    std::string reward_id;

    // Returns achievement_type as an AchievementType.
    ::AchievementType AchievementType() const;

    // Returns achievement_reward_type as a RewardType.
    RewardType AchievementRewardType() const;

    // What names something that does not exist, if anything: the reader refuses such a row.
    std::optional<CsvRowFault> Fault() const;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<AchievementCSVAutoModel>> Columns();
};

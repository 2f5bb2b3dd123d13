#pragma once
// Row of the DailyChallenge table (CSVChart/DailyChallenge). One daily challenge: what is counted, the goal and its reward. Handed to windows as their context.
#include "game/config/ChallengeType.h"
#include "game/config/CsvColumn.h"
#include "game/config/CsvRowFault.h"
#include "game/core/types/RewardType.h"
#include "game/core/windows/BaseWindowContextData.h"

#include <optional>
#include <span>
#include <string>

class DailyChallengeCSVAutoModel : public BaseWindowContextData {
public:
    // Identifier.
    int challenge_id = 0;
    // Description, a format text with one placeholder for the goal.
    std::string challenge_desc;
    // Goal count.
    int challenge_goal = 0;
    // RewardType of the reward.
    int challenge_reward_type = 0;
    // Reward amount.
    double challenge_reward_num = 0;
    // What is counted (ChallengeType).
    int chanllenge_type = 0;
    // Reward identifier.
    std::string reward_id;

    // Returns chanllenge_type as a ChallengeType.
    ::ChallengeType ChallengeType() const;

    // Returns challenge_reward_type as a RewardType.
    RewardType ChallengeRewardType() const;

    // What names something that does not exist, if anything: the reader refuses such a row.
    std::optional<CsvRowFault> Fault() const;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<DailyChallengeCSVAutoModel>> Columns();
};

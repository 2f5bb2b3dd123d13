/*
 * Binds the DailyChallenge columns to row fields, turns the stored type numbers into enums and
 * names the first bad value of a row.
 */
#include "game/config/tables/DailyChallengeCSVAutoModel.h"

std::span<const CsvColumn<DailyChallengeCSVAutoModel>> DailyChallengeCSVAutoModel::Columns() {
    // Static because the returned span only points at this array, which must outlive the call.
    static const CsvColumn<DailyChallengeCSVAutoModel> columns[] = {
        {"challenge_id", &DailyChallengeCSVAutoModel::challenge_id},
        {"challenge_desc", &DailyChallengeCSVAutoModel::challenge_desc},
        {"challenge_goal", &DailyChallengeCSVAutoModel::challenge_goal},
        {"challenge_reward_type", &DailyChallengeCSVAutoModel::challenge_reward_type},
        {"challenge_reward_num", &DailyChallengeCSVAutoModel::challenge_reward_num},
        {"chanllenge_type", &DailyChallengeCSVAutoModel::chanllenge_type},
        {"reward_id", &DailyChallengeCSVAutoModel::reward_id},
    };
    return columns;
}

::ChallengeType DailyChallengeCSVAutoModel::ChallengeType() const { return static_cast<::ChallengeType>(chanllenge_type); }

// The cast checks nothing; Fault tests the number.
RewardType DailyChallengeCSVAutoModel::ChallengeRewardType() const { return static_cast<RewardType>(challenge_reward_type); }

std::optional<CsvRowFault> DailyChallengeCSVAutoModel::Fault() const {
    // The reward kind goes first, so a row wrong in both columns reports only this one.
    if (auto fault = CsvRowChecks::RewardKind("challenge_reward_type", challenge_reward_type)) return fault;
    return CsvRowChecks::InRange("chanllenge_type", chanllenge_type, 1, 6, "a challenge kind");
}

/*
 * Ties the Achievement columns to the row's fields, gives typed views of two number cells and
 * checks that those numbers name real kinds.
 */
#include "game/config/tables/AchievementCSVAutoModel.h"

std::span<const CsvColumn<AchievementCSVAutoModel>> AchievementCSVAutoModel::Columns() {
    // Static, because the returned span only points at the array and must outlive the call. Each
    // name must match the heading in the table.
    static const CsvColumn<AchievementCSVAutoModel> columns[] = {
        {"achievement_id", &AchievementCSVAutoModel::achievement_id},
        {"achievement_desc", &AchievementCSVAutoModel::achievement_desc},
        {"achievement_type", &AchievementCSVAutoModel::achievement_type},
        {"achievement_num", &AchievementCSVAutoModel::achievement_num},
        {"achievement_reward_type", &AchievementCSVAutoModel::achievement_reward_type},
        {"achievement_reward_num", &AchievementCSVAutoModel::achievement_reward_num},
        {"reward_id", &AchievementCSVAutoModel::reward_id},
    };
    return columns;
}

::AchievementType AchievementCSVAutoModel::AchievementType() const { return static_cast<::AchievementType>(achievement_type); }

RewardType AchievementCSVAutoModel::AchievementRewardType() const { return static_cast<RewardType>(achievement_reward_type); }

// The reward kind is tested first, so a row with both faults reports only that one.
std::optional<CsvRowFault> AchievementCSVAutoModel::Fault() const {
    if (auto fault = CsvRowChecks::RewardKind("achievement_reward_type", achievement_reward_type)) return fault;
    // A kind of 5 gives "5 is not an achievement kind (1 to 4)"; the field's default of 0 is
    // refused as well. A new kind needs a higher bound here.
    return CsvRowChecks::InRange("achievement_type", achievement_type, 1, 4, "an achievement kind");
}

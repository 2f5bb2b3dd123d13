/*
 * Registers the reward dialog's window together with a sample context for it. The sample begins as
 * a fixed cash check-in and is replaced by the first row of the daily check-in table when that
 * loads and is not empty.
 */
#include "game/features/reward/RewardFeature.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"
#include "game/features/Feature.h"
#include "game/features/reward/RewardModel.h"
#include "game/features/reward/RewardView.h"

#include <memory>

void RegisterRewardFeature(FeatureRegistrar& r) {
    r.Window<RewardView>(WindowID::RewardView, "RewardView", "Windows/RewardView");
    r.Sample(WindowID::RewardView, []() -> std::shared_ptr<BaseWindowContextData> {
        // Today's check-in: the reward with a video offer for more, the fullest dialog.
        auto model = std::make_shared<RewardModel>(RewardFrom::CheckIn, RewardType::Cash, false);
        // ExtraNum stays 0 here, so the fixed sample opens with the plain claim button.
        model->RewardNum = 1000;
        try {
            const auto& rows = AutoCsvReaderManager::Instance().DailyCheckCSVAutoModelList();
            if (!rows.empty()) {
                // Built anew because the reward kind comes from the row; a nonzero extra amount
                // puts the dialog in its extra-offer mode.
                model = std::make_shared<RewardModel>(RewardFrom::CheckIn, rows.front().CheckInRewardType(), false);
                model->RewardNum = rows.front().checkin_reward_num;
                model->ExtraNum = rows.front().checkin_extra_reward_num;
                model->RewardId = rows.front().reward_id;
            }
        } catch (const CsvLoadError&) {
            // Logged by the table reader; the fixed sample stands.
        }
        return model;
    });
}

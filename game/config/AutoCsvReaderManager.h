#pragma once
// Hands out every typed table. Each is loaded at its first use and then kept, unchanged and
// shared, for the rest of the process; the rows are read-only. A table that fails to load
// (CsvLoadError) is not kept, so the next access tries again.
#include "game/core/Singleton.h"
#include "game/config/tables/AchievementCSVAutoModel.h"
#include "game/config/tables/BallonRewardCSVAutoModel.h"
#include "game/config/tables/BigNumberUnitCSVAutoModel.h"
#include "game/config/tables/BoxFoodLevelCSVAutoModel.h"
#include "game/config/tables/DailyChallengeCSVAutoModel.h"
#include "game/config/tables/DailyCheckCSVAutoModel.h"
#include "game/config/tables/FoodBuyCSVAutoModel.h"
#include "game/config/tables/FoodInfoCSVAutoModel.h"
#include "game/config/tables/GoldFoodCSVAutoModel.h"
#include "game/config/tables/InvestInfoCSVAutoModel.h"
#include "game/config/tables/LuckyWheelCSVAutoModel.h"
#include "game/config/tables/MilestoneCSVAutoModel.h"
#include "game/config/tables/OfflineBoxRewardCSVAutoModel.h"
#include "game/config/tables/OfflineRevenueCSVAutoModel.h"
#include "game/config/tables/OnlineRewardCSVAutoModel.h"
#include "game/config/tables/RedeemConfigCSVAutoModel.h"
#include "game/config/tables/UserInfoCSVAutoModel.h"

#include <optional>
#include <vector>

class AutoCsvReaderManager : public Singleton<AutoCsvReaderManager> {
public:
    // Every row of the Achievement table in file order.
    const std::vector<AchievementCSVAutoModel>& AchievementCSVAutoModelList();
    // Every row of the BallonReward table in file order.
    const std::vector<BallonRewardCSVAutoModel>& BallonRewardCSVAutoModelList();
    // Every row of the BigNumberUnit table in file order.
    const std::vector<BigNumberUnitCSVAutoModel>& BigNumberUnitCSVAutoModelList();
    // Every row of the BoxFoodLevel table in file order.
    const std::vector<BoxFoodLevelCSVAutoModel>& BoxFoodLevelCSVAutoModelList();
    // Every row of the DailyChallenge table in file order.
    const std::vector<DailyChallengeCSVAutoModel>& DailyChallengeCSVAutoModelList();
    // Every row of the DailyCheck table in file order.
    const std::vector<DailyCheckCSVAutoModel>& DailyCheckCSVAutoModelList();
    // Every row of the FoodBuy table in file order.
    const std::vector<FoodBuyCSVAutoModel>& FoodBuyCSVAutoModelList();
    // Every row of the FoodInfo table in file order.
    const std::vector<FoodInfoCSVAutoModel>& FoodInfoCSVAutoModelList();
    // Every row of the GoldFood table in file order.
    const std::vector<GoldFoodCSVAutoModel>& GoldFoodCSVAutoModelList();
    // Every row of the InvestInfo table in file order.
    const std::vector<InvestInfoCSVAutoModel>& InvestInfoCSVAutoModelList();
    // Every row of the LuckyWheel table in file order.
    const std::vector<LuckyWheelCSVAutoModel>& LuckyWheelCSVAutoModelList();
    // Every row of the milestone table in file order.
    const std::vector<MilestoneCSVAutoModel>& MilestoneCSVAutoModelList();
    // Every row of the OfflineBoxReward table in file order.
    const std::vector<OfflineBoxRewardCSVAutoModel>& OfflineBoxRewardCSVAutoModelList();
    // Every row of the OfflineRevenue table in file order.
    const std::vector<OfflineRevenueCSVAutoModel>& OfflineRevenueCSVAutoModelList();
    // Every row of the OnlineReward table in file order.
    const std::vector<OnlineRewardCSVAutoModel>& OnlineRewardCSVAutoModelList();
    // Every row of the RedeemConfig table in file order.
    const std::vector<RedeemConfigCSVAutoModel>& RedeemConfigCSVAutoModelList();
    // Every row of the UserInfo table in file order.
    const std::vector<UserInfoCSVAutoModel>& UserInfoCSVAutoModelList();

private:
    template <typename Reader, typename Model>
    static const std::vector<Model>& Cached(std::optional<std::vector<Model>>& cache, std::vector<Model> Reader::*list);

    std::optional<std::vector<AchievementCSVAutoModel>> achievementCSVAutoModelList;
    std::optional<std::vector<BallonRewardCSVAutoModel>> ballonRewardCSVAutoModelList;
    std::optional<std::vector<BigNumberUnitCSVAutoModel>> bigNumberUnitCSVAutoModelList;
    std::optional<std::vector<BoxFoodLevelCSVAutoModel>> boxFoodLevelCSVAutoModelList;
    std::optional<std::vector<DailyChallengeCSVAutoModel>> dailyChallengeCSVAutoModelList;
    std::optional<std::vector<DailyCheckCSVAutoModel>> dailyCheckCSVAutoModelList;
    std::optional<std::vector<FoodBuyCSVAutoModel>> foodBuyCSVAutoModelList;
    std::optional<std::vector<FoodInfoCSVAutoModel>> foodInfoCSVAutoModelList;
    std::optional<std::vector<GoldFoodCSVAutoModel>> goldFoodCSVAutoModelList;
    std::optional<std::vector<InvestInfoCSVAutoModel>> investInfoCSVAutoModelList;
    std::optional<std::vector<LuckyWheelCSVAutoModel>> luckyWheelCSVAutoModelList;
    std::optional<std::vector<MilestoneCSVAutoModel>> milestoneCSVAutoModelList;
    std::optional<std::vector<OfflineBoxRewardCSVAutoModel>> offlineBoxRewardCSVAutoModelList;
    std::optional<std::vector<OfflineRevenueCSVAutoModel>> offlineRevenueCSVAutoModelList;
    std::optional<std::vector<OnlineRewardCSVAutoModel>> onlineRewardCSVAutoModelList;
    std::optional<std::vector<RedeemConfigCSVAutoModel>> redeemConfigCSVAutoModelList;
    std::optional<std::vector<UserInfoCSVAutoModel>> userInfoCSVAutoModelList;
};

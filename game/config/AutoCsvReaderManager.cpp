/*
 * Loads typed configuration tables on demand and keeps their rows in memory. Each accessor pairs
 * one cache field with the list member of the matching reader and passes both to Cached, which
 * does the work. The first call constructs the reader and takes over its list; later calls return
 * the same vector without touching the file. Callers get references into this singleton's fields,
 * so nothing is copied.
 */
#include "game/config/AutoCsvReaderManager.h"

#include "game/config/tables/AchievementCSVAutoReader.h"
#include "game/config/tables/BallonRewardCSVAutoReader.h"
#include "game/config/tables/BigNumberUnitCSVAutoReader.h"
#include "game/config/tables/BoxFoodLevelCSVAutoReader.h"
#include "game/config/tables/DailyChallengeCSVAutoReader.h"
#include "game/config/tables/DailyCheckCSVAutoReader.h"
#include "game/config/tables/FoodBuyCSVAutoReader.h"
#include "game/config/tables/FoodInfoCSVAutoReader.h"
#include "game/config/tables/GoldFoodCSVAutoReader.h"
#include "game/config/tables/InvestInfoCSVAutoReader.h"
#include "game/config/tables/LuckyWheelCSVAutoReader.h"
#include "game/config/tables/MilestoneCSVAutoReader.h"
#include "game/config/tables/OfflineBoxRewardCSVAutoReader.h"
#include "game/config/tables/OfflineRevenueCSVAutoReader.h"
#include "game/config/tables/OnlineRewardCSVAutoReader.h"
#include "game/config/tables/RedeemConfigCSVAutoReader.h"
#include "game/config/tables/UserInfoCSVAutoReader.h"

#include <utility>

// Reader and Model are both deduced from the arguments. Model appears in the cache and in the
// member pointer, so pairing a cache with another table's reader does not compile.
template <typename Reader, typename Model>
const std::vector<Model>& AutoCsvReaderManager::Cached(std::optional<std::vector<Model>>& cache,
                                                       std::vector<Model> Reader::*list) {
    // The test asks whether a list was stored, not whether it has rows, so a table with no records
    // is also read just once.
    if (!cache) {
        // Only the list is kept; the reader and its map go when this scope ends.
        Reader reader;
        // The cache is filled only after the reader has been built; an exception from its
        // constructor leaves the optional empty. Moving the vector hands over its buffer instead
        // of copying the rows.
        cache = std::move(reader.*list);
    }
    // The optional is not reset or refilled once set, so references to the list and its rows stay
    // valid as long as the manager does.
    return *cache;
}

// The pattern for a further table is the same: an optional field, a reader with a public list
// member, and an accessor joining the two.
const std::vector<AchievementCSVAutoModel>& AutoCsvReaderManager::AchievementCSVAutoModelList() {
    return Cached(achievementCSVAutoModelList, &AchievementCSVAutoReader::AchievementCSVAutoModelList);
}

const std::vector<BallonRewardCSVAutoModel>& AutoCsvReaderManager::BallonRewardCSVAutoModelList() {
    return Cached(ballonRewardCSVAutoModelList, &BallonRewardCSVAutoReader::BallonRewardCSVAutoModelList);
}

const std::vector<BigNumberUnitCSVAutoModel>& AutoCsvReaderManager::BigNumberUnitCSVAutoModelList() {
    return Cached(bigNumberUnitCSVAutoModelList, &BigNumberUnitCSVAutoReader::BigNumberUnitCSVAutoModelList);
}

const std::vector<BoxFoodLevelCSVAutoModel>& AutoCsvReaderManager::BoxFoodLevelCSVAutoModelList() {
    return Cached(boxFoodLevelCSVAutoModelList, &BoxFoodLevelCSVAutoReader::BoxFoodLevelCSVAutoModelList);
}

const std::vector<DailyChallengeCSVAutoModel>& AutoCsvReaderManager::DailyChallengeCSVAutoModelList() {
    return Cached(dailyChallengeCSVAutoModelList, &DailyChallengeCSVAutoReader::DailyChallengeCSVAutoModelList);
}

const std::vector<DailyCheckCSVAutoModel>& AutoCsvReaderManager::DailyCheckCSVAutoModelList() {
    return Cached(dailyCheckCSVAutoModelList, &DailyCheckCSVAutoReader::DailyCheckCSVAutoModelList);
}

const std::vector<FoodBuyCSVAutoModel>& AutoCsvReaderManager::FoodBuyCSVAutoModelList() {
    return Cached(foodBuyCSVAutoModelList, &FoodBuyCSVAutoReader::FoodBuyCSVAutoModelList);
}

const std::vector<FoodInfoCSVAutoModel>& AutoCsvReaderManager::FoodInfoCSVAutoModelList() {
    return Cached(foodInfoCSVAutoModelList, &FoodInfoCSVAutoReader::FoodInfoCSVAutoModelList);
}

const std::vector<GoldFoodCSVAutoModel>& AutoCsvReaderManager::GoldFoodCSVAutoModelList() {
    return Cached(goldFoodCSVAutoModelList, &GoldFoodCSVAutoReader::GoldFoodCSVAutoModelList);
}

const std::vector<InvestInfoCSVAutoModel>& AutoCsvReaderManager::InvestInfoCSVAutoModelList() {
    return Cached(investInfoCSVAutoModelList, &InvestInfoCSVAutoReader::InvestInfoCSVAutoModelList);
}

const std::vector<LuckyWheelCSVAutoModel>& AutoCsvReaderManager::LuckyWheelCSVAutoModelList() {
    return Cached(luckyWheelCSVAutoModelList, &LuckyWheelCSVAutoReader::LuckyWheelCSVAutoModelList);
}

const std::vector<MilestoneCSVAutoModel>& AutoCsvReaderManager::MilestoneCSVAutoModelList() {
    return Cached(milestoneCSVAutoModelList, &MilestoneCSVAutoReader::MilestoneCSVAutoModelList);
}

const std::vector<OfflineBoxRewardCSVAutoModel>& AutoCsvReaderManager::OfflineBoxRewardCSVAutoModelList() {
    return Cached(offlineBoxRewardCSVAutoModelList, &OfflineBoxRewardCSVAutoReader::OfflineBoxRewardCSVAutoModelList);
}

const std::vector<OfflineRevenueCSVAutoModel>& AutoCsvReaderManager::OfflineRevenueCSVAutoModelList() {
    return Cached(offlineRevenueCSVAutoModelList, &OfflineRevenueCSVAutoReader::OfflineRevenueCSVAutoModelList);
}

const std::vector<OnlineRewardCSVAutoModel>& AutoCsvReaderManager::OnlineRewardCSVAutoModelList() {
    return Cached(onlineRewardCSVAutoModelList, &OnlineRewardCSVAutoReader::OnlineRewardCSVAutoModelList);
}

// These rows have the type that RedeemHandler::Check and Send take.
const std::vector<RedeemConfigCSVAutoModel>& AutoCsvReaderManager::RedeemConfigCSVAutoModelList() {
    return Cached(redeemConfigCSVAutoModelList, &RedeemConfigCSVAutoReader::RedeemConfigCSVAutoModelList);
}

// Like the others, this loads its own table alone; no accessor depends on another having been
// called first.
const std::vector<UserInfoCSVAutoModel>& AutoCsvReaderManager::UserInfoCSVAutoModelList() {
    return Cached(userInfoCSVAutoModelList, &UserInfoCSVAutoReader::UserInfoCSVAutoModelList);
}

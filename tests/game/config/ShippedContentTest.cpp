// Consistency of the shipped content: the tables load, agree with each other, and every
// localization key has its five texts.
#include "engine/core/Application.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Resources.h"
#include "game/config/AchievementType.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/config/CSVLoader.h"
#include "game/config/CSVManager.h"
#include "game/config/ChallengeType.h"
#include "game/config/CsvCellConverter.h"
#include "game/config/InvestActivateType.h"
#include "game/progress/TaskManager.h"

#include "game/ui/localization/TableText.h"

#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Loads the repository's own tables through the real config layer and checks them as data, so a
// bad edit to a CSV fails here rather than in play. Each test starts with fresh singletons and an
// empty resource cache, then reads rows through AutoCsvReaderManager, CSVManager or
// BaseConfigManager. The checks run from single tables (columns, weights, ranges) to agreement
// between tables (dish levels, experience, goals) and end with the localization text, which is
// split by a small quote-aware parser. Messages name the table row or key wherever one is at
// fault.
class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAll();
        engine::Resources::ClearCache();
        // The path is set before any test body asks for a manager, so tables are read from the
        // shipped folder even if an earlier test pointed the resources elsewhere.
        engine::Application::SetResourcesPath(PLATEFUL_RESOURCES_DIR);
    }
    void TearDown() override { engine::ResetRegistry::ResetAll(); }

    AutoCsvReaderManager& tables() { return AutoCsvReaderManager::Instance(); }
    // The row count serves as the highest dish level. That holds only while row i carries level i
    // + 1, which the per-level table test checks.
    int DishLevels() { return static_cast<int>(tables().FoodInfoCSVAutoModelList().size()); }
};

// Accepts the whole span from 0 to AmazonCard, so a reward type added after AmazonCard is rejected
// until this bound moves.
bool IsRewardType(int value) { return value >= 0 && value <= static_cast<int>(RewardType::AmazonCard); }

// Every column a row model reads must be in its file: a missing one would silently read as zero.
template <typename Row>
void ExpectEveryColumnInFile(const std::string& path) {
    const CSVTable table = CSVLoader::LoadCSV(path);
    // The names come from the row model itself, so a column added to a model is checked here
    // without touching the test.
    for (const CsvColumn<Row>& column : Row::Columns()) {
        EXPECT_NE(std::find(table.Headers().begin(), table.Headers().end(), column.name), table.Headers().end())
            << path << " has no column " << column.name;
    }
}

TEST_F(ShippedContentTest, EveryTableLoadsWithEveryColumnOfItsRow) {
    // Two passes are needed: a table can hold rows and still lack a column, and a table with a
    // full header can hold no rows. A new table needs a line in both.
    auto& t = tables();
    EXPECT_FALSE(t.AchievementCSVAutoModelList().empty());
    EXPECT_FALSE(t.BallonRewardCSVAutoModelList().empty());
    EXPECT_FALSE(t.BigNumberUnitCSVAutoModelList().empty());
    EXPECT_FALSE(t.BoxFoodLevelCSVAutoModelList().empty());
    EXPECT_FALSE(t.DailyChallengeCSVAutoModelList().empty());
    EXPECT_FALSE(t.DailyCheckCSVAutoModelList().empty());
    EXPECT_FALSE(t.FoodBuyCSVAutoModelList().empty());
    EXPECT_FALSE(t.FoodInfoCSVAutoModelList().empty());
    EXPECT_FALSE(t.GoldFoodCSVAutoModelList().empty());
    EXPECT_FALSE(t.InvestInfoCSVAutoModelList().empty());
    EXPECT_FALSE(t.LuckyWheelCSVAutoModelList().empty());
    EXPECT_FALSE(t.MilestoneCSVAutoModelList().empty());
    EXPECT_FALSE(t.OfflineBoxRewardCSVAutoModelList().empty());
    EXPECT_FALSE(t.OfflineRevenueCSVAutoModelList().empty());
    EXPECT_FALSE(t.OnlineRewardCSVAutoModelList().empty());
    EXPECT_FALSE(t.RedeemConfigCSVAutoModelList().empty());
    EXPECT_FALSE(t.UserInfoCSVAutoModelList().empty());
    EXPECT_FALSE(CSVManager::Instance().MysteriousBoxModels().empty());

    ExpectEveryColumnInFile<AchievementCSVAutoModel>("CSVChart/Achievement");
    ExpectEveryColumnInFile<BallonRewardCSVAutoModel>("CSVChart/BallonReward");
    ExpectEveryColumnInFile<BigNumberUnitCSVAutoModel>("CSVChart/BigNumberUnit");
    ExpectEveryColumnInFile<BoxFoodLevelCSVAutoModel>("CSVChart/BoxFoodLevel");
    ExpectEveryColumnInFile<DailyChallengeCSVAutoModel>("CSVChart/DailyChallenge");
    ExpectEveryColumnInFile<DailyCheckCSVAutoModel>("CSVChart/DailyCheck");
    ExpectEveryColumnInFile<FoodBuyCSVAutoModel>("CSVChart/FoodBuy");
    ExpectEveryColumnInFile<FoodInfoCSVAutoModel>("CSVChart/FoodInfo");
    ExpectEveryColumnInFile<GoldFoodCSVAutoModel>("CSVChart/GoldFood");
    ExpectEveryColumnInFile<InvestInfoCSVAutoModel>("CSVChart/InvestInfo");
    ExpectEveryColumnInFile<LuckyWheelCSVAutoModel>("CSVChart/LuckyWheel");
    ExpectEveryColumnInFile<MilestoneCSVAutoModel>("CSVChart/milestone");
    ExpectEveryColumnInFile<OfflineBoxRewardCSVAutoModel>("CSVChart/OfflineBoxReward");
    ExpectEveryColumnInFile<OfflineRevenueCSVAutoModel>("CSVChart/OfflineRevenue");
    ExpectEveryColumnInFile<OnlineRewardCSVAutoModel>("CSVChart/OnlineReward");
    ExpectEveryColumnInFile<RedeemConfigCSVAutoModel>("CSVChart/RedeemConfig");
    ExpectEveryColumnInFile<UserInfoCSVAutoModel>("CSVChart/UserInfo");
}

TEST_F(ShippedContentTest, EveryDishLevelHasItsRowInEachPerLevelTable) {
    auto& t = tables();
    const int levels = DishLevels();
    ASSERT_GT(levels, 1);
    // The sizes are asserted before the loop because it indexes all four lists with the same row
    // number; a shorter table would otherwise be read past its end.
    ASSERT_EQ(static_cast<int>(t.FoodBuyCSVAutoModelList().size()), levels);
    ASSERT_EQ(static_cast<int>(t.GoldFoodCSVAutoModelList().size()), levels);
    ASSERT_EQ(static_cast<int>(t.BoxFoodLevelCSVAutoModelList().size()), levels);
    for (int level = 1; level <= levels; ++level) {
        const std::size_t row = static_cast<std::size_t>(level - 1);
        EXPECT_EQ(t.FoodInfoCSVAutoModelList()[row].food_level, level);
        EXPECT_FALSE(t.FoodInfoCSVAutoModelList()[row].food_name.empty()) << "dish " << level;
        EXPECT_EQ(t.FoodBuyCSVAutoModelList()[row].food_level, level);
        EXPECT_EQ(t.GoldFoodCSVAutoModelList()[row].user_level, level);
        // This column is text, so the comparison is exact: level 1 must be written "1", and "01"
        // would fail.
        EXPECT_EQ(t.BoxFoodLevelCSVAutoModelList()[row].food_level, std::to_string(level));
    }
}

TEST_F(ShippedContentTest, BoxesAndBuyingOfferOnlyLevelsThatExist) {
    auto& t = tables();
    const int levels = DishLevels();
    for (const auto& row : t.BoxFoodLevelCSVAutoModelList()) {
        for (int level : CsvCellConverter::GetIntListNum(row.free_food_level)) {
            EXPECT_TRUE(level >= 1 && level <= levels) << "BoxFoodLevel " << row.food_level << " offers dish " << level;
        }
    }
    for (const auto& row : t.FoodBuyCSVAutoModelList()) {
        EXPECT_TRUE(row.can_buy_food_level >= 1 && row.can_buy_food_level <= levels) << "FoodBuy " << row.food_level;
        // Together with the line above this keeps 1 <= quick-buy minimum <= buyable level <=
        // highest dish, so the quick-buy range is not empty.
        EXPECT_TRUE(row.quick_buy_min_food_level >= 1 && row.quick_buy_min_food_level <= row.can_buy_food_level)
            << "FoodBuy " << row.food_level;
    }
}

TEST_F(ShippedContentTest, EveryWeightListMatchesItsLevelList) {
    for (const auto& row : tables().BoxFoodLevelCSVAutoModelList()) {
        // Dishes and weights are two separate list cells paired by position, so a missing entry in
        // either would leave a dish without a weight or a weight without a dish.
        const std::vector<int> dishes = CsvCellConverter::GetIntListNum(row.free_food_level);
        const std::vector<int> weights = CsvCellConverter::GetIntListNum(row.free_food_level_weight);
        EXPECT_EQ(dishes.size(), weights.size()) << "BoxFoodLevel " << row.food_level;
        EXPECT_TRUE(std::all_of(weights.begin(), weights.end(), [](int w) { return w >= 0; })) << row.food_level;
        // An empty list passes the check above but fails this one, as there is no positive weight
        // in it. A weight of zero is allowed as long as another entry in the list is positive.
        EXPECT_TRUE(std::any_of(weights.begin(), weights.end(), [](int w) { return w > 0; })) << row.food_level;
    }
}

TEST_F(ShippedContentTest, WeightedDrawsHaveSomethingToDraw) {
    auto& t = tables();
    // A draw needs a positive total. Zero weights may stand beside positive ones, but negative
    // weights, an all-zero table or an empty table fail.
    auto check = [](const char* table, const std::vector<int>& weights) {
        EXPECT_TRUE(std::all_of(weights.begin(), weights.end(), [](int w) { return w >= 0; })) << table;
        EXPECT_TRUE(std::any_of(weights.begin(), weights.end(), [](int w) { return w > 0; })) << table;
    };
    std::vector<int> weights;
    for (const auto& row : t.BallonRewardCSVAutoModelList()) weights.push_back(row.ballon_reward_weight);
    check("BallonReward", weights);
    // Without clearing, positive weights left from the previous table would hide a table whose own
    // weights are all zero.
    weights.clear();
    for (const auto& row : t.LuckyWheelCSVAutoModelList()) weights.push_back(row.wheel_reward_weight);
    check("LuckyWheel", weights);
    weights.clear();
    for (const auto& row : t.OfflineBoxRewardCSVAutoModelList()) weights.push_back(row.offline_box_reward_type_weight);
    check("OfflineBoxReward", weights);
}

TEST_F(ShippedContentTest, UserInfoCoversEveryLevelTheGameCanReach) {
    auto& t = tables();
    const auto& users = t.UserInfoCSVAutoModelList();
    std::int64_t tableExp = 0;
    for (std::size_t i = 0; i < users.size(); ++i) {
        // Row i must hold level i + 1, which lets the row count stand for the highest player level
        // in the checks below and in the goal test.
        EXPECT_EQ(users[i].user_level, static_cast<int>(i) + 1);
        EXPECT_GT(users[i].level_up_exp, 0) << "level " << users[i].user_level;
        tableExp += users[i].level_up_exp;
    }
    // Every player level the content names must have its row, with rows to spare.
    BaseConfigManager& config = BaseConfigManager::Instance();
    const int named[] = {config.ShopBtnUnlockLevel(),      config.SpeedUpBtnUnlockLevel(), config.LuckWheelBtnUnlockLevel(),
                         config.InvestUnlockLevel(),       config.TaskBtnUnlockLevel(),    config.OfflinePresentBoxLevel(),
                         CsvCellConverter::GetIntNum(CSVManager::Instance().BaseConfigValue(BaseConfigKey::ballon_unlock_user_level))};
    // Strictly less, so at least one row lies beyond each unlock level: with 30 rows the highest
    // level accepted is 29.
    for (int level : named) EXPECT_LT(level, static_cast<int>(users.size())) << "unlock level " << level;

    // The least experience with which a player first reaches the highest dish: at each highest
    // level h, the second dish of level h is merged up from the best buyable level, and the merge
    // into h + 1 pays its first-merge experience. The table must last beyond that.
    const auto& foods = t.FoodInfoCSVAutoModelList();
    const auto& buys = t.FoodBuyCSVAutoModelList();
    std::int64_t playExp = 0;
    // h is the highest dish reached so far. The last pass has h = size - 1, where foods[h] is the
    // row of the top dish, so the top level itself needs no pass.
    for (std::size_t h = 1; h < foods.size(); ++h) {
        // Capped at h because a dish above the highest one reached cannot be the starting point.
        // When the buyable level is h itself, the second dish is simply bought and the inner loop
        // adds nothing.
        const int bought = std::min<int>(buys[h - 1].can_buy_food_level, static_cast<int>(h));
        for (int k = bought + 1; k <= static_cast<int>(h); ++k) {
            // Building one dish of level h takes 2^(h - k) merges into level k. With h = 5 and
            // level 3 bought, four bought dishes give two merges into level 4 and one into level
            // 5, so merge_exp counts twice for level 4 and once for level 5. The shift starts from
            // a 64-bit one so that the product is also worked out in 64 bits.
            playExp += (std::int64_t{1} << (h - static_cast<std::size_t>(k))) * foods[static_cast<std::size_t>(k - 1)].merge_exp;
        }
        // foods[h] is the row of level h + 1, since rows start at level 1; this is the merge that
        // raises the highest level.
        playExp += foods[h].first_merge_exp;
    }
    EXPECT_GT(tableExp, playExp) << "the player runs off the UserInfo table before the highest dish";
}

TEST_F(ShippedContentTest, EveryRewardTypeIsARewardType) {
    auto& t = tables();
    // Each type is kept with a label of its table and row id, so one loop can check them all and a
    // failure still points at the cell to correct.
    std::vector<std::pair<std::string, int>> types;
    for (const auto& r : t.AchievementCSVAutoModelList()) types.emplace_back("Achievement " + std::to_string(r.achievement_id), r.achievement_reward_type);
    for (const auto& r : t.BallonRewardCSVAutoModelList()) types.emplace_back("BallonReward " + std::to_string(r.ballon_reward_id), r.ballon_reward_type);
    for (const auto& r : t.DailyChallengeCSVAutoModelList()) types.emplace_back("DailyChallenge " + std::to_string(r.challenge_id), r.challenge_reward_type);
    for (const auto& r : t.DailyCheckCSVAutoModelList()) types.emplace_back("DailyCheck " + std::to_string(r.checkin_id), r.checkin_reward_type);
    for (const auto& r : t.FoodInfoCSVAutoModelList()) types.emplace_back("FoodInfo " + std::to_string(r.food_level), r.food_unlock_reward_type);
    for (const auto& r : t.InvestInfoCSVAutoModelList()) types.emplace_back("InvestInfo " + std::to_string(r.invest_id), r.invest_benefit_type);
    for (const auto& r : t.LuckyWheelCSVAutoModelList()) types.emplace_back("LuckyWheel " + std::to_string(r.wheel_reward_id), r.wheel_reward_type);
    for (const auto& r : t.MilestoneCSVAutoModelList()) types.emplace_back("milestone " + std::to_string(r.id), r.reward_type);
    for (const auto& r : t.OfflineBoxRewardCSVAutoModelList()) types.emplace_back("OfflineBoxReward " + std::to_string(r.offline_box_reward_id), r.offline_box_reward_type);
    for (const auto& r : t.OnlineRewardCSVAutoModelList()) types.emplace_back("OnlineReward " + std::to_string(r.online_reward_id), r.online_reward_type);
    for (const auto& r : CSVManager::Instance().MysteriousBoxModels()) types.emplace_back("SpecialReward " + std::to_string(r.RewardId), static_cast<int>(r.RewardType));
    for (const auto& [row, type] : types) EXPECT_TRUE(IsRewardType(type)) << row << " has reward type " << type;
}

TEST_F(ShippedContentTest, EveryCountedKindIsKnown) {
    auto& t = tables();
    for (const auto& r : t.AchievementCSVAutoModelList()) {
        // The range test relies on WatchVideo and UserLevel being the first and last enumerators.
        // A kind added outside them has to move the bound, as with the challenge kinds below.
        EXPECT_TRUE(r.achievement_type >= static_cast<int>(AchievementType::WatchVideo) &&
                    r.achievement_type <= static_cast<int>(AchievementType::UserLevel))
            << "Achievement " << r.achievement_id;
    }
    for (const auto& r : t.DailyChallengeCSVAutoModelList()) {
        EXPECT_TRUE(r.chanllenge_type >= static_cast<int>(ChallengeType::PurchaseFood) &&
                    r.chanllenge_type <= static_cast<int>(ChallengeType::LuckyWheel))
            << "DailyChallenge " << r.challenge_id;
    }
    for (const auto& r : t.InvestInfoCSVAutoModelList()) {
        EXPECT_TRUE(r.invest_active_type == 0 || r.invest_active_type == 1) << "InvestInfo " << r.invest_id;
    }
}

// A goal above what the ladder or the level table holds would sit in its chain for ever.
TEST_F(ShippedContentTest, EveryNewDishAndLevelGoalCanBeReached) {
    auto& t = tables();
    // Goals count new dishes rather than levels, so the limit comes from the same conversion the
    // task code offers instead of the raw row count.
    const int newDishes = TaskManager::NewDishCount(static_cast<int>(t.FoodInfoCSVAutoModelList().size()));
    const int levels = static_cast<int>(t.UserInfoCSVAutoModelList().size());
    for (const auto& r : t.AchievementCSVAutoModelList()) {
        if (r.AchievementType() == AchievementType::UnlockNewFood) {
            EXPECT_LE(r.achievement_num, newDishes) << "Achievement " << r.achievement_id;
        }
        if (r.AchievementType() == AchievementType::UserLevel) {
            EXPECT_LE(r.achievement_num, levels) << "Achievement " << r.achievement_id;
        }
    }
}

TEST_F(ShippedContentTest, TheFiveUnlockLevelsDiffer) {
    BaseConfigManager& config = BaseConfigManager::Instance();
    const std::set<int> levels = {config.ShopBtnUnlockLevel(), config.SpeedUpBtnUnlockLevel(), config.LuckWheelBtnUnlockLevel(),
                                  config.InvestUnlockLevel(), config.TaskBtnUnlockLevel()};
    // A set keeps equal values once, so two buttons that unlock at the same level leave only four
    // entries.
    EXPECT_EQ(levels.size(), 5u);
}

TEST_F(ShippedContentTest, EveryBaseConfigKeyIsPresentAndEveryAccessorReads) {
    // Walks the enum by number, so a key added before the count is covered without a new line
    // here.
    for (int i = 0; i < BaseConfigKeyCount; ++i) {
        const auto key = static_cast<BaseConfigKey>(i);
        EXPECT_NO_THROW(CSVManager::Instance().BaseConfigValue(key)) << BaseConfigKeyName(key);
    }
    BaseConfigManager& c = BaseConfigManager::Instance();
    // The accessors share one block: the first that throws ends it, and those after it are not
    // reached in that run.
    EXPECT_NO_THROW({
        c.SpinResetAddTimes();
        c.SpinResetTime();
        c.SpinVideoTimes();
        c.SpeedUpOnce();
        c.SpeedUpMulti();
        c.OfflinePresentBoxLevel();
        c.DeleteFoodMulti();
        c.QuickBuyFoodMulti();
        c.VideoInvestLimit();
        c.MysteriousBoxMaxTimes();
        c.MysteriousBoxVideoTimes();
    });
    for (int hour : c.SpinResetTime()) EXPECT_TRUE(hour >= 0 && hour <= 23) << hour;
}

TEST_F(ShippedContentTest, OfflineBandsAscend) {
    const auto& bands = tables().OfflineRevenueCSVAutoModelList();
    for (std::size_t i = 1; i < bands.size(); ++i) {
        // Equal starts fail as well as falling ones, since two bands with the same minimum would
        // have no order between them. The message counts rows from one.
        EXPECT_LT(bands[i - 1].offline_time_min, bands[i].offline_time_min) << "row " << i + 1;
    }
}

// One field of the localization table: unquoted, or in double quotes with "" for a quote.
std::vector<std::string> SplitLocalizationLine(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // The doubled quote must be tested before the single one, or its first half would
            // close the field. The extra step of i skips the second half.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

TEST_F(ShippedContentTest, EveryLocalizationKeyHasAllFiveTexts) {
    const auto text = CSVManager::Instance().LocalizationDynamicBtyes();
    ASSERT_TRUE(text) << CSVManager::Instance().Localization_Dynamic;
    const std::vector<CSVLine> lines = CSVLoader::SplitLines(*text);
    ASSERT_GT(lines.size(), 1u);
    // The split lines carry no line end while the expected head has one, so it is added back
    // before comparing.
    EXPECT_EQ(std::string(lines[0].text) + "\n", CSVManager::Instance().localizationHead);
    std::set<std::string> keys;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = SplitLocalizationLine(std::string(lines[i].text));
        // Six fields are the key and five languages. This is an assertion because the loop below
        // indexes up to field 5.
        ASSERT_EQ(fields.size(), 6u) << "line " << lines[i].fileLine << ": " << lines[i].text;
        // A window's text, or a table cell's (TableText): "Assets/Resources/CSVChart/<table>.csv_<column>_<id>".
        const bool window = fields[0].rfind("Assets/Resources/Window/", 0) == 0 && fields[0].find(".prefab_") != std::string::npos;
        const bool cell = fields[0].rfind("Assets/Resources/CSVChart/", 0) == 0 && fields[0].find(".csv_") != std::string::npos;
        EXPECT_TRUE(window || cell) << "line " << lines[i].fileLine << ": " << fields[0];
        // insert reports false for a key already present, so a repeated row is caught even when
        // its texts are the same.
        EXPECT_TRUE(keys.insert(fields[0]).second) << "key repeated: " << fields[0];
        for (std::size_t language = 1; language < 6; ++language) {
            // A cell holding only spaces counts as having no text, just like an empty one.
            EXPECT_NE(fields[language].find_first_not_of(' '), std::string::npos)
                << fields[0] << " has no text in column " << language;
        }
    }
}

// Every text a window takes from a table has its key, whose English is the table's own text.
TEST_F(ShippedContentTest, EveryTableTextHasItsKeyWithTheTablesEnglish) {
    const auto text = CSVManager::Instance().LocalizationDynamicBtyes();
    ASSERT_TRUE(text);
    std::map<std::string, std::string> english;
    for (const CSVLine& line : CSVLoader::SplitLines(*text)) {
        const std::vector<std::string> fields = SplitLocalizationLine(std::string(line.text));
        // Rows of another width are passed over because the test above reports them; here their
        // key would show up as missing. If a key repeats, the later row wins.
        if (fields.size() == 6) english[fields[0]] = fields[1];
    }
    auto& tables = AutoCsvReaderManager::Instance();
    std::vector<std::pair<std::string, std::string>> cells;  // key, table text
    for (const auto& row : tables.FoodInfoCSVAutoModelList())
        cells.emplace_back(TableText::Key("FoodInfo", "food_name", row.food_level), row.food_name);
    for (const auto& row : tables.InvestInfoCSVAutoModelList())
        cells.emplace_back(TableText::Key("InvestInfo", "invest_name", row.invest_id), row.invest_name);
    for (const auto& row : tables.LuckyWheelCSVAutoModelList())
        cells.emplace_back(TableText::Key("LuckyWheel", "reward_desc", row.wheel_reward_id), row.reward_desc);
    // Guards the loop below, which would pass without checking anything if the tables gave no
    // cells.
    ASSERT_GE(cells.size(), 54u);
    for (const auto& [key, tableText] : cells) {
        const auto it = english.find(key);
        // Asserted rather than expected, since the next line reads through the iterator; the test
        // therefore stops at the first missing key.
        ASSERT_NE(it, english.end()) << key << " has no row";
        EXPECT_EQ(it->second, tableText) << key;
    }
}

}  // namespace

// The generic typed reader and the registry of typed tables: columns matched by name, zero
// values, bad input reported with its place, and nothing half-loaded ever kept.
#include "ConfigTestSupport.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/AchievementCSVAutoReader.h"
#include "game/config/tables/BoxFoodLevelCSVAutoReader.h"
#include "game/config/tables/FoodInfoCSVAutoReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A row with one member of every supported type.
struct SampleRow {
    // The initialisers matter: a member whose column is absent from the table keeps the value
    // given here.
    int level = 0;
    bool flag = false;
    double ratio = 0;
    std::int64_t total = 0;
    float speed = 0;
    std::vector<int> levels;
    std::vector<double> ratios;
    std::vector<std::int64_t> totals;
    std::vector<float> speeds;
    std::vector<bool> flags;
    BigNumber price;
    std::string name;

    // Pairs each header text with the member it fills. The array is static because the span only
    // points at it and must stay valid after the return.
    static std::span<const CsvColumn<SampleRow>> Columns() {
        static const CsvColumn<SampleRow> columns[] = {
            {"level", &SampleRow::level},   {"flag", &SampleRow::flag},     {"ratio", &SampleRow::ratio},
            {"total", &SampleRow::total},   {"speed", &SampleRow::speed},   {"levels", &SampleRow::levels},
            {"ratios", &SampleRow::ratios}, {"totals", &SampleRow::totals}, {"speeds", &SampleRow::speeds},
            {"flags", &SampleRow::flags},   {"price", &SampleRow::price},   {"name", &SampleRow::name},
        };
        return columns;
    }
};

using SampleReader = BaseAutoCSVReader<SampleRow>;

class AutoReaderTest : public TempResourcesTest {};

TEST_F(AutoReaderTest, FillsEveryMemberTypeByColumnName) {
    // The columns stand in another order than in Columns(), and the last one matches no member and
    // is ignored. The second line is a description row: it may hold any text, even with too few
    // cells, and yields no row.
    WriteTable("Sample",
               "name,level,flag,ratio,total,speed,levels,ratios,totals,speeds,flags,price,unknown\n"
               "free line\n"
               "Toast,3,TRUE,0.5,12345678901,1.5,3#5#8,0.5#2,#7,0.25,true#false,2500000#1,ignored\n");
    const std::vector<SampleRow> rows = SampleReader::RealLoadConfig("SampleRow", "CSVChart/Sample");
    ASSERT_EQ(rows.size(), 1u);
    const SampleRow& row = rows[0];
    EXPECT_EQ(row.name, "Toast");
    EXPECT_EQ(row.level, 3);
    EXPECT_TRUE(row.flag);
    EXPECT_DOUBLE_EQ(row.ratio, 0.5);
    EXPECT_EQ(row.total, INT64_C(12345678901));
    EXPECT_FLOAT_EQ(row.speed, 1.5f);
    EXPECT_EQ(row.levels, (std::vector<int>{3, 5, 8}));
    EXPECT_EQ(row.ratios, (std::vector<double>{0.5, 2}));
    // The cell is "#7": the empty piece before the separator reads as zero and is not dropped, so
    // later pieces keep their index.
    EXPECT_EQ(row.totals, (std::vector<std::int64_t>{0, 7}));
    EXPECT_EQ(row.speeds, (std::vector<float>{0.25f}));
    EXPECT_EQ(row.flags, (std::vector<bool>{true, false}));
    // The cell 2500000#1 is balanced while loading: the number is divided by 1000 and the units go
    // up by one, giving 2500 with units 2.
    EXPECT_DOUBLE_EQ(row.price.number, 2500);
    EXPECT_EQ(row.price.units, 2);
}

TEST_F(AutoReaderTest, MembersWithoutAColumnKeepTheirZeroValue) {
    WriteTable("Sample", "level\nd\n4\n");
    const std::vector<SampleRow> rows = SampleReader::RealLoadConfig("SampleRow", "CSVChart/Sample");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].level, 4);
    EXPECT_FALSE(rows[0].flag);
    EXPECT_EQ(rows[0].total, 0);
    EXPECT_TRUE(rows[0].levels.empty());
    EXPECT_EQ(rows[0].price.number, 0);
    EXPECT_EQ(rows[0].name, "");
}

TEST_F(AutoReaderTest, EmptyCellsAreZeroOnlyForLongListBigNumberAndText) {
    // The data line has four commas, so it has five cells for five columns. The empty cells are
    // therefore read as values and the line is not rejected as too short.
    WriteTable("Sample", "level,total,levels,price,name\nd\n1,,,,\n");
    const std::vector<SampleRow> rows = SampleReader::RealLoadConfig("SampleRow", "CSVChart/Sample");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].total, 0);
    EXPECT_TRUE(rows[0].levels.empty());
    EXPECT_EQ(rows[0].price.units, 0);

    // Each strict type gets a table of its own, so a throw can only come from the column under
    // test. The leading name cell keeps the line from being blank.
    for (const char* column : {"level", "flag", "ratio", "speed"}) {
        WriteTable("Sample", std::string("name,") + column + "\nd\nx,\n");
        EXPECT_THROW(SampleReader::RealLoadConfig("SampleRow", "CSVChart/Sample"), CsvLoadError) << column;
    }
}

struct BadCell {
    const char* name;
    std::string table;
    int line;
    std::string column;
    std::string text;
    std::string mention;  // a part of the message beyond the place
};

// Joins the temporary resources fixture with a parameter, so each bad cell runs as a separate test
// with a name of its own.
class AutoReaderBadCells : public TempResourcesTest, public ::testing::WithParamInterface<BadCell> {};

TEST_P(AutoReaderBadCells, NameTableLineColumnAndText) {
    const BadCell& c = GetParam();
    WriteTable("Sample", c.table);
    try {
        SampleReader::RealLoadConfig("SampleRow", "CSVChart/Sample");
        // Reached only if nothing was thrown. FAIL records the failure and leaves the test, so a
        // table that loads quietly cannot pass.
        FAIL() << "the table loaded";
    } catch (const CsvLoadError& error) {
        const std::string message = error.what();
        EXPECT_EQ(error.table(), "CSVChart/Sample");
        EXPECT_EQ(error.line(), c.line) << message;
        EXPECT_EQ(error.column(), c.column) << message;
        EXPECT_EQ(error.text(), c.text) << message;
        EXPECT_NE(message.find("CSVChart/Sample line " + std::to_string(c.line) + ", column \"" + c.column + "\""),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("\"" + c.text + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.mention), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reader, AutoReaderBadCells,
    ::testing::Values(
        BadCell{"FloatThatIsAWord", "level,speed\nd\n1,1.5\n2,fast\n", 4, "speed", "fast", "is not a number"},
        BadCell{"BoolThatIsADigit", "level,flag\nd\n1,1\n", 3, "flag", "1", "true or false"},
        BadCell{"EmptyInt", "name,level\r\nd\r\nToast,\r\n", 3, "level", "", "whole number"},
        BadCell{"BadListPiece", "levels\nd\n3#x#8\n", 3, "levels", "3#x#8", "the piece \"x\""},
        BadCell{"BigNumberWithoutUnits", "price\nd\n\n\n1.5\n", 5, "price", "1.5", "mantissa#units"},
        BadCell{"ShortLine", "level,name\nd\n1,a\n2\n", 4, "name", "2", "1 cells for 2 columns"}),
    [](const auto& param) { return std::string(param.param.name); });

// Here each line fills one member: the cell under "key" takes the place of a column name and the
// cell under "value" is parsed for that member's type. The key "missing" matches no member and is
// passed over without an error, as is the extra note column.
TEST_F(AutoReaderTest, RealLoadNativeFillsOneRowFromKeyValuePairs) {
    WriteTable("Native", "key,value,note\nd\nlevel,9,x\nname,Soup,y\nmissing,1,z\nlevels,1#2,w\n");
    const SampleRow row = SampleReader::RealLoadNative("SampleRow", "CSVChart/Native", "key", "value");
    EXPECT_EQ(row.level, 9);
    EXPECT_EQ(row.name, "Soup");
    EXPECT_EQ(row.levels, (std::vector<int>{1, 2}));
}

// Id 1001 appears twice. The list keeps all three rows in file order, while the map keeps one
// entry per id, and the later row wins.
TEST_F(AutoReaderTest, ReaderMapsKeyByTheirColumnAndLaterRowsReplaceEarlier) {
    WriteTable("Achievement",
               "achievement_id,achievement_desc,achievement_type,achievement_num,achievement_reward_type,"
               "achievement_reward_num,reward_id\nd\n"
               "1001,first,2,10,4,60,a1\n1001,second,2,20,4,60,a2\n1002,third,3,5,2,0.5,a3\n");
    // The constructor loads the table, so the file has to be written first.
    const AchievementCSVAutoReader reader;
    ASSERT_EQ(reader.AchievementCSVAutoModelList.size(), 3u);
    ASSERT_EQ(reader.AchievementCSVAutoModelDic.size(), 2u);
    EXPECT_EQ(reader.AchievementCSVAutoModelDic.at(1001)->achievement_desc, "second");
    // The row stores plain numbers and the getters turn them into enums: type 3 becomes
    // UnlockNewFood and reward type 2 becomes Cash.
    EXPECT_EQ(reader.AchievementCSVAutoModelList[2].AchievementType(), AchievementType::UnlockNewFood);
    EXPECT_EQ(reader.AchievementCSVAutoModelList[2].AchievementRewardType(), RewardType::Cash);

    // This map is keyed by the text of the level, "2", not by a number as in the achievement map.
    // The weights stay unsplit text.
    WriteTable("BoxFoodLevel", "food_level,free_food_level,free_food_level_weight\nd\n1,1,100\n2,1#2,70#30\n");
    const BoxFoodLevelCSVAutoReader boxes;
    EXPECT_EQ(boxes.BoxFoodLevelCSVAutoModelDic.at("2")->free_food_level_weight, "70#30");
}

// Shared header and description lines, to which a test appends its data rows. The cells of a row
// must follow this column order, with each value before its unit.
const char* kFoodInfoHeader =
    "food_level,food_name,per_circle_time,profit_per_sec_bignumber_value,profit_per_sec_bignumber_unit,merge_exp,"
    "first_merge_exp,food_price_bignumber_value,food_price_bignumber_unit,food_price_coefficient,"
    "food_unlock_reward_type,food_unlock_reward_num,food_unlock_video,reward_id\n"
    "descriptions\n";

TEST_F(AutoReaderTest, FoodPriceAndProfitAreBalancedNewNumbers) {
    // Value and unit come from separate columns and are combined and balanced by the getters:
    // 5000000 with unit 0 becomes 5000 with units 1, and the profit of 2500000 becomes 2500 with
    // units 1.
    WriteTable("FoodInfo", std::string(kFoodInfoHeader) + "1,Toast,2,2500000,0,1,2,5000000,0,1.1,4,60,0,f1\n");
    const auto& foods = AutoCsvReaderManager::Instance().FoodInfoCSVAutoModelList();
    ASSERT_EQ(foods.size(), 1u);
    BigNumber price = foods[0].FoodOriginPrice();
    EXPECT_DOUBLE_EQ(price.number, 5000);
    EXPECT_EQ(price.units, 1);
    // Times changes the number in place. The getter must therefore hand out a new number on each
    // call, or this would raise the price for every later reader of the row.
    price.Times(10.0);  // the row itself is not touched
    EXPECT_DOUBLE_EQ(foods[0].FoodOriginPrice().number, 5000);
    EXPECT_DOUBLE_EQ(foods[0].FoodProfitPerSec().number, 2500);
    EXPECT_EQ(foods[0].FoodProfitPerSec().units, 1);
}

TEST_F(AutoReaderTest, VideoFlagGettersAreTrueForAnyNonZeroValue) {
    // The flags are -1, 0 and 2, so a getter that compared with 1 or tested for a positive number
    // would fail here.
    WriteTable("BallonReward",
               "ballon_reward_id,ballon_reward_type,ballon_reward_num,ballon_reward_weight,watch_video_claim,"
               "daily_claim_limited,reward_id\nd\n1,4,60,10,-1,3,b1\n2,2,1,10,0,3,b2\n3,5,1,10,2,3,b3\n");
    WriteTable("RedeemConfig",
               "redeem_id,redeem_money_num,redeem_coins_num,redeem_food_level_limited,redeem_get_limited\nd\n"
               "1,5,500,10,-3\n2,10,1000,15,0\n");
    auto& manager = AutoCsvReaderManager::Instance();
    const auto& balloons = manager.BallonRewardCSVAutoModelList();
    EXPECT_TRUE(balloons[0].IsNeedVideoClaim());
    EXPECT_FALSE(balloons[1].IsNeedVideoClaim());
    EXPECT_TRUE(balloons[2].IsNeedVideoClaim());
    EXPECT_EQ(balloons[2].BallonRewardType(), RewardType::FoodBox);
    EXPECT_TRUE(manager.RedeemConfigCSVAutoModelList()[0].RedeemGetLimited());
    EXPECT_FALSE(manager.RedeemConfigCSVAutoModelList()[1].RedeemGetLimited());
}

TEST_F(AutoReaderTest, MilestoneVideoFlagMustBeTheWord) {
    const std::string header = "id,food_level,reward_type,reward_number,is_need_video_claim\nd\n";
    // Unlike the numeric flags above, this column is a real bool, so neither an empty cell nor "1"
    // is accepted. The second write is read afresh because the failed first load keeps nothing.
    for (const char* cell : {"", "1"}) {
        WriteTable("milestone", header + "1,5,2,0.5," + cell + "\n");
        EXPECT_THROW(AutoCsvReaderManager::Instance().MilestoneCSVAutoModelList(), CsvLoadError) << cell;
    }
    // The word may be written in any of the cases used here: "True" and "false" both load, as
    // "TRUE" does in the sample table.
    WriteTable("milestone", header + "1,5,2,0.5,True\n2,8,2,1,false\n");
    const auto& milestones = AutoCsvReaderManager::Instance().MilestoneCSVAutoModelList();
    ASSERT_EQ(milestones.size(), 2u);
    EXPECT_TRUE(milestones[0].is_need_video_claim);
    EXPECT_FALSE(milestones[1].is_need_video_claim);
}

// Needs a start with no UserInfo table loaded. One kept from another test would be returned and
// nothing would be thrown.
TEST_F(AutoReaderTest, MissingTableIsNotKeptAndLoadsOnceItExists) {
    try {
        AutoCsvReaderManager::Instance().UserInfoCSVAutoModelList();
        FAIL() << "a missing table loaded";
    } catch (const CsvLoadError& error) {
        EXPECT_EQ(error.table(), "CSVChart/UserInfo");
    }
    // The same manager is asked again, so this passes only if the failed attempt was not
    // remembered.
    WriteTable("UserInfo", "user_level,level_up_exp\nd\n1,10\n2,25\n");
    EXPECT_EQ(AutoCsvReaderManager::Instance().UserInfoCSVAutoModelList().size(), 2u);
}

TEST_F(AutoReaderTest, TableWithABadRowIsNotKeptHalfLoaded) {
    WriteTable("UserInfo", "user_level,level_up_exp\nd\n1,10\n2,25\n3,lots\n4,90\n");
    EXPECT_THROW(AutoCsvReaderManager::Instance().UserInfoCSVAutoModelList(), CsvLoadError);
    // The second call matters: had the two good rows before "lots" been kept, it would return them
    // and not throw.
    EXPECT_THROW(AutoCsvReaderManager::Instance().UserInfoCSVAutoModelList(), CsvLoadError);
    WriteTable("UserInfo", "user_level,level_up_exp\nd\n1,10\n2,25\n3,60\n4,90\n");
    const auto& levels = AutoCsvReaderManager::Instance().UserInfoCSVAutoModelList();
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[2].level_up_exp, 60);
}

TEST_F(AutoReaderTest, LoadedTableIsKeptAndSharedForTheProcess) {
    WriteTable("UserInfo", "user_level,level_up_exp\nd\n1,10\n");
    const auto& first = AutoCsvReaderManager::Instance().UserInfoCSVAutoModelList();
    // The file on disk changes after the first load, but the manager does not look at it again.
    // The second call gives the same object, still with one row, so references handed out earlier
    // stay valid.
    WriteTable("UserInfo", "user_level,level_up_exp\nd\n1,10\n2,20\n");
    const auto& second = AutoCsvReaderManager::Instance().UserInfoCSVAutoModelList();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.size(), 1u);
}

}  // namespace

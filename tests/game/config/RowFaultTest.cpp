// Rows whose cells read but name things that do not exist (a reward kind, a challenge or
// achievement kind, a dish level) are refused at load with their table, line and column, like
// cells that do not read; the table is not kept.
#include "ConfigTestSupport.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Writes small tables, each with one bad last row, and loads them through AutoCsvReaderManager,
// expecting CsvLoadError to give the table, line, column and cell. FoodInfo is written first
// because its row count decides which dish levels exist. The faulty tables are then replaced with
// good ones and loaded through the same getters, which shows that a refused table was not kept.
class RowFaultTest : public TempResourcesTest {};

TEST_F(RowFaultTest, ARowNamingAMissingKindOrDishLevelIsRefusedWithItsPlace) {
    // Three dish levels.
    WriteTable("FoodInfo", "food_level\nd\n1\n2\n3\n");
    // Each base text holds a header, the ignored second line and good rows, and ends in a line
    // break, so a case can append its bad row directly.
    const std::string challenge = "challenge_id,challenge_desc,challenge_goal,challenge_reward_type,challenge_reward_num,chanllenge_type,reward_id\nd\n"
                                  "1,Buy {0},3,1,20,1,c1\n";
    const std::string achievement = "achievement_id,achievement_desc,achievement_type,achievement_num,achievement_reward_type,achievement_reward_num,reward_id\nd\n"
                                    "1001,Watch {0},1,1,2,20,a1\n";
    const std::string milestone = "id,food_level,reward_type,reward_number,is_need_video_claim\nd\n1,2,2,100,false\n";
    const std::string foodBuy = "food_level,can_buy_food_level\nd\n1,1\n2,1\n";
    struct Case {
        std::string table, text, column, cell;
        // The load is deferred so that the loop can write the table before the getter reads it.
        std::function<void()> load;
    };
    auto& tables = AutoCsvReaderManager::Instance();
    // In the milestone row "2,4,2,130,false" the reward kind 2 is valid, but dish level 4 is
    // beyond the three of FoodInfo. The FoodBuy row "0,1" covers the other end, since levels start
    // at 1.
    const std::vector<Case> cases = {
        {"DailyChallenge", challenge + "2,Merge {0},3,9,20,2,c2\n", "challenge_reward_type", "9", [&] { tables.DailyChallengeCSVAutoModelList(); }},
        {"DailyChallenge", challenge + "2,Merge {0},3,2,20,7,c2\n", "chanllenge_type", "7", [&] { tables.DailyChallengeCSVAutoModelList(); }},
        {"Achievement", achievement + "1002,Watch {0},1,2,-1,25,a2\n", "achievement_reward_type", "-1", [&] { tables.AchievementCSVAutoModelList(); }},
        {"Achievement", achievement + "5001,Reach {0},5,2,2,25,a2\n", "achievement_type", "5", [&] { tables.AchievementCSVAutoModelList(); }},
        {"milestone", milestone + "2,4,2,130,false\n", "food_level", "4", [&] { tables.MilestoneCSVAutoModelList(); }},
        {"milestone", milestone + "2,3,8,130,false\n", "reward_type", "8", [&] { tables.MilestoneCSVAutoModelList(); }},
        {"FoodBuy", foodBuy + "3,5\n", "can_buy_food_level", "5", [&] { tables.FoodBuyCSVAutoModelList(); }},
        {"FoodBuy", foodBuy + "0,1\n", "food_level", "0", [&] { tables.FoodBuyCSVAutoModelList(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table + " " + c.column);
        // Tables recur in the list, so the same getter runs again on a rewritten file; rows kept
        // from an earlier case would make the load succeed and fail this one.
        WriteTable(c.table, c.text);
        try {
            c.load();
            // Not FAIL, which would return from the test and leave the later cases unchecked.
            ADD_FAILURE() << "the table loaded";
        } catch (const CsvLoadError& error) {
            EXPECT_EQ(error.table(), "CSVChart/" + c.table);
            // Since each text ends in a line break, the number of breaks equals the number of the
            // last line: 4 for a base with one good row, 5 for FoodBuy with two.
            const int lastLine = static_cast<int>(std::count(c.text.begin(), c.text.end(), '\n'));
            EXPECT_EQ(error.line(), lastLine) << "the bad row is the last one";
            EXPECT_EQ(error.column(), c.column);
            EXPECT_EQ(error.text(), c.cell);
        }
    }
    // Corrected, each loads in full.
    WriteTable("DailyChallenge", challenge);
    WriteTable("Achievement", achievement);
    WriteTable("milestone", milestone + "2,3,2,130,false\n");
    WriteTable("FoodBuy", foodBuy + "3,3\n");
    EXPECT_EQ(tables.DailyChallengeCSVAutoModelList().size(), 1u);
    EXPECT_EQ(tables.AchievementCSVAutoModelList().size(), 1u);
    EXPECT_EQ(tables.MilestoneCSVAutoModelList().size(), 2u);
    EXPECT_EQ(tables.FoodBuyCSVAutoModelList().size(), 3u);
}

}  // namespace

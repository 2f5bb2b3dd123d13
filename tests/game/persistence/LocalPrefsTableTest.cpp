// The table every saved value is made from: one stored name per row, and the daily reset touches
// exactly the day's records.
#include "game/persistence/LocalPrefsConst.h"
#include "game/persistence/LocalPrefsTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

using local_prefs::DailyReset;
using local_prefs::kTable;

// The result is a set, so the expected lists further down may be written in any order. A key held
// by two rows would collapse into one entry here, which is why uniqueness is checked by its own
// test.
std::set<std::string_view> KeysWith(DailyReset mode) {
    std::set<std::string_view> keys;
    for (const auto& row : kTable) {
        if (row.daily == mode) keys.insert(row.key);
    }
    return keys;
}

TEST(LocalPrefsTableTest, EveryRowHasItsOwnKeyConstantAndProperty) {
    std::set<std::string_view> keys, constants, properties;
    std::size_t reserved = 0;
    for (const auto& row : kTable) {
        EXPECT_FALSE(row.key.empty()) << row.constant;
        // The second member of the insert result is false when the name is already in the set, so
        // a repeat is reported at the row that repeats it.
        EXPECT_TRUE(keys.insert(row.key).second) << "stored key used twice: " << row.key;
        EXPECT_TRUE(constants.insert(row.constant).second) << row.constant;
        // A row without a property only reserves its stored name. It has to be Keep, so it stays
        // out of both reset groups, and it needs neither a type nor a default.
        if (row.property.empty()) {
            ++reserved;
            EXPECT_EQ(row.daily, DailyReset::Keep) << row.key;
        } else {
            EXPECT_TRUE(properties.insert(row.property).second) << row.property;
            EXPECT_FALSE(row.type.empty()) << row.key;
            EXPECT_FALSE(row.defaultValue.empty()) << row.key;
        }
    }
    // The 52 saved values of the first release, the language, the dish ledger, the two key-hint
    // flags and the five accessibility choices.
    EXPECT_EQ(properties.size(), 61u);
    EXPECT_EQ(reserved, 1u);  // current_ballon_reward
}

TEST(LocalPrefsTableTest, TheConstantsAreTheTableKeys) {
    EXPECT_EQ(kTable[0].constant, "USER_ID");
    EXPECT_EQ(std::string_view(LocalPrefsConst::USER_ID), kTable[0].key);
    // The constant's name and the stored text differ in letter case here, and in spelling on the
    // next line. Saves are looked up by a hash of the stored text, so tidying either string would
    // lose the values players already have.
    EXPECT_STREQ(LocalPrefsConst::MILESTONE_RECEIVED_COUNT, "Milestone_Received_Count");
    EXPECT_STREQ(LocalPrefsConst::INVEST_VIDEO_REWAREDED_TIMES, "invest_video_rewarded_time");
    EXPECT_STREQ(LocalPrefsConst::CURRENT_BALLON_REWARD, "current_ballon_reward");
}

TEST(LocalPrefsTableTest, TheDailyResetClearsTheDaysRecordsAndRestoresTheFreeSpeedUp) {
    // Whole sets are compared, so a row added to this group by mistake fails just as a missing one
    // does.
    EXPECT_EQ(KeysWith(DailyReset::Clear),
              (std::set<std::string_view>{"daily_luckwheel_update_record", "daily_challenge_receive_record",
                                          "daily_challenge_save_model", "daily_task_reach_goal_record",
                                          "ballon_reward_record", "daily_offline_box_record", "daily_online_record",
                                          "daily_online_receive_id"}));
    EXPECT_EQ(KeysWith(DailyReset::Restore),
              (std::set<std::string_view>{"speed_up_is_free", "invest_video_rewarded_time"}));
}

}  // namespace

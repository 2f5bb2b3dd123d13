// The BaseConfig key/value table behind BaseConfigManager, and the SpecialReward table.
#include "ConfigTestSupport.h"

#include "game/config/BaseConfigManager.h"
#include "game/config/CSVManager.h"
#include "game/config/CsvLoadError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char* kHeader = "config_name,config_value,config_desc\nkey,value,what it is\n";

// Pairs a key with the accessor expected to read it. Results are widened to double so that int and
// double accessors share one signature; the ints used here convert exactly.
struct ScalarAccessor {
    const char* key;
    std::function<double(BaseConfigManager&)> read;
};

// WriteEveryKey and EachAccessorReadsItsOwnKey both walk this list and count up from 101, so the
// order only has to agree between the two. A new double accessor must also be added to the
// isDouble test in both places.
std::vector<ScalarAccessor> ScalarAccessors() {
    return {
        {"luckywheel_spin_times", [](BaseConfigManager& m) { return m.SpinResetAddTimes(); }},
        {"speed_up_time_once", [](BaseConfigManager& m) { return m.SpeedUpOnce(); }},
        {"speed_up_multi", [](BaseConfigManager& m) { return m.SpeedUpMulti(); }},
        {"shop_unlock_user_level", [](BaseConfigManager& m) { return m.ShopBtnUnlockLevel(); }},
        {"speed_up_unlock_user_level", [](BaseConfigManager& m) { return m.SpeedUpBtnUnlockLevel(); }},
        {"luckywheel_unlock_user_level", [](BaseConfigManager& m) { return m.LuckWheelBtnUnlockLevel(); }},
        {"invest_unlock_user_level", [](BaseConfigManager& m) { return m.InvestUnlockLevel(); }},
        {"challenge_unlock_user_level", [](BaseConfigManager& m) { return m.TaskBtnUnlockLevel(); }},
        {"offline_box_drop_level", [](BaseConfigManager& m) { return m.OfflinePresentBoxLevel(); }},
        {"free_invest_video_times", [](BaseConfigManager& m) { return m.VideoInvestLimit(); }},
        {"special_reward_spin_time", [](BaseConfigManager& m) { return m.MysteriousBoxMaxTimes(); }},
        {"food_delete_multi", [](BaseConfigManager& m) { return m.DeleteFoodMulti(); }},
        {"free_upgrade_money_multi", [](BaseConfigManager& m) { return m.QuickBuyFoodMulti(); }},
    };
}

class BaseConfigTest : public TempResourcesTest {
protected:
    // Every accessor's key with a value of its own: 101, 102, ... and two decimals.
    void WriteEveryKey() {
        // Giving each key a different number exposes an accessor wired to the wrong key. The 13
        // entries get 101 to 113, and the two decimal keys come last as 112.5 and 113.5.
        std::string text = kHeader;
        int value = 101;
        for (const ScalarAccessor& accessor : ScalarAccessors()) {
            const std::string key = accessor.key;
            const bool isDouble = key == "food_delete_multi" || key == "free_upgrade_money_multi";
            text += key + "," + (isDouble ? std::to_string(value) + ".5" : std::to_string(value)) + ",x\n";
            ++value;
        }
        // List settings are not in ScalarAccessors, so their rows are added by hand. The last one
        // has no '#' and must still read as a list of one.
        text += "luckywheel_reset_time,0#12,x\nluckywheel_ad_show,3#1,x\nspecial_ad_show,2,x\n";
        WriteTable("BaseConfig", text);
    }
};

TEST_F(BaseConfigTest, EachAccessorReadsItsOwnKey) {
    WriteEveryKey();
    BaseConfigManager& manager = BaseConfigManager::Instance();
    double expected = 101;
    for (const ScalarAccessor& accessor : ScalarAccessors()) {
        const std::string key = accessor.key;
        const bool isDouble = key == "food_delete_multi" || key == "free_upgrade_money_multi";
        EXPECT_DOUBLE_EQ(accessor.read(manager), isDouble ? expected + 0.5 : expected) << key;
        ++expected;
    }
    EXPECT_EQ(manager.SpinResetTime(), (std::vector<int>{0, 12}));
    EXPECT_EQ(manager.SpinVideoTimes(), (std::vector<int>{3, 1}));
    EXPECT_EQ(manager.MysteriousBoxVideoTimes(), (std::vector<int>{2}));
}

// Rewrites the table after a first read to tell kept values from reread ones. speed_up_multi stays
// 2 although the file now says 3, while speed_up_time_once goes from -1 to 600.
TEST_F(BaseConfigTest, ValuesAreReadOnceExceptTheNotReadMark) {
    WriteTable("BaseConfig", std::string(kHeader) + "speed_up_multi,2,x\nspeed_up_time_once,-1,x\nluckywheel_reset_time,0#12,x\n");
    BaseConfigManager& manager = BaseConfigManager::Instance();
    EXPECT_EQ(manager.SpeedUpMulti(), 2);
    EXPECT_EQ(manager.SpeedUpOnce(), -1);
    EXPECT_EQ(manager.SpinResetTime(), (std::vector<int>{0, 12}));

    WriteTable("BaseConfig", std::string(kHeader) + "speed_up_multi,3,x\nspeed_up_time_once,600,x\nluckywheel_reset_time,6,x\n");
    // Makes CSVManager take up the rewritten file. From here on, an old value can only come from
    // what BaseConfigManager kept.
    CSVManager::Instance().InitBaseConfigDicl();
    EXPECT_EQ(manager.SpeedUpMulti(), 2) << "a read value is kept";
    EXPECT_EQ(manager.SpinResetTime(), (std::vector<int>{0, 12})) << "a read list is kept";
    EXPECT_EQ(manager.SpeedUpOnce(), 600) << "-1 marks a value not read yet, so it is read again";
}

// A duplicate name is no error: the second row replaces the first, so 4 is returned both by the
// accessor and by the raw line lookup.
TEST_F(BaseConfigTest, LaterRowWithTheSameNameWins) {
    WriteTable("BaseConfig", std::string(kHeader) + "speed_up_multi,2,x\nspeed_up_multi,4,x\n");
    EXPECT_EQ(BaseConfigManager::Instance().SpeedUpMulti(), 4);
    EXPECT_EQ(CSVManager::Instance().BaseConfigLine("speed_up_multi"), 4);
}

TEST_F(BaseConfigTest, ColumnsAreFoundByNameInAnyOrder) {
    // The columns are swapped and an unknown one is added. The description line has a single cell
    // for three columns, which is accepted because that line is not read as data.
    WriteTable("BaseConfig", "note,config_value,config_name\nd\nhello,7,ballon_cd\n");
    EXPECT_EQ(CSVManager::Instance().BaseConfigValue(BaseConfigKey::ballon_cd), "7");
}

TEST_F(BaseConfigTest, MissingKeyNamesTheKeyAndIsNotCached) {
    WriteTable("BaseConfig", std::string(kHeader) + "speed_up_multi,2,x\n");
    BaseConfigManager& manager = BaseConfigManager::Instance();
    // The second pass repeats the same failing reads, showing that the first failure left nothing
    // behind that would turn the next read into a silent default.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            manager.InvestUnlockLevel();
            FAIL() << "a missing key was read";
        } catch (const CsvLoadError& error) {
            EXPECT_EQ(error.text(), "invest_unlock_user_level");
            EXPECT_NE(std::string(error.what()).find("\"invest_unlock_user_level\""), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("CSVChart/BaseConfig"), std::string::npos) << error.what();
        }
        EXPECT_THROW(manager.SpinVideoTimes(), CsvLoadError);
    }
    // The same manager now finds both keys. Had the failed list read stored an empty list,
    // SpinVideoTimes would return that instead of {5, 2}.
    WriteTable("BaseConfig", std::string(kHeader) + "invest_unlock_user_level,9,x\nluckywheel_ad_show,5#2,x\n");
    CSVManager::Instance().InitBaseConfigDicl();
    EXPECT_EQ(manager.InvestUnlockLevel(), 9);
    EXPECT_EQ(manager.SpinVideoTimes(), (std::vector<int>{5, 2})) << "a failed list read leaves no empty list behind";
}

// One unreadable cell text and the accessor that should fail on it. The name becomes part of the
// test name.
struct BadValue {
    const char* name;
    const char* value;
    std::function<void(BaseConfigManager&)> read;
};

// TempResourcesTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class BaseConfigBadValues : public TempResourcesTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BaseConfigBadValues, NameKeyLineAndText) {
    const BadValue& c = GetParam();
    WriteTable("BaseConfig", std::string(kHeader) + "ballon_cd,60,x\nspeed_up_multi," + c.value +
                                 ",x\nfood_delete_multi," + c.value + ",x\nspecial_ad_show," + c.value + ",x\n");
    try {
        c.read(BaseConfigManager::Instance());
        FAIL() << "a bad value was read";
    } catch (const CsvLoadError& error) {
        // The error carries the whole cell, not the failing piece: for "3#a" the text is "3#a",
        // not "a".
        EXPECT_EQ(error.text(), c.value);
        // The exact line depends on the accessor: 4 for speed_up_multi, 5 for food_delete_multi
        // and 6 for special_ad_show.
        EXPECT_GE(error.line(), 4);
        EXPECT_EQ(error.column(), "config_value");
        EXPECT_NE(std::string(error.what()).find("\"" + std::string(c.value) + "\""), std::string::npos) << error.what();
    }
}

// EmptyList matters because the plain converter turns an empty cell into an empty list, whereas a
// list setting in this table must have a value. The closing lambda supplies the test names, which
// googletest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    BaseConfig, BaseConfigBadValues,
    ::testing::Values(BadValue{"IntWord", "two", [](BaseConfigManager& m) { m.SpeedUpMulti(); }},
                      BadValue{"EmptyInt", "", [](BaseConfigManager& m) { m.SpeedUpMulti(); }},
                      BadValue{"DoubleWord", "half", [](BaseConfigManager& m) { m.DeleteFoodMulti(); }},
                      BadValue{"EmptyList", "", [](BaseConfigManager& m) { m.MysteriousBoxVideoTimes(); }},
                      BadValue{"ListPiece", "3#a", [](BaseConfigManager& m) { m.MysteriousBoxVideoTimes(); }}),
    [](const auto& param) { return std::string(param.param.name); });

// A failed load must not leave an empty dictionary that passes for a loaded one. Once the file
// exists, the next call loads it with no reset or explicit init.
TEST_F(BaseConfigTest, MissingTableKeepsNothingAndLoadsLater) {
    EXPECT_THROW(CSVManager::Instance().BaseConfigDic(), CsvLoadError);
    WriteTable("BaseConfig", std::string(kHeader) + "ballon_cd,60,x\n");
    EXPECT_EQ(CSVManager::Instance().BaseConfigDic().at("ballon_cd"), "60");
}

TEST_F(BaseConfigTest, SpecialRewardIgnoresExtraColumnsAndKeepsFileOrder) {
    WriteTable("SpecialReward",
               "special_reward_id,note,special_reward_type,special_reward_num\nd\n3,a,6,10\n1,b,2,0.25\n");
    const auto& boxes = CSVManager::Instance().MysteriousBoxModels();
    // Fatal on purpose, since the lines below index into the vector. Id 3 comes before id 1 in the
    // file and must stay first, so rows are not sorted by id.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].RewardId, 3);
    EXPECT_EQ(boxes[0].RewardType, RewardType::AmazonCard);
    EXPECT_DOUBLE_EQ(boxes[1].RewardNum, 0.25);
}

TEST_F(BaseConfigTest, SpecialRewardBadCellIsReportedAndNotKept) {
    WriteTable("SpecialReward", "special_reward_id,special_reward_type,special_reward_num\nd\n1,2,0.5\n2,2,much\n");
    try {
        CSVManager::Instance().MysteriousBoxModels();
        FAIL() << "a bad table loaded";
    } catch (const CsvLoadError& error) {
        EXPECT_EQ(error.line(), 4);
        EXPECT_EQ(error.column(), "special_reward_num");
        EXPECT_EQ(error.text(), "much");
    }
    WriteTable("SpecialReward", "special_reward_id,special_reward_type,special_reward_num\nd\n1,2,0.5\n");
    EXPECT_EQ(CSVManager::Instance().MysteriousBoxModels().size(), 1u);
}

TEST(BaseConfigKeyTest, NamesAreTheMemberNames) {
    EXPECT_EQ(BaseConfigKeyName(BaseConfigKey::goldfood_cd), "goldfood_cd");
    EXPECT_EQ(BaseConfigKeyName(BaseConfigKey::speed_up_multi), "speed_up_multi");
    // Pins the number of the last key, so a key inserted or removed before it shows up here. The
    // next number, 37, has no name and gives an empty string instead of failing.
    EXPECT_EQ(static_cast<int>(BaseConfigKey::special_ad_show), 36);
    EXPECT_EQ(BaseConfigKeyName(BaseConfigKey::special_ad_show), "special_ad_show");
    EXPECT_EQ(BaseConfigKeyName(static_cast<BaseConfigKey>(37)), "");
}

}  // namespace

namespace {

class ResetHourTest : public TempResourcesTest {};

TEST_F(ResetHourTest, AResetHourOutsideTheDayIsRefusedNamingTheKey) {
    struct Case {
        const char* value;
        bool accepted;
    };
    for (const Case& c : {Case{"0#23", true}, Case{"12", true}, Case{"0#24", false}, Case{"-1#12", false}}) {
        // SpinResetTime keeps the first list it reads, so without a reset in each round the later
        // cases would see the list from "0#23" and never parse their own value.
        engine::ResetRegistry::ResetAll();
        WriteTable("BaseConfig", std::string(kHeader) + "luckywheel_reset_time," + c.value + ",x\n");
        if (c.accepted) {
            EXPECT_NO_THROW(BaseConfigManager::Instance().SpinResetTime()) << c.value;
            continue;
        }
        try {
            BaseConfigManager::Instance().SpinResetTime();
            // Non-fatal, unlike FAIL, so the remaining values are still tried after one is wrongly
            // accepted.
            ADD_FAILURE() << c.value << " was accepted";
        } catch (const CsvLoadError& error) {
            EXPECT_NE(std::string(error.what()).find("luckywheel_reset_time"), std::string::npos) << error.what();
            // The message has to give the allowed range as well as the key. Both ends are tested:
            // 23 passes and 24 fails, 0 passes and -1 fails.
            EXPECT_NE(std::string(error.what()).find("0-23"), std::string::npos) << error.what();
        }
    }
}

}  // namespace

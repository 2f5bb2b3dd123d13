// The typed accessors over the encrypted store: defaults of a new install, key texts, value
// shapes of the saved records, and the common data accessors.
#include "game/persistence/CommonDataHanadler.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/persistence/records/BallonRewardSaveModel.h"
#include "game/persistence/records/QuickBuySaveModel.h"
#include "game/persistence/records/UnderInvestModel.h"

#include "engine/core/Application.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/PlayerPrefs.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Each test runs in a fixture object of its own, so it gets a new directory and a store with
// nothing in it. The store is the only thing that lives across Restart(), which makes a later read
// prove what was really stored.
class LocalPrefsManagerTest : public ::testing::Test {
protected:
    // Singletons left over from an earlier test are dropped before the new path is set and the
    // store opened, so none of them carries old values into this test. The crypto settings are
    // reloaded last, once the path and the store are in place. If the store fails to open, the
    // fatal assertion keeps the test body from running.
    void SetUp() override {
        engine::ResetRegistry::ResetAll();
        engine::Application::SetPersistentDataPath(dir.path());
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path()));
        CustomPlayerPrefes::ReloadCryptoSettings();
    }

    // The singletons go while the store is still open; the reverse order would leave them alive
    // over a closed one.
    void TearDown() override {
        engine::ResetRegistry::ResetAll();
        engine::PlayerPrefs::Close();
    }

    // Asks for the instance on each call. After Restart() this gives the new manager, where a
    // reference taken earlier would belong to the dropped one.
    static LocalPrefsManager& Prefs() { return LocalPrefsManager::Instance(); }

    // Drops every singleton, as a restart would; the store file stays.
    static void Restart() { engine::ResetRegistry::ResetAll(); }

    // What the platform store holds for a logical key (its MD5 name), or "<none>".
    static std::string RawStored(const std::string& key) {
        // The fallback text tells a key that is absent from one stored with empty text. Both would
        // read the same if the fallback were "".
        return engine::PlayerPrefs::GetString(CustomPlayerPrefes::MD5TheKey(key), "<none>");
    }

    testing_support::TempDir dir;
};

TEST_F(LocalPrefsManagerTest, NewInstallReadsTheStartingState) {
    // The amount is read once, so that both parts are checked on the same value.
    const BigNumber money = Prefs().OwnedMoeny();
    EXPECT_EQ(money.number, 15000.0);
    EXPECT_EQ(money.units, 0);
    EXPECT_EQ(Prefs().MaxFoodLevel(), 1);
    EXPECT_EQ(Prefs().UserLevel(), 1);
    EXPECT_EQ(Prefs().SpinRemainTimes(), 10);
    EXPECT_TRUE(Prefs().MusicIsOpen());
    EXPECT_TRUE(Prefs().SoundIsOpen());
    EXPECT_TRUE(Prefs().IsFirstLaunch());
    EXPECT_TRUE(Prefs().ShouldShowGuide());
    EXPECT_TRUE(Prefs().SpeedUpIsFree());
    EXPECT_TRUE(Prefs().IsFirstTimeUseMysteriousBox());
    EXPECT_EQ(Prefs().CurrentUserExp(), 0);
    EXPECT_EQ(Prefs().CurrentCash(), 0.0);
    EXPECT_EQ(Prefs().LastOfflineTime(), 0);
    EXPECT_TRUE(Prefs().UserId().empty());
    EXPECT_TRUE(Prefs().OwnedFoodDic().empty());
    EXPECT_TRUE(Prefs().GuideRecord().empty());
    EXPECT_EQ(Prefs().CheckInRecord(), CheckInSaveModel{});
    // Reading defaults writes nothing.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CustomPlayerPrefes::MD5TheKey(LocalPrefsConst::CURRENT_OWNED_MONEY)));
}

TEST_F(LocalPrefsManagerTest, SavedCoinsSurviveARestart) {
    BigNumber money;
    // 1234.5 has an exact binary form, so plain equality works after the round trip. The number is
    // above 1000 and must still come back as it is, with no carry into the units.
    money.SetNumber(1234.5, 3);
    Prefs().SetOwnedMoeny(money);
    // Nothing is saved by hand before this point, so the setter alone must have brought the value
    // into the platform store.
    Restart();
    const BigNumber read = Prefs().OwnedMoeny();
    EXPECT_EQ(read.number, 1234.5);
    EXPECT_EQ(read.units, 3);
}

TEST_F(LocalPrefsManagerTest, TimeStampsBeyondThe32BitRangeRoundTrip) {
    // Pairs each setter with its getter through member pointers, so that one loop body serves all
    // the rows and a further time stamp needs only a row.
    struct TimeProperty {
        const char* name;
        void (LocalPrefsManager::*set)(std::int64_t);
        std::int64_t (LocalPrefsManager::*get)();
    };
    const TimeProperty properties[] = {
        {"LastOfflineTime", &LocalPrefsManager::SetLastOfflineTime, &LocalPrefsManager::LastOfflineTime},
        {"SpeedUpEndTime", &LocalPrefsManager::SetSpeedUpEndTime, &LocalPrefsManager::SpeedUpEndTime},
        {"SpinRefreshTime", &LocalPrefsManager::SetSpinRefreshTime, &LocalPrefsManager::SpinRefreshTime},
        {"LastResetDailyDataTime", &LocalPrefsManager::SetLastResetDailyDataTime,
         &LocalPrefsManager::LastResetDailyDataTime},
        {"LastResetSpecialRewardTime", &LocalPrefsManager::SetLastResetSpecialRewardTime,
         &LocalPrefsManager::LastResetSpecialRewardTime},
    };
    // This gives 2,147,483,648 + 31,536,000 = 2,179,019,648, just past the signed 32-bit limit of
    // 2,147,483,647. Cut to 32 bits it would read as -2,115,947,648. The shift needs the 64-bit
    // one, since a plain int cannot hold the result.
    const std::int64_t stamp = (std::int64_t{1} << 31) + 86'400 * 365;  // early 2039
    for (const auto& p : properties) {
        SCOPED_TRACE(p.name);
        (Prefs().*p.set)(stamp);
        // The restart comes between the write and the read in each pass, so the getter has to
        // parse the stored text.
        Restart();
        EXPECT_EQ((Prefs().*p.get)(), stamp);
    }
}

TEST_F(LocalPrefsManagerTest, EachReadOfAMissingBoardIsAFreshMap) {
    // Both maps are taken before either is changed. If the getter handed out one shared default,
    // the piece put into the first would turn up in the second, or in the read after it.
    auto first = Prefs().OwnedFoodDic();
    auto second = Prefs().OwnedFoodDic();
    first["3"] = OwnedFoodModel{3, 2, FoodType::Food, 0, 0, false, ""};
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(Prefs().OwnedFoodDic().empty());
    // The changed map was never handed to the setter, so the store must still lack the key.
    EXPECT_EQ(RawStored(LocalPrefsConst::OWNED_FOOD), "<none>");
}

TEST_F(LocalPrefsManagerTest, EmptyEmailIsStoredAsPlainEmptyText) {
    // An address is saved first, so that the empty one has an old value to replace.
    Prefs().SetEmailAddress("chef@example.com");
    ASSERT_NE(RawStored(LocalPrefsConst::EMAIL_ADDRESS), "chef@example.com");  // encrypted
    Prefs().SetEmailAddress("");
    EXPECT_EQ(RawStored(LocalPrefsConst::EMAIL_ADDRESS), "");
    EXPECT_EQ(Prefs().EmailAddress(), "");
}

TEST_F(LocalPrefsManagerTest, ClearedDailyRecordsReadTheirDefaults) {
    // The saved values all differ from the defaults, so a clear that did nothing would show in the
    // checks below.
    Prefs().SetDailyChallengeSaveModel(DailyChallengeSaveModel{4, 9, 2, true, 1, 3});
    Prefs().SetBallonRewardRecord({{"2", 1}, {"5", 2}});
    Prefs().SetDailyOnlineReceiveId({1, 2});
    Prefs().SetSpinRemainTimes(3);

    // Clearing goes by key constant while reading goes by property, so this also proves that the
    // two name the same stored entry.
    Prefs().ClearValue(LocalPrefsConst::DAILY_CHALLENGE_SAVE_MODEL);
    Prefs().ClearValue(LocalPrefsConst::BALLON_REWARD_RECORD);
    Prefs().ClearValue(LocalPrefsConst::DAILY_ONLINE_RECEIVE_ID);
    Prefs().ClearValue(LocalPrefsConst::SPIN_REMAIN_TIMES);

    EXPECT_EQ(Prefs().DailyChallengeSaveModel(), DailyChallengeSaveModel{});
    EXPECT_TRUE(Prefs().BallonRewardRecord().empty());
    EXPECT_TRUE(Prefs().DailyOnlineReceiveId().empty());
    // The fallback of this counter is 10. A cleared key must give neither the saved 3 nor a plain
    // zero.
    EXPECT_EQ(Prefs().SpinRemainTimes(), 10);
}

// The stored key of a property is its table text, misspellings included.
TEST_F(LocalPrefsManagerTest, PropertiesWriteUnderTheirKeyTexts) {
    // Ties three things together: the constant, the literal text it must hold, and a setter that
    // must write under that text.
    struct KeyCase {
        const char* constant;
        const char* text;
        std::function<void()> write;
    };
    const std::vector<KeyCase> cases = {
        {LocalPrefsConst::CURREN_USER_LEVEL, "current_user_level", [] { Prefs().SetUserLevel(4); }},
        {LocalPrefsConst::INVATE_CODE, "invate_code", [] { Prefs().SetInviteCode("AB12CD"); }},
        {LocalPrefsConst::SUBMIT_INVATE_CODE, "submit_invite_code", [] { Prefs().SetSubmitInviteCode("ZZ"); }},
        {LocalPrefsConst::MILESTONE_RECEIVED_COUNT, "Milestone_Received_Count",
         [] { Prefs().SetMILESTONE_RECEIVED_COUNT(2); }},
        {LocalPrefsConst::INVEST_VIDEO_REWAREDED_TIMES, "invest_video_rewarded_time",
         [] { Prefs().SetInvestVideoRewardedTimes(1); }},
        {LocalPrefsConst::ACHIEVMETN_REACH_GOAL_RECORD, "achievement_reach_goal_record",
         [] { Prefs().SetAchievementReachGoalRecord({7}); }},
        {LocalPrefsConst::DAILY_TASK_REACH_GOAL_RECORD, "daily_task_reach_goal_record",
         [] { Prefs().SetDailyChallengeReachGoalRecord({3}); }},
        {LocalPrefsConst::DAILY_LUCKWHEEL_UPDATE_RECORD, "daily_luckwheel_update_record",
         [] { Prefs().SetDailyTurnTableUpdateRecord({{"12", true}}); }},
        {LocalPrefsConst::LAST_RESET_SPECIAL_OFFER_TIME, "last_reset_special_offer_time",
         [] { Prefs().SetLastResetSpecialRewardTime(5); }},
        {LocalPrefsConst::REVEIVE_MONEY_NO_VIDEO_COUNT, "receive_money_no_video_count",
         [] { Prefs().SetReceiveInterAdsCount(1); }},
        {LocalPrefsConst::CURRENT_OWNED_MONEY, "current_owned_money", [] { Prefs().SetOwnedMoeny(BigNumber()); }},
        {LocalPrefsConst::USER_TYPE, "user_type", [] { Prefs().SetCurrentUserType(1); }},
    };
    // The literal in each row is what counts. A changed key text would hash to another stored
    // name, and values saved under the former one would no longer be found.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(c.constant, c.text);
        c.write();
        // The hash is taken from the literal and not from the constant. The store starts empty and
        // no two rows share a text, so the entry can only come from this row's setter.
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(CustomPlayerPrefes::MD5TheKey(c.text)));
    }
    // This key stands outside the list because no property, and so no setter, goes with it.
    EXPECT_STREQ(LocalPrefsConst::CURRENT_BALLON_REWARD, "current_ballon_reward");
}

// One row per saved record: a value with every member set, and the member names its JSON carries.
struct RecordCase {
    std::string name;
    json full;
    // A set, so the comparison ignores the order in which the JSON lists its members.
    std::set<std::string> members;
    // Parses `j` and compares it with the full value.
    std::function<bool(const json&)> equalsFull;
    // Parses `j` and compares it with a new record.
    std::function<bool(const json&)> equalsNew;
    // Saves the full value through the store under `key`, or reads it back and compares.
    std::function<void(const std::string& key)> save;
    std::function<bool(const std::string& key)> loadEqualsFull;
};

// The record type appears only inside the lambdas, which lets rows for different types share one
// vector.
template <typename T>
RecordCase Case(std::string name, const T& full, std::set<std::string> members) {
    // The values are matched to the members of RecordCase by position, so the two orders must stay
    // the same. The lambdas copy the full value because the caller's temporary is gone by the time
    // they run. Loading falls back to a new record, so a lost value is noticed wherever the full
    // value differs from a new one.
    return {std::move(name),
            json(full),
            std::move(members),
            [full](const json& j) { return j.get<T>() == full; },
            [](const json& j) { return j.get<T>() == T{}; },
            [full](const std::string& key) { LocalPrefsManager::Instance().SaveValue<T>(key, full); },
            [full](const std::string& key) { return LocalPrefsManager::Instance().GetValue<T>(key, T{}) == full; }};
}

BallonRewardSaveModel FullBalloon() {
    // The parameter member is left alone here, and the saved JSON must then carry it as null.
    BallonRewardSaveModel m;
    m.BallonRewardType = RewardType::TimeInstantMoney;
    m.BallonRewardNum = 120;
    m.WatchVideoClaim = true;
    m.RewardId = "ballon_7";
    return m;
}

// Numbers within a record differ, so two swapped members would not compare equal. The times, such
// as 4,102,444,800, are above the signed 32-bit limit and need 64-bit members. The last record has
// no members, and its expected set of names is empty.
std::vector<RecordCase> RecordCases() {
    return {
        Case("CheckInSaveModel", CheckInSaveModel{6, 4'102'444'800}, {"CheckInId", "CheckInTime"}),
        Case("DailyOnlineRecord", DailyOnlineRecord{1800, 4'102'444'801}, {"OnlineTime", "CurrentLoginTime"}),
        Case("DailyChallengeSaveModel", DailyChallengeSaveModel{1, 2, 3, true, 5, 6},
             {"PurchaseFoodTimes", "MergeTimes", "WatchVideoTimes", "UnlockNewFood", "BallonRewardTimes",
              "LuckWheelTimes"}),
        Case("BallonRewardSaveModel", FullBalloon(),
             {"BallonRewardType", "BallonRewardNum", "WatchVideoClaim", "RewardId", "parameter"}),
        Case("OwnedFoodModel", OwnedFoodModel{14, 9, FoodType::Cash, 0.25, 3.5, true, "cash_2"},
             {"PlatePos", "FoodLevel", "Type", "CashNum", "CoinsNum", "IsNeedWatchVideo", "RewardId"}),
        Case("UnderInvestModel", UnderInvestModel{3, 4'102'444'802, 600}, {"InvestId", "StartTime", "InvestPeriod"}),
        Case("QuickBuySaveModel", QuickBuySaveModel{}, {}),
    };
}

TEST_F(LocalPrefsManagerTest, RecordsWriteEveryMemberUnderItsNameAndRoundTrip) {
    for (const auto& c : RecordCases()) {
        SCOPED_TRACE(c.name);
        std::set<std::string> written;
        // The names are collected from the JSON itself and compared as a whole, so a member too
        // many fails just as a missing one does.
        for (const auto& [member, value] : c.full.items()) written.insert(member);
        EXPECT_EQ(written, c.members);
        // Going through dump and parse takes the value to text and back, as saving does, so the
        // written form of the numbers is tested too.
        EXPECT_TRUE(c.equalsFull(json::parse(c.full.dump())));

        // All records use the same key, one after the other. Each pass overwrites what the
        // previous one left before it reads.
        c.save("record_case");
        Restart();
        EXPECT_TRUE(c.loadEqualsFull("record_case"));
    }
}

TEST_F(LocalPrefsManagerTest, RecordMembersMissingFromStoredJsonReadAsZero) {
    for (const auto& c : RecordCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.equalsNew(json::object()));
        // The second form names each member but gives it null. nlohmann::json throws when null is
        // read as a number, so the records' own reading code has to handle this case.
        json nulls = json::object();
        for (const auto& m : c.members) nulls[m] = nullptr;
        EXPECT_TRUE(c.equalsNew(nulls));
    }

    // A check-in saved without its time, as an older build might have left it.
    CustomPlayerPrefes store;
    // Goes below the typed accessors to place a hand-made JSON text under the real key, then reads
    // it through the manager.
    store.Save(LocalPrefsConst::CHECK_IN_RECORD, R"({"CheckInId":3})");
    // The id comes from the text and the absent time becomes 0. The extra parentheses keep the
    // comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Prefs().CheckInRecord(), (CheckInSaveModel{3, 0}));
}

TEST_F(LocalPrefsManagerTest, EnumerationsAreSavedAsIntegers) {
    const json food = OwnedFoodModel{0, 1, FoodType::Coins, 0, 2, false, ""};
    // The stored number is the enumerator's value. Renumbering the enumeration would make existing
    // saves read as another kind of piece.
    EXPECT_EQ(food.at("Type"), 3);
    const json balloon = FullBalloon();
    EXPECT_EQ(balloon.at("BallonRewardType"), 4);
    // A parameter that was not set is written as null and not left out.
    EXPECT_TRUE(balloon.at("parameter").is_null());

    Prefs().SetGuideRecord({GuideStep::QuickBuyFirst, GuideStep::MysteriousBox});
    CustomPlayerPrefes store;
    // Read as plain text, the list is a JSON array of the step numbers in the order given:
    // QuickBuyFirst is 1 and MysteriousBox is 4.
    EXPECT_EQ(store.GetValue(LocalPrefsConst::GUIDE_RECORD, ""), "[1,4]");
    EXPECT_EQ(Prefs().GuideRecord(), (std::vector<GuideStep>{GuideStep::QuickBuyFirst, GuideStep::MysteriousBox}));
}

TEST_F(LocalPrefsManagerTest, BoardAndWaitingBoxesRoundTrip) {
    // The map key is the plate position as text, so "14" goes with PlatePos 14.
    const std::map<std::string, OwnedFoodModel> board = {
        {"0", {0, 5, FoodType::Food, 0, 0, false, ""}},
        {"14", {14, 0, FoodType::Coins, 0, 1.5, true, "coin_1"}},
    };
    // Pieces outside the board carry position -1. The amount 0.3 has no exact binary form, so the
    // saved digits must be enough to bring it back.
    const std::vector<OwnedFoodModel> boxes = {{-1, 2, FoodType::Food, 0, 0, false, ""},
                                               {-1, 0, FoodType::Cash, 0.3, 0, false, "cash_9"}};
    Prefs().SetOwnedFoodDic(board);
    Prefs().SetBoxWaitToPresent(boxes);
    // All three values are written before the single restart, which shows that they do not
    // overwrite each other.
    Prefs().SetFoodTradeRecord({{"7", 3}});
    Restart();
    EXPECT_EQ(Prefs().OwnedFoodDic(), board);
    EXPECT_EQ(Prefs().BoxWaitToPresent(), boxes);
    EXPECT_EQ(Prefs().FoodTradeRecord(), (std::map<std::string, std::int32_t>{{"7", 3}}));
}

TEST_F(LocalPrefsManagerTest, CommonDataDefaultsAndPerSceneKeys) {
    auto& common = CommonDataHanadler::Instance();
    EXPECT_TRUE(common.IsFirstLaunch());
    EXPECT_EQ(common.InstallVersion(), engine::Application::version());
    // No real time zone offset reaches 100, so this default cannot be mistaken for a zone that was
    // set.
    EXPECT_EQ(common.UserTimeZone(), 100);
    EXPECT_EQ(common.UserCountry(), "");
    EXPECT_EQ(common.SessinToken(), "");

    common.SetUserTimeZone(8);
    // The same data key is saved for one scene only, while the plain country stays unset.
    common.DataManager().SaveSceneValue<std::string>("Main", Datakey::UserCountry, "DE");
    // Has the data manager save before the restart drops the singletons.
    common.DataManager().ForceSave();
    Restart();
    // Instance() is asked again from here on, because the reference taken at the start belongs to
    // the dropped object.
    EXPECT_EQ(CommonDataHanadler::Instance().UserTimeZone(), 8);
    // The plain value is stored under the bare name of its data key, the scene value under scene,
    // slash and name. Both names are hashed like the keys of the game state.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(CustomPlayerPrefes::MD5TheKey("UserTimeZone")));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(CustomPlayerPrefes::MD5TheKey("Main/UserCountry")));
    // The scene's "DE" must not show through in the plain property, which still reads its default.
    EXPECT_EQ(CommonDataHanadler::Instance().UserCountry(), "");
    EXPECT_EQ(CommonDataHanadler::Instance().DataManager().GetSceneValue<std::string>("Main", Datakey::UserCountry, ""),
              "DE");
}

}  // namespace

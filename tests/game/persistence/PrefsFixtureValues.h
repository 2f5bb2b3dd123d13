/*
 * Fills the typed managers with one fixed value per property and checks what they give back,
 * either those values or the defaults. Small builders make the compound values, and the writer and
 * the checker both call them, so the two sides agree. Most simple values are written out on both
 * sides and must be changed together. Nothing here opens, saves or resets a store: the caller
 * passes a manager that is ready, runs the write step before the matching check, and runs the
 * default checks on a store without saved values.
 */
#pragma once
// One value for every saved property, none of them its default: the stores under fixtures/ were
// written from exactly these values, so changing one here breaks the comparison with those files
// on purpose. Also the defaults every property had when those stores were written.
#include "game/persistence/CommonDataHanadler.h"
#include "game/persistence/LocalPrefsManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace prefs_fixture {

// The JSON texts the invest and balloon code keep under their text properties.
inline constexpr const char* kInvestRecord = R"({"InvestId":3,"StartTime":1700000000,"InvestPeriod":7200})";
// The property keeps this as plain text and the check compares it as text, so spacing and member
// order count. The unset parameter is spelled out as null.
inline constexpr const char* kBalloonReward =
    R"({"BallonRewardType":2,"BallonRewardNum":40,"WatchVideoClaim":true,"RewardId":"b1","parameter":null})";

// Goes through SetNumber for the written and for the expected amounts, so whatever that call does
// to a number applies to both sides.
inline BigNumber Money(double number, int units) {
    BigNumber value;
    value.SetNumber(number, units);
    return value;
}

inline OwnedFoodModel Piece(std::int32_t pos, std::int32_t level, FoodType type, double cash, double coins, bool video,
                            const std::string& rewardId) {
    OwnedFoodModel piece;
    piece.PlatePos = pos;
    piece.FoodLevel = level;
    piece.Type = type;
    piece.CashNum = cash;
    piece.CoinsNum = coins;
    piece.IsNeedWatchVideo = video;
    piece.RewardId = rewardId;
    return piece;
}

// Keys repeat the plate position as text. The three pieces cover the food, cash and coin types,
// both states of the video flag, and reward ids with and without text.
inline std::map<std::string, OwnedFoodModel> Board() {
    return {{"0", Piece(0, 7, FoodType::Food, 0, 0, false, "")},
            {"4", Piece(4, 1, FoodType::Cash, 2.5, 0, true, "cash_7")},
            {"14", Piece(14, 1, FoodType::Coins, 0, 30, false, "")}};
}

// These pieces have no plate and carry -1. They are kept in a vector, so their order is part of
// the comparison.
inline std::vector<OwnedFoodModel> WaitingBoxes() {
    return {Piece(-1, 3, FoodType::Food, 0, 0, false, ""), Piece(-1, 1, FoodType::Coins, 0, 12.75, true, "box_2")};
}

inline ::DailyChallengeSaveModel Challenge() {
    ::DailyChallengeSaveModel model;
    // No two counters share a number, so values that end up under the wrong member would be
    // noticed.
    model.PurchaseFoodTimes = 41;
    model.MergeTimes = 17;
    model.WatchVideoTimes = 3;
    model.UnlockNewFood = true;
    model.BallonRewardTimes = 2;
    model.LuckWheelTimes = 5;
    return model;
}

// 5,000,000,123 does not fit in 32 bits, signed or unsigned; cut down it would read as
// 705,032,827.
inline CheckInSaveModel CheckIn() { return CheckInSaveModel{4, 5'000'000'123}; }

// 4,102,444,800 would fit in unsigned 32 bits but not in signed ones, where it would turn into
// -192,522,496.
inline ::DailyOnlineRecord Online() { return ::DailyOnlineRecord{1830, 4'102'444'800}; }

// Writes every property, in declaration order.
inline void WriteEveryValue(LocalPrefsManager& p) {
    p.SetUserId("u-90210");
    p.SetRid("R7731");
    p.SetOwnedMoeny(Money(123.456, 4));
    // The keys are texts, so the map sorts them "1", "10", "2" and not by number.
    p.SetFoodTradeRecord({{"1", 12}, {"2", 7}, {"10", 1}});
    p.SetOwnedFoodDic(Board());
    p.SetMaxFoodLevel(23);
    // A negative value shows that the sign is kept.
    p.SetCurrentUserExp(-5);
    p.SetUserLevel(9);
    p.SetUnderInvestRecord(kInvestRecord);
    p.SetBallonRewardRecord({{"101", 2}, {"102", 1}});
    p.SetBallonCurrentReward(kBalloonReward);
    p.SetBoxWaitToPresent(WaitingBoxes());
    // This is 2^32 + 77, so a store or parser that kept only 32 bits would give back 77.
    p.SetLastOfflineTime(4'294'967'296 + 77);
    p.SetUnclaimedOfflineReward(Money(9.5, 2));
    p.SetCurrentCash(12.34);
    p.SetSpeedUpEndTime(1'700'003'600);
    p.SetSpeedUpIsFree(false);
    p.SetDailyChallengeSaveModel(Challenge());
    p.SetDailyChallengeReceiveRecord({1, 3});
    p.SetAchievementCompleteRecord({2, 4, 6});
    p.SetTotalWatchVideoTimes(88);
    // The largest 32-bit signed value; it must come back without overflowing.
    p.SetTotalMergeTimes(2'147'483'647);
    // Zero is a real value here, since the default is 10. A reader that took a stored zero for a
    // missing value would fail the check.
    p.SetSpinRemainTimes(0);
    p.SetSpinRefreshTime(1'700'000'001);
    p.SetLastResetDailyDataTime(1'700'000'002);
    p.SetLastResetSpecialRewardTime(1'700'000'003);
    // The entry with false must come back as an entry and not be dropped.
    p.SetDailyTurnTableUpdateRecord({{"8", true}, {"20", false}});
    p.SetDailyOfflineBoxRecord({{"5", 1}, {"6", 3}});
    // The slash, plus and equals signs also occur in Base64 text, so the token shows that such
    // characters in a value pass through unchanged.
    p.SetSessionToken("tok.en/with+symbols==");
    p.SetCheckInRecord(CheckIn());
    p.SetDailyOnlineRecord(Online());
    p.SetDailyOnlineReceiveId({1, 2, 3});
    p.SetRedeemRecord({1001});
    p.SetDailyChallengeReachGoalRecord({5});
    p.SetAchievementReachGoalRecord({7, 8});
    p.SetInvestVideoRewardedTimes(2);
    p.SetIsFirstLaunch(false);
    p.SetDownloadVersion("0.9.3");
    // The escapes are the UTF-8 bytes of an accented e. Each pair may stand directly before "t" or
    // "@" because neither is a hexadecimal digit; a letter from a to f there would be read into
    // the escape.
    p.SetEmailAddress("cook+\xC3\xA9t\xC3\xA9@example.org");
    p.SetMusicIsOpen(false);
    p.SetSoundIsOpen(false);
    p.SetGaid("38400000-8cf0-11bd-b23e-10b96e40000d");
    p.SetGuideRecord({GuideStep::QuickBuyFirst, GuideStep::QuickBuySecond, GuideStep::MergeFood});
    p.SetShouldShowGuide(false);
    p.SetMysteriousBoxTimes(3);
    p.SetIsFirstTimeUseMysteriousBox(false);
    p.SetCurrentUserType(2);
    p.SetInviteCode("KX42QZ");
    p.SetSubmitInviteCode("AB12CD");
    p.SetMILESTONE_RECEIVED_COUNT(6);
    p.SetCurrentTicket(150);
    p.SetReceiveInterAdsCount(4);
}

inline void ExpectMoney(const BigNumber& actual, double number, int units) {
    // The doubles are compared exactly, without a tolerance, so the stored digits have to restore
    // the same value.
    const BigNumber expected = Money(number, units);
    EXPECT_EQ(actual.number, expected.number);
    EXPECT_EQ(actual.units, expected.units);
}

// Reads every property back and expects what WriteEveryValue wrote.
inline void ExpectEveryValue(LocalPrefsManager& p) {
    using IntMap = std::map<std::string, std::int32_t>;
    using IntList = std::vector<std::int32_t>;
    EXPECT_EQ(p.UserId(), "u-90210");
    EXPECT_EQ(p.Rid(), "R7731");
    ExpectMoney(p.OwnedMoeny(), 123.456, 4);
    // The outer parentheses are needed because the preprocessor would take the commas inside the
    // braces as separators between macro arguments.
    EXPECT_EQ(p.FoodTradeRecord(), (IntMap{{"1", 12}, {"2", 7}, {"10", 1}}));
    EXPECT_EQ(p.OwnedFoodDic(), Board());
    EXPECT_EQ(p.MaxFoodLevel(), 23);
    EXPECT_EQ(p.CurrentUserExp(), -5);
    EXPECT_EQ(p.UserLevel(), 9);
    EXPECT_EQ(p.UnderInvestRecord(), kInvestRecord);
    EXPECT_EQ(p.BallonRewardRecord(), (IntMap{{"101", 2}, {"102", 1}}));
    EXPECT_EQ(p.BallonCurrentReward(), kBalloonReward);
    EXPECT_EQ(p.BoxWaitToPresent(), WaitingBoxes());
    EXPECT_EQ(p.LastOfflineTime(), 4'294'967'296 + 77);
    ExpectMoney(p.UnclaimedOfflineReward(), 9.5, 2);
    // 12.34 has no exact binary form. The check passes only if the saved text has enough digits to
    // give the same double again.
    EXPECT_EQ(p.CurrentCash(), 12.34);
    EXPECT_EQ(p.SpeedUpEndTime(), 1'700'003'600);
    EXPECT_FALSE(p.SpeedUpIsFree());
    EXPECT_EQ(p.DailyChallengeSaveModel(), Challenge());
    EXPECT_EQ(p.DailyChallengeReceiveRecord(), (IntList{1, 3}));
    EXPECT_EQ(p.AchievementCompleteRecord(), (IntList{2, 4, 6}));
    EXPECT_EQ(p.TotalWatchVideoTimes(), 88);
    EXPECT_EQ(p.TotalMergeTimes(), 2'147'483'647);
    EXPECT_EQ(p.SpinRemainTimes(), 0);
    EXPECT_EQ(p.SpinRefreshTime(), 1'700'000'001);
    EXPECT_EQ(p.LastResetDailyDataTime(), 1'700'000'002);
    EXPECT_EQ(p.LastResetSpecialRewardTime(), 1'700'000'003);
    EXPECT_EQ(p.DailyTurnTableUpdateRecord(), (std::map<std::string, bool>{{"8", true}, {"20", false}}));
    EXPECT_EQ(p.DailyOfflineBoxRecord(), (IntMap{{"5", 1}, {"6", 3}}));
    EXPECT_EQ(p.SessionToken(), "tok.en/with+symbols==");
    EXPECT_EQ(p.CheckInRecord(), CheckIn());
    EXPECT_EQ(p.DailyOnlineRecord(), Online());
    EXPECT_EQ(p.DailyOnlineReceiveId(), (IntList{1, 2, 3}));
    EXPECT_EQ(p.RedeemRecord(), (IntList{1001}));
    EXPECT_EQ(p.DailyChallengeReachGoalRecord(), (IntList{5}));
    EXPECT_EQ(p.AchievementReachGoalRecord(), (IntList{7, 8}));
    EXPECT_EQ(p.InvestVideoRewardedTimes(), 2);
    EXPECT_FALSE(p.IsFirstLaunch());
    EXPECT_EQ(p.DownloadVersion(), "0.9.3");
    EXPECT_EQ(p.EmailAddress(), "cook+\xC3\xA9t\xC3\xA9@example.org");
    EXPECT_FALSE(p.MusicIsOpen());
    EXPECT_FALSE(p.SoundIsOpen());
    EXPECT_EQ(p.Gaid(), "38400000-8cf0-11bd-b23e-10b96e40000d");
    // The steps are compared as a sequence, so their order must survive as well.
    EXPECT_EQ(p.GuideRecord(),
              (std::vector<GuideStep>{GuideStep::QuickBuyFirst, GuideStep::QuickBuySecond, GuideStep::MergeFood}));
    EXPECT_FALSE(p.ShouldShowGuide());
    EXPECT_EQ(p.MysteriousBoxTimes(), 3);
    EXPECT_FALSE(p.IsFirstTimeUseMysteriousBox());
    EXPECT_EQ(p.CurrentUserType(), 2);
    EXPECT_EQ(p.InviteCode(), "KX42QZ");
    EXPECT_EQ(p.SubmitInviteCode(), "AB12CD");
    EXPECT_EQ(p.MILESTONE_RECEIVED_COUNT(), 6);
    EXPECT_EQ(p.CurrentTicket(), 150);
    EXPECT_EQ(p.ReceiveInterAdsCount(), 4);
}

// The install and device facts beside the game's state, one per Datakey, plus one per-scene copy.
inline void WriteCommonData(CommonDataHanadler& c) {
    c.SetIsFirstLaunch(false);
    c.SetInstallVersion("0.8.0");
    c.SetUserCountry("NZ");
    c.SetUserLanguage("mi");
    c.SetUserTimeZone(-11);
    c.SetUserAndroidId("9774d56d682e549c");
    c.SetUserIDFA("6D92078A-8246-4BA4-AE5B-76104861E7DC");
    c.SetUserIDFV("1E2F3A4B-0000-4BA4-AE5B-76104861E7DC");
    c.SetSessinToken("common-session");
    // Uses a data key that already has a plain value, so both kinds of entry exist side by side
    // with different numbers.
    c.DataManager().SaveSceneValue<std::int32_t>("Main", Datakey::UserTimeZone, 13);
}

inline void ExpectCommonData(CommonDataHanadler& c) {
    EXPECT_FALSE(c.IsFirstLaunch());
    EXPECT_EQ(c.InstallVersion(), "0.8.0");
    EXPECT_EQ(c.UserCountry(), "NZ");
    EXPECT_EQ(c.UserLanguage(), "mi");
    EXPECT_EQ(c.UserTimeZone(), -11);
    EXPECT_EQ(c.UserAndroidId(), "9774d56d682e549c");
    EXPECT_EQ(c.UserIDFA(), "6D92078A-8246-4BA4-AE5B-76104861E7DC");
    EXPECT_EQ(c.UserIDFV(), "1E2F3A4B-0000-4BA4-AE5B-76104861E7DC");
    EXPECT_EQ(c.SessinToken(), "common-session");
    // The three possible results can be told apart: 13 is the scene's copy, -11 would be the plain
    // value, and 100 would mean that nothing was found.
    EXPECT_EQ(c.DataManager().GetSceneValue<std::int32_t>("Main", Datakey::UserTimeZone, 100), 13);
}

// Reads every property from a store that holds nothing: the defaults of a new install, as the
// hand-written accessors had them.
inline void ExpectEveryDefault(LocalPrefsManager& p) {
    ExpectMoney(p.OwnedMoeny(), 15000, 0);
    ExpectMoney(p.UnclaimedOfflineReward(), 0, 0);
    // A loop over a braced list needs elements of one type, so the properties are grouped by type
    // as well as by default. All getters in the list run before the first check.
    for (std::int32_t one : {p.MaxFoodLevel(), p.UserLevel()}) EXPECT_EQ(one, 1);
    EXPECT_EQ(p.SpinRemainTimes(), 10);
    for (std::int32_t zero : {p.CurrentUserExp(), p.TotalWatchVideoTimes(), p.TotalMergeTimes(),
                              p.InvestVideoRewardedTimes(), p.MysteriousBoxTimes(), p.CurrentUserType(),
                              p.MILESTONE_RECEIVED_COUNT(), p.CurrentTicket(), p.ReceiveInterAdsCount()}) {
        EXPECT_EQ(zero, 0);
    }
    // The 64-bit stamps have their own loop, because they cannot share a braced list with the
    // 32-bit counters.
    for (std::int64_t zero : {p.LastOfflineTime(), p.SpeedUpEndTime(), p.SpinRefreshTime(), p.LastResetDailyDataTime(),
                              p.LastResetSpecialRewardTime()}) {
        EXPECT_EQ(zero, 0);
    }
    EXPECT_EQ(p.CurrentCash(), 0.0);
    for (bool on : {p.SpeedUpIsFree(), p.IsFirstLaunch(), p.MusicIsOpen(), p.SoundIsOpen(), p.ShouldShowGuide(),
                    p.IsFirstTimeUseMysteriousBox()}) {
        EXPECT_TRUE(on);
    }
    // The list holds the returned strings for the whole loop, so the reference stays valid in each
    // pass.
    for (const std::string& empty : {p.UserId(), p.Rid(), p.UnderInvestRecord(), p.BallonCurrentReward(),
                                     p.SessionToken(), p.DownloadVersion(), p.EmailAddress(), p.Gaid(), p.InviteCode(),
                                     p.SubmitInviteCode()}) {
        EXPECT_EQ(empty, "");
    }
    for (const auto& empty : {p.FoodTradeRecord(), p.BallonRewardRecord(), p.DailyOfflineBoxRecord()}) {
        EXPECT_TRUE(empty.empty());
    }
    for (const auto& empty : {p.DailyChallengeReceiveRecord(), p.AchievementCompleteRecord(), p.DailyOnlineReceiveId(),
                              p.RedeemRecord(), p.DailyChallengeReachGoalRecord(), p.AchievementReachGoalRecord()}) {
        EXPECT_TRUE(empty.empty());
    }
    EXPECT_TRUE(p.OwnedFoodDic().empty());
    EXPECT_TRUE(p.BoxWaitToPresent().empty());
    // Checked apart from the maps above because its values are bool and not integers; the guide
    // record likewise holds steps where the other lists hold numbers.
    EXPECT_TRUE(p.DailyTurnTableUpdateRecord().empty());
    EXPECT_TRUE(p.GuideRecord().empty());
    // The record defaults are compared with value-initialised objects, so they follow the member
    // defaults of the types.
    EXPECT_EQ(p.DailyChallengeSaveModel(), ::DailyChallengeSaveModel{});
    EXPECT_EQ(p.CheckInRecord(), CheckInSaveModel{});
    EXPECT_EQ(p.DailyOnlineRecord(), ::DailyOnlineRecord{});
}

inline void ExpectCommonDefaults(CommonDataHanadler& c, const std::string& appVersion) {
    EXPECT_TRUE(c.IsFirstLaunch());
    // The install version falls back to the version of the running app, so the caller has to say
    // which one to expect.
    EXPECT_EQ(c.InstallVersion(), appVersion);
    EXPECT_EQ(c.UserTimeZone(), 100);
    for (const std::string& empty :
         {c.UserCountry(), c.UserLanguage(), c.UserAndroidId(), c.UserIDFA(), c.UserIDFV(), c.SessinToken()}) {
        EXPECT_EQ(empty, "");
    }
}

}  // namespace prefs_fixture

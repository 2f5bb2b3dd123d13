/*
 * Gives the game's saved progress and settings as typed properties. A getter passes GetValue a key
 * text from LocalPrefsConst, the stored type and the value to use when nothing is stored; its
 * setter passes SaveValue the same key and type. Both halves of a pair must stay in step, because
 * the type decides the text form a value is stored in. Getters return by value, so to change one
 * entry of a map or list the caller reads it, changes the copy and hands the whole back to the
 * setter.
 */
#include "game/persistence/LocalPrefsManager.h"

namespace {

// Coins of a new install.
BigNumber StartingMoney() {
    // Also what a player gets when the saved balance cannot be read, since the store answers both
    // cases with the default.
    BigNumber money;
    money.SetNumber(15000.0, 0);
    return money;
}

}  // namespace

// Stores an empty text under the key instead of removing it. The store reads an empty text as
// missing, so the next read gives the getter's default: after clearing MAX_FOOD_LEVEL,
// MaxFoodLevel gives 1 again, not 0. Without usable key settings the old value stays.
void LocalPrefsManager::ClearValue(const std::string& key) {
    playerPrefes.SaveEmpty(key);
}

// Empty means that no id is stored. Saving an empty id has the same effect as clearing it, so the
// two cases cannot be told apart.
std::string LocalPrefsManager::UserId() {
    return GetValue<std::string>(LocalPrefsConst::USER_ID, {});
}
void LocalPrefsManager::SetUserId(const std::string& value) {
    SaveValue<std::string>(LocalPrefsConst::USER_ID, value);
}

std::string LocalPrefsManager::Rid() {
    return GetValue<std::string>(LocalPrefsConst::RID, {});
}
void LocalPrefsManager::SetRid(const std::string& value) {
    SaveValue<std::string>(LocalPrefsConst::RID, value);
}

// A balance spent down to zero is still stored as JSON text, which is not empty, so it does not
// bring the starting coins back.
BigNumber LocalPrefsManager::OwnedMoeny() {
    return GetValue<BigNumber>(LocalPrefsConst::CURRENT_OWNED_MONEY, StartingMoney());
}
// The new value reaches the disk only when the store's interval has passed. With the last disk
// save at 100 s, a change at 115 s stays in the preference store, and one at 121 s starts a save
// of both.
void LocalPrefsManager::SetOwnedMoeny(const BigNumber& value) {
    SaveValue<BigNumber>(LocalPrefsConst::CURRENT_OWNED_MONEY, value);
}

// The {} becomes an empty map because the template argument is written out; it could not be
// deduced from the braces.
std::map<std::string, std::int32_t> LocalPrefsManager::FoodTradeRecord() {
    return GetValue<std::map<std::string, std::int32_t>>(LocalPrefsConst::FOOD_TRADE_RECORD, {});
}
// Replaces the whole record. If two callers each change their own copy, the later save drops the
// entries added by the earlier one.
void LocalPrefsManager::SetFoodTradeRecord(const std::map<std::string, std::int32_t>& value) {
    SaveValue<std::map<std::string, std::int32_t>>(LocalPrefsConst::FOOD_TRADE_RECORD, value);
}

// Each model travels as JSON inside one object, so a model that fails to convert makes the whole
// read fall back to an empty map, not just its own entry.
std::map<std::string, OwnedFoodModel> LocalPrefsManager::OwnedFoodDic() {
    return GetValue<std::map<std::string, OwnedFoodModel>>(LocalPrefsConst::OWNED_FOOD, {});
}
void LocalPrefsManager::SetOwnedFoodDic(const std::map<std::string, OwnedFoodModel>& value) {
    SaveValue<std::map<std::string, OwnedFoodModel>>(LocalPrefsConst::OWNED_FOOD, value);
}

// Levels start at 1, so a missing value must not read as 0. A stored 0 would still come back as 0,
// since nothing is clamped here.
std::int32_t LocalPrefsManager::MaxFoodLevel() {
    return GetValue<std::int32_t>(LocalPrefsConst::MAX_FOOD_LEVEL, 1);
}
void LocalPrefsManager::SetMaxFoodLevel(std::int32_t value) {
    SaveValue<std::int32_t>(LocalPrefsConst::MAX_FOOD_LEVEL, value);
}

std::int32_t LocalPrefsManager::CurrentUserExp() {
    return GetValue<std::int32_t>(LocalPrefsConst::CURRENT_USER_EXP, 0);
}
// Sets the experience alone; the level is a separate entry, so a level-up needs both setters.
void LocalPrefsManager::SetCurrentUserExp(std::int32_t value) {
    SaveValue<std::int32_t>(LocalPrefsConst::CURRENT_USER_EXP, value);
}

// Starts at 1 like MaxFoodLevel, but the two are stored apart and neither follows the other.
std::int32_t LocalPrefsManager::UserLevel() {
    return GetValue<std::int32_t>(LocalPrefsConst::CURREN_USER_LEVEL, 1);
}
void LocalPrefsManager::SetUserLevel(std::int32_t value) {
    SaveValue<std::int32_t>(LocalPrefsConst::CURREN_USER_LEVEL, value);
}

// Plain text, passed on as stored. No JSON is read here, so the caller has to interpret the
// content and cope with an empty one.
std::string LocalPrefsManager::UnderInvestRecord() {
    return GetValue<std::string>(LocalPrefsConst::UNDER_INVEST_RECORD, {});
}
void LocalPrefsManager::SetUnderInvestRecord(const std::string& value) {
    SaveValue<std::string>(LocalPrefsConst::UNDER_INVEST_RECORD, value);
}

std::map<std::string, std::int32_t> LocalPrefsManager::BallonRewardRecord() {
    return GetValue<std::map<std::string, std::int32_t>>(LocalPrefsConst::BALLON_REWARD_RECORD, {});
}
void LocalPrefsManager::SetBallonRewardRecord(const std::map<std::string, std::int32_t>& value) {
    SaveValue<std::map<std::string, std::int32_t>>(LocalPrefsConst::BALLON_REWARD_RECORD, value);
}

// One text for the current reward, empty when none is stored; saving an empty text is how a caller
// drops it.
std::string LocalPrefsManager::BallonCurrentReward() {
    return GetValue<std::string>(LocalPrefsConst::BALLON_CURRENT_REWARD, {});
}
void LocalPrefsManager::SetBallonCurrentReward(const std::string& value) {
    SaveValue<std::string>(LocalPrefsConst::BALLON_CURRENT_REWARD, value);
}

// The list keeps its order and its duplicates, as it is stored as a JSON array.
std::vector<OwnedFoodModel> LocalPrefsManager::BoxWaitToPresent() {
    return GetValue<std::vector<OwnedFoodModel>>(LocalPrefsConst::BOX_WAIT_TO_PRESENT, {});
}
void LocalPrefsManager::SetBoxWaitToPresent(const std::vector<OwnedFoodModel>& value) {
    SaveValue<std::vector<OwnedFoodModel>>(LocalPrefsConst::BOX_WAIT_TO_PRESENT, value);
}

// 0 stands for no stored time. A caller that subtracts it from the present would get a huge span,
// so it has to test for 0 first.
std::int64_t LocalPrefsManager::LastOfflineTime() {
    return GetValue<std::int64_t>(LocalPrefsConst::LAST_OFFLINE_TIME, std::int64_t{0});
}
void LocalPrefsManager::SetLastOfflineTime(std::int64_t value) {
    SaveValue<std::int64_t>(LocalPrefsConst::LAST_OFFLINE_TIME, value);
}

// Falls back to a default-constructed BigNumber, not to StartingMoney, so a new install is owed no
// starting coins here.
BigNumber LocalPrefsManager::UnclaimedOfflineReward() {
    return GetValue<BigNumber>(LocalPrefsConst::UNCLAIMED_OFFLINE_REWARD, BigNumber());
}
void LocalPrefsManager::SetUnclaimedOfflineReward(const BigNumber& value) {
    SaveValue<BigNumber>(LocalPrefsConst::UNCLAIMED_OFFLINE_REWARD, value);
}

// The text form is the shortest one that reads back to the same double, so repeated saves and
// reads add no rounding error: 0.1 is stored as "0.1" and returns unchanged.
double LocalPrefsManager::CurrentCash() {
    return GetValue<double>(LocalPrefsConst::CURRENT_CASH, 0.0);
}
void LocalPrefsManager::SetCurrentCash(double value) {
    SaveValue<double>(LocalPrefsConst::CURRENT_CASH, value);
}

// 0 when nothing is stored. Whether the time has passed is for the caller to decide, as the value
// is not compared with a clock here.
std::int64_t LocalPrefsManager::SpeedUpEndTime() {
    return GetValue<std::int64_t>(LocalPrefsConst::SPEED_UP_END_TIME, std::int64_t{0});
}
void LocalPrefsManager::SetSpeedUpEndTime(std::int64_t value) {
    SaveValue<std::int64_t>(LocalPrefsConst::SPEED_UP_END_TIME, value);
}

// True until false is saved. The false is kept as "0", which is not an empty text and differs from
// the default's "1", so it is read back as false and not taken for missing.
bool LocalPrefsManager::SpeedUpIsFree() {
    return GetValue<bool>(LocalPrefsConst::SPEED_UP_IS_FREE, true);
}
void LocalPrefsManager::SetSpeedUpIsFree(bool value) {
    SaveValue<bool>(LocalPrefsConst::SPEED_UP_IS_FREE, value);
}

::DailyChallengeSaveModel LocalPrefsManager::DailyChallengeSaveModel() {
    // Inside the class the plain name finds this method, so the leading :: is needed to name the
    // type.
    return GetValue<::DailyChallengeSaveModel>(LocalPrefsConst::DAILY_CHALLENGE_SAVE_MODEL, {});
}
void LocalPrefsManager::SetDailyChallengeSaveModel(const ::DailyChallengeSaveModel& value) {
    SaveValue<::DailyChallengeSaveModel>(LocalPrefsConst::DAILY_CHALLENGE_SAVE_MODEL, value);
}

// The ids come back as saved: {1, 1} stays {1, 1}, so a caller that wants each id once must check
// before adding.
std::vector<std::int32_t> LocalPrefsManager::DailyChallengeReceiveRecord() {
    return GetValue<std::vector<std::int32_t>>(LocalPrefsConst::DAILY_CHALLENGE_RECEIVE_RECORD, {});
}
void LocalPrefsManager::SetDailyChallengeReceiveRecord(const std::vector<std::int32_t>& value) {
    SaveValue<std::vector<std::int32_t>>(LocalPrefsConst::DAILY_CHALLENGE_RECEIVE_RECORD, value);
}

// Kept apart from AchievementReachGoalRecord; saving one list leaves the other as it was.
std::vector<std::int32_t> LocalPrefsManager::AchievementCompleteRecord() {
    return GetValue<std::vector<std::int32_t>>(LocalPrefsConst::ACHIEVEMENT_COMPLETE_RECORD, {});
}
void LocalPrefsManager::SetAchievementCompleteRecord(const std::vector<std::int32_t>& value) {
    SaveValue<std::vector<std::int32_t>>(LocalPrefsConst::ACHIEVEMENT_COMPLETE_RECORD, value);
}

std::int32_t LocalPrefsManager::TotalWatchVideoTimes() {
    return GetValue<std::int32_t>(LocalPrefsConst::TOTAL_WATCH_VIDEO_TIMES, 0);
}
// Takes the new total, not an increment: to count one more after reading 4, the caller passes 5.
void LocalPrefsManager::SetTotalWatchVideoTimes(std::int32_t value) {
    SaveValue<std::int32_t>(LocalPrefsConst::TOTAL_WATCH_VIDEO_TIMES, value);
}

std::int32_t LocalPrefsManager::TotalMergeTimes() {
    return GetValue<std::int32_t>(LocalPrefsConst::TOTAL_MERGE_TIMES, 0);
}
void LocalPrefsManager::SetTotalMergeTimes(std::int32_t value) {
    SaveValue<std::int32_t>(LocalPrefsConst::TOTAL_MERGE_TIMES, value);
}

// A new install has 10 spins. A player who has used them all has "0" stored, which reads as 0 and
// not as the default, so a restart gives no new spins.
std::int32_t LocalPrefsManager::SpinRemainTimes() {
    return GetValue<std::int32_t>(LocalPrefsConst::SPIN_REMAIN_TIMES, 10);
}
void LocalPrefsManager::SetSpinRemainTimes(std::int32_t value) {
    SaveValue<std::int32_t>(LocalPrefsConst::SPIN_REMAIN_TIMES, value);
}

std::int64_t LocalPrefsManager::SpinRefreshTime() {
    return GetValue<std::int64_t>(LocalPrefsConst::SPIN_REFRESH_TIME, std::int64_t{0});
}
// Stores the time only. SpinRemainTimes is not refilled by it, so a refresh has to set both.
void LocalPrefsManager::SetSpinRefreshTime(std::int64_t value) {
    SaveValue<std::int64_t>(LocalPrefsConst::SPIN_REFRESH_TIME, value);
}

// 0 on a new install, which is earlier than any real reset time, so a caller that compares times
// sees a reset as due.
std::int64_t LocalPrefsManager::LastResetDailyDataTime() {
    return GetValue<std::int64_t>(LocalPrefsConst::LAST_RESET_DAILY_DATA_TIME, std::int64_t{0});
}
void LocalPrefsManager::SetLastResetDailyDataTime(std::int64_t value) {
    SaveValue<std::int64_t>(LocalPrefsConst::LAST_RESET_DAILY_DATA_TIME, value);
}

std::int64_t LocalPrefsManager::LastResetSpecialRewardTime() {
    return GetValue<std::int64_t>(LocalPrefsConst::LAST_RESET_SPECIAL_OFFER_TIME, std::int64_t{0});
}
// Independent of the daily reset time; moving one leaves the other where it was.
void LocalPrefsManager::SetLastResetSpecialRewardTime(std::int64_t value) {
    SaveValue<std::int64_t>(LocalPrefsConst::LAST_RESET_SPECIAL_OFFER_TIME, value);
}

// A name that is absent from the map differs from one stored as false. Looking up with operator[]
// on the copy adds a false entry, which is kept if the copy is saved.
std::map<std::string, bool> LocalPrefsManager::DailyTurnTableUpdateRecord() {
    return GetValue<std::map<std::string, bool>>(LocalPrefsConst::DAILY_LUCKWHEEL_UPDATE_RECORD, {});
}
void LocalPrefsManager::SetDailyTurnTableUpdateRecord(const std::map<std::string, bool>& value) {
    SaveValue<std::map<std::string, bool>>(LocalPrefsConst::DAILY_LUCKWHEEL_UPDATE_RECORD, value);
}

std::map<std::string, std::int32_t> LocalPrefsManager::DailyOfflineBoxRecord() {
    return GetValue<std::map<std::string, std::int32_t>>(LocalPrefsConst::DAILY_OFFLINE_BOX_RECORD, {});
}
void LocalPrefsManager::SetDailyOfflineBoxRecord(const std::map<std::string, std::int32_t>& value) {
    SaveValue<std::map<std::string, std::int32_t>>(LocalPrefsConst::DAILY_OFFLINE_BOX_RECORD, value);
}

std::string LocalPrefsManager::SessionToken() {
    return GetValue<std::string>(LocalPrefsConst::SESSION_TOKEN, {});
}
// An empty token ends up as an empty stored text and reads back as no token.
void LocalPrefsManager::SetSessionToken(const std::string& value) {
    SaveValue<std::string>(LocalPrefsConst::SESSION_TOKEN, value);
}

// The {} gives a CheckInSaveModel with its own initial values, so that type decides what a player
// without a record starts from.
CheckInSaveModel LocalPrefsManager::CheckInRecord() {
    return GetValue<CheckInSaveModel>(LocalPrefsConst::CHECK_IN_RECORD, {});
}
void LocalPrefsManager::SetCheckInRecord(const CheckInSaveModel& value) {
    SaveValue<CheckInSaveModel>(LocalPrefsConst::CHECK_IN_RECORD, value);
}

::DailyOnlineRecord LocalPrefsManager::DailyOnlineRecord() {
    // As with DailyChallengeSaveModel, the type shares the method's name and has to be written
    // with ::.
    return GetValue<::DailyOnlineRecord>(LocalPrefsConst::DAILY_ONLINE_RECORD, {});
}
void LocalPrefsManager::SetDailyOnlineRecord(const ::DailyOnlineRecord& value) {
    SaveValue<::DailyOnlineRecord>(LocalPrefsConst::DAILY_ONLINE_RECORD, value);
}

std::vector<std::int32_t> LocalPrefsManager::DailyOnlineReceiveId() {
    return GetValue<std::vector<std::int32_t>>(LocalPrefsConst::DAILY_ONLINE_RECEIVE_ID, {});
}
void LocalPrefsManager::SetDailyOnlineReceiveId(const std::vector<std::int32_t>& value) {
    SaveValue<std::vector<std::int32_t>>(LocalPrefsConst::DAILY_ONLINE_RECEIVE_ID, value);
}

// Empty both when nothing has been recorded and when the stored list is unreadable; the store logs
// the second case.
std::vector<std::int32_t> LocalPrefsManager::RedeemRecord() {
    return GetValue<std::vector<std::int32_t>>(LocalPrefsConst::REDEEM_RECORD, {});
}
void LocalPrefsManager::SetRedeemRecord(const std::vector<std::int32_t>& value) {
    SaveValue<std::vector<std::int32_t>>(LocalPrefsConst::REDEEM_RECORD, value);
}

// Holds its own list beside DailyChallengeReceiveRecord, so an id can be in one and not in the
// other.
std::vector<std::int32_t> LocalPrefsManager::DailyChallengeReachGoalRecord() {
    return GetValue<std::vector<std::int32_t>>(LocalPrefsConst::DAILY_TASK_REACH_GOAL_RECORD, {});
}
void LocalPrefsManager::SetDailyChallengeReachGoalRecord(const std::vector<std::int32_t>& value) {
    SaveValue<std::vector<std::int32_t>>(LocalPrefsConst::DAILY_TASK_REACH_GOAL_RECORD, value);
}

std::vector<std::int32_t> LocalPrefsManager::AchievementReachGoalRecord() {
    return GetValue<std::vector<std::int32_t>>(LocalPrefsConst::ACHIEVMETN_REACH_GOAL_RECORD, {});
}
void LocalPrefsManager::SetAchievementReachGoalRecord(const std::vector<std::int32_t>& value) {
    SaveValue<std::vector<std::int32_t>>(LocalPrefsConst::ACHIEVMETN_REACH_GOAL_RECORD, value);
}

std::int32_t LocalPrefsManager::InvestVideoRewardedTimes() {
    return GetValue<std::int32_t>(LocalPrefsConst::INVEST_VIDEO_REWAREDED_TIMES, 0);
}
void LocalPrefsManager::SetInvestVideoRewardedTimes(std::int32_t value) {
    SaveValue<std::int32_t>(LocalPrefsConst::INVEST_VIDEO_REWAREDED_TIMES, value);
}

// Reading does not end the first launch. It stays true at each start until a caller saves false.
bool LocalPrefsManager::IsFirstLaunch() {
    return GetValue<bool>(LocalPrefsConst::IS_FIRST_LAUNCH, true);
}
void LocalPrefsManager::SetIsFirstLaunch(bool value) {
    SaveValue<bool>(LocalPrefsConst::IS_FIRST_LAUNCH, value);
}

std::string LocalPrefsManager::DownloadVersion() {
    return GetValue<std::string>(LocalPrefsConst::DOWNLOAD_VERSION, {});
}
void LocalPrefsManager::SetDownloadVersion(const std::string& value) {
    SaveValue<std::string>(LocalPrefsConst::DOWNLOAD_VERSION, value);
}

// Returned exactly as saved, with no check of its form; empty when none is stored.
std::string LocalPrefsManager::EmailAddress() {
    return GetValue<std::string>(LocalPrefsConst::EMAIL_ADDRESS, {});
}
void LocalPrefsManager::SetEmailAddress(const std::string& value) {
    SaveValue<std::string>(LocalPrefsConst::EMAIL_ADDRESS, value);
}

// Defaults to on, so a new install, or one whose setting is unreadable, plays music.
bool LocalPrefsManager::MusicIsOpen() {
    return GetValue<bool>(LocalPrefsConst::MUSIC_STATE, true);
}
void LocalPrefsManager::SetMusicIsOpen(bool value) {
    SaveValue<bool>(LocalPrefsConst::MUSIC_STATE, value);
}

bool LocalPrefsManager::SoundIsOpen() {
    return GetValue<bool>(LocalPrefsConst::SOUND_STATE, true);
}
void LocalPrefsManager::SetSoundIsOpen(bool value) {
    SaveValue<bool>(LocalPrefsConst::SOUND_STATE, value);
}

std::string LocalPrefsManager::Gaid() {
    return GetValue<std::string>(LocalPrefsConst::GAID, {});
}
void LocalPrefsManager::SetGaid(const std::string& value) {
    SaveValue<std::string>(LocalPrefsConst::GAID, value);
}

// Steps are kept in the order they were saved. An empty list means that no step is recorded,
// whereas ShouldShowGuide is a separate switch that this list does not change.
std::vector<GuideStep> LocalPrefsManager::GuideRecord() {
    return GetValue<std::vector<GuideStep>>(LocalPrefsConst::GUIDE_RECORD, {});
}
void LocalPrefsManager::SetGuideRecord(const std::vector<GuideStep>& value) {
    SaveValue<std::vector<GuideStep>>(LocalPrefsConst::GUIDE_RECORD, value);
}

bool LocalPrefsManager::ShouldShowGuide() {
    return GetValue<bool>(LocalPrefsConst::SHOULD_SHOW_GUIDE, true);
}
void LocalPrefsManager::SetShouldShowGuide(bool value) {
    SaveValue<bool>(LocalPrefsConst::SHOULD_SHOW_GUIDE, value);
}

std::int32_t LocalPrefsManager::MysteriousBoxTimes() {
    return GetValue<std::int32_t>(LocalPrefsConst::MYSTERIOUS_BOX_TIMES, 0);
}
void LocalPrefsManager::SetMysteriousBoxTimes(std::int32_t value) {
    SaveValue<std::int32_t>(LocalPrefsConst::MYSTERIOUS_BOX_TIMES, value);
}

// Not derived from MysteriousBoxTimes: saving a count there leaves this true until false is saved
// here.
bool LocalPrefsManager::IsFirstTimeUseMysteriousBox() {
    return GetValue<bool>(LocalPrefsConst::IS_FIRST_TIME_USE_MYSTERIOUS_BOX, true);
}
void LocalPrefsManager::SetIsFirstTimeUseMysteriousBox(bool value) {
    SaveValue<bool>(LocalPrefsConst::IS_FIRST_TIME_USE_MYSTERIOUS_BOX, value);
}

// A plain integer, where the default 0 equals UserType::Unknown. The range is not checked, so code
// that casts it to UserType must expect numbers outside 0 to 4.
std::int32_t LocalPrefsManager::CurrentUserType() {
    return GetValue<std::int32_t>(LocalPrefsConst::USER_TYPE, 0);
}
// Takes the enumerator's number: "u_money" maps to MoneyUser, so the caller passes 3.
void LocalPrefsManager::SetCurrentUserType(std::int32_t value) {
    SaveValue<std::int32_t>(LocalPrefsConst::USER_TYPE, value);
}

std::string LocalPrefsManager::InviteCode() {
    return GetValue<std::string>(LocalPrefsConst::INVATE_CODE, {});
}
void LocalPrefsManager::SetInviteCode(const std::string& value) {
    SaveValue<std::string>(LocalPrefsConst::INVATE_CODE, value);
}

// Has an entry of its own, so saving it does not overwrite InviteCode.
std::string LocalPrefsManager::SubmitInviteCode() {
    return GetValue<std::string>(LocalPrefsConst::SUBMIT_INVATE_CODE, {});
}
void LocalPrefsManager::SetSubmitInviteCode(const std::string& value) {
    SaveValue<std::string>(LocalPrefsConst::SUBMIT_INVATE_CODE, value);
}

std::int32_t LocalPrefsManager::MILESTONE_RECEIVED_COUNT() {
    return GetValue<std::int32_t>(LocalPrefsConst::MILESTONE_RECEIVED_COUNT, 0);
}
void LocalPrefsManager::SetMILESTONE_RECEIVED_COUNT(std::int32_t value) {
    SaveValue<std::int32_t>(LocalPrefsConst::MILESTONE_RECEIVED_COUNT, value);
}

std::int32_t LocalPrefsManager::CurrentTicket() {
    return GetValue<std::int32_t>(LocalPrefsConst::CURRENT_TICKETS, 0);
}
// Writes the new balance as given. A negative number is stored too, so the caller must check that
// there are enough tickets before it subtracts.
void LocalPrefsManager::SetCurrentTicket(std::int32_t value) {
    SaveValue<std::int32_t>(LocalPrefsConst::CURRENT_TICKETS, value);
}

std::int32_t LocalPrefsManager::ReceiveInterAdsCount() {
    return GetValue<std::int32_t>(LocalPrefsConst::REVEIVE_MONEY_NO_VIDEO_COUNT, 0);
}
void LocalPrefsManager::SetReceiveInterAdsCount(std::int32_t value) {
    SaveValue<std::int32_t>(LocalPrefsConst::REVEIVE_MONEY_NO_VIDEO_COUNT, value);
}

// Empty until a language is saved. No fallback is chosen here, so the caller must pick one for an
// empty result.
std::string LocalPrefsManager::GameLanguage() {
    return GetValue<std::string>(LocalPrefsConst::GAME_LANGUAGE, {});
}
void LocalPrefsManager::SetGameLanguage(const std::string& value) {
    SaveValue<std::string>(LocalPrefsConst::GAME_LANGUAGE, value);
}

#pragma once
// The single gateway to the player's saved state: one read-write property per saved value, each
// bound to its key text (LocalPrefsConst), its type and the default a new install reads. Nothing is
// cached: every read decrypts and parses the stored text again, and every write goes straight to
// the encrypted store, so managers save at every change and read at construction.
//
// Reads return by value: a map, list or record read from a key that holds nothing is a fresh
// default object owned by the caller. Main thread only.
#include "game/core/Singleton.h"
#include "game/core/types/BigNumber.h"
#include "game/persistence/CustomPlayerPrefes.h"
#include "game/persistence/LocalPrefsConst.h"
#include "game/persistence/records/CheckInSaveModel.h"
#include "game/persistence/records/DailyChallengeSaveModel.h"
#include "game/persistence/records/DailyOnlineRecord.h"
#include "game/persistence/records/GuideStep.h"
#include "game/persistence/records/OwnedFoodModel.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class LocalPrefsManager : public Singleton<LocalPrefsManager> {
public:
    LocalPrefsManager() = default;

    // Typed read of `key`; `defaultValue` when nothing (or nothing readable) is stored. Every value
    // is encrypted whatever `isCurrenEncrypt` says; the flag is kept for callers that pass it.
    template <typename T>
    T GetValue(const std::string& key, const T& defaultValue, bool isCurrenEncrypt = true) {
        static_cast<void>(isCurrenEncrypt);
        return playerPrefes.ReadyToGetValue<T>(key, defaultValue);
    }

    // Typed write of `key`; may flush the store to disk (at most once per 20 seconds).
    template <typename T>
    void SaveValue(const std::string& key, const T& value, bool isCurrenEncrypt = true) {
        static_cast<void>(isCurrenEncrypt);
        playerPrefes.ReadyToSave<T>(key, value);
    }

    // Leaves `key` with no value, so that the next read of it yields its default. The daily reset
    // clears the daily records this way (e.g. ClearValue(LocalPrefsConst::DAILY_ONLINE_RECORD)).
    void ClearValue(const std::string& key);

    // Server user id from the login.
    std::string UserId();
    void SetUserId(const std::string& value);
    // Display id given by the login.
    std::string Rid();
    void SetRid(const std::string& value);
    // Coin balance; 15,000 on a new install.
    BigNumber OwnedMoeny();
    void SetOwnedMoeny(const BigNumber& value);
    // Dish level (decimal text) -> times bought.
    std::map<std::string, std::int32_t> FoodTradeRecord();
    void SetFoodTradeRecord(const std::map<std::string, std::int32_t>& value);
    // The board: plate position (decimal text) -> piece on it.
    std::map<std::string, OwnedFoodModel> OwnedFoodDic();
    void SetOwnedFoodDic(const std::map<std::string, OwnedFoodModel>& value);
    // Highest dish level ever made.
    std::int32_t MaxFoodLevel();
    void SetMaxFoodLevel(std::int32_t value);
    // Experience towards the next player level.
    std::int32_t CurrentUserExp();
    void SetCurrentUserExp(std::int32_t value);
    // Player level.
    std::int32_t UserLevel();
    void SetUserLevel(std::int32_t value);
    // JSON text of the running UnderInvestModel; empty when none.
    std::string UnderInvestRecord();
    void SetUnderInvestRecord(const std::string& value);
    // Balloon reward row id -> draws today (daily).
    std::map<std::string, std::int32_t> BallonRewardRecord();
    void SetBallonRewardRecord(const std::map<std::string, std::int32_t>& value);
    // JSON text of the unclaimed BallonRewardSaveModel; empty when none.
    std::string BallonCurrentReward();
    void SetBallonCurrentReward(const std::string& value);
    // Pieces waiting for a free plate, oldest first.
    std::vector<OwnedFoodModel> BoxWaitToPresent();
    void SetBoxWaitToPresent(const std::vector<OwnedFoodModel>& value);
    // Local time stamp when the game was last left.
    std::int64_t LastOfflineTime();
    void SetLastOfflineTime(std::int64_t value);
    // Offline earnings on show in the offline window, 0 when none.
    BigNumber UnclaimedOfflineReward();
    void SetUnclaimedOfflineReward(const BigNumber& value);
    // Cash balance.
    double CurrentCash();
    void SetCurrentCash(double value);
    // Local time stamp when the speed-up ends.
    std::int64_t SpeedUpEndTime();
    void SetSpeedUpEndTime(std::int64_t value);
    // Today's speed-up is still free (daily).
    bool SpeedUpIsFree();
    void SetSpeedUpIsFree(bool value);
    // Today's challenge counters (daily).
    ::DailyChallengeSaveModel DailyChallengeSaveModel();
    void SetDailyChallengeSaveModel(const ::DailyChallengeSaveModel& value);
    // Challenge ids claimed today (daily).
    std::vector<std::int32_t> DailyChallengeReceiveRecord();
    void SetDailyChallengeReceiveRecord(const std::vector<std::int32_t>& value);
    // Achievement ids claimed.
    std::vector<std::int32_t> AchievementCompleteRecord();
    void SetAchievementCompleteRecord(const std::vector<std::int32_t>& value);
    // Rewarded videos watched in total.
    std::int32_t TotalWatchVideoTimes();
    void SetTotalWatchVideoTimes(std::int32_t value);
    // Merges in total.
    std::int32_t TotalMergeTimes();
    void SetTotalMergeTimes(std::int32_t value);
    // Lucky-wheel spins left.
    std::int32_t SpinRemainTimes();
    void SetSpinRemainTimes(std::int32_t value);
    // Reserved; nothing reads it.
    std::int64_t SpinRefreshTime();
    void SetSpinRefreshTime(std::int64_t value);
    // Local time stamp of the last daily reset.
    std::int64_t LastResetDailyDataTime();
    void SetLastResetDailyDataTime(std::int64_t value);
    // Time stamp of the last mysterious-box reset.
    std::int64_t LastResetSpecialRewardTime();
    void SetLastResetSpecialRewardTime(std::int64_t value);
    // Reset hour (decimal text) -> spin refill already made today (daily).
    std::map<std::string, bool> DailyTurnTableUpdateRecord();
    void SetDailyTurnTableUpdateRecord(const std::map<std::string, bool>& value);
    // Offline-box reward id -> draws today (daily).
    std::map<std::string, std::int32_t> DailyOfflineBoxRecord();
    void SetDailyOfflineBoxRecord(const std::map<std::string, std::int32_t>& value);
    // Server session token.
    std::string SessionToken();
    void SetSessionToken(const std::string& value);
    // The last check-in claimed.
    CheckInSaveModel CheckInRecord();
    void SetCheckInRecord(const CheckInSaveModel& value);
    // Today's play time (daily).
    ::DailyOnlineRecord DailyOnlineRecord();
    void SetDailyOnlineRecord(const ::DailyOnlineRecord& value);
    // Online reward ids claimed today (daily).
    std::vector<std::int32_t> DailyOnlineReceiveId();
    void SetDailyOnlineReceiveId(const std::vector<std::int32_t>& value);
    // Redeem row ids already redeemed.
    std::vector<std::int32_t> RedeemRecord();
    void SetRedeemRecord(const std::vector<std::int32_t>& value);
    // Challenge ids whose goal was reached today (daily).
    std::vector<std::int32_t> DailyChallengeReachGoalRecord();
    void SetDailyChallengeReachGoalRecord(const std::vector<std::int32_t>& value);
    // Achievement ids whose goal was reached.
    std::vector<std::int32_t> AchievementReachGoalRecord();
    void SetAchievementReachGoalRecord(const std::vector<std::int32_t>& value);
    // Video investments started today (daily).
    std::int32_t InvestVideoRewardedTimes();
    void SetInvestVideoRewardedTimes(std::int32_t value);
    // True until the first start-up has reported the install.
    bool IsFirstLaunch();
    void SetIsFirstLaunch(bool value);
    // App version at first install.
    std::string DownloadVersion();
    void SetDownloadVersion(const std::string& value);
    // Player's e-mail address.
    std::string EmailAddress();
    void SetEmailAddress(const std::string& value);
    // Music is on.
    bool MusicIsOpen();
    void SetMusicIsOpen(bool value);
    // Sound effects are on.
    bool SoundIsOpen();
    void SetSoundIsOpen(bool value);
    // Advertising id of the device.
    std::string Gaid();
    void SetGaid(const std::string& value);
    // Guide steps done.
    std::vector<GuideStep> GuideRecord();
    void SetGuideRecord(const std::vector<GuideStep>& value);
    // The first-run guide still runs.
    bool ShouldShowGuide();
    void SetShouldShowGuide(bool value);
    // Mysterious-box openings used today.
    std::int32_t MysteriousBoxTimes();
    void SetMysteriousBoxTimes(std::int32_t value);
    // Reserved; nothing reads it.
    bool IsFirstTimeUseMysteriousBox();
    void SetIsFirstTimeUseMysteriousBox(bool value);
    // User type given by the server.
    std::int32_t CurrentUserType();
    void SetCurrentUserType(std::int32_t value);
    // The player's own invitation code.
    std::string InviteCode();
    void SetInviteCode(const std::string& value);
    // Invitation code the player entered.
    std::string SubmitInviteCode();
    void SetSubmitInviteCode(const std::string& value);
    // Milestone rewards claimed.
    std::int32_t MILESTONE_RECEIVED_COUNT();
    void SetMILESTONE_RECEIVED_COUNT(std::int32_t value);
    // Ticket balance.
    std::int32_t CurrentTicket();
    void SetCurrentTicket(std::int32_t value);
    // Counter towards the next interstitial.
    std::int32_t ReceiveInterAdsCount();
    void SetReceiveInterAdsCount(std::int32_t value);
    // The language the player chose; empty until a choice.
    std::string GameLanguage();
    void SetGameLanguage(const std::string& value);

private:
    CustomPlayerPrefes playerPrefes;
};

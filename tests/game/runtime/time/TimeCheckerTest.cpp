// The daily reset at start-up.
#include "KillSnapshot.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"

#include "engine/core/WallClock.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/runtime/time/TimeChecker.h"

#include <gtest/gtest.h>

using testing_support::TestWorld;

namespace {

constexpr std::int64_t kDay = 24 * 3600;

// Fills every daily record so that a reset is visible.
void SpendTheDay(LocalPrefsManager& prefs) {
    // For this flag false is the spent state; a reset turns it back to true.
    prefs.SetSpeedUpIsFree(false);
    prefs.SetDailyChallengeReceiveRecord({1, 2});
    prefs.SetDailyChallengeReachGoalRecord({3});
    prefs.SetDailyOnlineReceiveId({1});
    prefs.SetBallonRewardRecord({{"1", 2}});
    prefs.SetDailyOfflineBoxRecord({{"5", 1}});
    prefs.SetDailyTurnTableUpdateRecord({{"9", true}});
    // The model is copied out, changed and set back, so its other fields keep their values.
    auto challenge = prefs.DailyChallengeSaveModel();
    challenge.MergeTimes = 12;
    prefs.SetDailyChallengeSaveModel(challenge);
    auto online = prefs.DailyOnlineRecord();
    online.OnlineTime = 600;
    prefs.SetDailyOnlineRecord(online);
    prefs.SetInvestVideoRewardedTimes(3);
}

// Not the opposite of DayIsReset: it samples four of the ten records, and a reset that cleared
// only some of them could fail both checks.
bool DayIsUntouched(LocalPrefsManager& prefs) {
    return !prefs.SpeedUpIsFree() && prefs.DailyChallengeReceiveRecord().size() == 2 &&
           prefs.DailyChallengeSaveModel().MergeTimes == 12 && prefs.InvestVideoRewardedTimes() == 3;
}

// Looks at each of the ten records that SpendTheDay fills. A new daily record has to be added to
// both, or a reset that misses it goes unnoticed.
bool DayIsReset(LocalPrefsManager& prefs) {
    return prefs.SpeedUpIsFree() && prefs.DailyChallengeReceiveRecord().empty() &&
           prefs.DailyChallengeReachGoalRecord().empty() && prefs.DailyOnlineReceiveId().empty() &&
           prefs.BallonRewardRecord().empty() && prefs.DailyOfflineBoxRecord().empty() &&
           prefs.DailyTurnTableUpdateRecord().empty() && prefs.DailyChallengeSaveModel().MergeTimes == 0 &&
           prefs.DailyOnlineRecord().OnlineTime == 0 && prefs.InvestVideoRewardedTimes() == 0;
}

TEST(TimeCheckerTest, FirstLaunchSetsTheResetTimeAndResetsNothing) {
    TestWorld world;
    auto& prefs = LocalPrefsManager::Instance();
    // The day is spent before the first boot, while no reset time has been stored, so records that
    // survive show that a missing stamp does not count as an old day.
    SpendTheDay(prefs);
    world.Boot();
    // The stamp is kept in local seconds, not UTC, so the day changes at the player's own
    // midnight.
    EXPECT_EQ(prefs.LastResetDailyDataTime(), world.clock().LocalMillis() / 1000);
    EXPECT_TRUE(DayIsUntouched(prefs));
}

TEST(TimeCheckerTest, StartOnTheSameDayKeepsTheDailyRecords) {
    TestWorld world = TestWorld::Booted();  // 23:59 on 31 December
    SpendTheDay(LocalPrefsManager::Instance());
    // 23:59:00 becomes 23:59:30, still the same calendar day.
    world.clock().AdvanceSeconds(30);
    world.Restart();
    EXPECT_TRUE(DayIsUntouched(LocalPrefsManager::Instance()));
}

TEST(TimeCheckerTest, StartOnNewYearsDayAfterAResetOnNewYearsEveResetsEverything) {
    TestWorld world = TestWorld::Booted();
    SpendTheDay(LocalPrefsManager::Instance());
    // The day of the year falls back to 1 here, so only the comparison of years can tell that this
    // is a new day.
    world.clock().AdvanceSeconds(120);  // 00:01 on 1 January: an earlier year
    world.Restart();
    auto& prefs = LocalPrefsManager::Instance();
    EXPECT_TRUE(DayIsReset(prefs));
    // The stamp has to move along with the reset, otherwise every later start on the same day
    // would clear the records again.
    EXPECT_EQ(prefs.LastResetDailyDataTime(), world.clock().LocalMillis() / 1000);
}

TEST(TimeCheckerTest, StartOnTheNextCalendarDayMidYearResets) {
    // 10 June 2026, 08:00 local in UTC-5.
    const std::int64_t localSeconds = engine::SecondsFromCivil(2026, 6, 10, 8, 0, 0);
    // Booted takes UTC milliseconds and the offset in seconds. Local time is five hours behind, so
    // 08:00 local is passed as 13:00 UTC.
    TestWorld world = TestWorld::Booted((localSeconds + 5 * 3600) * 1000, -5 * 3600);
    SpendTheDay(LocalPrefsManager::Instance());
    // Lands on 11 June at 08:00: same year, day of the year one higher.
    world.clock().AdvanceSeconds(kDay);
    world.Restart();
    EXPECT_TRUE(DayIsReset(LocalPrefsManager::Instance()));
}

TEST(TimeCheckerTest, TheNewDaysStampAndTheClearedRecordsLandInOneCommit) {
    TestWorld world;
    auto& prefs = LocalPrefsManager::Instance();
    // Dates the last reset to yesterday by hand, so the checker finds a new day without a boot.
    prefs.SetLastResetDailyDataTime(world.clock().LocalMillis() / 1000 - kDay);
    SpendTheDay(prefs);
    // Counted after the setup, whose own writes must not be mistaken for the reset's commit.
    const int commits = testing_support::CommitsInJournal(world.dataDir());
    // Adding the component is enough to run the check; no frame is stepped before the records are
    // read.
    engine::GameObject::Create("TimeChecker").AddComponent<TimeChecker>();
    EXPECT_TRUE(DayIsReset(prefs));
    // A kill between two commits would keep the stamp and yesterday's claims for all of today.
    EXPECT_EQ(testing_support::CommitsInJournal(world.dataDir()), commits + 1);
}

TEST(TimeCheckerTest, ClockMovedBackToAnEarlierDayDoesNotReset) {
    TestWorld world = TestWorld::Booted();
    SpendTheDay(LocalPrefsManager::Instance());
    // Lands on 28 December of the same year, a smaller day of the year than the stored one.
    world.clock().AdvanceSeconds(-3.0 * kDay);
    world.Restart();
    EXPECT_TRUE(DayIsUntouched(LocalPrefsManager::Instance()));
}

TEST(TimeCheckerTest, NewDayRuleComparesYearThenDayOfYear) {
    auto at = [](int y, int m, int d) { return engine::CivilFromSeconds(engine::SecondsFromCivil(y, m, d, 12)); };
    EXPECT_FALSE(TimeChecker::IsNewDay(at(2026, 5, 1), at(2026, 5, 1)));
    EXPECT_TRUE(TimeChecker::IsNewDay(at(2026, 5, 1), at(2026, 5, 2)));
    EXPECT_TRUE(TimeChecker::IsNewDay(at(2026, 12, 31), at(2027, 1, 1)));
    // The rule asks for a later day, not merely a different one, so the reversed pair is no new
    // day.
    EXPECT_FALSE(TimeChecker::IsNewDay(at(2026, 5, 2), at(2026, 5, 1)));
}

}  // namespace

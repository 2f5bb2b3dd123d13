// The seven-day check-in as the player meets it: nothing before the first good clock check, one
// claim per calendar day, missed days that do not break the run, and day 1 again after day 7,
// across restarts and returns to the foreground.
#include "CheckInTestSupport.h"

#include "game/runtime/time/TimeUtils.h"

namespace {

using checkin_test::kDay;

class CheckInStateTest : public checkin_test::CheckInTest {
protected:
    static CheckInSaveModel Saved() { return LocalPrefsManager::Instance().CheckInRecord(); }
};

TEST_F(CheckInStateTest, OneClaimPerCalendarDayAcrossRestartsAndTheNewYear) {
    auto rewarded = Record(Message::MessageName::OnCheckInRewarded);
    world.Boot();
    world.Step(1, 0.0);
    EXPECT_FALSE(Helper().IsCheckInEnable()) << "unavailable until the clock is confirmed";
    ASSERT_TRUE(PumpIdle());
    ASSERT_TRUE(Helper().IsSyncTimeRight());
    EXPECT_TRUE(Helper().IsCheckInEnable());
    EXPECT_EQ(Helper().CurrentCheckInDay(), 1);

    Helper().OnCheckInReward();  // 31 December, 23:59 local
    EXPECT_FALSE(Helper().IsCheckInEnable());
    EXPECT_EQ(Helper().CurrentCheckInDay(), 1);
    EXPECT_EQ(Saved().CheckInId, 1);
    EXPECT_EQ(Saved().CheckInTime, TimeUtils::GetLocalTimeStamp(true));
    EXPECT_EQ(rewarded->size(), 1u);

    Helper().OnCheckInReward();  // a second claim the same day changes nothing
    EXPECT_EQ(Saved().CheckInId, 1);
    EXPECT_EQ(rewarded->size(), 1u);

    RestartAfter(20);  // still 31 December
    EXPECT_FALSE(Helper().IsCheckInEnable());
    EXPECT_EQ(Helper().CurrentCheckInDay(), 1);

    LeaveAndReturn(60);  // back on 1 January: the next good sync offers day 2
    EXPECT_TRUE(Helper().IsCheckInEnable());
    EXPECT_EQ(Helper().CurrentCheckInDay(), 2);
    Helper().OnCheckInReward();
    EXPECT_EQ(Saved().CheckInId, 2);

    RestartAfter(kDay);
    ASSERT_EQ(Helper().CurrentCheckInDay(), 3);
    Helper().OnCheckInReward();
    RestartAfter(4 * kDay);  // four days away: the run goes on with day 4
    EXPECT_TRUE(Helper().IsCheckInEnable());
    EXPECT_EQ(Helper().CurrentCheckInDay(), 4);
}

TEST_F(CheckInStateTest, StateAtStartFollowsTheLastClaim) {
    struct Case {
        int lastDay;
        std::int64_t claimedAgo;  // seconds before now; 0 with lastDay 0: never checked in
        bool available;
        int day;
        int savedDay;
    };
    const Case cases[] = {
        {0, 0, true, 1, 0},      // first launch
        {3, 60, false, 3, 3},    // claimed earlier today
        {3, 4 * kDay, true, 4, 3},
        {6, kDay, true, 7, 6},
        {7, kDay, true, 1, 0},   // after day 7 the run starts again; the record shows day 0 until claimed
        {7, 60, false, 7, 7},
        {2, -kDay, false, 2, 2},  // a claim "tomorrow" (the clock was moved back) is not an earlier day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("last day " + std::to_string(c.lastDay) + ", claimed " + std::to_string(c.claimedAgo) + " s ago");
        world.Restart(false);
        NetworkManager::SetServerOverride(server->authority());
        // Noon local time (UTC+8), so that "earlier today" stays today.
        world.clock().SetUtcMillis(engine::SecondsFromCivil(2027, 1, 2, 4) * 1000);
        SetServerClock();
        CheckInSaveModel record;
        if (c.lastDay != 0) record = {c.lastDay, TimeUtils::GetLocalTimeStamp(true) - c.claimedAgo};
        LocalPrefsManager::Instance().SetCheckInRecord(record);
        BootAndSync();
        EXPECT_EQ(Helper().IsCheckInEnable(), c.available);
        EXPECT_EQ(Helper().CurrentCheckInDay(), c.day);
        EXPECT_EQ(Saved().CheckInId, c.savedDay);
    }
    // Claiming after day 7 records day 1.
    world.Restart(false);
    NetworkManager::SetServerOverride(server->authority());
    SetServerClock();
    LocalPrefsManager::Instance().SetCheckInRecord({7, TimeUtils::GetLocalTimeStamp(true) - kDay});
    BootAndSync();
    Helper().OnCheckInReward();
    EXPECT_EQ(Saved().CheckInId, 1);
}

}  // namespace

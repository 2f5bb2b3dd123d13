// Online rewards: today's seconds counted once per second of play, milestones that become
// claimable in table order and are claimed earliest first, the day's count kept over restarts,
// and the foreground changes a rewarded video causes left alone.
#include "CheckInTestSupport.h"

#include "game/ads/MaxAdManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/persistence/LocalPrefsConst.h"

#include <cstdint>

namespace {

// Drives the online-reward helper directly, without opening a window, by stepping half-second
// frames until its counter reaches a target. The claimable list, the position in the table, the
// posted state changes and the saved record are then compared. The list follows the running
// counter, while the counter and the claimed ids are kept in the preferences, so restarts and
// focus changes are checked against both. Steps are short and exact, because one extra tick would
// shift the expected seconds.
class OnlineRewardTest : public checkin_test::CheckInTest {
protected:
    // Noon local time (UTC+8): the day does not end while these tests play.
    void SetUp() override {
        world.clock().SetUtcMillis(engine::SecondsFromCivil(2027, 1, 2, 4) * 1000);
        CheckInTest::SetUp();
    }
    // Half-second frames: one online tick every second frame.
    void PlayUntilOnline(int seconds) {
        // Two frames make one second, so 50 seconds need about 100 frames against a cap of 208.
        // The extra 8 gives very small targets some room too.
        ASSERT_TRUE(testing_support::StepUntil(world, [seconds] { return Helper().OnlineTime() >= seconds; }, 4 * seconds + 8, 0.5,
                                               std::to_string(seconds) + " s online"));
    }
    // Keeps the helper's order, so comparing with {1, 2} checks the order as well as the content.
    static std::vector<int> ClaimableIds() {
        std::vector<int> ids;
        for (const auto& row : Helper().OnlineCanReceiveList()) ids.push_back(row.online_reward_id);
        return ids;
    }
};

TEST_F(OnlineRewardTest, MilestonesBecomeClaimableInOrderAndAreClaimedEarliestFirst) {
    BootAndSync();
    // Recording starts before any milestone is reached, so the first post is caught. The list
    // behind `posts` keeps growing as messages arrive.
    auto posts = Record(Message::MessageName::OnOnlineStateChange);
    // The first two milestones' times, from the table.
    const auto& rows = AutoCsvReaderManager::Instance().OnlineRewardCSVAutoModelList();
    // With three rows or more, position 2 below is not also the end of the table.
    ASSERT_GE(rows.size(), 3u);
    // One second short of the first milestone, then exactly on it, pins the limit as inclusive.
    PlayUntilOnline(rows[0].online_time - 1);
    EXPECT_TRUE(ClaimableIds().empty());
    EXPECT_EQ(Helper().OnlinePos(), 0);
    PlayUntilOnline(rows[0].online_time);
    EXPECT_EQ(ClaimableIds(), (std::vector<int>{1}));
    PlayUntilOnline(rows[1].online_time);
    EXPECT_EQ(ClaimableIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Helper().OnlinePos(), 2);
    EXPECT_EQ(*posts, (std::vector<bool>{true})) << "posted once, when the first one waits";

    // Takes milestone 1 while 2 still waits, so no message is posted. The message with false comes
    // when the list becomes empty.
    Helper().OnlineRewardReceived();
    EXPECT_EQ(ClaimableIds(), (std::vector<int>{2}));
    EXPECT_EQ(posts->size(), 1u);
    Helper().OnlineRewardReceived();
    EXPECT_TRUE(ClaimableIds().empty());
    EXPECT_EQ(*posts, (std::vector<bool>{true, false}));
    // The position follows the time played, not the claims, so it stays at 2.
    EXPECT_EQ(Helper().OnlinePos(), 2);
    EXPECT_EQ(LocalPrefsManager::Instance().DailyOnlineReceiveId(), (std::vector<std::int32_t>{1, 2}));

    Helper().OnlineRewardReceived();  // nothing waits: nothing changes
    EXPECT_EQ(posts->size(), 2u);
    EXPECT_EQ(LocalPrefsManager::Instance().DailyOnlineReceiveId().size(), 2u);
}

TEST_F(OnlineRewardTest, ARestartTheSameDayKeepsTheTimeAndTheClaimsButTheNextDayStartsAfresh) {
    BootAndSync();
    PlayUntilOnline(600);
    Helper().OnlineRewardReceived();  // milestone 1 claimed, 2 waiting
    // Four half-second frames add about 2 seconds to the 600, which is why the saved time may lie
    // between 600 and 603.
    world.Step(4, 0.5);

    RestartAfter(0);
    const int saved = LocalPrefsManager::Instance().DailyOnlineRecord().OnlineTime;
    EXPECT_GE(saved, 600);
    EXPECT_LE(saved, 603);
    // The list is not restored by the restart itself; the next online tick fills it again from the
    // saved time.
    EXPECT_TRUE(ClaimableIds().empty());
    world.Step(2, 0.5);  // within a second
    EXPECT_EQ(ClaimableIds(), (std::vector<int>{2})) << "reached again, except the one claimed";
    EXPECT_EQ(Helper().OnlineTime(), saved + 1);

    RestartAfter(checkin_test::kDay);  // the daily reset clears the time and the claims
    world.Step(2, 0.5);
    // Counting restarts at 0, and the two frames above add a single tick.
    EXPECT_EQ(Helper().OnlineTime(), 1);
    EXPECT_TRUE(ClaimableIds().empty());
    EXPECT_TRUE(LocalPrefsManager::Instance().DailyOnlineReceiveId().empty());
}

TEST_F(OnlineRewardTest, TimeAwayDoesNotCountButTimeInTheForegroundDoes) {
    BootAndSync();
    PlayUntilOnline(100);
    const std::int64_t login = LocalPrefsManager::Instance().DailyOnlineRecord().CurrentLoginTime;
    engine::World::Current().SetFocus(false);
    // A copy taken after leaving, so the later return cannot change the values compared with it.
    const auto record = LocalPrefsManager::Instance().DailyOnlineRecord();
    EXPECT_GE(record.OnlineTime, 99) << "the foreground time is added on leaving";
    EXPECT_LE(record.OnlineTime, 101);
    EXPECT_EQ(record.CurrentLoginTime, login);

    AdvanceClock(3600);
    engine::World::Current().SetFocus(true);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(Helper().OnlineTime(), record.OnlineTime) << "the hour away is not online time";
    // The login time moves to the moment of return: about 100 seconds of play and 3600 away give
    // login + 3700.
    EXPECT_NEAR(static_cast<double>(LocalPrefsManager::Instance().DailyOnlineRecord().CurrentLoginTime),
                static_cast<double>(login + record.OnlineTime + 3600), 1.0);
}

TEST_F(OnlineRewardTest, FocusChangesWhileAVideoIsOnScreenAreIgnored) {
    BootAndSync();
    PlayUntilOnline(50);
    const std::size_t syncs = server->Served("GET", "/zr_auth/timestamp");
    const auto before = LocalPrefsManager::Instance().DailyOnlineRecord();
    const std::int64_t offlineBefore = LocalPrefsManager::Instance().LastOfflineTime();
    ASSERT_NE(MaxAdManager::Instance().maxVideoAd, nullptr);
    // Stands in for a rewarded video on screen; no ad is actually played.
    MaxAdManager::Instance().maxVideoAd->IsShowVideoAd = true;

    engine::World::Current().SetFocus(false);
    AdvanceClock(30);
    engine::World::Current().SetFocus(true);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(LocalPrefsManager::Instance().DailyOnlineRecord(), before) << "neither saved nor re-read";
    EXPECT_EQ(LocalPrefsManager::Instance().LastOfflineTime(), offlineBefore);
    EXPECT_EQ(Helper().OnlineTime(), 50);
    EXPECT_EQ(server->Served("GET", "/zr_auth/timestamp"), syncs) << "no time sync";

    MaxAdManager::Instance().maxVideoAd->IsShowVideoAd = false;
    LeaveAndReturn(30);
    // The counterpart of the check above: with the flag cleared, the same kind of leave and return
    // makes exactly one sync request.
    EXPECT_EQ(server->Served("GET", "/zr_auth/timestamp"), syncs + 1);
}

}  // namespace

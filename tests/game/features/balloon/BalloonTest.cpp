// The balloon over the board: unlocked by level, drawn after the interval of game time with a
// daily cap per row counted at draw, saved until claimed (it survives a restart), paid through
// the reward dialog, kept on screen when a video-required reward is closed, and flying clear
// of the plates.
#include "TimedRewardTestSupport.h"

#include "engine/ui/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/config/BaseConfigManager.h"
#include "game/board/PlateManager.h"
#include "game/features/balloon/BallonItem.h"
#include "game/features/board/PlatesViewManager.h"
#include "game/features/reward/RewardView.h"
#include "game/progress/TaskManager.h"
#include "game/registry/InstanceManager.h"

namespace {

using timed_test::kFrame;

// The level the feature opens at.
int UnlockLevel() { return BaseConfigManager::Instance().BallonUnlockLevel(); }
// Must match the configured interval: WaitForBalloon steps just past it and takes a balloon not up
// by then as none coming.
constexpr double kInterval = 180;  // ballon_cd
// Column names, then column types; each test appends its data row. In "1,2,30,10,0,2,ballon_cash"
// row 1 has type 2, amount 30, weight 10, no video and a daily limit of 2. With a single row the
// weighted draw has only one possible result.
constexpr const char* kHeader = "ballon_reward_id,ballon_reward_type,ballon_reward_num,ballon_reward_weight,watch_video_claim,daily_claim_limited,reward_id\n"
                                "int,int,int,int,int,int,text\n";

// Adds the balloon's own lookups and waits to the shared timed-reward fixture, from which the
// tests take the world, the taps and the restarts.
class BalloonTest : public timed_test::TimedRewardTest {
protected:
    // Looked up afresh on each call, so no test keeps a pointer to an item from before a restart.
    // Null when the area or its component is missing.
    static BallonItem* Item() {
        engine::GameObject* area = engine::GameObject::Find("BallonArea");
        return area ? area->GetComponent<BallonItem>() : nullptr;
    }
    // Reads the saved record, keyed by the row's id as text; a row without an entry counts as 0
    // draws.
    static int Drawn(const char* id) {
        const auto record = LocalPrefsManager::Instance().BallonRewardRecord();
        const auto it = record.find(id);
        return it == record.end() ? 0 : it->second;
    }
    // Waits out the interval; true when a balloon came up.
    bool WaitForBalloon() {
        // Half a second past the interval, so a balloon due exactly at 180 s is up. A step of 1/16
        // s is exact in binary, so the 2888 steps add up without rounding drift.
        world.StepSeconds(kInterval + 0.5, 1.0 / 16.0);
        return Item()->IsShown();
    }
    // A failed ASSERT_ leaves only this helper; the calling test goes on with its next line.
    void TapBalloonAndClaim() {
        Tap(Item()->Ballon(), "the balloon");
        Settle();
        ASSERT_TRUE(Shown(WindowID::RewardView));
        ClaimInRewardDialog();
    }
};

TEST_F(BalloonTest, ACappedRowIsDrawnAtMostTwiceADayAndTheUnclaimedOneSurvivesARestart) {
    OverrideTable("BallonReward", std::string(kHeader) + "1,2,30,10,0,2,ballon_cash\n");
    BootAtLevel(UnlockLevel());
    ASSERT_NE(Item(), nullptr);
    EXPECT_TRUE(Item()->IsUnlocked());
    EXPECT_FALSE(Item()->IsShown());
    ASSERT_TRUE(WaitForBalloon());
    EXPECT_EQ(Drawn("1"), 1) << "the draw counts at once";
    const std::string saved = LocalPrefsManager::Instance().BallonCurrentReward();
    EXPECT_NE(saved.find("ballon_cash"), std::string::npos);

    // Closed unclaimed: after a restart the same reward comes back after the interval, no new draw.
    RestartToMainView(60);
    EXPECT_FALSE(Item()->IsShown());
    ASSERT_TRUE(WaitForBalloon());
    // Still 1 after the second appearance: the saved reward was shown again without using up the
    // second of the day's two draws.
    EXPECT_EQ(Drawn("1"), 1);
    EXPECT_EQ(Item()->CurrentReward()->RewardId, "ballon_cash");

    // Read just before the claim, so the rise by one belongs to the claim and not to the two times
    // the balloon has come up.
    const int popped = InstanceManager::Instance().TaskManager()->SaveModel().BallonRewardTimes;
    TapBalloonAndClaim();
    EXPECT_FALSE(Item()->IsShown());
    EXPECT_EQ(LocalPrefsManager::Instance().BallonCurrentReward(), "");
    EXPECT_EQ(InstanceManager::Instance().TaskManager()->SaveModel().BallonRewardTimes, popped + 1);
    ASSERT_TRUE(WaitForBalloon()) << "the second draw of the day";
    EXPECT_EQ(Drawn("1"), 2);
    TapBalloonAndClaim();
    // The count stands at the limit of 2 and the table has no other row to draw. The second wait
    // shows that the balloon is not merely one interval late.
    EXPECT_FALSE(WaitForBalloon()) << "capped: no balloon for the rest of the day";
    EXPECT_FALSE(WaitForBalloon());

    // The next calendar day the cap starts again.
    RestartToMainView(24 * 3600);
    ASSERT_TRUE(WaitForBalloon());
    // 1 rather than 3: the new day's draw starts from zero instead of adding to yesterday's two.
    EXPECT_EQ(Drawn("1"), 1);
}

TEST_F(BalloonTest, AVideoBalloonClosedWithoutAVideoStaysUp) {
    // The sixth-from-last to last fields matter less here than watch_video_claim, which is 1: the
    // dialog then offers only the video slot, and closing it must leave the reward unclaimed.
    OverrideTable("BallonReward", std::string(kHeader) + "4,2,100,12,1,4,ballon_cash_video\n");
    BootAtLevel(UnlockLevel());
    ASSERT_TRUE(WaitForBalloon());
    Tap(Item()->Ballon(), "the balloon");
    Settle();
    ASSERT_TRUE(Shown(WindowID::RewardView));
    EXPECT_FALSE(Visible(WindowID::RewardView, RewardView::NORMAL_CLAIM_SLOT));
    EXPECT_TRUE(Visible(WindowID::RewardView, RewardView::VIDEO_CLAIM_SLOT));
    TapIn(WindowID::RewardView, RewardView::CLOSE_BUTTON);
    Settle();
    EXPECT_FALSE(Shown(WindowID::RewardView));
    EXPECT_TRUE(Item()->IsShown());
    EXPECT_EQ(Item()->CurrentReward()->RewardId, "ballon_cash_video");
}

TEST_F(BalloonTest, ABoxBalloonShowsTheBoxItPays) {
    // Type 5 with an amount of 3 is the box reward, which the dialog shows as "x3" beside the box
    // sprite.
    OverrideTable("BallonReward", std::string(kHeader) + "5,5,3,8,1,3,ballon_boxes\n");
    BootAtLevel(UnlockLevel());
    ASSERT_TRUE(WaitForBalloon());
    Tap(Item()->Ballon(), "the balloon");
    Settle();
    ASSERT_TRUE(Shown(WindowID::RewardView));
    auto* dialog = dynamic_cast<RewardView*>(UICenterMasterManager::Instance().GetGameWindow(WindowID::RewardView));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->_RewardNumberLabel->text, "x3");
    EXPECT_EQ(dialog->_RewardSprite->spriteName, "FoodBox") << "the box, not an empty plate";
}

TEST_F(BalloonTest, BelowItsLevelNoBalloonComesAndASavedRewardThatDoesNotReadIsDropped) {
    // One level short of the unlock: the item exists in the view but stays locked, and a full
    // interval brings nothing.
    BootAtLevel(UnlockLevel() - 1);
    EXPECT_FALSE(Item()->IsUnlocked());
    EXPECT_FALSE(WaitForBalloon());

    // Two ways a saved reward can be unusable: text that is not JSON, and valid JSON whose
    // RewardId has no row in the table.
    for (const char* bad : {"{not json", R"({"BallonRewardType":2,"BallonRewardNum":5,"RewardId":"gone_row"})"}) {
        // Stored before the restart so that the restarted game finds it. On the second pass it
        // overwrites the reward saved by the first pass's fresh draw.
        LocalPrefsManager::Instance().SetBallonCurrentReward(bad);
        LocalPrefsManager::Instance().SetUserLevel(UnlockLevel());
        RestartToMainView();
        // Cleared after the restart, so the one log line counted below comes from the wait: the
        // saved reward is read when the balloon falls due.
        world.log().Clear();
        ASSERT_TRUE(WaitForBalloon()) << "a fresh draw replaces " << bad;
        EXPECT_EQ(world.log().Count("balloon: the saved reward"), 1u) << bad;
        EXPECT_NE(Item()->CurrentReward()->RewardId, "gone_row");
    }
}

// The balloon floats beside the board: over a whole flight its collider never covers a plate
// (where the player drags dishes) nor the coin counter (the balance it would hide).
TEST_F(BalloonTest, TheFlightKeepsClearOfThePlatesAndTheCoinCounter) {
    BootAtLevel(UnlockLevel());
    ASSERT_TRUE(WaitForBalloon());
    engine::GameObject* balloon = Item()->Ballon();
    const auto* collider = balloon->GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    struct Box {
        float left, bottom, right, top;
        // Strict comparisons, so boxes that only share an edge do not overlap: a right edge at 100
        // and a left edge at 100 pass.
        bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    };
    // Adds the centre and size to the world position as they are, without the object's scale or
    // rotation.
    auto boxOf = [](const engine::GameObject& object, const engine::Vector3& center, const engine::Vector3& size) {
        const engine::Vector3 at = object.transform().position() + center;
        return Box{at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2, at.y + size.y / 2};
    };
    std::vector<Box> keepClear;
    auto* board = InWindow(WindowID::MainView, "Board")->GetComponent<PlatesViewManager>();
    ASSERT_NE(board, nullptr);
    for (int pos = 0; pos < PlateManager::TotalPlatesNum; ++pos) {
        engine::GameObject* plate = board->PlateAt(pos);
        engine::GameObject* bg = plate ? plate->FindInChildren("Bg") : nullptr;  // the plate's widest collider
        if (const auto* box = bg ? bg->GetComponent<engine::BoxCollider>() : nullptr) keepClear.push_back(boxOf(*bg, box->center, box->size));
    }
    // A plate without a "Bg" collider is skipped above, so this count catches it. It also makes
    // each index in keepClear equal its plate position.
    ASSERT_EQ(keepClear.size(), static_cast<std::size_t>(PlateManager::TotalPlatesNum));
    engine::GameObject* counter = InWindow(WindowID::MainView, "MoneyBg");
    ASSERT_NE(counter, nullptr);
    const auto* counterSprite = counter->GetComponent<engine::UIWidget>();
    ASSERT_NE(counterSprite, nullptr);
    // Measured by its widget size, centred on its position. It must be added last, because the
    // failure message below takes the last entry for the counter.
    keepClear.push_back(boxOf(*counter, {}, {static_cast<float>(counterSprite->width), static_cast<float>(counterSprite->height), 0}));
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 64 * 30; ++i) {  // a whole sweep there and back, and more
        world.Step(1, kFrame);
        const Box at = boxOf(*balloon, collider->center, collider->size);
        for (std::size_t k = 0; k < keepClear.size(); ++k) {
            // Checked on each of the 1920 frames, so even a brief crossing between the ends of the
            // flight fails, at the first box touched.
            ASSERT_FALSE(at.Overlaps(keepClear[k])) << (k + 1 < keepClear.size() ? "the balloon covers plate " + std::to_string(k) : std::string("the balloon covers the coin counter"));
        }
        lowest = std::min(lowest, at.bottom);
        highest = std::max(highest, at.bottom);
    }
    // A balloon that never moved could pass all the overlap checks, so its bottom edge must also
    // have travelled more than 40 units.
    EXPECT_GT(highest - lowest, 40.0f) << "it floats rather than stands";
}

}  // namespace

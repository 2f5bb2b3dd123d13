// Progress milestones reach the server: the first merge of a player sends funnel step 0 of
// bucket 1, a later ordinary merge sends nothing.
#include "E2eTest.h"

#include "game/board/FoodDataManager.h"
#include "game/board/MergeFoodCallback.h"
#include "game/board/PlateManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/persistence/records/OwnedFoodModel.h"
#include "game/registry/InstanceManager.h"

namespace e2e_test {
namespace {

// Merges two level-`level` dishes on plates `a` and `b`, playing the plate's part of the merge.
void MergeTwoDishes(int a, int b, int level) {
    auto& registry = InstanceManager::Instance();
    for (int pos : {a, b}) {
        ASSERT_TRUE(registry.PlateManager()->RemoveEmptyPosition(pos));
        OwnedFoodModel dish;
        dish.PlatePos = pos;
        dish.FoodLevel = level;
        dish.Type = FoodType::Food;
        registry.FoodDataManager()->AddFoodToPlate(dish, false);
    }
    MergeFoodCallback done;
    int key = 0;
    auto listener = Message::MessageDelegate::Make(&key, nullptr, [&](const Message::MessageBody& body) {
        done = body.Get<MergeFoodCallback>(1);
    });
    Message::MessageManager::Instance().RegisterMessage(Message::MessageName::MergeFood, listener);
    registry.FoodDataManager()->TryMergeFood(level, a, level, b, {}, {}, {});
    Message::MessageManager::Instance().RemoveMessageListener(Message::MessageName::MergeFood, listener);
    ASSERT_TRUE(done) << "the merge did not reach the plate";
    done(level + 1);
}

TEST_F(E2eTest, TheFirstMergeReportsFunnelStepZeroAndTheSecondReportsNothing) {
    ASSERT_TRUE(BootAndLogin());
    MergeTwoDishes(0, 1, 2);
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(WaitServed("POST", "/zr_report/activities/user_key_events/1/0", 1), 1u);
    const nlohmann::json reports = server.Reports("funnel");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["bucket_id"], 1);
    EXPECT_EQ(reports[0]["event_id"], 0);
    EXPECT_EQ(reports[0]["uid"], LocalPrefsManager::Instance().UserId());

    MergeTwoDishes(2, 3, 2);
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(LocalPrefsManager::Instance().TotalMergeTimes(), 2);
    EXPECT_EQ(server.Reports("funnel").size(), 1u);
}

}  // namespace
}  // namespace e2e_test

// Object pools: set-up from the holder template, handing out, giving back, growing and trimming.
#include "WindowTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "game/ui/manager/UICenterMasterManager.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/screen/UISpriteCharacterAnim.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::GameObject;
using engine::Vector3;
using nlohmann::json;

namespace {

// These tests run the object pools from a holder template that lists a prefab and a starting
// number for each kind. WriteHolder has to come before Init, which reads the template and builds
// the pools; the last test leaves it out and runs on the holder found in the resources. Objects
// then travel from the holder to a parent through Spawn and back through Recycle or RecycleAll,
// and the free, using and current counts are compared with where the objects really are. Destroyed
// objects are checked after one frame has run.
class PoolManagerTest : public ui_test::UiFixture {
protected:
    // RewardItem made on demand, ExpItem three ahead (listed twice: the second is ignored).
    void WriteHolder() {
        // Both pools share this one template. It needs a UISprite, because SpriteOn reads that
        // component from the objects handed out.
        WriteResource("AinmationPrefab/TestItem",
                      {{"name", "TestItem"}, {"components", {{{"type", "UISprite"}, {"spriteName", "Coins"}}}}});
        WriteResource("AinmationPrefab/PoolSpawn",
                      {{"name", "PoolSpawn"},
                       {"components",
                        {{{"type", "PoolSpawn"},
                          {"_PoolPrefabs",
                           {{{"poolType", "RewardItem"}, {"prefabGo", "AinmationPrefab/TestItem"}, {"prefabNumber", 0}},
                            {{"poolType", "ExpItem"}, {"prefabGo", "AinmationPrefab/TestItem"}, {"prefabNumber", 3}},
                            {{"poolType", "ExpItem"}, {"prefabGo", "AinmationPrefab/TestItem"}, {"prefabNumber", 5}}}}}}}});
    }
    PoolManager& pools() { return PoolManager::Instance(); }
    // Dereferences both pointers, so it may be called only after Init has built the holder and
    // only for a kind that the holder lists.
    PoolPrefab& Pool(PoolType type) { return *pools().poolSpawn()->Pool(type); }
    GameObject* holder() { return &pools().poolSpawn()->gameObject(); }
    GameObject& Parent() { return GameObject::Create("Parent", UICenterMasterManager::Instance().UIRoot()); }
    static bool SpriteOn(GameObject* go) { return go->GetComponent<engine::UISprite>()->enabled; }
};

TEST_F(PoolManagerTest, SetUpMakesObjectsAheadUnderTheHolder) {
    WriteHolder();
    pools().Init();
    ASSERT_NE(pools().poolSpawn(), nullptr);
    EXPECT_EQ(holder()->parent(), UICenterMasterManager::Instance().UIRoot());
    EXPECT_TRUE(world.log().Contains("ExpItem is listed twice"));
    PoolPrefab& exp = Pool(PoolType::ExpItem);
    // Three, not five or eight: the second ExpItem entry neither replaces the first nor adds to
    // it.
    EXPECT_EQ(exp.freeCount(), 3u);
    EXPECT_EQ(exp.currentCount, 3);
    for (int i = 0; i < 3; ++i) {
        GameObject* go = holder()->FindChild("ExpItem_" + std::to_string(i));
        ASSERT_NE(go, nullptr);
        // Parked objects stay active; only their sprite is off.
        EXPECT_TRUE(go->activeSelf());
        EXPECT_FALSE(SpriteOn(go));
        // The z scale is 0, not 1. Handed-out objects are held to the same value further down, so
        // parking and handing out agree on it.
        EXPECT_EQ(go->transform().localScale, (Vector3{1, 1, 0}));
    }
    EXPECT_EQ(Pool(PoolType::RewardItem).freeCount(), 0u);
}

TEST_F(PoolManagerTest, EmptyPoolMakesItsFirstObjectOnRequest) {
    WriteHolder();
    pools().Init();
    GameObject& parent = Parent();
    GameObject* go = pools().Spawn(PoolType::RewardItem, {10, 20, 0}, &parent);
    ASSERT_NE(go, nullptr);
    // The name is the kind plus a running number from 0, although the template itself is called
    // TestItem.
    EXPECT_EQ(go->name, "RewardItem_0");
    EXPECT_EQ(go->parent(), &parent);
    EXPECT_EQ(go->transform().localPosition, (Vector3{10, 20, 0}));
    EXPECT_TRUE(SpriteOn(go));
    EXPECT_EQ(Pool(PoolType::RewardItem).usingCount(), 1u);
    // The first object is still in use, so this request has to make a second one and the current
    // count rises to 2. The typed form returns the component instead of the object.
    EXPECT_NE(pools().Spawn<engine::UISprite>(PoolType::RewardItem, &parent), nullptr);
    EXPECT_EQ(Pool(PoolType::RewardItem).currentCount, 2);
}

TEST_F(PoolManagerTest, HandedOutObjectsAreResetWhateverTheyWereBefore) {
    WriteHolder();
    pools().Init();
    GameObject& parent = Parent();
    // The parent is moved off the origin so that local and world positions differ; otherwise the
    // parking check below could not tell which of the two was kept.
    parent.transform().localPosition = {300, 0, 0};
    GameObject* go = pools().Spawn(PoolType::ExpItem, &parent);
    // Scale, rotation and position are all disturbed, so a reset that missed one of them would
    // show after the next Spawn.
    go->transform().localScale = {3, 3, 3};
    go->transform().localEulerAngles = {0, 0, 45};
    go->transform().localPosition = {50, 50, 0};
    pools().Recycle(PoolType::ExpItem, go);
    // Parked where it was, under the holder.
    EXPECT_EQ(go->parent(), holder());
    // Parent at 300 plus local 50 gives world x 350. The object keeps its world position while it
    // changes parent.
    EXPECT_EQ(go->transform().position(), (Vector3{350, 50, 0}));
    GameObject* again = pools().Spawn(PoolType::ExpItem, &parent);
    EXPECT_EQ(again, go);  // the most recently parked comes out first
    EXPECT_EQ(again->transform().localScale, (Vector3{1, 1, 0}));
    EXPECT_EQ(again->transform().localEulerAngles, Vector3::Zero());
    EXPECT_EQ(again->transform().localPosition, Vector3::Zero());
}

TEST_F(PoolManagerTest, RecyclingTwiceKeepsOneFreeEntry) {
    WriteHolder();
    pools().Init();
    GameObject& parent = Parent();
    GameObject* go = pools().Spawn(PoolType::RewardItem, &parent);
    pools().Recycle(PoolType::RewardItem, go);
    // Taken out of the holder by hand while it is still listed as free, so the second Recycle has
    // to park it again without adding another entry.
    go->SetParent(&parent);
    pools().Recycle(PoolType::RewardItem, go);
    EXPECT_EQ(go->parent(), holder());  // parked again
    EXPECT_EQ(Pool(PoolType::RewardItem).freeCount(), 1u);
    EXPECT_EQ(pools().Spawn(PoolType::RewardItem, &parent), go);
    // A doubled free entry would hand the same object to two users. One entry means the next
    // request finds the pool empty and makes number 1.
    EXPECT_EQ(pools().Spawn(PoolType::RewardItem, &parent)->name, "RewardItem_1");
}

TEST_F(PoolManagerTest, RecycleAllParksEverythingAndTrimsToOne) {
    WriteHolder();
    pools().Init();
    GameObject& parent = Parent();
    // Weak references turn empty when their object is destroyed, so the survivors can be counted
    // after the trim without touching dead objects.
    std::vector<engine::WeakRef<GameObject>> out;
    for (int i = 0; i < 10; ++i) out.emplace_back(pools().Spawn(PoolType::RewardItem, &parent));
    pools().RecycleAll(PoolType::RewardItem);
    // One frame lets the destruction of the trimmed objects take effect before the references are
    // counted.
    world.Step(1, 1.0 / 16);
    int alive = 0;
    for (const auto& ref : out) alive += ref ? 1 : 0;
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(Pool(PoolType::RewardItem).freeCount(), 1u);
    EXPECT_EQ(Pool(PoolType::RewardItem).usingCount(), 0u);
    EXPECT_EQ(parent.children().size(), 0u);

    std::vector<std::string> names;
    // Ten requests meet one free object, so nine have to be made. The first ten took numbers 0 to
    // 9, so the new ones are 10 to 18, whichever object survived the trim.
    for (int i = 0; i < 10; ++i) names.push_back(pools().Spawn(PoolType::RewardItem, &parent)->name);
    int fresh = 0;
    for (int n = 10; n < 19; ++n) fresh += std::count(names.begin(), names.end(), "RewardItem_" + std::to_string(n)) ? 1 : 0;
    EXPECT_EQ(fresh, 9);
    // 10 made at first plus 9 made now. Trimming does not lower currentCount, which is why numbers
    // are not used twice.
    EXPECT_EQ(Pool(PoolType::RewardItem).currentCount, 19);
}

TEST_F(PoolManagerTest, RecycleAllSkipsObjectsDestroyedWithTheirParent) {
    WriteHolder();
    pools().Init();
    GameObject& doomed = Parent();
    GameObject& kept = Parent();
    pools().Spawn(PoolType::ExpItem, &doomed);
    GameObject* survivor = pools().Spawn(PoolType::ExpItem, &kept);
    // The pooled child goes down with its parent while the pool still lists it as in use.
    // RecycleAll has to drop that entry instead of parking a dead object.
    GameObject::Destroy(doomed);
    world.Step(1, 1.0 / 16);
    pools().RecycleAll();
    EXPECT_EQ(survivor->parent(), holder());
    EXPECT_EQ(Pool(PoolType::ExpItem).usingCount(), 0u);
    // Of three objects one was never handed out, one died and one came back. That leaves two, and
    // the trim keeps one.
    EXPECT_EQ(Pool(PoolType::ExpItem).freeCount(), 1u);
}

TEST_F(PoolManagerTest, HandingOutToTheHolderLeavesTheSpriteOff) {
    WriteHolder();
    pools().Init();
    GameObject* go = pools().Spawn(PoolType::ExpItem, {7, 8, 0}, holder());
    // Under the holder an object counts as parked, so its sprite stays off even though Spawn
    // placed it at the requested position.
    EXPECT_FALSE(SpriteOn(go));
    EXPECT_EQ(go->transform().localPosition, (Vector3{7, 8, 0}));
}

TEST_F(PoolManagerTest, MissingTemplatesAndKindsFailWithALogLine) {
    WriteHolder();
    pools().Init();
    EXPECT_EQ(pools().GetPrefab("Nope"), nullptr);
    EXPECT_TRUE(world.log().Contains("Nope this prefab doesn't exit"));
    EXPECT_NE(pools().GetPrefab("TestItem"), nullptr);
    // Asking twice gives the same pointer, so the template is loaded once and kept.
    EXPECT_EQ(pools().GetPrefab("TestItem"), pools().GetPrefab("TestItem"));
    // The holder lists no Default pool, so the request ends in a null result and a log line,
    // before the null parent matters.
    EXPECT_EQ(pools().Spawn(PoolType::Default, nullptr), nullptr);
    EXPECT_TRUE(world.log().Contains("no pool for Default"));
}

TEST_F(PoolManagerTest, ShippedHolderSetsUpEveryKind) {
    pools().Init();
    // Cleared after Init, so the error count at the end covers just the spawning below.
    world.log().Clear();
    ASSERT_NE(pools().poolSpawn(), nullptr);
    GameObject& parent = Parent();
    for (PoolType type : {PoolType::RewardItem, PoolType::ExpItem, PoolType::CharacterAnim}) {
        SCOPED_TRACE(PoolTypeName(type));
        // Read before Spawn, so it shows that the holder makes objects of this kind ahead and the
        // request below need not build the first one.
        EXPECT_GT(Pool(type).freeCount(), 0u);
        EXPECT_NE(pools().Spawn(type, &parent), nullptr);
    }
    EXPECT_NE(pools().Spawn<UISpriteCharacterAnim>(PoolType::CharacterAnim, &parent), nullptr);
    EXPECT_EQ(world.log().ErrorCount(), 0u);
}

}  // namespace

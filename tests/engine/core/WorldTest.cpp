// The frame loop, the scene tree and component hooks.
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstring>

using engine::GameObject;
using engine::World;
using testing_support::TestWorld;

namespace {

// Points at the running test's events, and is null between tests. It is global so that a Recorder
// can reach the list without being handed it.
std::vector<std::string>* journal = nullptr;

// Writes one-off hooks to the journal as "label.Hook", so a test can compare their order across
// objects. Update and FixedUpdate are only counted, since an entry per frame would bury that
// order.
class Recorder : public engine::Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "FocusGained" : "FocusLost"); }
    void OnApplicationQuit() override { Note("Quit"); }
    int updates = 0;
    int fixedUpdates = 0;

private:
    void Note(const char* hook) {
        // The null check matters at the end of a test: events is declared after world and so is
        // destroyed first. A hook called while the world goes down must not write to the dead
        // vector.
        if (journal) journal->push_back(label_ + "." + hook);
    }
    std::string label_;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &events; }
    void TearDown() override { journal = nullptr; }
    TestWorld world;
    std::vector<std::string> events;
};

TEST_F(WorldTest, HooksRunInLifeCycleOrder) {
    auto& a = GameObject::Create("A").AddComponent<Recorder>("a");
    // Awake has already run inside AddComponent, before any frame; Start waits for the first step,
    // which also delivers the first Update.
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake"}));
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.Start"}));
    EXPECT_EQ(a.updates, 1);
    World::Current().SetFocus(false);
    World::Current().SetFocus(true);
    World::Current().Quit();
    // Quit has told the components but removed nothing, so the object is still there to destroy.
    // OnDestroy is noted during the step that follows.
    GameObject::Destroy(a.gameObject());
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.Start", "a.FocusLost", "a.FocusGained", "a.Quit",
                                                "a.OnDestroy"}));
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& object = GameObject::Create("Doomed");
    auto& child = GameObject::Create("Child", &object);
    auto& recorder = child.AddComponent<Recorder>("child");
    // The recorder reference dangles once the step below has removed the object. The weak
    // reference is what can still be asked afterwards.
    engine::WeakRef<Recorder> ref(&recorder);
    // Only the parent is destroyed; the child and its component go with it, which is why the
    // checks look at the child.
    GameObject::Destroy(object);
    EXPECT_TRUE(object.isDestroyed());
    EXPECT_TRUE(ref) << "still usable during the frame in which Destroy was called";
    EXPECT_EQ(GameObject::Find("Child"), nullptr) << "a destroyed object is no longer found";
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(events.back(), "child.OnDestroy");
    EXPECT_TRUE(World::Current().roots().empty());
}

TEST_F(WorldTest, InactiveObjectsGetNoUpdatesAndStartWhenActivated) {
    auto& object = GameObject::Create("Sleeper");
    object.SetActive(false);
    // Awake runs even though the object is inactive. Only Start and the updates are held back
    // until it is activated.
    auto& recorder = object.AddComponent<Recorder>("s");
    world.Step(3);
    EXPECT_EQ(recorder.updates, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"s.Awake"}));
    object.SetActive(true);
    world.Step();
    EXPECT_EQ(events.back(), "s.Start");
    // Start and the first Update fall in the same frame. The three frames slept through are not
    // made up for.
    EXPECT_EQ(recorder.updates, 1);
}

// The leaf's own flag is never touched, so each change in its answer comes from an ancestor or a
// new parent. A remembered answer has to be dropped in both cases, for the whole subtree below the
// change.
TEST_F(WorldTest, ActiveInHierarchyFollowsEveryActivationAndMove) {
    auto& root = GameObject::Create("Root");
    auto& mid = GameObject::Create("Mid", &root);
    auto& leaf = GameObject::Create("Leaf", &mid);
    auto& other = GameObject::Create("Other");
    EXPECT_TRUE(leaf.activeInHierarchy());
    root.SetActive(false);  // an ancestor two levels up: the remembered answer goes
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_FALSE(mid.activeInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    // Other is still an unrelated root here, so switching it off must leave the leaf alone. It
    // matters only once the leaf is moved under it.
    other.SetActive(false);
    EXPECT_TRUE(leaf.activeInHierarchy());
    leaf.SetParent(&other);  // moved under an inactive object
    EXPECT_FALSE(leaf.activeInHierarchy());
    leaf.SetParent(nullptr);
    EXPECT_TRUE(leaf.activeInHierarchy());
    auto& fresh = GameObject::Create("Fresh", &other);  // created under an inactive parent
    EXPECT_FALSE(fresh.activeInHierarchy());
}

// The scales are uneven and the angles odd, so that working the values out by a different order of
// float operations would be likely to show in the last bits.
TEST_F(WorldTest, AFrozenTransformGivesTheSameWorldValuesBitForBit) {
    auto& root = GameObject::Create("Root");
    root.transform().localPosition = {13.25f, -7.5f, 0};
    root.transform().localScale = {1.3f, 0.7f, 1};
    root.transform().localEulerAngles = {0, 0, 17.5f};
    auto& mid = GameObject::Create("Mid", &root);
    mid.transform().localPosition = {-41.1f, 22.9f, 0};
    mid.transform().localScale = {0.55f, 1.9f, 1};
    mid.transform().localEulerAngles = {0, 0, -63.25f};
    auto& leaf = GameObject::Create("Leaf", &mid);
    leaf.transform().localPosition = {101.7f, 3.3f, 0};
    auto& sibling = GameObject::Create("Sibling", &mid);
    sibling.transform().localPosition = {-5, 9, 0};
    auto same = [](const engine::Vector3& a, const engine::Vector3& b) {
        // Compares bits instead of using ==, which would take 0 and -0 as equal. Going field by
        // field leaves any padding in the struct out of it.
        return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 && std::memcmp(&a.y, &b.y, sizeof(float)) == 0 &&
               std::memcmp(&a.z, &b.z, sizeof(float)) == 0;
    };
    for (GameObject* o : {&leaf, &sibling, &mid, &root}) {
        // The reference values must be read before the freeze is made, as they stand for the
        // ordinary, unfrozen answer.
        const engine::Vector3 position = o->transform().position(), scale = o->transform().lossyScale();
        const float angle = o->transform().worldRotationZ();
        // The freeze lasts as long as this object, so it ends with each turn of the loop and every
        // object is tried under a new one.
        const engine::Transform::Freeze frozen;
        for (int twice = 0; twice < 2; ++twice) {  // worked out, then remembered
            EXPECT_TRUE(same(o->transform().position(), position)) << o->name;
            EXPECT_TRUE(same(o->transform().lossyScale(), scale)) << o->name;
            const float frozenAngle = o->transform().worldRotationZ();
            EXPECT_EQ(std::memcmp(&frozenAngle, &angle, sizeof angle), 0) << o->name;
        }
    }
    // A freeze over, moves show again.
    engine::Vector3 before;
    {
        const engine::Transform::Freeze frozen;
        // Read under a freeze on purpose, so that a remembered value exists that the next freeze
        // could wrongly hand out again.
        before = leaf.transform().position();
    }
    // Moving the parent by 10 shifts the leaf by 13 in the world, because the root scales x by
    // 1.3. The move has to happen between the two freezes.
    mid.transform().localPosition.x += 10;
    const engine::Transform::Freeze again;
    EXPECT_FALSE(same(leaf.transform().position(), before));
}

TEST_F(WorldTest, ADisabledComponentStartsTheFrameAfterItIsEnabledWithNothingElseChanged) {
    auto& object = GameObject::Create("Holder");
    auto& later = object.AddComponent<Recorder>("later");
    // Awake has already run by now; what the flag holds back is Start and Update.
    later.enabled = false;
    auto& sleeper = GameObject::Create("Sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>("sleeper");
    world.Step(5);  // nothing created or activated since the first of these: the passes are skipped
    EXPECT_EQ(events, (std::vector<std::string>{"later.Awake", "sleeper.Awake"}));
    later.enabled = true;  // a field, no signal: still seen by the next frame
    world.Step();
    EXPECT_EQ(events.back(), "later.Start");
    EXPECT_EQ(later.updates, 1);
    sleeper.SetActive(true);
    world.Step();
    EXPECT_EQ(events.back(), "sleeper.Start");
}

TEST_F(WorldTest, FixedStepsFollowGameTimeAndCatchUpAtMostTenPerFrame) {
    auto& recorder = GameObject::Create("Physics").AddComponent<Recorder>("p");
    world.Step();  // start
    const int before = recorder.fixedUpdates;
    // 25 steps in 0.5 s means one fixed step per 0.02 s, so with frames of 0.01 s one falls due
    // every second frame. Counting from before leaves out whatever the starting frame ran.
    world.Step(50, 0.01);  // 0.5 s of game time
    EXPECT_EQ(recorder.fixedUpdates - before, 25);
    const int beforeStall = recorder.fixedUpdates;
    // At 0.02 s a step, five seconds would call for 250 of them. The cap keeps one long frame from
    // setting off that much work.
    world.Step(1, 5.0);  // a five-second stall
    EXPECT_EQ(recorder.fixedUpdates - beforeStall, World::kMaxFixedStepsPerFrame);
}

TEST_F(WorldTest, FindLooksThroughTheWholeTreeAndByType) {
    auto& root = GameObject::Create("Root");
    auto& deep = GameObject::Create("Deep", &GameObject::Create("Mid", &root));
    // Switched off to show that the lookups by name, by type and through children all reach
    // inactive objects too.
    deep.SetActive(false);
    deep.AddComponent<Recorder>("d");
    EXPECT_EQ(GameObject::Find("Deep"), &deep);
    EXPECT_EQ(GameObject::Find("Nobody"), nullptr);
    EXPECT_NE(World::Current().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), deep.GetComponent<Recorder>());
}

TEST_F(WorldTest, SceneLoadKeepsOnlyObjectsMarkedToSurvive) {
    // The function is run on every load of the scene, so each load creates a new SceneObject.
    World::Current().RegisterScene("Level", [] { GameObject::Create("SceneObject"); });
    ASSERT_TRUE(World::Current().LoadScene("Level"));
    auto& keeper = GameObject::Create("Keeper");
    GameObject::Create("KeeperChild", &keeper);
    // Marking the root is enough; its child survives with it.
    GameObject::DontDestroyOnLoad(keeper);
    ASSERT_TRUE(World::Current().LoadScene("Level"));
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("KeeperChild"), nullptr);
    // The two roots are Keeper and the new SceneObject. KeeperChild has a parent and isn't
    // counted; a leftover SceneObject would make three.
    EXPECT_EQ(World::Current().roots().size(), 2u) << "the old scene object is gone, the new one is there";
    EXPECT_FALSE(World::Current().LoadScene("Missing"));
}

TEST_F(WorldTest, ReparentingKeepsLocalTransformAndComposesWorldPosition) {
    auto& parent = GameObject::Create("Parent");
    parent.transform().localPosition = {100, 50};
    parent.transform().localScale = {2, 2, 1};
    auto& child = GameObject::Create("Child");
    child.transform().localPosition = {10, 0};
    // The local position stays (10, 0), so the child jumps in the world from (10, 0) to (100 + 2 *
    // 10, 50 + 2 * 0) = (120, 50).
    child.SetParent(&parent);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(child.transform().position(), (engine::Vector3{120, 50}));
    // Setting a world position works backwards through the parent: ((100 - 100) / 2, (70 - 50) /
    // 2) gives the local (0, 10).
    child.transform().SetPosition({100, 70});
    EXPECT_EQ(child.transform().localPosition, (engine::Vector3{0, 10}));
    parent.SetParent(&child);  // would make a cycle: refused
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(WorldTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("Bad").AddComponent<Thrower>();
    auto& good = GameObject::Create("Good").AddComponent<Recorder>("g");
    world.Step(2);
    // Both frames must reach the good component, although the bad one throws in each of them. The
    // log entry names the object and carries the exception's own text.
    EXPECT_EQ(good.updates, 2);
    EXPECT_TRUE(world.log().Contains("Update failed on 'Bad': boom"));
}

}  // namespace

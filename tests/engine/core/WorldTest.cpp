// The frame loop, the scene tree and component hooks.
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::World;
using testing_support::TestWorld;

namespace {

// Steps a test world frame by frame and checks when components get their hooks, when objects
// disappear and how the scene tree behaves. Recorder components append the names of their
// life-cycle hooks to the list this pointer refers to. The fixture points it at its own events
// list before each test and clears it afterwards, so the order of entries is the order of the
// calls. Update and FixedUpdate are only counted, which keeps the list independent of the number
// of frames.
std::vector<std::string>* journal = nullptr;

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
        // Hooks can still run when no test is listening; they are then dropped.
        if (journal) journal->push_back(label_ + "." + hook);
    }
    std::string label_;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &events; }
    // The events list is declared after world and so is destroyed before it. Clearing the pointer
    // here keeps hooks that run while the world goes down from writing to a dead list.
    void TearDown() override { journal = nullptr; }
    TestWorld world;
    std::vector<std::string> events;
};

TEST_F(WorldTest, HooksRunInLifeCycleOrder) {
    auto& a = GameObject::Create("A").AddComponent<Recorder>("a");
    // Awake has already run when AddComponent returns, before any frame.
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake"}));
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.Start"}));
    // Start and the first Update fall in the same frame.
    EXPECT_EQ(a.updates, 1);
    World::Current().SetFocus(false);
    World::Current().SetFocus(true);
    World::Current().Quit();
    // Only marks the object; the OnDestroy entry is expected after the next step.
    GameObject::Destroy(a.gameObject());
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.Start", "a.FocusLost", "a.FocusGained", "a.Quit",
                                                "a.OnDestroy"}));
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& object = GameObject::Create("Doomed");
    // Only the parent is passed to Destroy, so what happens to this child shows that the whole
    // subtree goes.
    auto& child = GameObject::Create("Child", &object);
    auto& recorder = child.AddComponent<Recorder>("child");
    engine::WeakRef<Recorder> ref(&recorder);
    GameObject::Destroy(object);
    EXPECT_TRUE(object.isDestroyed());
    EXPECT_TRUE(ref) << "still usable during the frame in which Destroy was called";
    EXPECT_EQ(GameObject::Find("Child"), nullptr) << "a destroyed object is no longer found";
    // After this step object, child and recorder refer to destroyed things; only the weak
    // reference may still be asked.
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(events.back(), "child.OnDestroy");
    EXPECT_TRUE(World::Current().roots().empty());
}

TEST_F(WorldTest, InactiveObjectsGetNoUpdatesAndStartWhenActivated) {
    auto& object = GameObject::Create("Sleeper");
    // Switched off before the component is added, to show that Awake runs even on an inactive
    // object while Start waits.
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>("s");
    world.Step(3);
    EXPECT_EQ(recorder.updates, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"s.Awake"}));
    object.SetActive(true);
    world.Step();
    EXPECT_EQ(events.back(), "s.Start");
    EXPECT_EQ(recorder.updates, 1);
}

TEST_F(WorldTest, FixedStepsFollowGameTimeAndCatchUpAtMostTenPerFrame) {
    auto& recorder = GameObject::Create("Physics").AddComponent<Recorder>("p");
    world.Step();  // start
    const int before = recorder.fixedUpdates;
    world.Step(50, 0.01);  // 0.5 s of game time
    // 25 steps in 0.5 s means 0.02 s each, so with frames of 0.01 s a fixed step is due every
    // second frame.
    EXPECT_EQ(recorder.fixedUpdates - before, 25);
    const int beforeStall = recorder.fixedUpdates;
    // At 0.02 s a step, five seconds would need 250 fixed steps; the cap keeps one slow frame from
    // causing a flood of them.
    world.Step(1, 5.0);  // a five-second stall
    EXPECT_EQ(recorder.fixedUpdates - beforeStall, World::kMaxFixedStepsPerFrame);
}

TEST_F(WorldTest, FindLooksThroughTheWholeTreeAndByType) {
    auto& root = GameObject::Create("Root");
    auto& deep = GameObject::Create("Deep", &GameObject::Create("Mid", &root));
    // Inactive on purpose: the searches by name and by type below must find it all the same.
    deep.SetActive(false);
    deep.AddComponent<Recorder>("d");
    EXPECT_EQ(GameObject::Find("Deep"), &deep);
    EXPECT_EQ(GameObject::Find("Nobody"), nullptr);
    EXPECT_NE(World::Current().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), deep.GetComponent<Recorder>());
}

TEST_F(WorldTest, SceneLoadKeepsOnlyObjectsMarkedToSurvive) {
    World::Current().RegisterScene("Level", [] { GameObject::Create("SceneObject"); });
    ASSERT_TRUE(World::Current().LoadScene("Level"));
    auto& keeper = GameObject::Create("Keeper");
    GameObject::Create("KeeperChild", &keeper);
    GameObject::DontDestroyOnLoad(keeper);
    // The second load removes the first SceneObject and creates another. Keeper was made outside
    // the scene function and stays only because it was marked; its child was not marked and stays
    // with it.
    ASSERT_TRUE(World::Current().LoadScene("Level"));
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("KeeperChild"), nullptr);
    // The two roots are Keeper and the new SceneObject; KeeperChild hangs below Keeper and does
    // not count.
    EXPECT_EQ(World::Current().roots().size(), 2u) << "the old scene object is gone, the new one is there";
    EXPECT_FALSE(World::Current().LoadScene("Missing"));
}

TEST_F(WorldTest, ReparentingKeepsLocalTransformAndComposesWorldPosition) {
    auto& parent = GameObject::Create("Parent");
    parent.transform().localPosition = {100, 50};
    parent.transform().localScale = {2, 2, 1};
    auto& child = GameObject::Create("Child");
    child.transform().localPosition = {10, 0};
    // The local position stays (10, 0), so the object moves in the world from there to its place
    // under the parent.
    child.SetParent(&parent);
    EXPECT_EQ(child.parent(), &parent);
    // Parent position plus scale times local position: 100 + 2 * 10 = 120 and 50 + 2 * 0 = 50.
    EXPECT_EQ(child.transform().position(), (engine::Vector3{120, 50}));
    child.transform().SetPosition({100, 70});
    // The same sum backwards: (100 - 100) / 2 = 0 and (70 - 50) / 2 = 10.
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
    // Two frames, so the component that throws is met twice and the other must still get both its
    // updates.
    world.Step(2);
    EXPECT_EQ(good.updates, 2);
    EXPECT_TRUE(world.log().Contains("Update failed on 'Bad': boom"));
}

}  // namespace

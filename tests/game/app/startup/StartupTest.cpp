// Start-up: the persistent tree, the singletons, the first launch, the launch as an arrival in
// the foreground.
#include "AnalyticsTestSupport.h"
#include "NetworkTestSupport.h"
#include "TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/sdk/LocalAttributionSdk.h"
#include "game/app/startup/GameControllor.h"
#include "game/core/Debugger.h"
#include "game/core/MonoSingleton.h"
#include "game/core/dispatch/MainDispatcher.h"
#include "game/core/utils/VersionUtils.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::World;
using testing_support::TestWorld;

namespace {

// The children are compared as a whole sequence, so a missing manager, an extra one and a changed
// order all fail. Comparing the address of MainDispatcher::Instance() with the component on the
// named object ties the singleton to the tree, where a second dispatcher elsewhere would go
// unnoticed by the name check alone.
TEST(StartupTest, FirstSceneBuildsTheManagerTreeInOrder) {
    TestWorld world = TestWorld::Booted();
    GameObject* manager = GameObject::Find("Manager");
    // Fatal, because the lines below dereference the pointer.
    ASSERT_NE(manager, nullptr);
    std::vector<std::string> names;
    for (const auto& child : manager->children()) names.push_back(child->name);
    EXPECT_EQ(names, (std::vector<std::string>{"MainDispatcher", "TimeChecker", "OnlineHelper", "GameManager", "IOSToolHelp"}));
    EXPECT_TRUE(manager->dontDestroyOnLoad());
    EXPECT_TRUE(GameObject::Find("MainDispatcher")->hideInHierarchy);
    EXPECT_EQ(&MainDispatcher::Instance(), GameObject::Find("MainDispatcher")->GetComponent<MainDispatcher>());
    EXPECT_TRUE(InstanceManager::Instance().isInitDone());
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::Screen::kNeverSleep);
    EXPECT_EQ(engine::Screen::targetFrameRate, 60);
}

TEST(StartupTest, LoadingTheFirstSceneAgainLeavesOneTree) {
    TestWorld world = TestWorld::Booted();
    world.Step();
    ASSERT_TRUE(World::Current().LoadScene(GameControllor::kFirstScene));
    // The counts are taken after a further step, so they describe the settled world rather than
    // the moment of loading.
    world.Step();
    EXPECT_EQ(World::Current().FindObjectsOfType<GameControllor>().size(), 1u);
    EXPECT_EQ(World::Current().FindObjectsOfType<MainDispatcher>().size(), 1u);
    // Counted by hand over the roots: GameObject::Find returns one object and could not reveal a
    // duplicate.
    int managers = 0;
    for (const auto& root : World::Current().roots()) managers += root->name == "Manager" ? 1 : 0;
    EXPECT_EQ(managers, 1);
}

TEST(StartupTest, FirstLaunchIsHandledOnceAndStoresTheVersion) {
    TestWorld world = TestWorld::Booted();
    auto& prefs = LocalPrefsManager::Instance();
    // Booting has already dealt with the first launch, so the flag reads false here; the log line
    // below is the evidence that it was handled.
    EXPECT_FALSE(prefs.IsFirstLaunch());
    EXPECT_EQ(prefs.DownloadVersion(), engine::Application::version());
    EXPECT_EQ(world.log().Count("first launch"), 1u);
    world.Restart();
    // The log carries on through the restart, so the expected count stays at 1 and does not fall
    // back to 0.
    EXPECT_EQ(world.log().Count("first launch"), 1u) << "a later launch reports nothing";
}

// Every launch is an arrival in the foreground, as a later return is: the activation event and,
// once a user id is stored, the active report. The window system reports no gain for it.
class LaunchTest : public network_test::NetworkTest {
protected:
    std::size_t Activations() {
        // Events are read back from the file the SDK writes in the data directory, so the count
        // runs on across restarts: 1, 2, then 3 in the test below.
        return analytics_test::Named(analytics_test::ReadJsonLines(world.dataDir(), engine::LocalAttributionSdk::kFileName),
                                     "OPEN_APP")
            .size();
    }
    std::size_t ActiveReports() const { return server.Count("/zr_report/activities/user_active"); }
};

TEST_F(LaunchTest, EveryLaunchReportsTheActivationAndALaterOneTheActiveReportToo) {
    world.Boot();
    world.Step();
    EXPECT_EQ(Activations(), 1u) << "the first launch";
    // An absence cannot be waited for by a condition, so the loop runs for a fixed time in which
    // an unwanted report could still arrive.
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(ActiveReports(), 0u) << "no user id yet: no server call";

    LocalPrefsManager::Instance().SetUserId("u-7");
    // The argument false leaves the boot to the test. The server override has to be in place
    // before Boot, since the launch itself sends the report.
    world.Restart(false);
    NetworkManager::SetServerOverride(server.authority());
    world.Boot();
    world.Step();
    EXPECT_EQ(Activations(), 2u) << "a second launch, headless, with no focus change";
    // The report travels over the network and needs pumping, while the activation above is already
    // in the file.
    EXPECT_TRUE(PumpUntil([&] { return ActiveReports() == 1u; }));

    // Focus is dropped first so that the next call is a real gain of focus.
    engine::World::Current().SetFocus(false);
    engine::World::Current().SetFocus(true);
    EXPECT_EQ(Activations(), 3u);
    EXPECT_TRUE(PumpUntil([&] { return ActiveReports() == 2u; }));
}

struct Lonely : MonoSingleton<Lonely> {};

TEST(StartupTest, MonoSingletonCreatesAnObjectNamedAfterItsType) {
    TestWorld world;
    Lonely& one = Lonely::Instance();
    EXPECT_EQ(one.gameObject().name, "Lonely");
    EXPECT_TRUE(one.gameObject().dontDestroyOnLoad());
    EXPECT_EQ(&Lonely::Instance(), &one);
}

TEST(StartupTest, SecondMonoSingletonComponentIsReportedAndTheFirstIsUsed) {
    TestWorld world;
    // Both components exist before Instance() is first called, so the lookup meets two candidates.
    // It settles on the one added first and logs the clash instead of throwing.
    auto& first = GameObject::Create("A").AddComponent<Lonely>();
    GameObject::Create("B").AddComponent<Lonely>();
    EXPECT_EQ(&Lonely::Instance(), &first);
    EXPECT_TRUE(world.log().Contains("MonoSingleton is more than one,please check"));
}

TEST(StartupTest, DestroyedMonoSingletonCountsAsAbsent) {
    TestWorld world;
    Lonely& first = Lonely::Instance();
    GameObject::Destroy(first.gameObject());
    // The step lets the destruction run its course before the next access.
    world.Step();
    Lonely& second = Lonely::Instance();
    // The state is tested rather than the address, because a new component may be allocated where
    // the old one stood.
    EXPECT_FALSE(second.isDestroyed());
}

struct Fragile : Singleton<Fragile> {
    // Counts constructions, including the failed one, since it is raised before the throw. Attempt
    // 1 throws and attempt 2 succeeds.
    static inline int attempts = 0;
    Fragile() {
        if (++attempts == 1) throw std::runtime_error("first construction fails");
    }
};

TEST(StartupTest, SingletonWhoseConstructorThrowsIsRetriedOnNextAccess) {
    TestWorld world;
    // The static outlives the test; without the reset, a repeated run in the same process would
    // start from 2 and nothing would throw.
    Fragile::attempts = 0;
    EXPECT_THROW(Fragile::Instance(), std::runtime_error);
    EXPECT_FALSE(Fragile::HasInstance());
    EXPECT_NO_THROW(Fragile::Instance());
    EXPECT_TRUE(Fragile::HasInstance());
}

TEST(VersionUtilsTest, ComparesVersionsWeightedFromTheLastPiece) {
    struct Case {
        const char* install;
        const char* compare;
        bool upgrade;
    };
    // The last piece weighs 1 and each piece before it 100 times more, so a shorter version is
    // worth less: "1.2" is 102 and "1.0.0" is 10000, hence an upgrade. An empty installed version
    // counts as an upgrade, an empty compared one does not.
    const Case cases[] = {
        {"", "1.0.0", true}, {"1.0.9", "", false}, {"1.2.3", "1.3.0", true},
        {"1.3.0", "1.3.0", false}, {"1.2", "1.0.0", true}, {"2.0.0", "1.9.9", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VersionUtils::IsUpgradeVersion(c.install, c.compare), c.upgrade) << c.install << " vs " << c.compare;
    }
    EXPECT_EQ(VersionUtils::VersionValue("1.2.3"), 10203);
    EXPECT_THROW(VersionUtils::IsUpgradeVersion("1.x.0", "1.0.0"), std::invalid_argument);
    // A saved version too big for 64 bits is unreadable rather than a signed overflow.
    for (const char* huge : {"99999999999999999999.1", "9223372036854775807.0", "1.0.0.0.0.0.0.0.0.0.0"}) {
        // The first does not fit 64 bits as a single piece, the second fits but overflows once
        // multiplied by 100, and the third has so many pieces that the weight of its leading 1 is
        // too big.
        EXPECT_THROW(VersionUtils::IsUpgradeVersion(huge, "1.0.0"), std::invalid_argument) << huge;
    }
    // Length alone is no error: leading zeros add nothing, however large their weight would be.
    EXPECT_EQ(VersionUtils::VersionValue("0.0.0.0.0.0.0.0.0.0.0.1"), 1);
}

TEST(DebuggerTest, TypeLogFormatsByPlatform) {
    TestWorld world;
    EXPECT_EQ(Debugger::FormatTypeLog("hello", DebuggerType::Network), "【Network】hello");
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
    EXPECT_EQ(Debugger::FormatTypeLog("hello", DebuggerType::Network), "<color=#4e6574>【Network】hello</color>");
    // The colour is returned without the leading # that the Editor format puts in front of it.
    EXPECT_EQ(Debugger::CategoryColor(DebuggerType::UmengLog), "556d65");
}

}  // namespace

// The hooks the lower layers offer: the boot installs every one, and a start with one left empty
// fails with one line naming it.
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "game/ads/hooks/AdsHooks.h"
#include "game/app/boot/GameApp.h"
#include "game/app/boot/LayerHooks.h"
#include "game/core/hooks/CoreHooks.h"
#include "game/network/hooks/NetworkHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::TestWorld;

namespace {

using HookNames = std::vector<std::string>;

// What the check reports with this one hook emptied; the hook is put back afterwards.
template <class Interface>
HookNames MissingWhenEmptied(Hook<Interface>& hook) {
    // The pointer is kept because Install(nullptr) replaces it in a hook that all tests in the
    // process share.
    Interface* kept = hook.get();
    hook.Install(nullptr);
    HookNames missing = MissingLayerHooks();
    // Put back before returning, so the next call finds just its own hook empty.
    hook.Install(kept);
    return missing;
}

TEST(LayerHooksTest, EveryHookIsInstalledAndEachOneLeftEmptyIsNamed) {
    TestWorld world;
    EXPECT_EQ(MissingLayerHooks(), HookNames{});
    // Comparing the whole list, not searching it, shows that the emptied hook is named and no
    // other is.
    EXPECT_EQ(MissingWhenEmptied(CoreHooks::windowOpener), HookNames{"WindowOpener (game/core)"});
    EXPECT_EQ(MissingWhenEmptied(CoreHooks::unitSuffixes), HookNames{"UnitSuffixes (game/core)"});
    EXPECT_EQ(MissingWhenEmptied(NetworkHooks::loginConfigApplier), HookNames{"LoginConfigApplier (game/network)"});
    EXPECT_EQ(MissingWhenEmptied(AdsHooks::videoWatchCounter), HookNames{"VideoWatchCounter (game/ads)"});
    // Confirms that the helper restored all four hooks.
    EXPECT_EQ(MissingLayerHooks(), HookNames{});
}

TEST(LayerHooksTest, TheGameStartsWithEveryHookAndRefusesWithOneLeftEmpty) {
    TestWorld world;
    GameAppOptions options;
    options.dataDir = world.dataDir();

    VideoWatchCounter* counter = AdsHooks::videoWatchCounter.get();
    AdsHooks::videoWatchCounter.Install(nullptr);
    // Cleared so that the counts below cover this start alone.
    world.log().Clear();
    const bool startedWithout = GameApp::Boot(options);
    // Restored straight after the attempt, before any check, since the second start needs it.
    AdsHooks::videoWatchCounter.Install(counter);
    EXPECT_FALSE(startedWithout);
    EXPECT_EQ(world.log().ErrorCount(), 1u);
    EXPECT_EQ(world.log().Count("cannot start: hook not installed: VideoWatchCounter (game/ads)"), 1u);
    EXPECT_EQ(engine::GameObject::Find("Manager"), nullptr) << "no scene was loaded";

    // Cleared again, or the line from the refused start would still be counted.
    world.log().Clear();
    ASSERT_TRUE(GameApp::Boot(options));
    EXPECT_NE(engine::GameObject::Find("Manager"), nullptr);
    EXPECT_EQ(world.log().Count("hook not installed"), 0u);
    // The test booted the game itself, so it also shuts it down.
    GameApp::Shutdown();
}

}  // namespace

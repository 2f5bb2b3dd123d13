// The simulated ad network on its own: start-up and load timing, fill control, one load per
// unit, the overlay's countdown and close button, and the order of its events.
#include "AdsTestSupport.h"

#include "engine/core/Resources.h"

#include <filesystem>

namespace {

using ads_test::kFrame;
using Format = engine::SimulatedAdNetwork::Format;

// The tests drive the simulated network through one shared world clock. A test calls Record to
// write events down as strings, Start to begin the start-up, and then steps the world frame by
// frame, because starts and loads are answered only as time passes. Comparing the whole list
// checks the order of events and that no extra one came, so tests clear it once their set-up is
// done.
class SimulatedAdNetworkTest : public ads_test::AdsTest {
protected:
    // Every event of the rewarded format, in order, as "event:unit".
    std::vector<std::string> events;
    // Holds each handler's connection, since a handler is dropped when its connection goes away.
    // Declared after events, so it is destroyed first and no handler outlives the list it writes
    // to.
    std::vector<engine::AdConnection> connections;

    // Call this before the step whose events matter, as earlier ones are not replayed. The list
    // also takes "initialized", which has no unit, and "interstitialHidden:unit".
    void Record() {
        auto& r = network->events().rewarded;
        auto add = [this](const char* name) {
            // The trailing parameter pack swallows whatever follows the unit, such as a reward and
            // ad info, so one lambda fits events of different shapes. Keeping the bare name
            // pointer works because the callers pass string literals.
            return [this, name](const std::string& unit, const auto&...) { events.push_back(std::string(name) + ":" + unit); };
        };
        connections.push_back(network->events().sdkInitialized.Connect([this] { events.push_back("initialized"); }));
        connections.push_back(r.loaded.Connect(add("loaded")));
        connections.push_back(r.loadFailed.Connect(add("loadFailed")));
        connections.push_back(r.displayFailed.Connect(add("displayFailed")));
        connections.push_back(r.displayed.Connect(add("displayed")));
        connections.push_back(r.clicked.Connect(add("clicked")));
        connections.push_back(r.hidden.Connect(add("hidden")));
        connections.push_back(r.receivedReward.Connect(add("reward")));
        connections.push_back(network->events().interstitial.hidden.Connect(add("interstitialHidden")));
    }

    // The key must be set first, since a start without one is refused. This only begins the
    // start-up: the world has to be stepped before "initialized" arrives.
    void Start() {
        network->SetSdkKey("key");
        network->InitializeSdk();
    }
};

TEST_F(SimulatedAdNetworkTest, LoadsAnswerAfterTheStartUpAndTheLoadDelay) {
    Record();
    network->LoadRewardedAd("early");  // before any start: fails
    world.Step(1, kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"loadFailed:early"}));
    events.clear();

    Start();
    network->LoadRewardedAd("u1");  // while starting: waits for the start, then takes the load delay
    network->LoadRewardedAd("u1");  // the same unit twice: one load
    // Stops one frame short of the half-second start-up, so the single step after it pins the
    // exact frame of the answer.
    world.StepSeconds(0.5 - kFrame, kFrame);
    EXPECT_TRUE(events.empty());
    world.Step(1, kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"initialized"}));
    // The load delay counts from the end of the start-up, not from the request: u1 is ready 0.5 +
    // 1.0 = 1.5 seconds after Start, and one frame earlier it is not.
    world.StepSeconds(1.0 - kFrame, kFrame);
    EXPECT_FALSE(network->IsRewardedAdReady("u1"));
    world.Step(1, kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"initialized", "loaded:u1"}));
    EXPECT_TRUE(network->IsRewardedAdReady("u1"));
    EXPECT_FALSE(network->IsRewardedAdReady("u2"));
    EXPECT_EQ(network->GetAdInfo("u1").networkName, ads_test::kNetworkName);
    EXPECT_EQ(network->GetAdInfo("never-seen").networkName, "");
}

TEST_F(SimulatedAdNetworkTest, TheStartNeedsAKey) {
    network->InitializeSdk();
    // Two seconds is four times the normal start-up, so a network still not initialized has
    // refused rather than being late.
    world.StepSeconds(2, kFrame);
    EXPECT_FALSE(network->IsInitialized());
    EXPECT_TRUE(world.log().Contains("no SDK key"));
}

TEST_F(SimulatedAdNetworkTest, FillModesAndTheFillRateDecideEachLoad) {
    Record();
    network->SetInstantLoad(true);
    Start();
    world.Step(1, kFrame);

    network->SetFillMode(engine::AdFillMode::NeverFill);
    network->LoadRewardedAd("a");
    world.Step(1, kFrame);
    EXPECT_FALSE(network->IsRewardedAdReady("a"));

    network->SetFillMode(engine::AdFillMode::AlwaysFill);
    // The same unit is asked for again after its failed load, so a load without fill must leave
    // the unit free for another try.
    network->LoadRewardedAd("a");
    world.Step(1, kFrame);
    EXPECT_TRUE(network->IsRewardedAdReady("a"));

    // Random at 50 %: some of many loads fill and some do not.
    network->SetFillMode(engine::AdFillMode::Random);
    network->settings().fillRate = 0.5;
    int filled = 0;
    for (int i = 0; i < 200; ++i) {
        // A fresh unit each round, so an ad loaded in an earlier round cannot be counted again.
        const std::string unit = "r" + std::to_string(i);
        network->LoadInterstitial(unit);
        world.Step(1, kFrame);
        filled += network->IsInterstitialReady(unit) ? 1 : 0;
    }
    // At a rate of 0.5, 200 loads fill 100 times on average with a standard deviation of about 7,
    // so limits of 50 and 150 lie some seven deviations out and chance will hardly cross them.
    EXPECT_GT(filled, 50);
    EXPECT_LT(filled, 150);
}

TEST_F(SimulatedAdNetworkTest, AWatchedVideoSendsDisplayedRewardThenHiddenWithTheFocusBackFirst) {
    Record();
    network->SetInstantLoad(true);
    Start();
    world.Step(1, kFrame);
    network->LoadRewardedAd("u");
    world.Step(1, kFrame);
    bool focusedAtReward = false;
    // The flag turns true only if, at the moment of the reward, the focus is already back, the
    // amount is 1 and the placement given to ShowRewardedAd has come through. Checking after the
    // video would not show the order.
    auto watch = network->events().rewarded.receivedReward.Connect(
        [&focusedAtReward](const std::string&, const engine::AdReward& reward, const engine::AdInfo& info) {
            focusedAtReward = engine::Application::isFocused() && reward.amount == 1 && info.placement == "Spin";
        });
    events.clear();

    network->ShowRewardedAd("u", "Spin");
    EXPECT_FALSE(network->IsRewardedAdReady("u")) << "a loaded ad plays once";
    EXPECT_FALSE(engine::Application::isFocused());
    network->ShowRewardedAd("u", "Spin");  // a second show while one is on screen
    world.StepSeconds(ads_test::kVideoSeconds, kFrame);
    // The second show fails without disturbing the first: its displayFailed falls between
    // displayed and reward, and the video still pays once.
    EXPECT_EQ(events, (std::vector<std::string>{"displayed:u", "displayFailed:u", "reward:u", "hidden:u"}));
    EXPECT_TRUE(focusedAtReward);
    EXPECT_FALSE(network->isShowing());
    // The overlay object is looked for two frames later, whereas isShowing must be false as soon
    // as the video ends.
    world.Step(2, kFrame);
    EXPECT_EQ(engine::GameObject::Find("AdOverlay"), nullptr) << "the overlay is gone";

    // Not loaded: the show fails and nothing appears.
    events.clear();
    network->ShowRewardedAd("u", "Spin");
    // No step comes before this check, so the failure has to be sent from inside the show call.
    EXPECT_EQ(events, (std::vector<std::string>{"displayFailed:u"}));
    EXPECT_FALSE(network->isShowing());
}

TEST_F(SimulatedAdNetworkTest, TheCountdownRunsDownAndTheCloseButtonEndsTheVideoUnpaid) {
    Record();
    network->SetInstantLoad(true);
    network->settings().rewardedSeconds = 3;
    Start();
    world.Step(1, kFrame);
    network->LoadRewardedAd("u");
    world.Step(1, kFrame);
    events.clear();
    network->ShowRewardedAd("u", "Offline");
    // The countdown rounds the remaining time up: 3 at the start, still 3 with 2.5 seconds left,
    // and 2 once exactly 2.0 are left.
    EXPECT_EQ(network->overlay()->countdownText(), "3");
    world.StepSeconds(0.5, kFrame);
    EXPECT_EQ(network->overlay()->countdownText(), "3");
    world.StepSeconds(0.5, kFrame);
    EXPECT_EQ(network->overlay()->countdownText(), "2");
    TapClose();
    // Closed after one of three seconds, the video sends no reward, but hidden still comes and the
    // focus returns.
    EXPECT_EQ(events, (std::vector<std::string>{"displayed:u", "hidden:u"}));
    EXPECT_TRUE(engine::Application::isFocused());
}

TEST_F(SimulatedAdNetworkTest, SettingsComeFromTheFileWithTheUsersOverrides) {
    const auto shipped = engine::SimulatedAdNetworkSettings::Load();
    EXPECT_FALSE(shipped.networkName.empty());
    EXPECT_GT(shipped.loadDelaySeconds, 0);
    EXPECT_EQ(shipped.fill, engine::AdFillMode::Random);
    EXPECT_FALSE(shipped.instantLoad);

    std::filesystem::create_directories(world.dataDir() + "/Settings");
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it. The file names three settings only; others, such as the network name, keep their
    // shipped values.
    std::ofstream(world.dataDir() + "/Settings/AdNetwork.json") << R"({"fill": "never", "instantLoad": true, "fillRate": 7})";
    const auto overridden = engine::SimulatedAdNetworkSettings::Load();
    EXPECT_EQ(overridden.fill, engine::AdFillMode::NeverFill);
    EXPECT_TRUE(overridden.instantLoad);
    // Instant load brings the effective delay to zero although the file leaves loadDelaySeconds
    // alone.
    EXPECT_EQ(overridden.EffectiveLoadDelay(), 0);
    EXPECT_EQ(overridden.fillRate, 1.0) << "clamped to a probability";
    EXPECT_EQ(overridden.networkName, shipped.networkName);

    // A value of the wrong type is passed over and the built-in default stays, instead of the
    // parse failing.
    const auto mistyped = engine::SimulatedAdNetworkSettings::FromJson(nlohmann::json::parse(R"({"loadDelaySeconds": "soon"})"));
    EXPECT_EQ(mistyped.loadDelaySeconds, engine::SimulatedAdNetworkSettings{}.loadDelaySeconds);
}

TEST_F(SimulatedAdNetworkTest, AHandlerThatGoesAwayIsNotCalled) {
    int calls = 0;
    {
        // The connection's destructor removes the handler at the end of this block, without a call
        // to Disconnect.
        auto connection = network->events().sdkInitialized.Connect([&calls] { ++calls; });
        EXPECT_EQ(network->events().sdkInitialized.size(), 1u);
    }
    EXPECT_EQ(network->events().sdkInitialized.size(), 0u);
    // A handler that disconnects a later one during the same event: the later one is skipped.
    engine::AdConnection second;
    auto first = network->events().sdkInitialized.Connect([&second, &calls] {
        ++calls;
        second.Disconnect();
    });
    // Connected after first, so its turn comes later in the same Emit. A total of 101 would mean
    // that it ran despite having been disconnected.
    second = network->events().sdkInitialized.Connect([&calls] { calls += 100; });
    network->events().sdkInitialized.Emit();
    EXPECT_EQ(calls, 1);
}

}  // namespace

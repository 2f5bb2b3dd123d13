// The attribution wrapper: start-up, the first launch and later launches, focus, the video,
// merge and cash-out triggers, the advertising id, and what reaches the record and the log.
#include "AnalyticsTestSupport.h"

#include "engine/core/Resources.h"
#include "engine/sdk/LocalAttributionSdk.h"
#include "game/analytics/AdjustHelper.h"
#include "game/persistence/LocalPrefsManager.h"

#include <filesystem>
#include <optional>
#include <regex>
#include <set>

namespace analytics_test {
namespace {

using testing_support::TestWorld;

// Checks AdjustHelper against the JSON lines written by the local attribution service. Booted
// worlds show what launches, restarts and focus changes send by themselves, while bare worlds call
// the trace methods directly. Those for videos, merges and cash-outs also return a result, a key
// event id, a funnel step or whether an event was sent, and the tests check it together with the
// record. The record survives Restart and keeps growing, so counts are totals for the whole test.
std::vector<Json> AttributionLines(const TestWorld& world) {
    return ReadJsonLines(const_cast<TestWorld&>(world).dataDir(), engine::LocalAttributionSdk::kFileName);
}

// Keeps the order of the record, so comparing the result checks the sequence of events as well as
// their number.
std::vector<std::string> Names(const std::vector<Json>& lines) {
    std::vector<std::string> names;
    for (const auto& line : lines) names.push_back(line.at("name"));
    return names;
}

TEST(AttributionTest, FirstLaunchSendsFirstOpenAppOnceAndEveryLaunchAndFocusSendsOpenApp) {
    TestWorld world = TestWorld::Booted();
    auto& adjust = AdjustHelper::Instance();
    auto lines = AttributionLines(world);
    // Asserted, not just expected, because the next lines read element 0.
    ASSERT_EQ(Named(lines, "FIRST_OPEN_APP").size(), 1u);
    EXPECT_EQ(Named(lines, "FIRST_OPEN_APP")[0].at("token"), adjust.FIRST_OPEN_APP);
    EXPECT_EQ(Named(lines, "FIRST_OPEN_APP")[0].at("time_ms"), world.clock().UtcMillis());
    EXPECT_TRUE(world.log().Contains("【UmengLog】EventTrace FIRST_OPEN_APP"));
    world.Step();  // the first frame: the launch is an arrival in the foreground
    EXPECT_EQ(Named(AttributionLines(world), "OPEN_APP").size(), 1u);

    // A later launch: no first-launch event; the launch and coming back to the foreground each
    // report OPEN_APP.
    world.Restart();
    world.Step();
    // The total over both launches: one event from the first and one from the restart. The return
    // to the foreground below makes it three.
    EXPECT_EQ(Named(AttributionLines(world), "OPEN_APP").size(), 2u);
    // A frame is stepped after each change so that the loss and the return are seen separately;
    // setting both before a single step could leave no change to notice.
    engine::World::Current().SetFocus(false);
    world.Step();
    engine::World::Current().SetFocus(true);
    world.Step();
    lines = AttributionLines(world);
    EXPECT_EQ(Named(lines, "FIRST_OPEN_APP").size(), 1u);
    ASSERT_EQ(Named(lines, "OPEN_APP").size(), 3u);
    // Index 2 is the third and newest event, the one sent when the focus came back.
    EXPECT_EQ(Named(lines, "OPEN_APP")[2].at("token"), AdjustHelper::Instance().OPEN_APP);
    engine::World::Current().SetFocus(false);
    world.Step();
    EXPECT_EQ(Named(AttributionLines(world), "OPEN_APP").size(), 3u) << "losing the focus sends nothing";

    // Tokens stay out of the log.
    for (const auto& [name, token] : AdjustHelper::Instance().EventTokens()) {
        EXPECT_FALSE(world.log().Contains(token)) << name;
    }
}

TEST(AttributionTest, StartUpStartsTheServiceAndStoresTheAdvertisingIdWhichStaysAcrossLaunches) {
    TestWorld world = TestWorld::Booted();
    auto& sdk = dynamic_cast<engine::LocalAttributionSdk&>(engine::AttributionSdk::Current());
    ASSERT_TRUE(sdk.IsStarted());
    const auto settings = engine::Settings::Load("Attribution");
    // The token is compared with the settings, so it may change there freely. The options below
    // are fixed expectations, and changing one of them means changing this test too.
    EXPECT_EQ(sdk.config().appToken, settings.at("app_token"));
    EXPECT_EQ(sdk.config().environment, engine::AttributionEnvironment::Production);
    EXPECT_EQ(sdk.config().logLevel, engine::AttributionLogLevel::Suppress);
    EXPECT_TRUE(sdk.config().sendInBackground);
    EXPECT_TRUE(sdk.config().eventBufferingEnabled);
    EXPECT_TRUE(sdk.config().launchDeferredDeeplink);

    const std::string gaid = LocalPrefsManager::Instance().Gaid();
    // The form of a random (version 4) UUID: the third group starts with 4 and the fourth with 8,
    // 9, a or b.
    EXPECT_TRUE(std::regex_match(gaid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << gaid;
    const std::string androidId = AdjustHelper::Instance().AndroidId();
    EXPECT_TRUE(std::regex_match(androidId, std::regex("[0-9a-f]{16}"))) << androidId;

    // Both ids were copied before the restart, so an id generated afresh at the second launch
    // would differ from its copy.
    world.Restart();
    EXPECT_EQ(LocalPrefsManager::Instance().Gaid(), gaid);
    EXPECT_EQ(AdjustHelper::Instance().AndroidId(), androidId);
}

TEST(AttributionTest, AnEmptyAdvertisingIdLeavesTheStoredOneAlone) {
    TestWorld world;
    LocalPrefsManager::Instance().SetGaid("kept");
    AdjustHelper::Instance().OnGaidGet("");
    EXPECT_EQ(LocalPrefsManager::Instance().Gaid(), "kept");
    // The counterpart to the empty id: it shows that the callback does store a value, so the first
    // check does not pass merely because nothing is ever written.
    AdjustHelper::Instance().OnGaidGet("new-id");
    EXPECT_EQ(LocalPrefsManager::Instance().Gaid(), "new-id");
}

TEST(AttributionTest, RewardedVideosSendWatchVideoAndTheirMilestones) {
    TestWorld world;
    auto& adjust = AdjustHelper::Instance();
    struct Case {
        int count;
        std::vector<std::string> events;
        std::optional<std::int32_t> keyEvent;
    };
    // The neighbours 2, 9 and 101 show that a milestone needs the exact count and is not sent for
    // every count above it. WATCH_VIDEO comes first in each list, ahead of the milestone.
    const Case cases[] = {
        {1, {"WATCH_VIDEO", "FIRST_WATCH_VIDEO"}, 0}, {2, {"WATCH_VIDEO"}, std::nullopt},
        {9, {"WATCH_VIDEO"}, std::nullopt},           {10, {"WATCH_VIDEO", "WATCH_VIDEO_10"}, 1},
        {20, {"WATCH_VIDEO", "WATCH_VIDEO_20"}, 2},  {50, {"WATCH_VIDEO", "WATCH_VIDEO_50"}, 3},
        {100, {"WATCH_VIDEO", "WATCH_VIDEO_100"}, 4}, {101, {"WATCH_VIDEO"}, std::nullopt},
    };
    // Number of lines already attributed to earlier cases. The first case writes two lines, so the
    // second starts at index 2 and sees only its own event.
    std::size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // The count is passed in, so the stored counter plays no part here. The comparison tells
        // "no key event" from key event 0, since an empty optional does not equal 0.
        EXPECT_EQ(adjust.TraceVideoWatched(c.count), c.keyEvent);
        const auto lines = AttributionLines(world);
        const std::vector<Json> added(lines.begin() + static_cast<std::ptrdiff_t>(seen), lines.end());
        seen = lines.size();
        EXPECT_EQ(Names(added), c.events);
    }
}

TEST(AttributionTest, MergeThresholdsSendTheirEventsAndFunnelSteps) {
    TestWorld world;
    auto& adjust = AdjustHelper::Instance();
    // Counts on both sides of a threshold: 49 and 50, then 499, 500 and 501. Only the exact value
    // returns a step, numbered from 0 for the first merge.
    const std::pair<int, std::optional<std::int32_t>> cases[] = {
        {1, 0}, {2, std::nullopt}, {49, std::nullopt}, {50, 1}, {100, 2}, {200, 3}, {499, std::nullopt}, {500, 4}, {501, std::nullopt},
    };
    for (const auto& [count, step] : cases) EXPECT_EQ(adjust.TraceMergeTimes(count), step) << count;
    // Nine calls but five names: a count that returns no step must leave no line in the record
    // either.
    EXPECT_EQ(Names(AttributionLines(world)),
              (std::vector<std::string>{"MERGE_TIMES_1", "MERGE_TIMES_50", "MERGE_TIMES_100", "MERGE_TIMES_200",
                                        "MERGE_TIMES_500"}));
}

TEST(AttributionTest, OnlyTheFourCashOutAmountsSendAnEvent) {
    TestWorld world;
    auto& adjust = AdjustHelper::Instance();
    // Amounts are matched exactly. In double arithmetic 0.1 + 0.05 gives 0.15000000000000002,
    // which is not the literal 0.15, so it sends nothing; a caller has to pass the amount itself
    // and not a computed sum.
    const std::pair<double, const char*> cases[] = {
        {0.15, "CASH_OUT_015"}, {0.5, "CASH_OUT_05"}, {1.0, "CASH_OUT_1"}, {5.0, "CASH_OUT_5"},
        {2.0, nullptr},         {0.1 + 0.05, nullptr}, {0.0, nullptr},     {50.0, nullptr},
    };
    std::vector<std::string> expected;
    for (const auto& [amount, name] : cases) {
        EXPECT_EQ(adjust.TraceCashOut(amount), name != nullptr) << amount;
        // Collected in table order, so the final comparison also shows that a refused amount wrote
        // nothing.
        if (name) expected.push_back(name);
    }
    EXPECT_EQ(Names(AttributionLines(world)), expected);
}

TEST(AttributionTest, AnEventWithoutATokenIsRefusedWithAnError) {
    TestWorld world;
    AdjustHelper::Instance().EventTrace("");
    EXPECT_TRUE(AttributionLines(world).empty());
    EXPECT_EQ(world.log().ErrorCount(), 1u);
    // An unknown token still goes out; the record names it as nothing.
    AdjustHelper::Instance().EventTrace("zzzzzz");
    const auto lines = AttributionLines(world);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("token"), "zzzzzz");
    // The name is found by looking the token up among the known ones, so an unknown token leaves
    // it empty while the token itself is still recorded.
    EXPECT_EQ(lines[0].at("name"), "");
}

TEST(AttributionTest, ShippedTokensAreSixLowercaseCharactersAndDistinct) {
    TestWorld world;
    const auto settings = engine::Settings::Load("Attribution");
    EXPECT_TRUE(std::regex_match(settings.value("app_token", std::string()), std::regex("[a-z0-9]{12}")));
    std::set<std::string> tokens;
    for (const auto& [name, token] : AdjustHelper::Instance().EventTokens()) {
        EXPECT_TRUE(std::regex_match(token, std::regex("[a-z0-9]{6}"))) << name << " = " << token;
        tokens.insert(token);
    }
    // A set drops duplicates, so 17 means that many distinct tokens. Adding or removing an event
    // token requires changing this number.
    EXPECT_EQ(tokens.size(), 17u);
    EXPECT_EQ(world.log().ErrorCount(), 0u);
}

TEST(AttributionTest, AUserSettingsFileOverridesAToken) {
    TestWorld world;
    // Needed first, because opening an output file does not create the directories above it.
    std::filesystem::create_directories(world.dataDir() + "/Settings");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the helper is first used in this test.
    std::ofstream(world.dataDir() + "/Settings/Attribution.json") << R"({"OPEN_APP": "abc123"})";
    EXPECT_EQ(AdjustHelper::Instance().OPEN_APP, "abc123");
    // The reverse lookup has to follow the override as well, or the event would be recorded
    // without its name.
    EXPECT_EQ(AdjustHelper::Instance().EventName("abc123"), "OPEN_APP");
    // The user file holds a single key, so the settings are merged key by key and the file does
    // not replace the shipped one as a whole.
    EXPECT_FALSE(AdjustHelper::Instance().FIRST_OPEN_APP.empty()) << "the other tokens come from the shipped file";
}

}  // namespace
}  // namespace analytics_test

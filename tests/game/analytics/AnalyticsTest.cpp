// The analytics wrapper: start-up with the settings, named events with their attribute, level
// progress, the page-view hook of the window facade, and what reaches the record and the log.
#include "AnalyticsTestSupport.h"

#include "engine/core/Resources.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "game/analytics/UmengHelper.h"
#include "game/ui/facade/GameUIUtils.h"

#include <functional>
#include <regex>

namespace analytics_test {
namespace {

using testing_support::TestWorld;

// Triggers UmengHelper directly or through the window facade and reads back the JSON lines that
// the local analytics service keeps in the world's data directory. Tests about start-up and
// windows use a booted world; the others use a bare one, where only their own calls add lines. The
// whole record is read again on each call and is never cleared within a test, so the checks look
// at the last line, the full sequence or the growth since an earlier count.
std::vector<Json> AnalyticsLines(TestWorld& world) {
    return ReadJsonLines(world.dataDir(), engine::LocalAnalyticsSdk::kFileName);
}

TEST(AnalyticsTest, StartUpStartsTheServiceWithTheKeyAndChannelOfTheSettings) {
    TestWorld world = TestWorld::Booted();
    // Casting to a reference throws if another implementation is current, so the test stops here
    // and does not read the state of the wrong service.
    auto& sdk = dynamic_cast<engine::LocalAnalyticsSdk&>(engine::AnalyticsSdk::Current());
    EXPECT_TRUE(sdk.IsStarted());
    const auto settings = engine::Settings::Load("Analytics");
    EXPECT_EQ(sdk.channel(), settings.at("channel"));
    const std::string key = settings.at("app_key");
    // regex_match must cover the whole string, so the key has to be exactly 24 lowercase
    // hexadecimal digits with nothing before or after them.
    EXPECT_TRUE(std::regex_match(key, std::regex("[0-9a-f]{24}"))) << key;
    EXPECT_FALSE(world.log().Contains(key)) << "the app key stays out of the log";
}

TEST(AnalyticsTest, EveryTriggerSendsItsEventNameAndAttribute) {
    TestWorld world;
    struct Case {
        // Stored as a callable so that the loop can fire one trigger at a time and inspect the
        // line it produced.
        std::function<void()> trigger;
        const char* name;
        Json attributes;
    };
    // Each video event appears with either the click or the show call, so both calls are covered
    // but not every combination. Attribute values are text: the count 7 of the daily task is
    // expected as "7", and a JSON number would not compare equal.
    const Case cases[] = {
        {[] { UmengHelper::ReportVideoClick(UmengEventName::free_upgrade); }, "free_upgrade", {{"action", "click"}}},
        {[] { UmengHelper::ReportVideoShow(UmengEventName::speed_up); }, "speed_up", {{"action", "show"}}},
        {[] { UmengHelper::ReportVideoClick(UmengEventName::spin); }, "spin", {{"action", "click"}}},
        {[] { UmengHelper::ReportVideoShow(UmengEventName::offline); }, "offline", {{"action", "show"}}},
        {[] { UmengHelper::ReportVideoClick(UmengEventName::unlock_food); }, "unlock_food", {{"action", "click"}}},
        {[] { UmengHelper::ReportVideoShow(UmengEventName::ballon); }, "ballon", {{"action", "show"}}},
        {[] { UmengHelper::ReportVideoClick(UmengEventName::quick_buy); }, "quick_buy", {{"action", "click"}}},
        {[] { UmengHelper::ReportVideoShow(UmengEventName::offline_box); }, "offline_box", {{"action", "show"}}},
        {[] { UmengHelper::ReportVideoClick(UmengEventName::check_in); }, "check_in", {{"action", "click"}}},
        {[] { UmengHelper::ReportVideoShow(UmengEventName::online_reward); }, "online_reward", {{"action", "show"}}},
        {[] { UmengHelper::ReportVideoClick(UmengEventName::invest_video); }, "invest_video", {{"action", "click"}}},
        {[] { UmengHelper::ReportVideoShow(UmengEventName::mysterious_box_video); }, "mysterious_box_video",
         {{"action", "show"}}},
        {[] { UmengHelper::ReportVideoTryShow(); }, "video_ads_event", {{"action", "try_show"}}},
        {[] { UmengHelper::ReportVideoAdShow(); }, "video_ads_event", {{"action", "show"}}},
        {[] { UmengHelper::ReportOpenPage("SettingView"); }, "open_page", {{"window_name", "SettingView"}}},
        {[] { UmengHelper::ReportDailyTaskComplete(7); }, "daily_task_complete", {{"complete", "7"}}},
        {[] { UmengHelper::ReportMysteriousBoxCompleteAll(); }, "mysterious_box_complete_all", {{"action", "complete"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.trigger();
        // Read without stepping a frame, so an event has to be in the record as soon as the
        // trigger returns.
        const auto lines = AnalyticsLines(world);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().at("name"), c.name);
        EXPECT_EQ(lines.back().at("attributes"), c.attributes);
        // Simulated time does not advance between the trigger and this check, which is why the
        // stamp can be compared exactly.
        EXPECT_EQ(lines.back().at("time_ms"), world.clock().UtcMillis());
    }
    // Looking at the last line alone would miss a trigger that writes two; one line per case in
    // total rules that out.
    EXPECT_EQ(AnalyticsLines(world).size(), std::size(cases));
    EXPECT_TRUE(world.log().Contains("【UmengLog】OnEvent daily_task_complete complete=7"));
}

TEST(AnalyticsTest, StartingALevelFinishesThePreviousOneExceptForLevelOne) {
    TestWorld world;
    UmengHelper::StartLevel(1);
    UmengHelper::StartLevel(2);
    UmengHelper::SetUserLevel(1);
    std::vector<std::pair<std::string, Json>> seen;
    for (const auto& line : AnalyticsLines(world)) seen.emplace_back(line.at("name"), line.at("level"));
    // Starting level 2 records its own start first and then the finish of level 1, so the order
    // matters. Starting level 1 adds no finish, as there is no level 0. The level is text in the
    // start and finish events but a number in user_level.
    const std::vector<std::pair<std::string, Json>> expected = {
        {"start_level", "1"}, {"start_level", "2"}, {"finish_level", "1"}, {"user_level", 1}};
    EXPECT_EQ(seen, expected);
}

TEST(AnalyticsTest, EveryWindowOpeningReportsItsPage) {
    TestWorld world = TestWorld::Booted();
    world.Step();
    // Booting already opens a window, so the pages are counted relative to this baseline.
    const auto before = Named(AnalyticsLines(world), "open_page").size();
    EXPECT_GE(before, 1u) << "the loading window opened at start-up";
    GameUIUtils::ShowWindow(WindowID::SettingView);
    // Repeated on purpose: the report belongs to the call to show a window, not to the window's
    // change from hidden to shown.
    GameUIUtils::ShowWindow(WindowID::SettingView);
    const auto pages = Named(AnalyticsLines(world), "open_page");
    ASSERT_EQ(pages.size(), before + 2) << "showing a shown window still reports the page";
    // The outer parentheses are needed because the preprocessor would otherwise split the macro
    // arguments at the comma inside the braces.
    EXPECT_EQ(pages.back().at("attributes"), (Json{{"window_name", "SettingView"}}));
    EXPECT_EQ(world.log().Count("open_page window_name=SettingView"), 2u);
}

}  // namespace
}  // namespace analytics_test

/*
 * Posts reports to the server under test and checks what it keeps. Key, funnel and activity events
 * are read back over HTTP by kind through the Reports helper, while ad impressions are read
 * straight from the server's store. The last test sends malformed input and expects status 400
 * with nothing kept.
 */
#include "InProcessDevServerTest.h"

namespace server_test {
namespace {

class ReportTest : public InProcessDevServerTest {
protected:
    json Reports(const std::string& kind) {
        auto res = Get("/__test/reports?kind=" + kind);
        // EXPECT rather than ASSERT, since the fatal macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(res);
        return BodyOf(res).at("data").at("reports");
    }
};

TEST_F(ReportTest, FunnelAndKeyEventsAreStoredWithTheIdsOfTheirPath) {
    // Two ids in the path make a funnel event, the bucket first: /1/3 is bucket 1, event 3. A
    // single id, as in the next request, makes a key event, whose bucket_id reads back as null.
    auto funnel = Post("/zr_report/activities/user_key_events/1/3",
                       {{"uid", "u1"}, {"timestamp_milli", 5}, {"event_id", 3}, {"bucket_id", 1}});
    auto key = Post("/zr_report/activities/user_key_events/4", {{"uid", "u1"}, {"event_id", 4}});
    ASSERT_TRUE(funnel && key);
    EXPECT_EQ(funnel->status, 200);
    EXPECT_EQ(key->status, 200);

    const json funnels = Reports("funnel");
    ASSERT_EQ(funnels.size(), 1u);
    EXPECT_EQ(funnels[0].at("bucket_id"), 1);
    EXPECT_EQ(funnels[0].at("event_id"), 3);
    EXPECT_EQ(funnels[0].at("uid"), "u1");
    EXPECT_EQ(funnels[0].at("body").at("timestamp_milli"), 5);
    const json keys = Reports("key");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].at("event_id"), 4);
    EXPECT_TRUE(keys[0].at("bucket_id").is_null());
}

TEST_F(ReportTest, AnActivityReportIsStoredForTheSessionUser) {
    const Session s = Login();
    auto res = Post("/zr_report/activities/user_active", {{"uid", s.user.at("uid")}, {"app_id", kApplicationId}},
                    s.token);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    const json active = Reports("active");
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].at("uid"), s.user.at("uid"));
}

TEST_F(ReportTest, AdImpressionBatchesAreStoredRecordByRecord) {
    const json record = {{"uid", "u1"}, {"category", "incentive"}, {"ad_local_place", "SpecialReward"},
                         {"ad_unit", "unit"}, {"ad_platform", "sim"}, {"ad_message", "impression"},
                         {"timestamp_milli", "1700000000000"}, {"gaid", nullptr}};
    // The same record twice counts as two, so equal records are not merged. The inner braces
    // become a JSON array because their elements are objects.
    auto res = Post("/zr_report/ads_imp/max", {{"record", {record, record}}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(BodyOf(res).at("data").at("accepted"), 2);
    const auto stored = server->Store().AdImpressions();
    ASSERT_EQ(stored.size(), 2u);
    // The record must come back unchanged, with its null gaid and its timestamp still a string.
    EXPECT_EQ(stored[0], record);
}

TEST_F(ReportTest, MalformedReportsAreRefusedAndNothingIsStored) {
    struct Case {
        const char* path;
        std::string body;
    };
    // The third batch has a good record before the bad one, so a batch is kept whole or not at
    // all. The last path holds an id too large for 64 bits, with a body that is valid JSON.
    const Case cases[] = {
        {"/zr_report/ads_imp/max", R"({"record": {"uid": "u"}})"},
        {"/zr_report/ads_imp/max", R"({"record": [1, 2]})"},
        {"/zr_report/ads_imp/max", R"({"record": [{"uid": "u"}, 3]})"},
        {"/zr_report/ads_imp/max", "not json"},
        {"/zr_report/activities/user_key_events/1/2", "[]"},
        {"/zr_report/activities/user_key_events/99999999999999999999", "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.body);
        // Posts the raw text, because some of these bodies are deliberately not JSON or not an
        // object.
        auto res = NewClient()->Post(c.path, c.body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
    }
    EXPECT_TRUE(server->Store().AdImpressions().empty());
    EXPECT_TRUE(server->Store().Reports("").empty());
}

}  // namespace
}  // namespace server_test

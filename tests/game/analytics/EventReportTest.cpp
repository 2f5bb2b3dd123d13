// The ad-impression queue: what one report carries, the persisted queue across failures,
// reports in flight and restarts, the 480-second re-check, and a damaged stored queue.
#include "AnalyticsTestSupport.h"

#include "engine/core/Time.h"
#include "game/analytics/AdsInternalEventReporter.h"
#include "game/analytics/KbMainThreadDispatcher.h"
#include "game/analytics/KbPlayerPrefsUtils.h"
#include "game/analytics/KibanaEventDispatcher.h"
#include "game/persistence/LocalPrefsManager.h"

#include <atomic>
#include <mutex>
#include <set>

namespace analytics_test {
namespace {

using namespace KibanaEvent;
using Reply = testing_support::LocalHttpServer::Reply;
using Received = testing_support::LocalHttpServer::Received;

// Reports() and the request counts match this exact path, so a request to another route is not
// mistaken for an impression report.
constexpr const char* kEventRoute = "/zr_report/ads_imp/max";
constexpr const char* kQueueKey = KbPlayerPrefsUtils::MONETEZATION_ADS_EVENT_LIST;

// Each member gets a different value, so that the full comparison of a record also catches two
// members that were swapped. The uid is a parameter because some tests tell descriptions apart by
// it.
KibanaBaseModel Description(const std::string& uid) {
    KibanaBaseModel model;
    model.uid = uid;
    model.app_pkg = "com.example.pkg";
    model.app_id = "plateful";
    model.app_version = "1.0.0";
    model.platform = "Android";
    model.country = "IT";
    model.gaid = "gaid-1";
    model.idfa = "idfa-1";
    model.idfv = "idfv-1";
    model.android_id = "android-1";
    model.language = "English";
    model.timezone = "8";
    return model;
}

// The server answers each request with the status and delay that SetServer set last, so a test can
// take the server down, slow it or bring it back between events. Tests then compare two views:
// what the server received, through Reports(), and what would survive a restart, through
// StoredQueue().
class EventReportTest : public LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        // Status and delay are read when a request is handled, under the same lock that SetServer
        // takes. Only status 200 comes with a body whose code is 0; any other status gets the 503
        // body.
        server.SetHandler([this](const Received&) {
            std::lock_guard guard(lock);
            Reply reply;
            reply.status = status;
            reply.delay = delay;
            reply.body = status == 200 ? R"({"code":0,"msg":"ok","data":{}})" : R"({"code":503,"msg":"down"})";
            return reply;
        });
    }

    // Leaving out the delay sets it back to zero, so SetServer(200) after SetServer(200, 300ms)
    // also makes the server answer at once.
    void SetServer(int nextStatus, std::chrono::milliseconds nextDelay = 0ms) {
        std::lock_guard guard(lock);
        status = nextStatus;
        delay = nextDelay;
    }

    static KibanaEventDispatcher& Dispatcher() { return KibanaEventDispatcher::Instance(); }
    // A rewarded video paid at placement `place`.
    static void Impression(const std::string& place, const std::string& unit = "video-unit") {
        // The empty second argument is the ad placement id; `place` goes last and becomes
        // ad_local_place, the member the tests use to tell events apart.
        Dispatcher().AddMonetezationAdsEvent(KibanaAdsType::incentive, "", unit, "SimNetwork", "impression", place);
    }
    // The reports the server received, each as its list of records.
    std::vector<Json> Reports() const {
        // The filter looks at the path and not at the answer, so reports refused with 503 are
        // counted too. Reports()[i][j] is event j of request i.
        std::vector<Json> out;
        for (const auto& r : server.requests()) {
            if (r.path == kEventRoute) out.push_back(Json::parse(r.body).at("record"));
        }
        return out;
    }
    // Parses the persisted text rather than the reporter's memory, so it shows what the next run
    // would find. The key must already hold JSON when this is called.
    static Json StoredQueue() { return Json::parse(Stored(kQueueKey)); }
    // The ad_local_place of each stored event, in order.
    static std::vector<std::string> StoredPlaces() {
        std::vector<std::string> places;
        for (const auto& e : StoredQueue()) places.push_back(e.at("ad_local_place"));
        return places;
    }
    // Runs the frame that starts queued routines, so the periodic check counts from now.
    void SettleDispatcher() { world.Step(1, 0.0); }

    std::mutex lock;
    int status = 200;
    std::chrono::milliseconds delay{0};
};

TEST_F(EventReportTest, AnImpressionGoesOutAtOnceWithEveryMemberAndNoToken) {
    // A token has to exist here, otherwise the empty authorization header checked below would
    // prove nothing.
    LocalPrefsManager::Instance().SetSessionToken("session-secret");
    Dispatcher().Init(Description("u-1"));
    // Taken before the event is added, with no frame between the two, so the record must carry
    // exactly this millisecond value, written as a string.
    const std::int64_t recordedAt = world.clock().UtcMillis();
    Dispatcher().AddMonetezationAdsEvent(KibanaAdsType::interstitial, "place-7", "inter-unit", "SimNetwork",
                                         "impression", "SpeedUp");
    ASSERT_TRUE(PumpUntilIdle(world));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const Received& sent = requests[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, kEventRoute);
    EXPECT_EQ(sent.Header("content-type"), "application/json");
    EXPECT_EQ(sent.Header("authorization"), "") << "the report route is sent without the session token";

    const Json record = Json::parse(sent.body).at("record");
    ASSERT_EQ(record.size(), 1u);
    const Json expected = {
        {"uid", "u-1"},           {"app_pkg", "com.example.pkg"}, {"app_id", "plateful"},
        {"app_version", "1.0.0"}, {"platform", "Android"},        {"country", "IT"},
        {"gaid", "gaid-1"},       {"idfa", "idfa-1"},             {"idfv", "idfv-1"},
        {"android_id", "android-1"}, {"language", "English"},     {"timezone", "8"},
        {"timestamp_milli", std::to_string(recordedAt)},          {"category", "interstitial"},
        {"ad_local_place", "SpeedUp"}, {"ad_placement_id", "place-7"}, {"ad_platform", "SimNetwork"},
        {"ad_unit", "inter-unit"}, {"ad_message", "impression"},
    };
    // Comparing whole objects makes an extra member fail as well as a missing one: 12 members come
    // from the description and 7 from the event.
    EXPECT_EQ(record[0], expected);
    EXPECT_EQ(StoredQueue(), Json::array()) << "a report the server took leaves an empty stored queue";
}

TEST_F(EventReportTest, UnsetDescriptionMembersAreSentAsNull) {
    KibanaBaseModel partial;
    partial.uid = "u-2";
    Dispatcher().Init(partial);
    Impression("Spin");
    ASSERT_TRUE(PumpUntilIdle(world));
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    // at() fails on a missing member, so this shows that gaid is present with a null value and not
    // left out.
    EXPECT_TRUE(reports[0][0].at("gaid").is_null());
    EXPECT_EQ(reports[0][0].at("category"), "incentive");
    EXPECT_EQ(reports[0][0].at("uid"), "u-2");
}

TEST_F(EventReportTest, WithTheServerDownImpressionsAccumulateAndGoOutTogetherAtTheNextCheck) {
    SetServer(503);
    Dispatcher().Init(Description("u-1"));
    SettleDispatcher();
    const std::int64_t firstRecordedAt = world.clock().UtcMillis();
    for (const char* place : {"SpeedUp", "Spin", "Offline"}) {
        Impression(place);
        ASSERT_TRUE(PumpUntilIdle(world));
        // Moves the clock between events so that their timestamps differ; the check on
        // firstRecordedAt below could otherwise not tell the first event from a later one.
        world.clock().AdvanceSeconds(1);
    }
    // Every new event tried the whole queue once, and every try failed.
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].size(), 3u);
    EXPECT_EQ(StoredPlaces(), (std::vector<std::string>{"SpeedUp", "Spin", "Offline"}));

    // Still down at the first check; back before the second.
    world.Step(1, 481.0);
    ASSERT_TRUE(PumpUntilIdle(world));
    ASSERT_EQ(Reports().size(), 4u);
    EXPECT_EQ(StoredQueue().size(), 3u);

    SetServer(200);
    // 100 s is short of the interval, and the 381 s that follow bring the time since the last
    // check to 481 s. A failed check is therefore not retried early, even when the server is back.
    world.Step(1, 100.0);
    ASSERT_TRUE(PumpUntilIdle(world));
    EXPECT_EQ(Reports().size(), 4u) << "nothing goes out between checks";
    world.Step(1, 381.0);
    ASSERT_TRUE(PumpUntilIdle(world));
    reports = Reports();
    ASSERT_EQ(reports.size(), 5u);
    ASSERT_EQ(reports[4].size(), 3u) << "the whole queue goes out in one request";
    EXPECT_EQ(reports[4][0].at("timestamp_milli"), std::to_string(firstRecordedAt))
        << "an event keeps the moment it was recorded, not the moment it was sent";
    EXPECT_EQ(StoredQueue(), Json::array());

    // The check keeps running, with nothing left to send.
    world.Step(1, 481.0);
    // An empty queue produces no request at all, so the total stays at five.
    ASSERT_TRUE(PumpUntilIdle(world));
    EXPECT_EQ(Reports().size(), 5u);
}

TEST_F(EventReportTest, AnEventRecordedWhileAReportIsInFlightWaitsForTheNextTrigger) {
    Dispatcher().Init(Description("u-1"));
    SetServer(200, 300ms);
    Impression("SpeedUp");
    // Waits until the server has the first request while its answer is held back for 300 ms; the
    // second event is then sure to arrive during the flight.
    ASSERT_TRUE(world.PumpUntil([this] { return server.Count(kEventRoute) == 1; }));
    Impression("Spin");
    auto& reporter = *Dispatcher().monetezationAdsEventReporter;
    // requestList holds just the events of the report in flight, here one, while the stored queue
    // holds both. An event leaves the stored queue on a successful answer, not when it is sent.
    EXPECT_EQ(reporter.requestList.size(), 1u);
    EXPECT_EQ(StoredPlaces(), (std::vector<std::string>{"SpeedUp", "Spin"}));
    ASSERT_TRUE(PumpUntilIdle(world));

    // The first answer removed only its own event; the second waits.
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].size(), 1u);
    EXPECT_EQ(StoredPlaces(), (std::vector<std::string>{"Spin"}));
    EXPECT_TRUE(reporter.requestList.empty());

    SetServer(200);
    // The new event triggers a send of the whole queue, so the waiting Spin goes first and Offline
    // second, in the order they were recorded.
    Impression("Offline");
    ASSERT_TRUE(PumpUntilIdle(world));
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    ASSERT_EQ(reports[1].size(), 2u);
    EXPECT_EQ(reports[1][0].at("ad_local_place"), "Spin");
    EXPECT_EQ(reports[1][1].at("ad_local_place"), "Offline");
    EXPECT_EQ(StoredQueue(), Json::array());
}

TEST_F(EventReportTest, TheQueueSurvivesARestartAndIsSentAtTheNextStart) {
    SetServer(503);
    Dispatcher().Init(Description("u-1"));
    Impression("SpeedUp");
    ASSERT_TRUE(PumpUntilIdle(world));
    // A report still in flight when the app quits: its events are only removed on success.
    SetServer(200, 2000ms);
    Impression("Spin");
    ASSERT_TRUE(world.PumpUntil([this] { return server.Count(kEventRoute) == 2; }));

    world.Restart(false);
    // The override is set again after the restart, and before Init, because Init sends the stored
    // events at once and they must reach this server.
    NetworkManager::SetServerOverride(server.authority());
    SetServer(200);
    // Spin was already at the server when the app quit, but no success was handled, so it is still
    // stored and is sent a second time. An event can thus reach the server twice, but it is not
    // lost.
    EXPECT_EQ(StoredPlaces(), (std::vector<std::string>{"SpeedUp", "Spin"}));
    Dispatcher().Init(Description("u-1"));
    ASSERT_TRUE(world.PumpUntil([] { return StoredQueue().empty(); }));
    const auto reports = Reports();
    ASSERT_FALSE(reports.empty());
    // The server still remembers the requests of the first run, so the test looks at the last
    // report and not at the total.
    ASSERT_EQ(reports.back().size(), 2u) << "the events left by the last run go out in one request at once";
    EXPECT_EQ(reports.back()[0].at("ad_local_place"), "SpeedUp");
}

TEST_F(EventReportTest, AnImpressionBeforeTheLoginIsStoredAndSentWhenTheDispatcherStarts) {
    // Without a description from Init, the event takes its uid from the stored user id.
    LocalPrefsManager::Instance().SetUserId("stored-uid");
    Impression("Offline");
    // 600 s is longer than the 480-second interval, so a periodic check would have shown itself
    // here if one ran before Init.
    world.Step(1, 600.0);
    ASSERT_TRUE(PumpUntilIdle(world));
    EXPECT_EQ(server.Count(kEventRoute), 0u) << "nothing is sent before the dispatcher starts";
    ASSERT_EQ(StoredQueue().size(), 1u);
    EXPECT_EQ(StoredQueue()[0].at("uid"), "stored-uid");

    Dispatcher().Init(Description("u-1"));
    ASSERT_TRUE(PumpUntilIdle(world));
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].size(), 1u);
    EXPECT_EQ(StoredQueue(), Json::array());
}

// The same reporter object must survive the second Init, since it owns the queue state, and later
// events must carry the new uid.
TEST_F(EventReportTest, ASecondInitOnlyReplacesTheDescription) {
    Dispatcher().Init(Description("u-1"));
    const auto* reporter = Dispatcher().monetezationAdsEventReporter.get();
    SettleDispatcher();
    Dispatcher().Init(Description("u-2"));
    SettleDispatcher();
    EXPECT_EQ(Dispatcher().monetezationAdsEventReporter.get(), reporter);
    Impression("Spin");
    ASSERT_TRUE(PumpUntilIdle(world));
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0][0].at("uid"), "u-2");
    // One periodic check, not two.
    SetServer(503);
    // The refused event stays in the queue, which gives the next check something to send. One
    // check then adds one request; a second check started by the second Init would add another.
    Impression("Spin");
    ASSERT_TRUE(PumpUntilIdle(world));
    const auto before = server.Count(kEventRoute);
    world.Step(1, 481.0);
    ASSERT_TRUE(PumpUntilIdle(world));
    EXPECT_EQ(server.Count(kEventRoute), before + 1);
}

TEST_F(EventReportTest, AnUnreadableStoredQueueIsKeptAsideAndTheQueueStartsEmpty) {
    // In order: text that is no JSON, an object instead of an array, an entry that is no object, a
    // uid of the wrong type, and an array cut off before its end. In the third case a valid entry
    // comes first, yet the whole text is kept aside and none of it is sent.
    const std::string damaged[] = {
        "not json at all",
        R"({"uid":"u"})",
        R"([{"uid":"u"}, 17])",
        R"([{"uid": 5}])",
        R"([{"uid":"u","ad_unit":"x")",
    };
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        // Each text needs a first Init of its own, because a repeated Init in the same run just
        // replaces the description.
        world.Restart(false);
        NetworkManager::SetServerOverride(server.authority());
        world.log().Clear();
        world.clock().AdvanceSeconds(1);
        engine::PlayerPrefs::SetString(kQueueKey, text);
        // The expected key ends in the current UTC milliseconds, so it is built right before Init,
        // with no clock change in between. The one-second advance above keeps the keys of
        // different rounds apart.
        const std::string aside = std::string(kQueueKey) + ".unreadable." + std::to_string(world.clock().UtcMillis());

        // The server's count runs on through all rounds, so each round compares with its own
        // starting value.
        const auto before = server.Count(kEventRoute);
        Dispatcher().Init(Description("u-1"));
        ASSERT_TRUE(PumpUntilIdle(world));
        EXPECT_EQ(server.Count(kEventRoute), before) << "nothing to send";
        EXPECT_EQ(Stored(aside), text) << "the damaged text is kept, not dropped";
        EXPECT_EQ(Stored(kQueueKey), "[]");
        EXPECT_TRUE(world.log().Contains(aside));

        // The queue works as usual from there.
        Impression("Spin");
        ASSERT_TRUE(PumpUntilIdle(world));
        EXPECT_EQ(server.Count(kEventRoute), before + 1);
        EXPECT_EQ(Stored(kQueueKey), "[]");
    }
}

// Both calls happen at the same clock time, so a key made of the time alone would be the same
// twice and the second text would replace the first.
TEST_F(EventReportTest, KeepingAsideNeverOverwritesEarlierKeptText) {
    const std::string first = KbPlayerPrefsUtils::KeepAside(kQueueKey, "one");
    const std::string second = KbPlayerPrefsUtils::KeepAside(kQueueKey, "two");
    EXPECT_NE(first, second);
    EXPECT_EQ(Stored(first), "one");
    EXPECT_EQ(Stored(second), "two");
}

TEST_F(EventReportTest, TheInternalReporterSendsTwelveAtATimeAndChecksOnlyOnce) {
    // This reporter is created and started directly, without KibanaEventDispatcher, so the test
    // activates the main-thread queue itself before Init.
    auto reporter = std::make_shared<AdsInternalEventReporter>();
    KbMainThreadDispatcher::Instance().Active();
    reporter->Init();
    SettleDispatcher();
    auto stage = [&](int n) {
        auto event = std::make_shared<AdsInternalModel>();
        event->uid = "u-1";
        event->ad_stage = "impression";
        event->ad_unit = "unit-" + std::to_string(n);
        reporter->AddEvent(event);
    };
    const char* route = "/zr_report/ads_play";
    // Eleven events are one short of a batch: they are stored one by one, but nothing goes out.
    for (int n = 1; n <= 11; ++n) stage(n);
    ASSERT_TRUE(PumpUntilIdle(world));
    EXPECT_EQ(server.Count(route), 0u);
    EXPECT_EQ(Json::parse(Stored(KbPlayerPrefsUtils::ADS_INTERNAL_MODEL_LIST)).size(), 11u);

    SetServer(503);
    // The twelfth event completes the batch and triggers one request with all twelve. The 503
    // answer leaves them all stored, ready for the check that follows.
    stage(12);
    ASSERT_TRUE(PumpUntilIdle(world));
    ASSERT_EQ(server.Count(route), 1u);
    EXPECT_EQ(Json::parse(server.requests().back().body).at("record").size(), 12u);
    EXPECT_EQ(Json::parse(Stored(KbPlayerPrefsUtils::ADS_INTERNAL_MODEL_LIST)).size(), 12u);

    world.Step(1, 481.0);
    ASSERT_TRUE(PumpUntilIdle(world));
    EXPECT_EQ(server.Count(route), 2u) << "the one check after 480 s resends";

    // Unlike the impression queue, there is no further check.
    SetServer(200);
    // The server would now accept the events, and 1000 s is more than two intervals, so an
    // unchanged count shows that no check is left. The twelve events stay stored.
    world.Step(1, 1000.0);
    ASSERT_TRUE(PumpUntilIdle(world));
    EXPECT_EQ(server.Count(route), 2u);
    EXPECT_EQ(Json::parse(Stored(KbPlayerPrefsUtils::ADS_INTERNAL_MODEL_LIST)).size(), 12u);
}

TEST_F(EventReportTest, TheClientQueueRunsWorkFromOtherThreadsOnTheMainThreadNextFrame) {
    KbMainThreadDispatcher::Instance().Active();
    const auto mainThread = std::this_thread::get_id();
    // Atomic, so the count would still be right if the work wrongly ran on the producer thread.
    std::atomic<int> ran{0};
    std::thread::id ranOn;
    std::thread producer([&] {
        for (int i = 0; i < 50; ++i) {
            KbMainThreadDispatcher::Enqueue([&] {
                ranOn = std::this_thread::get_id();
                ++ran;
            });
        }
    });
    // After the join all 50 items are queued, and no frame has run since, so a count other than 0
    // would mean that Enqueue ran the work itself.
    producer.join();
    EXPECT_EQ(ran.load(), 0);
    // A single frame of zero length empties the whole queue: all 50 items run in it, not one per
    // frame.
    world.Step(1, 0.0);
    EXPECT_EQ(ran.load(), 50);
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(KbMainThreadDispatcher::PendingCount(), 0u);
}

}  // namespace
}  // namespace analytics_test

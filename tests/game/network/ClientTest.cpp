// The server API: each endpoint's route, method, token flag and body, typed answers, and the
// funnel-event retry.
#include "NetworkTestSupport.h"

#include "engine/core/Application.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/DeviceIdentity.h"
#include "game/analytics/KibanaEventDispatcher.h"
#include "game/network/Client.h"
#include "game/network/RequestBodyWriter.h"
#include "game/network/UserBaseInfoManager.h"
#include "game/persistence/LocalPrefsManager.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>

namespace network_test {
namespace {

using Reply = testing_support::LocalHttpServer::Reply;
using Json = nlohmann::ordered_json;

// Stores a user id, a session token and an e-mail address before the cases run, so the bodies and
// headers they compare hold known values: "uid-1" as uid and "Bearer tok-1" as the authorization
// header.
class ClientTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        LocalPrefsManager::Instance().SetUserId("uid-1");
        LocalPrefsManager::Instance().SetSessionToken("tok-1");
        LocalPrefsManager::Instance().SetEmailAddress("a@b.c");
    }
    // The last request, after everything in flight finished.
    testing_support::LocalHttpServer::Received Last() {
        // Waiting until nothing is in flight makes the newest request the server holds the one the
        // test has just caused. It also lets a test call Last() after one send and then start the
        // next without mixing the two.
        EXPECT_TRUE(PumpUntilIdle());
        auto all = server.requests();
        EXPECT_FALSE(all.empty());
        // A failed EXPECT does not leave the function, and back() on an empty vector is undefined
        // behaviour, so an empty request is returned instead and the caller's own checks fail in a
        // readable way.
        return all.empty() ? testing_support::LocalHttpServer::Received{} : all.back();
    }
};

// Relies on Json being ordered_json, which iterates in the order of the text. With plain
// nlohmann::json the names would come back sorted and the checks on member order would mean
// nothing.
std::vector<std::string> MemberNames(const Json& body) {
    std::vector<std::string> names;
    for (auto it = body.begin(); it != body.end(); ++it) names.push_back(it.key());
    return names;
}

TEST(RequestBodyWriterTest, DoublesUseFifteenDigitsAndAlwaysLookLikeDoubles) {
    // The pairs cover the places where the format changes. A whole number gets ".0", so 1.0 does
    // not turn into "1". 0.1 + 0.2 is 0.30000000000000004 as a double and becomes "0.3" at fifteen
    // digits. 123456789012345678.0 is rounded to fifteen digits, and like 1e20 and 1e-5 it takes
    // an exponent with a sign and at least two digits.
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0"},        {0.15, "0.15"},         {5.0, "5.0"},   {-2.0, "-2.0"},       {0.1 + 0.2, "0.3"},
        {1234.5, "1234.5"},  {1e20, "1E+20"},        {1e-5, "1E-05"}, {123456789012345678.0, "1.23456789012346E+17"},
        {0.0, "0.0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(RequestBodyWriter::FormatDouble(value), text) << value;
    RequestBodyWriter writer;
    // The argument's type decides how a number is written, hence the explicit int32_t and int64_t.
    // 1 << 40 is 1099511627776, which does not fit 32 bits, and the double 1.0 keeps its ".0" next
    // to the plain integer 3. The text value holds a quote and a line break to show that both are
    // escaped.
    writer.Add("s", "q\"\n").Add("i", std::int32_t{3}).Add("l", std::int64_t{1} << 40).Add("d", 1.0);
    EXPECT_EQ(writer.Finish(), R"({"s":"q\"\n","i":3,"l":1099511627776,"d":1.0})");
}

TEST_F(ClientTest, EveryEndpointSendsItsRouteMethodTokenAndBodyMembersInOrder) {
    // The members that the active, funnel and key event reports begin with, in the order in which
    // they are sent.
    const std::vector<std::string> report = {"uid", "app_id", "app_pkg", "app_version", "platform", "country",
                                             "timestamp_milli"};
    // Takes the base list by value, so adding the extra names leaves report itself unchanged for
    // the next case.
    auto with = [](std::vector<std::string> base, std::initializer_list<std::string> more) {
        base.insert(base.end(), more);
        return base;
    };
    // One endpoint: the call to make and what the server must then have received. token tells
    // whether the stored session token is expected in the header.
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* method;
        std::string path;
        bool token;
        std::vector<std::string> members;  // empty for GET
    };
    // Ids can be part of the route as well as of the body. ReportFunnelEvent(1, 3) posts to
    // .../1/3, the bucket first and the event second, while the body names event_id before
    // bucket_id.
    const Case cases[] = {
        {"login", [] { Client::LoginServer(); }, "POST", "/zr_auth/auth_user", false,
         {"app_pkg", "app_id", "app_version", "idfa", "idfv", "country", "platform", "language", "timezone", "mcc_mnc",
          "carrier", "os_version", "device_model", "device_name", "resolution", "uid", "gaid", "android_id",
          "timestamp_milli"}},
        {"sync time", [] { Client::SyncTime(); }, "GET", "/zr_auth/timestamp", false, {}},
        {"user type", [] { Client::GetUserType(); }, "GET", "/zr_auth/utype", true, {}},
        {"active", [] { Client::ReportActive(); }, "POST", "/zr_report/activities/user_active", true, report},
        {"funnel", [] { Client::ReportFunnelEvent(1, 3); }, "POST", "/zr_report/activities/user_key_events/1/3", false,
         with(report, {"event_id", "bucket_id"})},
        {"key event", [] { Client::ReportKeyEvent(4); }, "POST", "/zr_report/activities/user_key_events/4", false,
         with(report, {"event_id"})},
        {"special reward", [] { Client::GetSpecialReward(); }, "POST", "/protected/zr_game_acts/zestrix/special_reward",
         true, {"uid", "email", "app_version", "timestamp_milli"}},
        {"cash check", [] { Client::CashCheck(1.0, "r9"); }, "POST", "/protected/zr_game_acts/zestrix/rewards/verify",
         true, {"uid", "app_version", "timestamp_milli", "timezone", "reward_id", "reward_type", "reward_amount"}},
        {"redeem", [] { Client::Redeem(0.15, 300, "7"); }, "POST", "/protected/zr_game_acts/zestrix/redeem/verify", true,
         {"uid", "timestamp_milli", "email", "withdraw_id", "coins_num", "money_num"}},
        {"invitation", [] { Client::InvitationCodeSync("CODE1"); }, "POST",
         "/protected/zr_game_acts/invitation_code/zestrix", true, {"uid", "app_pkg", "app_id", "lk_code"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        // Last() waits for the call to finish before the loop goes on, so r belongs to this case
        // and not to the one before.
        const auto r = Last();
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.path, c.path);
        // A token is stored for all of these cases, so an empty header means that the endpoint
        // leaves the token out, not that there was none to send.
        EXPECT_EQ(r.Header("authorization"), c.token ? "Bearer tok-1" : "");
        // An empty member list marks a GET, which must carry no body. The loop has to go on to the
        // next case here, because Json::parse throws on empty text.
        if (c.members.empty()) {
            EXPECT_TRUE(r.body.empty());
            continue;
        }
        const Json body = Json::parse(r.body);
        EXPECT_EQ(MemberNames(body), c.members);
        // body is const, and operator[] on a const json object is undefined for a missing key, so
        // the key is looked up first.
        if (body.contains("uid")) {
            EXPECT_EQ(body["uid"], "uid-1");
        }
    }
}

TEST_F(ClientTest, TheThreeReportsSendTheSameLeadingMembersByteForByte) {
    const auto& user = UserBaseInfoManager::Instance();
    // Built without the closing brace, so that each case can append its own members and close the
    // object. The timestamp stands outside quotes, as a number. It is read once, before the sends,
    // so the comparison needs the test clock to show the same time throughout.
    const std::string shared = R"({"uid":"uid-1","app_id":")" + user.AppID() + R"(","app_pkg":")" + user.AppPacakage() +
                               R"(","app_version":")" + user.AppVersion() + R"(","platform":")" + user.Platform() +
                               R"(","country":")" + user.Country() + R"(","timestamp_milli":)" +
                               std::to_string(world.clock().UtcMillis());
    // The active report adds nothing to the shared start, the key event adds event_id, and the
    // funnel event adds event_id and then bucket_id.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { Client::ReportActive(); }, shared + "}"},
        {[] { Client::ReportKeyEvent(4); }, shared + R"(,"event_id":4})"},
        {[] { Client::ReportFunnelEvent(1, 3); }, shared + R"(,"event_id":3,"bucket_id":1})"},
    };
    for (const auto& [send, body] : cases) {
        send();
        // Compares the raw text and not parsed JSON, so a change in spacing, member order or
        // number format fails too.
        EXPECT_EQ(Last().body, body);
    }
}

TEST_F(ClientTest, BodyValuesHaveTheirTypesAndTheLoginTimestampIsText) {
    // Taken before the calls so that both the login and the funnel timestamp can be compared with
    // the same instant.
    const std::int64_t now = world.clock().UtcMillis();
    Client::LoginServer();
    const Json login = Json::parse(Last().body);
    // The login sends its timestamp as text, while the reports below send theirs as an integer.
    // Comparing the type as well as the value keeps one from drifting into the other.
    EXPECT_TRUE(login["timestamp_milli"].is_string());
    EXPECT_EQ(login["timestamp_milli"], std::to_string(now));
    EXPECT_EQ(login["timezone"], 8);
    EXPECT_EQ(login["platform"], "Android");
    EXPECT_EQ(login["mcc_mnc"], "");
    EXPECT_EQ(login["app_id"], NetworkManager::Instance().Config().ApplicationId);

    Client::ReportFunnelEvent(1, 3);
    const auto funnel = Last();
    const Json report = Json::parse(funnel.body);
    EXPECT_TRUE(report["timestamp_milli"].is_number_integer());
    EXPECT_EQ(report["timestamp_milli"], now);
    EXPECT_EQ(report["event_id"], 3);
    EXPECT_EQ(report["bucket_id"], 1);
    // Searches the raw text up to the closing brace, which shows that the two ids come last and in
    // this order.
    EXPECT_NE(funnel.body.find(R"("event_id":3,"bucket_id":1})"), std::string::npos) << funnel.body;

    // The integer 1 is converted to double and must arrive as 1.0. Parsed JSON could not show
    // this, since nlohmann treats 1 and 1.0 as equal, so the text itself is searched. The withdraw
    // id stays quoted, and the coins are a bare integer.
    Client::Redeem(1, 300, "7");
    const auto redeem = Last();
    EXPECT_NE(redeem.body.find(R"("withdraw_id":"7","coins_num":300,"money_num":1.0})"), std::string::npos) << redeem.body;
    // 0.15 has no exact double, yet it must be sent in its short form. The caller passes no reward
    // type: "redpack" is filled in on the way to the body.
    Client::CashCheck(0.15, "r9");
    const auto cash = Last();
    EXPECT_NE(cash.body.find(R"("reward_id":"r9","reward_type":"redpack","reward_amount":0.15})"), std::string::npos)
        << cash.body;
}

// Sets or clears the locale variables for one scope and puts the old values back.
class ScopedLocale {
public:
    // A null pointer removes the variable, while "" sets it to an empty value. The two are kept
    // apart because the language lookup is tested with both.
    ScopedLocale(const char* all, const char* messages, const char* lang) {
        const std::pair<const char*, const char*> wanted[] = {{"LC_ALL", all}, {"LC_MESSAGES", messages}, {"LANG", lang}};
        for (const auto& [name, value] : wanted) {
            // getenv returns a pointer into the environment, which a later setenv may overwrite,
            // so the old value is copied into a string. An empty optional records that the
            // variable was not set at all.
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            // The last argument 1 makes setenv replace a value that is already there; with 0 the
            // old one would stay.
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
    }
    // The environment belongs to the whole process, so without this step the locale of one case
    // would reach the tests that run after it. A variable that was not set before is removed
    // again, not left behind as an empty one.
    ~ScopedLocale() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
    }

private:
    // Name and former value for each variable touched. The names are string literals, so keeping
    // bare pointers to them is enough.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(ClientTest, RequestsAndEventReportsTakeTheDeviceFactsFromOneSource) {
    // Sydney in December: daylight saving puts the clock at UTC+11, the zone's standard is +10.
    world.clock().SetOffsetSeconds(11 * 3600);
    // The two offsets differ on purpose: 11 in a body would show that the current offset was used,
    // and 10 shows that the standard one was. With equal offsets the test could not tell them
    // apart.
    world.clock().SetStandardOffsetSeconds(10 * 3600);
    // LC_ALL and LC_MESSAGES come before LANG in the lookup, so they are cleared to let LANG
    // decide, whatever the machine running the test has set.
    ScopedLocale locale(nullptr, nullptr, "de_DE.UTF-8");
    const std::string deviceId = engine::DeviceIdentity::Load().deviceId;
    // If the id were empty, the comparisons below would also hold for fields that were never
    // filled in.
    ASSERT_FALSE(deviceId.empty());

    Client::LoginServer();
    const Json login = Json::parse(Last().body);
    EXPECT_EQ(login["timezone"], 10);
    EXPECT_EQ(login["idfa"], deviceId);
    EXPECT_EQ(login["idfv"], deviceId);
    // This id comes from the attribution SDK, whereas idfa and idfv both carry the id loaded by
    // DeviceIdentity.
    EXPECT_EQ(login["android_id"], engine::AttributionSdk::Current().DeviceId());
    EXPECT_EQ(login["language"], "German");
    // The cash check writes a timezone of its own, so it is checked apart from the login.
    Client::CashCheck(0.15, "r9");
    EXPECT_EQ(Json::parse(Last().body)["timezone"], 10);

    // The event model must agree with the request bodies on these facts, though not on the type:
    // it holds the zone as the text "10", where the bodies have the number 10.
    const auto model = KibanaEvent::KibanaEventDispatcher::GetKibanaBaseModel();
    EXPECT_EQ(model.timezone, "10");
    EXPECT_EQ(model.idfa, deviceId);
    EXPECT_EQ(model.idfv, deviceId);
    EXPECT_EQ(model.android_id, engine::AttributionSdk::Current().DeviceId());
    EXPECT_EQ(model.language, "German");
}

TEST_F(ClientTest, TheLanguageComesFromTheFirstLocaleVariableThatIsSet) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
    };
    // The order is LC_ALL, LC_MESSAGES, LANG, and the first variable with a non-empty value
    // decides alone. In the last case LC_ALL is "xx_YY", which gives "Unknown" even though LANG
    // names English: an unknown locale does not pass the choice on to the next variable.
    const Case cases[] = {
        {"fr_FR.UTF-8", "it_IT.UTF-8", "de_DE.UTF-8", "French"},
        {nullptr, "it_IT.UTF-8", "de_DE.UTF-8", "Italian"},
        {"", "es_ES.UTF-8", "de_DE.UTF-8", "Spanish"},  // set but empty counts as not set
        {nullptr, nullptr, "de_DE.UTF-8", "German"},
        {nullptr, nullptr, "C", "Unknown"},
        {nullptr, nullptr, nullptr, "Unknown"},
        {"xx_YY", nullptr, "en_GB.UTF-8", "Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Lives for one pass of the loop, so the variables are back to their old values before the
        // next case changes them.
        ScopedLocale locale(c.all, c.messages, c.lang);
        EXPECT_EQ(UserBaseInfoManager::Instance().Language(), c.language);
    }
}

TEST_F(ClientTest, QueryValuesArriveIntactBecauseTheyArePercentEncoded) {
    // Without encoding, the & would end the uid at "a b" and the rest would read as a second
    // platform parameter with the value "x/y?".
    LocalPrefsManager::Instance().SetUserId("a b&platform=x/y?");
    Client::GetUserType();
    const auto r = Last();
    EXPECT_EQ(r.Query("uid"), "a b&platform=x/y?");
    EXPECT_EQ(r.Query("platform"), "Android");
    EXPECT_EQ(r.Query("app_pkg"), engine::Application::identifier());
    EXPECT_EQ(r.query.count("platform"), 1u);
    Client::SyncTime();
    const auto sync = Last();
    EXPECT_EQ(sync.Query("app_id"), NetworkManager::Instance().Config().ApplicationId);
    EXPECT_EQ(sync.query.count("country"), 1u);
}

TEST_F(ClientTest, TypedAnswersReachTheCallerParsed) {
    // One handler answers all three endpoints by path, because their requests are under way at the
    // same time. The reply is otherwise left at its defaults.
    server.SetHandler([](const testing_support::LocalHttpServer::Received& r) {
        Reply reply;
        if (r.path == "/zr_auth/timestamp") reply.body = R"({"data":{"timestamp":1700000000,"timestamp_milli":1700000000123}})";
        if (r.path == "/zr_auth/utype") reply.body = R"({"data":{"uid":"uid-1","utype":"u_good"}})";
        if (r.path.find("special_reward") != std::string::npos)
            reply.body = R"({"data":{"special_reward_id":"3","special_reward_type":"2","special_reward_num":1.5}})";
        return reply;
    });
    // Empty until the callback has run, so the same variable tells whether an answer came and what
    // it held. The callbacks copy the answer out, which lets it be read after they return.
    std::optional<SyncTimeRequestOutput> sync;
    std::optional<UserTypeRequestOutput> type;
    std::optional<SpecialRewardRequestOutput> reward;
    Client::SyncTime([&](const SyncTimeRequestOutput& o) { sync = o; });
    Client::GetUserType([&](const UserTypeRequestOutput& o) { type = o; });
    Client::GetSpecialReward([&](const SpecialRewardRequestOutput& o) { reward = o; });
    // The answers may come in any order, so the wait is for all three. ASSERT ends the test if one
    // is missing, since reading an empty optional below would be undefined.
    ASSERT_TRUE(PumpUntil([&] { return sync && type && reward; }));
    EXPECT_EQ(sync->data.timestamp, 1700000000);
    EXPECT_EQ(sync->data.timestamp_milli, 1700000000123);
    EXPECT_EQ(type->data.utype, "u_good");
    EXPECT_EQ(reward->data.special_reward_id, "3");
    EXPECT_DOUBLE_EQ(reward->data.special_reward_num, 1.5);
}

TEST_F(ClientTest, AnUnreadableTypedAnswerIsLoggedOnceAndReachesTheFailureCallback) {
    // The answers break at different depths: text that is not JSON, an object without data, data
    // that is null, a member of the wrong type, JSON cut off in the middle, and an array where an
    // object is expected. All must end in the same failure.
    const char* bodies[] = {
        "not json at all",
        R"({"nodata":1})",
        R"({"data":null})",
        R"({"data":{"timestamp":"soon"}})",
        R"({"data":{"timestamp":170)",
        R"([1,2,3])",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        server.SetHandler([body = std::string(body)](const auto&) {
            Reply reply;
            reply.body = body;
            return reply;
        });
        // The log is emptied for each body, so the count of one below covers this answer alone.
        world.log().Clear();
        bool succeeded = false;
        std::optional<NetworkError> failure;
        Client::SyncTime([&](const SyncTimeRequestOutput&) { succeeded = true; }, [&](const NetworkError& e) { failure = e; });
        // Waiting for either callback lets a wrong success end the wait at once, without using up
        // the whole time limit.
        ASSERT_TRUE(PumpUntil([&] { return failure.has_value() || succeeded; }));
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(failure->state, ErrorState::Error);
        EXPECT_EQ(failure->message, Client::kUnreadableAnswer);
        EXPECT_EQ(world.log().Count("HandleFailRequest"), 1u);
        // The log line must report the failure without quoting what the server sent.
        EXPECT_FALSE(world.log().Contains(body));
    }
}

TEST_F(ClientTest, AFailedFunnelEventIsSentAgainEveryThreeSecondsUntilTheServerTakesIt) {
    // fetch_sub returns the value before the subtraction, so the first four requests see 4, 3, 2
    // and 1 and get a 503, while the fifth sees 0 and gets the default reply. It is atomic so that
    // the handler may run on another thread than the test.
    std::atomic<int> failuresLeft{4};
    server.SetHandler([&failuresLeft](const auto&) {
        Reply reply;
        if (failuresLeft.fetch_sub(1) > 0) reply.status = 503;
        return reply;
    });
    int callerFailures = 0;
    Client::ReportFunnelEvent(1, 2, nullptr, [&](const NetworkError&) {
        // The next attempt is already queued when the caller hears of the failure.
        EXPECT_GE(MainDispatcher::PendingCount(), 1u);
        ++callerFailures;
    });
    // The first attempt goes out without any waiting, so the measured loop below starts with
    // attempt 2.
    ASSERT_TRUE(PumpUntil([&] { return callerFailures == 1; }));
    const std::string path = "/zr_report/activities/user_key_events/1/2";
    for (std::size_t attempt = 2; attempt <= 5; ++attempt) {
        SCOPED_TRACE(attempt);
        // Measures the time that passes until the next attempt reaches the server, and gives up
        // after 5 seconds. The lower bound allows for rounding, the upper one for a small
        // overshoot past the retry interval.
        const double waited = StepUntilSent(5.0, [&] { return server.Count(path) >= attempt; });
        EXPECT_GE(waited, Client::kFunnelRetrySeconds - 1e-6);
        EXPECT_LE(waited, Client::kFunnelRetrySeconds + 0.05);
        // A retry is queued only after its predecessor has failed. Waiting for that answer here
        // starts the next measurement with the retry already scheduled.
        ASSERT_TRUE(PumpUntilIdle());
        EXPECT_EQ(server.Count(path), attempt);
    }
    // The fifth attempt was accepted: nothing more goes out, and the retries had no callbacks.
    world.StepSeconds(10);
    // A request also needs real time to reach the server, which stepping the game clock does not
    // give it.
    PumpFor(30ms);
    EXPECT_EQ(server.Count(path), 5u);
    EXPECT_EQ(callerFailures, 1);
}

TEST_F(ClientTest, KeyEventsAreNotRetried) {
    server.SetHandler([](const auto&) {
        Reply reply;
        reply.status = 500;
        return reply;
    });
    Client::ReportKeyEvent(1);
    ASSERT_TRUE(PumpUntilIdle());
    // Well past the funnel's retry interval, so a key event put through the same retry would have
    // been sent again by now and the count would exceed one.
    world.StepSeconds(10);
    PumpFor(30ms);
    EXPECT_EQ(server.Count(), 1u);
}

}  // namespace
}  // namespace network_test

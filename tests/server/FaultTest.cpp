#include "InProcessDevServerTest.h"

#include <chrono>
#include <optional>
#include <thread>

namespace server_test {
namespace {

class FaultTest : public InProcessDevServerTest {
protected:
    void AddFault(const json& rule) {
        auto res = Post("/__test/faults", rule);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on without its fault.
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
    httplib::Result Time() { return Get("/zr_auth/timestamp?app_id=plateful&app_pkg=p&country=US"); }
};

TEST_F(FaultTest, AStatusFaultAnswersThatStatusAndSkipsTheRoute) {
    AddFault({{"route", "/zr_auth/auth_user"}, {"action", "status"}, {"status", 503}});
    auto res = Post("/zr_auth/auth_user", LoginBody("spoiled-login"));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 503);
    EXPECT_EQ(BodyOf(res).value("code", 0), 503);
    // The route never ran: no user was created.
    EXPECT_FALSE(server->Store().FindUser("spoiled-login"));

    // The rule has no count, so it would spoil the next login as well; removing it lets the same
    // uid log in.
    ASSERT_TRUE(NewClient()->Delete("/__test/faults"));
    EXPECT_EQ(Login("spoiled-login").user.at("uid"), "spoiled-login");
}

TEST_F(FaultTest, ADroppedConnectionGetsNoAnswerAtAll) {
    AddFault({{"route", "/zr_auth/timestamp"}, {"action", "drop"}});
    auto res = Time();
    EXPECT_FALSE(res);
    // An empty result must come with a transport error, which tells a dropped connection from an
    // answer with an error status.
    EXPECT_NE(res.error(), httplib::Error::Success);
}

TEST_F(FaultTest, ATruncatedAnswerFailsOnTheClient) {
    AddFault({{"route", "/zr_auth/timestamp"}, {"action", "truncate"}});
    auto res = Time();
    EXPECT_FALSE(res);
}

TEST_F(FaultTest, MalformedAnswersCannotBeReadAsTheirRoutesAnswer) {
    struct Case {
        const char* kind;
        bool isJson;
    };
    for (const Case c : {Case{"garbage", false}, Case{"shape", true}, Case{"base64", true}, Case{"cipher", true}}) {
        SCOPED_TRACE(c.kind);
        // Earlier rules are not cleared between rounds, so the newest rule for a route has to win:
        // after "garbage", which is not JSON, "shape" must already produce JSON.
        AddFault({{"route", "/zr_auth/auth_user"}, {"action", "malformed"}, {"malformed", c.kind}});
        auto res = Post("/zr_auth/auth_user", LoginBody(""));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        const json body = BodyOf(res);
        EXPECT_EQ(!body.is_discarded(), c.isJson);
        // Only answers that still carry `data` as a string go on to decryption; the others are
        // already unreadable as a login.
        if (body.is_object() && body.at("data").is_string()) {
            // A wrong key fails the padding check, or (rarely) yields bytes that are not the model.
            auto plain = devserver::SaltedCipher::Decrypt(kPassphrase, body.at("data").get<std::string>());
            EXPECT_TRUE(!plain || !json::parse(*plain, nullptr, false).is_object());
        }
    }
}

TEST_F(FaultTest, ACountedFaultSpoilsOnlyThatManyAnswers) {
    AddFault({{"route", "/zr_report/activities/user_key_events/*"}, {"action", "status"}, {"status", 500},
              {"times", 2}});
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i) {
        auto res = Post("/zr_report/activities/user_key_events/1/0", {{"uid", "u"}});
        // -1 stands for no answer at all, so a lost connection shows up in the comparison instead
        // of being dereferenced.
        statuses.push_back(res ? res->status : -1);
    }
    EXPECT_EQ(statuses, (std::vector<int>{500, 500, 200}));
    // The two spoiled requests must leave no trace: one stored report matches the one request that
    // reached its route.
    EXPECT_EQ(server->Store().Reports("funnel").size(), 1u);
}

TEST_F(FaultTest, AnExactRouteWinsOverAPrefix) {
    AddFault({{"route", "/zr_auth/*"}, {"action", "status"}, {"status", 502}});
    AddFault({{"route", "/zr_auth/timestamp"}, {"action", "status"}, {"status", 504}});
    // The timestamp path matches both rules and gets 504 from the exact one. The login matches
    // only the prefix and gets 502, and the report matches neither.
    auto time = Time();
    auto login = Post("/zr_auth/auth_user", LoginBody(""));
    auto report = Post("/zr_report/activities/user_key_events/3", {{"uid", "u"}});
    ASSERT_TRUE(time && login && report);
    EXPECT_EQ(time->status, 504);
    EXPECT_EQ(login->status, 502);
    EXPECT_EQ(report->status, 200);
}

TEST_F(FaultTest, TheDelayHoldsEveryAnswerButNotTheControlRoutes) {
    auto set = Post("/__test/delay", {{"ms", 300}});
    ASSERT_TRUE(set);
    ASSERT_EQ(set->status, 200);
    const auto start = std::chrono::steady_clock::now();
    auto res = Time();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // A steady clock is used so that a change of the system time cannot distort the measured wait.
    EXPECT_GE(elapsed, std::chrono::milliseconds(300));

    // A client with a shorter read time-out gives up.
    auto client = NewClient();
    // The arguments are seconds and microseconds, so this is 100 ms, well below the 300 ms delay.
    client->set_read_timeout(0, 100 * 1000);
    EXPECT_FALSE(client->Get("/zr_auth/timestamp"));

    auto reset = Post("/__test/reset", json::object());
    ASSERT_TRUE(reset);
    EXPECT_EQ(BodyOf(reset).at("data").at("delay_ms"), 0);
}

TEST_F(FaultTest, FaultsFromTheCommandLineOptionsApplyFromTheStart) {
    devserver::DevServerOptions options;
    std::string error;
    auto rule = devserver::FaultRule::Parse("/zr_auth/timestamp=418 x1", error);
    ASSERT_TRUE(rule) << error;
    // The count of one is used up by the first request, so the second gets the normal answer.
    options.faults.push_back(*rule);
    StartServer(options);
    auto first = Time();
    auto second = Time();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->status, 418);
    EXPECT_EQ(second->status, 200);
}

TEST_F(FaultTest, StoppingCutsALongDelayShort) {
    server->Faults().SetDelayMs(60000);
    std::thread client([this] { Time(); });
    // Gives the request time to reach the server and start its wait; stopping earlier could miss
    // the case under test.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = std::chrono::steady_clock::now();
    server->Stop();
    // Joining before the time is read includes the client's release in the measurement. Ten
    // seconds is generous for a slow machine yet far below the 60-second delay.
    client.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(FaultTest, ADelayChangedWhileAnAnswerWaitsAppliesToIt) {
    // A long delay holds the answer; setting no delay lets it go at once.
    server->Faults().SetDelayMs(60000);
    const auto start = std::chrono::steady_clock::now();
    std::optional<int> status;
    std::thread client([&] {
        if (auto res = Time()) status = res->status;
    });
    while (server->Faults().Waiting() == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int held = server->Faults().Waiting();
    auto release = Post("/__test/delay", {{"ms", 0}});
    client.join();
    EXPECT_EQ(held, 1);
    ASSERT_TRUE(release);
    EXPECT_EQ(release->status, 200);
    EXPECT_EQ(status, std::optional<int>(200));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(server->Faults().Waiting(), 0);
}

TEST_F(FaultTest, ControlRoutesAreAbsentWithoutTheOption) {
    devserver::DevServerOptions options;
    std::string error;
    options.dbPath = temp.File("plain.db");
    // Port 0 lets the system pick a free port, which is read back after the start, so this server
    // can run beside the fixture's own.
    options.port = 0;
    options.logRequests = false;
    auto plain = devserver::DevServer::Create(options, error);
    ASSERT_TRUE(plain) << error;
    ASSERT_TRUE(plain->Start(error)) << error;
    httplib::Client client("127.0.0.1", plain->Port());
    auto res = client.Post("/__test/delay", R"({"ms": 1000})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    // Besides the 404, the delay must be unchanged, which shows that the request had no effect.
    EXPECT_EQ(plain->Faults().DelayMs(), 0);
    plain->Stop();
}

}  // namespace
}  // namespace server_test

// What the game does when the server answers badly or not at all: every spoiled login leaves the
// saved session alone and the game running, each transport failure reaches its error state, and
// a funnel event goes out again every 3 seconds until the server takes it.
#include "E2eTest.h"

#include "game/network/Client.h"
#include "game/network/NetworkDataManager.h"
#include "game/network/UserType.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/ui/facade/GameUIUtils.h"

#include <optional>

namespace e2e_test {
namespace {

constexpr const char* kLoginRoute = "/zr_auth/auth_user";

struct LoginFault {
    const char* name;
    const char* action;
    int status;
    const char* malformed;
    // The failure line names this state; unreadable answers also carry Client::kUnreadableAnswer.
    const char* state;
    bool unreadable;
};

class SpoiledLoginTest : public E2eTest, public ::testing::WithParamInterface<LoginFault> {};

TEST_P(SpoiledLoginTest, FailsOnceAndLeavesTheSavedSessionAndTheGameRunning) {
    const LoginFault& fault = GetParam();
    // A session of an earlier run that the server knows: the launch's own active report goes
    // out with it and is taken, so the spoiled login is the one failure of this run.
    ASSERT_TRUE(BootAndLogin());
    ASSERT_TRUE(PumpUntilIdle());
    const std::string savedToken = LocalPrefsManager::Instance().SessionToken();
    const std::string savedUid = LocalPrefsManager::Instance().UserId();
    ASSERT_FALSE(savedToken.empty());
    ASSERT_FALSE(savedUid.empty());
    world.Restart(false);
    NetworkManager::SetServerOverride(server.authority());
    world.log().Clear();
    auto& prefs = LocalPrefsManager::Instance();
    prefs.SetRid("saved-rid");
    prefs.SetInviteCode("SAVED1");
    prefs.SetCurrentUserType(static_cast<int>(UserType::DevUser));
    server.AddFault(kLoginRoute, fault.action, fault.status, fault.malformed);
    auto logins = CountMessages(Message::MessageName::LoginSuccessAction);

    EXPECT_FALSE(BootAndLogin());
    EXPECT_FALSE(LoginHelper::Instance().isLogining);
    EXPECT_EQ(*logins, 0);
    EXPECT_FALSE(NetworkDataManager::Instance().loginModel.has_value());
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(world.log().Count("HandleFailRequest"), 1u);
    EXPECT_EQ(world.log().Count(std::string("error state : ") + fault.state), 1u);
    EXPECT_EQ(world.log().Count(Client::kUnreadableAnswer), fault.unreadable ? 1u : 0u);

    // The run goes on: the loading screen hands over to the main view, nothing is tried again.
    world.Step(8, 0.5);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::MainView));
    EXPECT_TRUE(Idle());
    EXPECT_EQ(world.log().Count("HandleFailRequest"), 1u);
    EXPECT_EQ(prefs.SessionToken(), savedToken);
    EXPECT_EQ(prefs.UserId(), savedUid);
    EXPECT_EQ(prefs.Rid(), "saved-rid");
    EXPECT_EQ(prefs.InviteCode(), "SAVED1");
    EXPECT_EQ(prefs.CurrentUserType(), static_cast<int>(UserType::DevUser));
    EXPECT_EQ(world.log().Count(savedToken), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryFault, SpoiledLoginTest,
                         ::testing::Values(LoginFault{"Status500", "status", 500, "", "Unknown", false},
                                           LoginFault{"Dropped", "drop", 0, "", "Error", false},
                                           LoginFault{"Truncated", "truncate", 0, "", "Error", false},
                                           LoginFault{"NotJson", "malformed", 0, "garbage", "Error", true},
                                           LoginFault{"WrongShape", "malformed", 0, "shape", "Error", true},
                                           LoginFault{"NotBase64", "malformed", 0, "base64", "Error", true},
                                           LoginFault{"OtherPassphrase", "malformed", 0, "cipher", "Error", true}),
                         [](const ::testing::TestParamInfo<LoginFault>& param) { return std::string(param.param.name); });

TEST_F(E2eTest, EachTransportFailureReachesItsErrorState) {
    // Whole seconds are the settings' unit: one second is the shortest time-out.
    OverrideNetworkSettings(R"({"RequestTimeout": 1, "ConnectionTimeout": 1})");
    auto syncTime = [this] {
        std::optional<NetworkError> failure;
        bool answered = false;
        Client::SyncTime([&](const SyncTimeRequestOutput&) { answered = true; },
                         [&](const NetworkError& error) { failure = error; });
        EXPECT_TRUE(PumpUntil([&] { return answered || failure.has_value(); }));
        return failure.value_or(NetworkError{});
    };

    server.AddFault("/zr_auth/timestamp", "status", 503);
    NetworkError error = syncTime();
    EXPECT_EQ(error.state, ErrorState::Unknown);
    EXPECT_EQ(error.code, 503);
    EXPECT_EQ(error.message, "Service Unavailable");

    server.AddFault("/zr_auth/timestamp", "drop");
    error = syncTime();
    EXPECT_EQ(error.state, ErrorState::Error);
    EXPECT_EQ(error.code, 0);

    server.ClearFaults();
    server.SetDelayMs(1300);
    error = syncTime();
    EXPECT_EQ(error.state, ErrorState::TimedOut);
    EXPECT_EQ(error.message, "Processing the request Timed Out!");

    // Nothing listens once the server is gone: the connection is refused at once.
    ASSERT_EQ(server.Stop(), std::optional<int>(0));
    error = syncTime();
    EXPECT_EQ(error.state, ErrorState::Error);
    EXPECT_EQ(error.code, 0);
    EXPECT_NE(error.message.find("onnect"), std::string::npos) << error.message;
}

TEST_F(E2eTest, AFunnelEventIsSentAgainEveryThreeSecondsUntilTheServerTakesIt) {
    ASSERT_TRUE(BootAndLogin());
    const std::string eventRoute = "/zr_report/activities/user_key_events/2/7";
    server.AddFault("/zr_report/activities/user_key_events/*", "status", 503);
    int failures = 0;
    Client::ReportFunnelEvent(2, 7, nullptr, [&](const NetworkError& error) {
        EXPECT_EQ(error.code, 503);
        ++failures;
    });
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(failures, 1);

    // Each later attempt comes 3 s of game time after the last failure; only the first one
    // reports to the caller.
    auto nextAttempt = [&](int status) {
        const std::size_t before = server.Served("POST", eventRoute, status);
        world.Step(1, 0.0);  // the queued retry starts its wait
        world.Step(1, Client::kFunnelRetrySeconds - 0.1);
        EXPECT_TRUE(Idle());
        EXPECT_EQ(server.Served("POST", eventRoute, status), before);
        world.Step(1, 0.2);
        ASSERT_TRUE(PumpUntilIdle());
        EXPECT_EQ(WaitServed("POST", eventRoute, before + 1, status), before + 1);
    };
    ASSERT_EQ(WaitServed("POST", eventRoute, 1, 503), 1u);
    for (int attempt = 2; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        nextAttempt(503);
    }
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(server.Reports("funnel").empty());

    server.ClearFaults();
    nextAttempt(200);
    const nlohmann::json reports = server.Reports("funnel");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["bucket_id"], 2);
    EXPECT_EQ(reports[0]["event_id"], 7);
    EXPECT_EQ(reports[0]["uid"], LocalPrefsManager::Instance().UserId());

    world.Step(4, 3.0);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(server.Reports("funnel").size(), 1u);
    EXPECT_EQ(server.Served("POST", eventRoute, 200), 1u);
    EXPECT_EQ(server.Served("POST", eventRoute, 503), 3u);
}

}  // namespace
}  // namespace e2e_test

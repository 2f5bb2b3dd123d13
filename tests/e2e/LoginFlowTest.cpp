// The start-up login against the dev server, the session it gives, and the user type the
// server decides, as one player's runs of the game meet them.
#include "E2eTest.h"

#include "game/network/Client.h"
#include "game/network/NetworkDataManager.h"
#include "game/network/UserType.h"
#include "game/persistence/LocalPrefsManager.h"

#include <optional>

namespace e2e_test {
namespace {

int Stored(UserType type) { return static_cast<int>(type); }

TEST_F(E2eTest, TheFirstLoginStoresTheServersIdsAndALaterRunKeepsThemWithANewToken) {
    auto logins = CountMessages(Message::MessageName::LoginSuccessAction);
    ASSERT_TRUE(BootAndLogin());
    EXPECT_EQ(*logins, 1);
    auto& prefs = LocalPrefsManager::Instance();
    const std::string uid = prefs.UserId();
    const std::string token = prefs.SessionToken();
    ASSERT_FALSE(uid.empty());
    EXPECT_EQ(token.size(), 64u);
    const nlohmann::json user = server.User(uid);
    ASSERT_TRUE(user.is_object()) << uid;
    EXPECT_EQ(prefs.Rid(), user["rid"]);
    EXPECT_EQ(prefs.InviteCode(), user["ref_code"]);
    EXPECT_EQ(prefs.CurrentUserType(), Stored(UserType::GoodUser));
    const auto& model = NetworkDataManager::Instance().loginModel;
    ASSERT_TRUE(model && model->config.switch_config);
    EXPECT_TRUE(model->config.switch_config->IsShowRedeem);
    EXPECT_TRUE(model->config.switch_config->IsShowIntersAds);
    EXPECT_FALSE(world.log().Contains(token));

    ASSERT_TRUE(RestartAndLogin());
    auto& again = LocalPrefsManager::Instance();
    EXPECT_EQ(again.UserId(), uid);
    EXPECT_EQ(again.Rid(), user["rid"]);
    EXPECT_EQ(again.InviteCode(), user["ref_code"]);
    EXPECT_EQ(again.SessionToken().size(), 64u);
    EXPECT_NE(again.SessionToken(), token);
    // The second login named the user, so the new token is that user's: a protected call with
    // the kept uid and the new token is answered for the same user.
    EXPECT_EQ(server.Served("POST", "/zr_auth/auth_user"), 2u);
    std::optional<std::string> answeredFor;
    Client::GetUserType([&](const UserTypeRequestOutput& out) { answeredFor = out.data.uid; },
                        [&](const NetworkError& error) { answeredFor = "failed with " + std::to_string(error.code); });
    ASSERT_TRUE(PumpUntil([&] { return answeredFor.has_value(); }));
    EXPECT_EQ(*answeredFor, uid);
}

// Outcome of one special-reward call: the status of a failure, or 200 with the reward's id.
struct RewardOutcome {
    int status = 0;
    std::string rewardId;
};

TEST_F(E2eTest, ProtectedCallsSucceedOnlyWithTheSessionTokenOfTheLogin) {
    auto callReward = [this] {
        std::optional<RewardOutcome> outcome;
        Client::GetSpecialReward([&](const SpecialRewardRequestOutput& out) { outcome = RewardOutcome{200, out.data.special_reward_id}; },
                                 [&](const NetworkError& error) { outcome = RewardOutcome{error.code, {}}; });
        EXPECT_TRUE(PumpUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(RewardOutcome{});
    };
    auto& prefs = LocalPrefsManager::Instance();

    // No login yet: no token to send.
    EXPECT_EQ(callReward().status, 401);

    ASSERT_TRUE(BootAndLogin());
    const std::string token = prefs.SessionToken();
    const RewardOutcome granted = callReward();
    EXPECT_EQ(granted.status, 200);
    // One of the six rows of the server's reward table.
    EXPECT_TRUE(granted.rewardId.size() == 1 && granted.rewardId >= "1" && granted.rewardId <= "6") << granted.rewardId;

    prefs.SetSessionToken(token.substr(0, token.size() - 1) + (token.back() == '0' ? "1" : "0"));
    EXPECT_EQ(callReward().status, 401);
    prefs.SetSessionToken(token);
    EXPECT_EQ(callReward().status, 200);
}

// The user type is asked for again 5 s of game time after each unknown answer.
class UserTypeTest : public E2eTest {
protected:
    // Steps to just before the next re-query, checks that none went out, then lets it go and
    // waits for its answer.
    void NextRequery(std::size_t served) {
        // A zero-length frame first: the queued re-query starts its wait with no game time gone.
        world.Step(1, 0.0);
        world.Step(1, NetworkDataManager::kUserTypeDelaySeconds - 0.1);
        EXPECT_EQ(server.Served("GET", "/zr_auth/utype"), served - 1);
        EXPECT_TRUE(Idle());
        world.Step(1, 0.2);
        ASSERT_TRUE(PumpUntilIdle());
        EXPECT_EQ(WaitServed("GET", "/zr_auth/utype", served), served);
    }

    // A first run makes the user; the next run's login answers `loginType`.
    std::shared_ptr<int> SecondRunWithType(const std::string& loginType) {
        EXPECT_TRUE(BootAndLogin());
        uid = LocalPrefsManager::Instance().UserId();
        server.SetUserType(uid, loginType);
        world.Restart(false);
        NetworkManager::SetServerOverride(server.authority());
        auto changes = CountMessages(Message::MessageName::UserTypeChanged);
        EXPECT_TRUE(BootAndLogin());
        return changes;
    }

    std::string uid;
};

TEST_F(UserTypeTest, AnUnknownTypeIsAskedForFiveTimesFiveSecondsApartThenStoredAsUnknown) {
    auto changes = SecondRunWithType("u_unknown");
    // Nothing is stored while the server has not decided.
    EXPECT_EQ(LocalPrefsManager::Instance().CurrentUserType(), Stored(UserType::GoodUser));
    EXPECT_EQ(*changes, 0);
    for (std::size_t query = 1; query <= 5; ++query) {
        SCOPED_TRACE(query);
        NextRequery(query);
        EXPECT_EQ(*changes, query == 5 ? 1 : 0);
    }
    EXPECT_EQ(LocalPrefsManager::Instance().CurrentUserType(), Stored(UserType::Unknown));
    world.Step(4, 5.0);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(server.Served("GET", "/zr_auth/utype"), 5u);
    EXPECT_EQ(*changes, 1);
}

TEST_F(UserTypeTest, ARequeryThatFindsTheTypeDecidedStoresItAndStopsAsking) {
    auto changes = SecondRunWithType("u_unknown");
    NextRequery(1);
    server.SetUserType(uid, "u_money");
    NextRequery(2);
    EXPECT_EQ(LocalPrefsManager::Instance().CurrentUserType(), Stored(UserType::MoneyUser));
    EXPECT_EQ(*changes, 1);
    world.Step(4, 5.0);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(server.Served("GET", "/zr_auth/utype"), 2u);
}

}  // namespace
}  // namespace e2e_test

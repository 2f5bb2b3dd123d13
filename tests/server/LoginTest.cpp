#include "InProcessDevServerTest.h"

#include <set>

namespace server_test {
namespace {

class LoginTest : public InProcessDevServerTest {};

TEST_F(LoginTest, FirstLoginCreatesAUserWithGeneratedIdsAndAToken) {
    const Session s = Login();
    const std::string uid = s.user.at("uid");
    EXPECT_EQ(uid.size(), 32u);
    EXPECT_EQ(s.user.at("rid").get<std::string>().size(), 9u);
    EXPECT_EQ(s.user.at("ref_code").get<std::string>().size(), 8u);
    EXPECT_EQ(s.user.at("utype"), "u_good");
    EXPECT_EQ(s.user.at("app_id"), kApplicationId);
    EXPECT_EQ(s.token.size(), 64u);
    // Every member of the user record is there with its type.
    for (const char* name : {"uid", "rid", "credential", "app_pkg", "app_id", "country", "platform", "create_time",
                             "update_time", "utype", "ref_code"}) {
        EXPECT_TRUE(s.user.at(name).is_string()) << name;
    }
    EXPECT_TRUE(s.user.at("in_app_credits").is_number_integer());
    // The remote configuration comes from the settings file, with both switches on.
    EXPECT_EQ(s.config, server->Settings().remoteConfig);
    EXPECT_TRUE(s.config.at("switch_config").at("IsShowRedeem").get<bool>());
    EXPECT_TRUE(s.config.at("switch_config").at("IsShowIntersAds").get<bool>());
    EXPECT_GT(s.config.at("custom_config").at("IntersAdInterval").get<int>(), 0);
    EXPECT_FALSE(s.config.at("custom_config").at("Max_Sdk_Key").get<std::string>().empty());

    auto utype = Get("/zr_auth/utype?uid=" + uid, s.token);
    ASSERT_TRUE(utype);
    EXPECT_EQ(utype->status, 200);
}

TEST_F(LoginTest, LaterLoginKeepsTheIdsAndReplacesTheToken) {
    const Session first = Login();
    const Session second = Login(first.user.at("uid"));
    EXPECT_EQ(second.user.at("uid"), first.user.at("uid"));
    EXPECT_EQ(second.user.at("rid"), first.user.at("rid"));
    EXPECT_EQ(second.user.at("ref_code"), first.user.at("ref_code"));
    EXPECT_NE(second.token, first.token);

    auto withOld = Get("/zr_auth/utype", first.token);
    auto withNew = Get("/zr_auth/utype", second.token);
    ASSERT_TRUE(withOld && withNew);
    EXPECT_EQ(withOld->status, 401);
    EXPECT_EQ(withNew->status, 200);
}

TEST_F(LoginTest, StateSurvivesARestartOnTheSameDatabase) {
    const Session first = Login();
    StartServer(devserver::DevServerOptions{});
    const Session again = Login(first.user.at("uid"));
    EXPECT_EQ(again.user.at("rid"), first.user.at("rid"));
    EXPECT_EQ(again.user.at("ref_code"), first.user.at("ref_code"));
}

TEST_F(LoginTest, AnUnknownUidFromTheClientIsKeptForTheNewUser) {
    // A device that logged in to a server whose database was wiped keeps its stored uid.
    const Session s = Login("device-kept-uid_1");
    EXPECT_EQ(s.user.at("uid"), "device-kept-uid_1");
    EXPECT_EQ(s.user.at("rid").get<std::string>().size(), 9u);
}

TEST_F(LoginTest, GeneratedIdsAreUnique) {
    std::set<std::string> uids, rids, codes;
    for (int i = 0; i < 40; ++i) {
        const Session s = Login();
        uids.insert(s.user.at("uid"));
        rids.insert(s.user.at("rid"));
        codes.insert(s.user.at("ref_code"));
    }
    EXPECT_EQ(uids.size(), 40u);
    EXPECT_EQ(rids.size(), 40u);
    EXPECT_EQ(codes.size(), 40u);
}

TEST_F(LoginTest, BadLoginRequestsAreRefusedWithoutCreatingAUser) {
    struct Case {
        const char* name;
        std::string body;
    };
    json wrongApp = LoginBody("");
    wrongApp["app_id"] = "someone-else";
    const Case cases[] = {
        {"not JSON", "{{{"},
        {"not an object", "[1,2]"},
        {"wrong app id", wrongApp.dump()},
        {"uid with a quote", LoginBody("a'b").dump()},
        {"uid too long", LoginBody(std::string(65, 'a')).dump()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto res = NewClient()->Post("/zr_auth/auth_user", c.body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
        EXPECT_TRUE(BodyOf(res).is_object());
    }
    EXPECT_FALSE(server->Store().FindUser("a'b"));
}

TEST_F(LoginTest, TheDefaultUserTypeCanBeSetPerServer) {
    devserver::DevServerOptions options;
    options.defaultUserType = "u_unknown";
    StartServer(options);
    EXPECT_EQ(Login().user.at("utype"), "u_unknown");
}

}  // namespace
}  // namespace server_test

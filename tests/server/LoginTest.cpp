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
    // Sending back the assigned uid makes this a return visit; an empty one would create another
    // user.
    const Session second = Login(first.user.at("uid"));
    EXPECT_EQ(second.user.at("uid"), first.user.at("uid"));
    EXPECT_EQ(second.user.at("rid"), first.user.at("rid"));
    EXPECT_EQ(second.user.at("ref_code"), first.user.at("ref_code"));
    EXPECT_NE(second.token, first.token);

    auto withOld = Get("/zr_auth/utype", first.token);
    auto withNew = Get("/zr_auth/utype", second.token);
    ASSERT_TRUE(withOld && withNew);
    // A user has one valid session at a time: the new login ends the old one, so the first token
    // now gets 401.
    EXPECT_EQ(withOld->status, 401);
    EXPECT_EQ(withNew->status, 200);
}

TEST_F(LoginTest, StateSurvivesARestartOnTheSameDatabase) {
    const Session first = Login();
    // This replaces the running server. The rid is generated, not sent by the client, so finding
    // the same value afterwards shows that the record was read back from the database.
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
    // No uid is sent, so each round creates a user. The sets drop duplicates, so a size of 40
    // means that no value came up twice.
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
    // Starts from a valid body and changes one member, so the refusal can only be due to the app
    // id.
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
        // Posted as raw text because two of the bodies are deliberately not a JSON object.
        auto res = NewClient()->Post("/zr_auth/auth_user", c.body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
        // Even a refusal of unparsable input must itself be a JSON object that the client can
        // read.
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

namespace server_test {
namespace {

// A uid is bound to the device identity it was created with; ids it has not seen yet are bound
// at the next login that carries them.
TEST_F(LoginTest, AUidLogsInOnlyFromTheDeviceItWasCreatedWith) {
    // This login binds the uid to the device id in the standard login body, which the table below
    // expects to be "device-1".
    const Session owner = Login();
    const std::string uid = owner.user.at("uid");
    auto login = [&](const char* idfa, const char* gaid, const char* androidId) {
        json body = LoginBody(uid);
        body["idfa"] = idfa;
        body["gaid"] = gaid;
        body["android_id"] = androidId;
        auto res = Post("/zr_auth/auth_user", body);
        // Returns the HTTP status, or -1 when no answer came, which matches no expected status and
        // so fails the case.
        return res ? res->status : -1;
    };
    struct Case {
        const char* name;
        const char* idfa;
        const char* gaid;
        const char* androidId;
        int status;
    };
    // The order matters, because the cases share one user and build on each other. The first two
    // must be refused without changing the binding, or the third would fail. The fourth binds
    // "ad-1" and "att-1", and from then on a different value is refused. An id may be left out
    // only while it is unbound: an empty advertising id passes in the third case and gets 403 in
    // the seventh.
    const Case cases[] = {
        {"another device id", "device-2", "", "", 403},
        {"no device id at all", "", "", "", 403},
        {"the same device", "device-1", "", "", 200},
        {"the advertising id arrives later: bound now", "device-1", "ad-1", "att-1", 200},
        {"another advertising id", "device-1", "ad-2", "att-1", 403},
        {"another attribution id", "device-1", "ad-1", "att-2", 403},
        {"leaving the bound advertising id out", "device-1", "", "att-1", 403},
        {"the bound identity", "device-1", "ad-1", "att-1", 200},
    };
    for (const auto& c : cases) EXPECT_EQ(login(c.idfa, c.gaid, c.androidId), c.status) << c.name;
}

TEST_F(LoginTest, ARefusedLoginLeavesTheOwnersSessionValid) {
    const Session owner = Login();
    json body = LoginBody(owner.user.at("uid"));
    body["idfa"] = "someone-else";
    auto stolen = Post("/zr_auth/auth_user", body);
    ASSERT_TRUE(stolen);
    EXPECT_EQ(stolen->status, 403);
    // A successful login would have replaced the token, so the old one still working shows that
    // the refusal came before any change to the session.
    auto utype = Get("/zr_auth/utype?uid=" + owner.user.at("uid").get<std::string>(), owner.token);
    ASSERT_TRUE(utype);
    EXPECT_EQ(utype->status, 200) << "the owner was not logged out";
}

}  // namespace
}  // namespace server_test

namespace server_test {
namespace {

// Neither taking an account over nor locking its owner out: the device id is fixed when the
// account is made, and an account made with no ids takes none later.
TEST_F(LoginTest, ALoginCannotBindIdsThatLockTheOwnerOut) {
    auto loginAs = [&](const std::string& uid, const char* idfa, const char* gaid, const char* androidId) {
        json body = LoginBody(uid);
        body["idfa"] = idfa;
        body["idfv"] = idfa;
        body["gaid"] = gaid;
        body["android_id"] = androidId;
        auto res = Post("/zr_auth/auth_user", body);
        return res ? res->status : -1;
    };
    struct Case {
        const char* name;
        const char* idfa;
        const char* gaid;
        const char* androidId;
        int status;
    };
    // Made with no ids at all.
    ASSERT_EQ(loginAs("no-ids-owner", "", "", ""), 200);
    const Case noIds[] = {
        {"a device id", "device-x", "", "", 403},
        {"an advertising id", "", "ad-x", "", 403},
        {"an attribution id", "", "", "att-x", 403},
        {"the owner, still without ids", "", "", "", 200},
    };
    for (const auto& c : noIds) EXPECT_EQ(loginAs("no-ids-owner", c.idfa, c.gaid, c.androidId), c.status) << c.name;

    // Made without a device id but with the other two.
    ASSERT_EQ(loginAs("no-device-id-owner", "", "ad-1", "att-1"), 200);
    const Case noDeviceId[] = {
        {"the owner's ids with a new device id", "device-x", "ad-1", "att-1", 403},
        {"the owner", "", "ad-1", "att-1", 200},
    };
    for (const auto& c : noDeviceId) {
        EXPECT_EQ(loginAs("no-device-id-owner", c.idfa, c.gaid, c.androidId), c.status) << c.name;
    }
}

}  // namespace
}  // namespace server_test

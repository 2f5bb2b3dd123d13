/*
 * Checks over HTTP which routes ask for a token and what the server answers when it is absent,
 * malformed or belongs to someone else. A login supplies a real token, which the tests then bend
 * or use for another user's uid. A bad token gives 401 and a good token for the wrong user gives
 * 403, so the two refusals can be told apart.
 */
#include "InProcessDevServerTest.h"

namespace server_test {
namespace {

class AuthTest : public InProcessDevServerTest {};

struct Route {
    const char* method;
    const char* path;
};

const Route kProtected[] = {
    {"GET", "/zr_auth/utype?uid=x&app_pkg=p&app_id=plateful&country=US&platform=Android"},
    {"POST", "/zr_report/activities/user_active"},
    {"POST", "/protected/zr_game_acts/zestrix/special_reward"},
    {"POST", "/protected/zr_game_acts/zestrix/rewards/verify"},
    {"POST", "/protected/zr_game_acts/zestrix/redeem/verify"},
    {"POST", "/protected/zr_game_acts/invitation_code/zestrix"},
};

TEST_F(AuthTest, ProtectedRoutesAnswer401WithoutAValidToken) {
    const Session s = Login();
    // From nothing at all to nearly right: no header, a scheme without a token, an unknown token,
    // the real token under another scheme, without a scheme, and with one character too many. The
    // last three catch a check that is too loose.
    const std::string headers[] = {"", "Bearer ", "Bearer not-a-token", "Basic " + s.token, s.token,
                                   "Bearer " + s.token + "x"};
    for (const auto& route : kProtected) {
        for (const auto& header : headers) {
            SCOPED_TRACE(std::string(route.method) + " " + route.path + " with [" + header + "]");
            httplib::Headers h;
            // The empty text stands for leaving the header out, not for sending it without a
            // value.
            if (!header.empty()) h.emplace("Authorization", header);
            auto client = NewClient();
            auto res = std::string(route.method) == "GET" ? client->Get(route.path, h)
                                                          : client->Post(route.path, h, "{}", "application/json");
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 401);
            // A missing code reads as 0, so it fails the comparison instead of throwing.
            EXPECT_EQ(BodyOf(res).value("code", 0), 401);
        }
    }
}

TEST_F(AuthTest, ATokenCannotActForAnotherUser) {
    const Session alice = Login();
    const Session bob = Login();
    // The body holds nothing but the uid, so the 403 has to come before any complaint about the
    // other members. The request below makes the same check for a uid in the query.
    auto res = Post("/protected/zr_game_acts/zestrix/rewards/verify", {{"uid", bob.user.at("uid")}}, alice.token);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);
    auto utype = Get("/zr_auth/utype?uid=" + bob.user.at("uid").get<std::string>(), alice.token);
    ASSERT_TRUE(utype);
    EXPECT_EQ(utype->status, 403);
}

TEST_F(AuthTest, OpenRoutesNeedNoToken) {
    auto time = Get("/zr_auth/timestamp?app_id=plateful&app_pkg=p&country=US");
    auto funnel = Post("/zr_report/activities/user_key_events/1/3", {{"uid", "u"}, {"event_id", 3}, {"bucket_id", 1}});
    auto key = Post("/zr_report/activities/user_key_events/2", {{"uid", "u"}, {"event_id", 2}});
    auto ads = Post("/zr_report/ads_imp/max", {{"record", json::array()}});
    // The loop goes over pointers because an httplib result cannot be copied into an initializer
    // list.
    for (const auto* res : {&time, &funnel, &key, &ads}) {
        ASSERT_TRUE(*res);
        EXPECT_EQ((*res)->status, 200) << (*res)->body;
    }
}

// Both the token and the body are wrong here, so the status shows which check comes first. A 400
// would tell a caller without a token something about the body.
TEST_F(AuthTest, TheTokenIsCheckedBeforeTheBody) {
    // Without a token the answer is 401 even when the body is broken.
    auto res = NewClient()->Post("/protected/zr_game_acts/zestrix/redeem/verify", "not json", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401);
}

}  // namespace
}  // namespace server_test

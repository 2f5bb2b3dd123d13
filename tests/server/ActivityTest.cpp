#include "InProcessDevServerTest.h"
#include "TableValues.h"

#include <fmt/format.h>

#include <atomic>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

namespace server_test {
namespace {

constexpr const char* kRedeem = "/protected/zr_game_acts/zestrix/redeem/verify";
constexpr const char* kInvite = "/protected/zr_game_acts/invitation_code/zestrix";
constexpr const char* kSpecial = "/protected/zr_game_acts/zestrix/special_reward";

class ActivityTest : public InProcessDevServerTest {
protected:
    // Every body made is a new request: its timestamp is the server's clock plus a count.
    std::int64_t NextTimestamp() { return server->Clock().NowMs() + (sequence++ % 1000); }
    json RedeemBody(const Session& s, const json& id, const json& coins, const json& money,
                    const std::string& email = "player@example.com") {
        return {{"uid", s.user.at("uid")}, {"timestamp_milli", NextTimestamp()}, {"email", email},
                {"withdraw_id", id},       {"coins_num", coins},                {"money_num", money}};
    }
    // A redemption of cash-out option `id` at the tokens and dollars its row sets (option 1 is
    // the once-only one in the shipped table).
    json OptionBody(const Session& s, int id) {
        const auto& row = testing_support::RedeemRow(id);
        return RedeemBody(s, std::to_string(id), row.redeem_coins_num, row.redeem_money_num);
    }
    int sequence = 0;
    int InviteStatus(const Session& s, const std::string& code) {
        auto res = Post(kInvite, {{"uid", s.user.at("uid")}, {"app_pkg", "p"}, {"app_id", kApplicationId},
                                  {"lk_code", code}}, s.token);
        return res ? res->status : -1;
    }
};

TEST_F(ActivityTest, AOnceOnlyOptionIsApprovedOncePerUser) {
    ASSERT_NE(testing_support::RedeemRow(1).redeem_get_limited, 0) << "option 1 is once only";
    const Session alice = Login();
    const Session bob = Login();
    auto first = Post(kRedeem, OptionBody(alice, 1), alice.token);
    auto second = Post(kRedeem, OptionBody(alice, 1), alice.token);
    auto otherUser = Post(kRedeem, OptionBody(bob, 1), bob.token);
    ASSERT_TRUE(first && second && otherUser);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(second->status, 409);
    EXPECT_EQ(otherUser->status, 200);
    EXPECT_EQ(server->Store().RedemptionCount(alice.user.at("uid")), 1);
}

TEST_F(ActivityTest, ConcurrentRedeemsOfAOnceOnlyOptionApproveExactlyOne) {
    const Session s = Login();
    std::vector<std::thread> threads;
    std::atomic<int> approved{0}, refused{0};
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, body = OptionBody(s, 1)] {
            auto res = Post(kRedeem, body, s.token);
            if (res && res->status == 200) ++approved;
            if (res && res->status == 409) ++refused;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(approved.load(), 1);
    EXPECT_EQ(refused.load(), 7);
}

TEST_F(ActivityTest, RedeemRefusesRequestsWithoutAnEmailOrWithWrongAmounts) {
    const Session s = Login();
    struct Case {
        const char* name;
        json body;
    };
    // Option 1 as its row sets it; each case spoils one thing.
    const int c1 = testing_support::RedeemRow(1).redeem_coins_num;
    const double m1 = testing_support::RedeemRow(1).redeem_money_num;
    json noEmail = OptionBody(s, 1);
    noEmail.erase("email");
    const Case cases[] = {
        {"no e-mail member", noEmail},
        {"empty e-mail", RedeemBody(s, "1", c1, m1, "")},
        {"blank e-mail", RedeemBody(s, "1", c1, m1, "   ")},
        {"not an address", RedeemBody(s, "1", c1, m1, "player")},
        {"unknown option", RedeemBody(s, "99", c1, m1)},
        {"id not a number", RedeemBody(s, "1; DROP TABLE users", c1, m1)},
        {"cost does not match", RedeemBody(s, "1", c1 == 1 ? 2 : 1, m1)},
        {"money does not match", RedeemBody(s, "1", c1, m1 + 5.0)},
        {"money off by a fraction of a cent", RedeemBody(s, "1", c1, m1 + 0.0000001)},
        {"money as text", RedeemBody(s, "1", c1, fmt::format("{}", m1))},
        {"cost as a fraction", RedeemBody(s, "1", c1 + 0.5, m1)},
        {"id as a number", RedeemBody(s, 1, c1, m1)},
        {"id with a leading zero", RedeemBody(s, "01", c1, m1)},
        {"id with a blank", RedeemBody(s, " 1", c1, m1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto res = Post(kRedeem, c.body, s.token);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
    }
    // None of the refusals used up the once-only option.
    auto res = Post(kRedeem, OptionBody(s, 1), s.token);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(server->Store().FindUser(s.user.at("uid"))->email, "player@example.com");
}

TEST_F(ActivityTest, AnInvitationCodeIsAcceptedOncePerUserAndOnlyFromAnotherUser) {
    const Session alice = Login();
    const Session bob = Login();
    const Session carol = Login();
    const std::string aliceCode = alice.user.at("ref_code");
    const std::string carolCode = carol.user.at("ref_code");

    // The order matters: the three refusals come first, and the accepted code after them shows
    // that a refused attempt does not use up the user's one invitation.
    EXPECT_EQ(InviteStatus(bob, bob.user.at("ref_code")), 400);  // own code
    EXPECT_EQ(InviteStatus(bob, "NOSUCHCODE"), 404);
    EXPECT_EQ(InviteStatus(bob, ""), 400);
    EXPECT_EQ(InviteStatus(bob, aliceCode), 200);
    EXPECT_EQ(InviteStatus(bob, aliceCode), 409);  // once per user, same code
    EXPECT_EQ(InviteStatus(bob, carolCode), 409);  // once per user, other code
    // Still alice, so the later attempt with carol's code did not replace the inviter.
    EXPECT_EQ(server->Store().InviterOf(bob.user.at("uid")), alice.user.at("uid").get<std::string>());

    // One inviter may invite many; codes are read without case and surrounding blanks.
    std::string lower = aliceCode;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Carol has not used a code yet, so the once-per-user rule does not get in the way of this
    // check.
    EXPECT_EQ(InviteStatus(carol, "  " + lower + " "), 200);
}

TEST_F(ActivityTest, SpecialRewardsComeFromTheTableInProportionToTheirWeights) {
    const Session s = Login();
    std::map<int, const devserver::SpecialRewardEntry*> table;
    double total = 0;
    for (const auto& e : server->Settings().specialRewards) {
        table[e.id] = &e;
        total += e.weight;
    }
    std::map<int, int> seen;
    constexpr int kDraws = 400;
    for (int i = 0; i < kDraws; ++i) {
        // One draw per UTC day: the daily openings never run out.
        server->Clock().Freeze(1700000000000LL + i * 86400000LL);
        auto res = Post(kSpecial, {{"uid", s.user.at("uid")}, {"email", "p@example.com"}, {"app_version", "1.0.0"},
                                   {"timestamp_milli", server->Clock().NowMs()}}, s.token);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        const json data = BodyOf(res).at("data");
        // Id and type travel as texts holding integers, the amount as a number.
        const int id = std::stoi(data.at("special_reward_id").get<std::string>());
        ASSERT_TRUE(table.count(id)) << id;
        EXPECT_EQ(std::stoi(data.at("special_reward_type").get<std::string>()), table[id]->type);
        EXPECT_DOUBLE_EQ(data.at("special_reward_num").get<double>(), table[id]->num);
        ++seen[id];
    }
    // The heaviest entries (30 % each) come up far more often than the lightest (1 %).
    int drawn = 0, light = 0;
    for (const auto& [id, entry] : table) {
        if (entry->weight / total > 0.29) {
            EXPECT_GT(seen[id], kDraws / 6) << id;
        }
        if (entry->weight / total < 0.011) light += seen[id];
        drawn += seen[id];
    }
    EXPECT_EQ(drawn, kDraws);
    EXPECT_LT(light, kDraws / 10);
}

TEST_F(ActivityTest, TheUserTypeFollowsThePerUserSettingIncludingUnknown) {
    const Session s = Login();
    const std::string uid = s.user.at("uid");
    for (const char* type : {"u_unknown", "u_money", "u_lady", "u_dev", "u_good"}) {
        SCOPED_TRACE(type);
        auto set = Post("/__test/user_type", {{"uid", uid}, {"utype", type}});
        ASSERT_TRUE(set);
        ASSERT_EQ(set->status, 200);
        auto res = Get("/zr_auth/utype?uid=" + uid + "&app_pkg=p&app_id=plateful&country=US&platform=Android", s.token);
        ASSERT_TRUE(res);
        // The whole object is compared, so an additional member would fail the test as well as a
        // wrong type.
        EXPECT_EQ(BodyOf(res).at("data"), json({{"uid", uid}, {"utype", type}}));
    }
    // One request has a known user with an unknown type, the other a known type with an unknown
    // user, so 400 and 404 each have a single cause.
    auto bad = Post("/__test/user_type", {{"uid", uid}, {"utype", "u_vip"}});
    auto nobody = Post("/__test/user_type", {{"uid", "nobody"}, {"utype", "u_good"}});
    ASSERT_TRUE(bad && nobody);
    EXPECT_EQ(bad->status, 400);
    EXPECT_EQ(nobody->status, 404);
    // A later login reports the stored type too.
    Post("/__test/user_type", {{"uid", uid}, {"utype", "u_unknown"}});
    // Logging in with the uid returns to the same user instead of making a new one.
    EXPECT_EQ(Login(uid).user.at("utype"), "u_unknown");
}

TEST_F(ActivityTest, TimeSyncAnswersTheServerClock) {
    server->Clock().Freeze(1700000000123);
    auto res = Get("/zr_auth/timestamp?app_id=plateful&app_pkg=p&country=US");
    ASSERT_TRUE(res);
    // The seconds are the milliseconds divided by 1000 and cut off: 1700000000123 gives
    // 1700000000.
    EXPECT_EQ(BodyOf(res).at("data"), json({{"timestamp", 1700000000}, {"timestamp_milli", 1700000000123}}));

    auto shift = Post("/__test/clock", {{"epoch_ms", 86400000}});
    ASSERT_TRUE(shift);
    // Asked without the query members this time, so the answer does not depend on them. 86400000
    // ms give 86400 s.
    res = Get("/zr_auth/timestamp");
    ASSERT_TRUE(res);
    EXPECT_EQ(BodyOf(res).at("data").at("timestamp"), 86400);
}

}  // namespace
}  // namespace server_test

namespace server_test {
namespace {

constexpr const char* kCashCheck = "/protected/zr_game_acts/zestrix/rewards/verify";
constexpr std::int64_t kDayMs = 86400000;
// 2023-11-14 00:00 UTC.
constexpr std::int64_t kMidnightMs = 1699920000000;

// A new request each time, stamped with the server's clock.
json SpecialBody(devserver::DevServer& server, const Session& s, const std::string& email = "p@example.com") {
    static std::int64_t count = 0;
    return {{"uid", s.user.at("uid")},
            {"email", email},
            {"app_version", "1.0.0"},
            {"timestamp_milli", server.Clock().NowMs() + (count++ % 1000)}};
}

TEST_F(ActivityTest, SpecialRewardsAreLimitedPerUserAndUtcDay) {
    const int perDay = server->Settings().specialRewardsPerDay;
    ASSERT_GT(perDay, 0);
    const Session alice = Login();
    const Session bob = Login();
    auto status = [&](const Session& s) {
        auto res = Post(kSpecial, SpecialBody(*server, s), s.token);
        return res ? res->status : -1;
    };
    server->Clock().Freeze(kMidnightMs + kDayMs - 60000);  // 23:59 UTC
    for (int i = 0; i < perDay; ++i) EXPECT_EQ(status(alice), 200) << "opening " << i + 1;
    EXPECT_EQ(status(alice), 429) << "the day's openings are spent";
    EXPECT_EQ(status(bob), 200) << "another user's openings are his own";
    server->Clock().Freeze(kMidnightMs + kDayMs);  // 00:00 UTC of the next day
    EXPECT_EQ(status(alice), 200);
    EXPECT_EQ(server->Store().SpecialRewardCount(alice.user.at("uid"), 0), perDay + 1)
        << "refused openings are not recorded";
}

TEST_F(ActivityTest, AGiftCardGoesToTheOutboxWithTheEmailAndNeverToAUserWithoutOne) {
    const std::string path = temp.File("gift-only.json");
    std::ifstream in(devserver::DevServerSettings::DefaultPath());
    json settings = json::parse(in);
    settings["SpecialRewards"] = json::array({{{"id", 4}, {"type", 6}, {"num", 5}, {"weight", 1}}});
    std::ofstream(path) << settings.dump();
    devserver::DevServerOptions options;
    options.settingsPath = path;
    StartServer(options);

    const Session s = Login();
    auto none = Post(kSpecial, SpecialBody(*server, s, ""), s.token);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 503) << "only a gift card could be drawn, and there is no address";
    auto card = Post(kSpecial, SpecialBody(*server, s, " p@example.com "), s.token);
    ASSERT_TRUE(card);
    ASSERT_EQ(card->status, 200);
    EXPECT_EQ(BodyOf(card).at("data").at("special_reward_type"), "6");
    const auto outbox = server->Store().GiftCardOutbox();
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].at("uid"), s.user.at("uid"));
    EXPECT_EQ(outbox[0].at("email"), "p@example.com");
    EXPECT_DOUBLE_EQ(outbox[0].at("amount").get<double>(), 5);
    // The stored address serves a later request that carries none (the next day: one $5 card
    // is a day's payouts for one user).
    server->Clock().Freeze(server->Clock().NowMs() + kDayMs);
    auto again = Post(kSpecial, SpecialBody(*server, s, ""), s.token);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(server->Store().GiftCardOutbox().size(), 2u);
}

TEST_F(ActivityTest, CashChecksApproveOnlyAmountsTheTablesPay) {
    const Session s = Login();
    struct Case {
        const char* name;
        std::string rewardId;
        json amount;
        std::string type;
        int status;
    };
    // checkin_2 pays cash with an extra of its own; checkin_1 pays coins.
    const auto& day2 = testing_support::CheckInRow(2);
    const double cash = day2.checkin_reward_num, withExtra = cash + day2.checkin_extra_reward_num;
    const int whole = static_cast<int>(cash);
    ASSERT_DOUBLE_EQ(static_cast<double>(whole), cash) << "the cases below take a whole amount";
    const Case cases[] = {
        {"a check-in's cash", "checkin_2", whole, "redpack", 200},
        {"with its extra", "checkin_2", withExtra, "redpack", 200},
        {"more than the row pays", "checkin_2", static_cast<int>(withExtra) + whole, "redpack", 400},
        {"a coin row", "checkin_1", testing_support::CheckInRow(1).checkin_reward_num, "redpack", 400},
        {"an unknown row", "nobody_1", whole, "redpack", 400},
        {"another reward type", "checkin_2", whole, "coins", 400},
        {"an amount that is text", "checkin_2", std::to_string(whole), "redpack", 400},
        {"half a token more", "checkin_2", cash + 0.5, "redpack", 400},
        {"a hair more", "checkin_2", cash + 0.0001, "redpack", 400},
    };
    std::int64_t stamp = server->Clock().NowMs();
    for (const auto& c : cases) {
        auto res = Post(kCashCheck, {{"uid", s.user.at("uid")}, {"app_version", "1.0.0"}, {"timestamp_milli", ++stamp},
                                     {"timezone", 0}, {"reward_id", c.rewardId}, {"reward_type", c.type},
                                     {"reward_amount", c.amount}},
                        s.token);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << c.name;
    }
    EXPECT_EQ(server->Store().Reports("cash_check").size(), 2u) << "only approved checks are recorded";
}

}  // namespace
}  // namespace server_test

// What the server pays: bounded by what the tables could have paid the account, once per
// request, to a checked and recorded address, and only to the device the account belongs to.
#include "InProcessDevServerTest.h"
#include "TableValues.h"

#include "engine/core/Application.h"
#include "game/core/utils/EmailFormat.h"
#include "server/EarningsCeiling.h"
#include "server/EmailRules.h"

#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

namespace server_test {
namespace {

constexpr const char* kRedeemRoute = "/protected/zr_game_acts/zestrix/redeem/verify";
constexpr const char* kSpecialRoute = "/protected/zr_game_acts/zestrix/special_reward";
constexpr const char* kCashRoute = "/protected/zr_game_acts/zestrix/rewards/verify";
constexpr std::int64_t kOneDayMs = 86400000;
constexpr std::int64_t kTenMinutesMs = 10 * 60 * 1000;
// 2024-03-01 09:00 UTC.
constexpr std::int64_t kMorningMs = 1709283600000;

class PayoutTest : public InProcessDevServerTest {
protected:
    void SetUp() override {
        InProcessDevServerTest::SetUp();
        server->Clock().Freeze(kMorningMs);
    }
    // Restarts the server with these members over the shipped settings.
    void StartWith(const json& overrides) {
        std::ifstream in(devserver::DevServerSettings::DefaultPath());
        json settings = json::parse(in);
        settings.update(overrides);
        const std::string path = temp.File("payout-settings.json");
        std::ofstream(path) << settings.dump();
        devserver::DevServerOptions options;
        options.settingsPath = path;
        StartServer(options);
        server->Clock().Freeze(kMorningMs);
    }
    // Each body is a new request, stamped with the server's clock.
    std::int64_t Stamp() { return server->Clock().NowMs() + (++stamps % 1000); }
    json Redemption(const Session& s, const std::string& id, int coins, double money,
                    const std::string& email = "player@example.com") {
        return {{"uid", s.user.at("uid")}, {"timestamp_milli", Stamp()}, {"email", email},
                {"withdraw_id", id},       {"coins_num", coins},         {"money_num", money}};
    }
    // A redemption of cash-out option `id` at the tokens and dollars its row sets.
    json Option(const Session& s, int id, const std::string& email = "player@example.com") {
        const auto& row = testing_support::RedeemRow(id);
        return Redemption(s, std::to_string(id), row.redeem_coins_num, row.redeem_money_num, email);
    }
    // The largest option ($5 in the shipped table).
    static constexpr int kTopOption = 4;
    static double TopTokens() { return testing_support::RedeemRow(kTopOption).redeem_coins_num; }
    json TopOption(const Session& s) { return Option(s, kTopOption); }
    json Opening(const Session& s, const std::string& email = "p@example.com") {
        return {{"uid", s.user.at("uid")}, {"email", email}, {"app_version", "1.0.0"}, {"timestamp_milli", Stamp()}};
    }
    // A check of day 2's check-in cash (by default the amount its row pays).
    json CashCheckBody(const Session& s, double amount = testing_support::CheckInRow(2).checkin_reward_num) {
        return {{"uid", s.user.at("uid")}, {"app_version", "1.0.0"}, {"timestamp_milli", Stamp()}, {"timezone", 0},
                {"reward_id", "checkin_2"}, {"reward_type", "redpack"}, {"reward_amount", amount}};
    }
    int StatusOf(const char* route, const json& body, const Session& s) {
        auto res = Post(route, body, s.token);
        return res ? res->status : -1;
    }
    // A user made `days` days before the server's clock (0: today).
    Session UserOfAge(int days) {
        const std::int64_t now = server->Clock().NowMs();
        server->Clock().Freeze(now - days * kOneDayMs);
        Session s = Login();
        server->Clock().Freeze(now);
        return s;
    }
    static devserver::EarningsCeiling ShippedCeiling() {
        std::string error;
        auto ceiling = devserver::EarningsCeiling::Load(engine::Application::resourcesPath() + "/CSVChart", error);
        EXPECT_TRUE(ceiling) << error;
        return ceiling.value_or(devserver::EarningsCeiling{});
    }
    int stamps = 0;
};

TEST_F(PayoutTest, TheShippedTablesBoundWhatAnAccountCanHaveEarned) {
    const auto ceiling = ShippedCeiling();
    const auto& f = ceiling.figures();
    // The figures the README states.
    EXPECT_DOUBLE_EQ(f.wheel, 4500);  // 2 refills × 5 spins × 450
    EXPECT_DOUBLE_EQ(f.challenges, 500);
    EXPECT_DOUBLE_EQ(f.online, 270);
    EXPECT_DOUBLE_EQ(f.balloons, 640);
    EXPECT_DOUBLE_EQ(f.offlineBoxes, 350);
    EXPECT_DOUBLE_EQ(f.invest, 1650);
    EXPECT_DOUBLE_EQ(f.OneOff(), 9495 + 4270 + 8020);
    EXPECT_EQ(f.checkInCycle, (std::vector<double>{0, 100, 0, 200, 0, 300, 2000}));
    // One day: the one-off rewards, a day's caps and the best check-in day.
    EXPECT_DOUBLE_EQ(ceiling.TokensWithin(1), f.OneOff() + f.Daily() + 2000);
    EXPECT_DOUBLE_EQ(ceiling.TokensWithin(2), f.OneOff() + 2 * f.Daily() + 2300);
    EXPECT_DOUBLE_EQ(ceiling.TokensWithin(8), f.OneOff() + 8 * f.Daily() + 2600 + 2000);
    // The top option fits from the day the README names.
    EXPECT_LT(ceiling.TokensWithin(33), TopTokens());
    EXPECT_GE(ceiling.TokensWithin(34), TopTokens());
}

TEST_F(PayoutTest, ARedemptionNeedsTokensTheAccountCouldHaveEarned) {
    const Session fresh = UserOfAge(0);
    const Session dayOld = UserOfAge(1);
    // Old enough for the tables to have paid the top option's cost.
    const auto ceiling = ShippedCeiling();
    int days = 1;
    while (ceiling.TokensWithin(days) < TopTokens()) ++days;
    const Session oldEnough = UserOfAge(days - 1);
    EXPECT_EQ(StatusOf(kRedeemRoute, TopOption(fresh), fresh), 403);
    EXPECT_EQ(StatusOf(kRedeemRoute, TopOption(dayOld), dayOld), 403);
    EXPECT_EQ(StatusOf(kRedeemRoute, TopOption(oldEnough), oldEnough), 200);
    EXPECT_EQ(server->Store().RedemptionCount(fresh.user.at("uid")), 0);
    EXPECT_EQ(server->Store().RedemptionCount(dayOld.user.at("uid")), 0);
    // Small options fit a new account's first day.
    EXPECT_EQ(StatusOf(kRedeemRoute, Option(fresh, 1), fresh), 200);
}

TEST_F(PayoutTest, WhatWasApprovedComesOffWhatCouldHaveBeenEarned) {
    StartWith({{"Payouts", {{"UserDailyMoney", 100}}}});
    const auto ceiling = ShippedCeiling();
    int days = 1;
    while (ceiling.TokensWithin(days) < TopTokens()) ++days;
    ASSERT_LT(ceiling.TokensWithin(days), 2 * TopTokens()) << "two of the top option must not fit";
    const Session s = UserOfAge(days - 1);
    EXPECT_EQ(StatusOf(kRedeemRoute, TopOption(s), s), 200);
    EXPECT_EQ(StatusOf(kRedeemRoute, TopOption(s), s), 403);
    const auto ledger = server->Store().Ledger(s.user.at("uid"));
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].at("kind"), "redeem");
    EXPECT_EQ(ledger[0].at("money_cents"), std::lround(testing_support::RedeemRow(kTopOption).redeem_money_num * 100));
}

TEST_F(PayoutTest, DailyPayoutLimitsHoldPerUserAndForEveryone) {
    // A user may take two of option 2 a day, everyone together three (with the shipped $0.50:
    // $1 and $1.50); option 1 then no longer fits.
    const double two = testing_support::RedeemRow(2).redeem_money_num;
    StartWith({{"Payouts", {{"UserDailyMoney", 2 * two}, {"GlobalDailyMoney", 3 * two}}}});
    const Session alice = UserOfAge(30);
    const Session bob = UserOfAge(30);
    EXPECT_EQ(StatusOf(kRedeemRoute, Option(alice, 2), alice), 200);
    EXPECT_EQ(StatusOf(kRedeemRoute, Option(alice, 2), alice), 200);
    EXPECT_EQ(StatusOf(kRedeemRoute, Option(alice, 1), alice), 429) << "alice's day is spent";
    EXPECT_EQ(StatusOf(kRedeemRoute, Option(bob, 2), bob), 200);
    EXPECT_EQ(StatusOf(kRedeemRoute, Option(bob, 1), bob), 429) << "everyone's day is spent";
    server->Clock().Freeze(kMorningMs + kOneDayMs);
    EXPECT_EQ(StatusOf(kRedeemRoute, Option(bob, 1), bob), 200) << "a new UTC day";
}

TEST_F(PayoutTest, AGiftCardIsNotDrawnBeyondTheDaysLimits) {
    StartWith({{"Payouts", {{"UserDailyMoney", 4}}},
               {"SpecialRewards", {{{"id", 4}, {"type", 6}, {"num", 5}, {"weight", 1}},
                                   {{"id", 1}, {"type", 2}, {"num", 50}, {"weight", 0.000001}}}}});
    const Session s = Login();
    auto res = Post(kSpecialRoute, Opening(s), s.token);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_EQ(BodyOf(res).at("data").at("special_reward_id"), "1") << "a $5 card does not fit a $4 day";
    EXPECT_TRUE(server->Store().GiftCardOutbox().empty());
}

// The same request again, in a row or at once, gets the first answer and pays once.
TEST_F(PayoutTest, ARepeatedRequestGetsTheFirstAnswerAndPaysOnce) {
    const Session s = UserOfAge(30);
    const json check = CashCheckBody(s);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(StatusOf(kCashRoute, check, s), 200) << i;
    EXPECT_EQ(server->Store().Reports("cash_check").size(), 1u);

    // Without an address no gift card can be drawn: one would take the day's payout limit and
    // refuse the redemption below.
    const json opening = Opening(s, "");
    auto first = Post(kSpecialRoute, opening, s.token);
    ASSERT_TRUE(first);
    for (int i = 0; i < 10; ++i) {
        auto again = Post(kSpecialRoute, opening, s.token);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, first->status);
        EXPECT_EQ(again->body, first->body) << "the same draw";
    }
    EXPECT_EQ(server->Store().SpecialRewardCount(s.user.at("uid"), 0), 1);

    // Another body under the same timestamp is not a repeat.
    json other = Option(s, 2);
    EXPECT_EQ(StatusOf(kRedeemRoute, other, s), 200);
    other["withdraw_id"] = "1";
    other["coins_num"] = testing_support::RedeemRow(1).redeem_coins_num;
    other["money_num"] = testing_support::RedeemRow(1).redeem_money_num;
    EXPECT_EQ(StatusOf(kRedeemRoute, other, s), 409);
    EXPECT_EQ(server->Store().RedemptionCount(s.user.at("uid")), 1);
}

TEST_F(PayoutTest, TwentyParallelCopiesOfARedemptionPayOnce) {
    const Session s = UserOfAge(30);
    const json body = Option(s, 2);
    std::vector<std::thread> threads;
    std::vector<std::string> answers(20);
    std::atomic<int> approved{0};
    for (int i = 0; i < 20; ++i) {
        threads.emplace_back([&, i] {
            auto res = Post(kRedeemRoute, body, s.token);
            if (res && res->status == 200) ++approved;
            if (res) answers[static_cast<std::size_t>(i)] = res->body;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(approved.load(), 20) << "every copy gets the approval";
    for (const auto& a : answers) EXPECT_EQ(a, answers[0]);
    EXPECT_EQ(server->Store().RedemptionCount(s.user.at("uid")), 1);
    EXPECT_EQ(server->Store().Ledger(s.user.at("uid")).size(), 1u);
}

TEST_F(PayoutTest, ATimestampFarFromTheServerClockIsRefused) {
    const Session s = UserOfAge(30);
    struct Case {
        const char* name;
        json timestamp;
        int status;
    };
    const Case cases[] = {
        {"ten minutes early", kMorningMs - kTenMinutesMs, 200},
        {"ten minutes late", kMorningMs + kTenMinutesMs, 200},
        {"a millisecond more than ten minutes early", kMorningMs - kTenMinutesMs - 1, 400},
        {"a millisecond more than ten minutes late", kMorningMs + kTenMinutesMs + 1, 400},
        {"negative", -kMorningMs, 400},
        {"zero", 0, 400},
        {"text", std::to_string(kMorningMs + 5), 400},
        {"a fraction", static_cast<double>(kMorningMs) + 0.5, 400},
        {"beyond 64 bits", 18446744073709551615ULL, 400},
        {"absent", nullptr, 400},
    };
    for (const auto& c : cases) {
        json body = CashCheckBody(s);
        if (c.timestamp.is_null()) {
            body.erase("timestamp_milli");
        } else {
            body["timestamp_milli"] = c.timestamp;
        }
        EXPECT_EQ(StatusOf(kCashRoute, body, s), c.status) << c.name;
    }
}

TEST_F(PayoutTest, AnAddressFollowsTheGamesRules) {
    const Session s = UserOfAge(30);
    struct Case {
        const char* name;
        std::string email;
        bool accepted;
    };
    const Case cases[] = {
        {"markup", "<script>@x", false},
        {"no top-level domain", "a@b", false},
        {"494 characters", std::string(480, 'a') + "@example.com", false},
        {"255 characters", std::string(243, 'a') + "@example.com", false},
        {"CR LF and a header", "p@example.com\r\nBcc: all@example.com", false},
        {"a tab inside", "p\t@example.com", false},
        {"a trailing newline", "p@example.com\n", false},
        {"254 characters", std::string(242, 'a') + "@example.com", true},
        {"a Unicode domain", "cook@b\xc3\xbc" "cher.de", true},
    };
    for (const auto& c : cases) {
        const int status = StatusOf(kRedeemRoute, Option(s, 2, c.email), s);
        EXPECT_EQ(status, c.accepted ? 200 : 400) << c.name;
        if (!c.accepted) {
            EXPECT_NE(server->Store().FindUser(s.user.at("uid"))->email, c.email) << c.name;
        }
    }
}

// The server's check is the game's: the same pattern, the same verdicts, and stricter only on
// control characters and length.
TEST(EmailRulesTest, TheServerAgreesWithTheGamesCheck) {
    EXPECT_STREQ(devserver::EmailRules::kPattern, EmailFormat::PATTERN);
    const std::string texts[] = {"p@example.com", " p@example.com ", "a.b@c.de", "a@b", "<script>@x",
                                 "cook@b\xc3\xbc" "cher.de", "p@example.toolong", "p@@example.com", "-@x.yz",
                                 "p\xff@example.com", "", "p@example.com\n", "p@exa\rmple.com"};
    for (const std::string& text : texts) {
        const bool control = text.find_first_of("\r\n\t") != std::string::npos;
        if (control) {
            EXPECT_FALSE(devserver::EmailRules::Checked(text)) << text;
        } else {
            EXPECT_EQ(devserver::EmailRules::Checked(text).has_value(), EmailFormat::IsValid(text)) << text;
        }
    }
    EXPECT_EQ(devserver::EmailRules::Checked("  p@example.com\t"), std::nullopt);
    EXPECT_EQ(devserver::EmailRules::Checked("  p@example.com  "), std::optional<std::string>("p@example.com"));
}

TEST_F(PayoutTest, TheAddressIsStoredOnFirstUseEveryChangeIsRecordedAndGiftCardsGoWhereItWas) {
    StartWith({{"SpecialRewards", {{{"id", 4}, {"type", 6}, {"num", 5}, {"weight", 1}}}},
               {"SpecialRewardsPerDay", 10},
               {"Payouts", {{"UserDailyMoney", 100}}}});
    const Session s = Login();
    const std::string uid = s.user.at("uid");
    ASSERT_EQ(StatusOf(kSpecialRoute, Opening(s, " first@example.com "), s), 200);
    server->Clock().Freeze(kMorningMs + 1000);
    ASSERT_EQ(StatusOf(kSpecialRoute, Opening(s, ""), s), 200) << "the stored address serves";
    ASSERT_EQ(StatusOf(kSpecialRoute, Opening(s, "not an address"), s), 200) << "a bad one is not taken";
    server->Clock().Freeze(kMorningMs + 2000);
    ASSERT_EQ(StatusOf(kSpecialRoute, Opening(s, "second@example.com"), s), 200);

    const auto changes = server->Store().EmailChanges(uid);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], json({{"old", ""}, {"new", "first@example.com"}, {"created_ms", kMorningMs}}));
    EXPECT_EQ(changes[1], json({{"old", "first@example.com"}, {"new", "second@example.com"},
                                {"created_ms", kMorningMs + 2000}}));
    const auto outbox = server->Store().GiftCardOutbox();
    ASSERT_EQ(outbox.size(), 4u);
    const char* expected[] = {"first@example.com", "first@example.com", "first@example.com", "second@example.com"};
    for (std::size_t i = 0; i < outbox.size(); ++i) EXPECT_EQ(outbox[i].at("email"), expected[i]) << i;
    EXPECT_EQ(server->Store().FindUser(uid)->email, "second@example.com");
}

// A file from before the ledger counts the payouts it already holds.
TEST_F(PayoutTest, AnOlderFileGetsItsLedgerFromThePayoutsItHolds) {
    const auto ceiling = ShippedCeiling();
    // Old enough for two: the second is held back by the day's payout limit, not by the ledger.
    int days = 1;
    while (ceiling.TokensWithin(days) < 2 * TopTokens()) ++days;
    const Session s = UserOfAge(days - 1);
    ASSERT_EQ(StatusOf(kRedeemRoute, TopOption(s), s), 200);
    server->Stop();
    server.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(temp.File("devserver.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DROP TABLE ledger", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    StartServer(devserver::DevServerOptions{});
    server->Clock().Freeze(kMorningMs);
    const auto ledger = server->Store().Ledger(s.user.at("uid"));
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].at("kind"), "redeem");
    EXPECT_EQ(ledger[0].at("money_cents"), std::lround(testing_support::RedeemRow(kTopOption).redeem_money_num * 100));
    EXPECT_DOUBLE_EQ(ledger[0].at("tokens").get<double>(), TopTokens());
    EXPECT_EQ(StatusOf(kRedeemRoute, TopOption(s), s), 429) << "the day's payout was already made";
}

TEST_F(PayoutTest, NonStringIdsAreRefused) {
    const Session s = UserOfAge(30);
    struct Case {
        const char* name;
        json uid;
    };
    const Case cases[] = {
        {"a number", 12345},
        {"an object", json::object({{"uid", s.user.at("uid")}})},
        {"an array", json::array({s.user.at("uid")})},
        {"empty", ""},
        {"too long", std::string(65, 'a')},
        {"absent", nullptr},
    };
    for (const auto& c : cases) {
        json body = CashCheckBody(s);
        if (c.uid.is_null()) {
            body.erase("uid");
        } else {
            body["uid"] = c.uid;
        }
        EXPECT_EQ(StatusOf(kCashRoute, body, s), 400) << c.name;
    }
    json login = LoginBody("");
    login["uid"] = 12345;
    auto res = Post("/zr_auth/auth_user", login);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    auto utype = Get("/zr_auth/utype?uid=a%27b", s.token);
    ASSERT_TRUE(utype);
    EXPECT_EQ(utype->status, 400);
}

}  // namespace
}  // namespace server_test

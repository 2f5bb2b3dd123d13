// The operator's console: refused without its password, cookie, CSRF token or within its login
// limit; a payout made through the game's API is listed, handled once and audited, on the SQLite
// file and on PostgreSQL alike.
#include "InProcessDevServerTest.h"
#include "PostgresServer.h"
#include "TableValues.h"

#include "server/ConsoleRoutes.h"
#include "server/OperatorPassword.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace server_test {
namespace {

constexpr const char* kConsoleRedeem = "/protected/zr_game_acts/zestrix/redeem/verify";
constexpr const char* kConsoleSpecial = "/protected/zr_game_acts/zestrix/special_reward";
// One day in milliseconds, 24 * 60 * 60 * 1000, the unit in which the server clock is frozen.
constexpr std::int64_t kConsoleDay = 86400000;
// 2024-03-01 09:00 UTC.
constexpr std::int64_t kConsoleMorning = 1709283600000;
// The one password that opens the console in these tests. The name sent with it is not matched to
// an account: "ann" and "bob" both log in with it, and the name becomes the actor in the handled
// list and the audit.
const std::string kOperatorPassword = "correct horse battery";

// Few iterations: the tests check the rules, not the hash's cost.
const std::string& TestHash() {
    // Hashed on first use and then kept, so each later call returns the same hash text.
    static const std::string hash = devserver::OperatorPassword::Hash(kOperatorPassword, 1000).value();
    return hash;
}

// Reads the file anew on each call, so a caller may change its copy without touching another
// test's settings.
json ShippedSettings() {
    std::ifstream in(devserver::DevServerSettings::DefaultPath());
    return json::parse(in);
}

// A logged-in operator: the cookie and the CSRF token the login gave.
struct Operator {
    // Only the name=value part of Set-Cookie, ready to be sent back as a Cookie header.
    std::string cookie;
    std::string csrf;
};

class ConsoleTest : public InProcessDevServerTest {
protected:
    // Starts with nothing but the test password set. A test that needs other settings or another
    // database calls StartConsole again and works with the server that call starts.
    void SetUp() override { StartConsole(json::object()); }

    // Builds the settings in layers: the shipped file, then `overrides`, then a new Console
    // section. update() replaces whole top-level keys, so an override of a list replaces the list,
    // and an override named Console would be lost to the assignment that follows. Console values
    // go in `console` instead.
    void StartConsole(const json& console, const std::string& db = "devserver.db",
                      const json& overrides = json::object()) {
        json settings = ShippedSettings();
        settings.update(overrides);
        // Drops the shipped Console section, its password hash included. `console` is merged last,
        // so it can replace even the test hash: {"PasswordHash", ""} turns the console off.
        settings["Console"] = {{"PasswordHash", TestHash()}};
        settings["Console"].update(console);
        const std::string path = temp.File("console-settings.json");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the server reads it.
        std::ofstream(path) << settings.dump();
        devserver::DevServerOptions options;
        options.settingsPath = path;
        options.dbPath = db;
        StartServer(options);
        // From here time moves only when a test freezes the clock at another moment. Session
        // expiry, the login limit, account ages and the day's figures can then be checked to the
        // millisecond.
        server->Clock().Freeze(kConsoleMorning);
    }

    // Returns the raw answer, whatever its status, for tests that expect a refusal. LogIn is the
    // variant for tests that need the login to succeed.
    httplib::Result LoginAs(const std::string& name, const std::string& password) const {
        return NewClient()->Post("/admin/api/login", json{{"name", name}, {"password", password}}.dump(),
                                 "application/json");
    }
    // Uses EXPECT and an empty Operator on failure because the ASSERT macros cannot be used in a
    // function that returns a value. The test then goes on with an empty cookie, and its later
    // requests fail as well.
    Operator LogIn(const std::string& name = "ann") const {
        auto res = LoginAs(name, kOperatorPassword);
        EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
        if (!res || res->status != 200) return {};
        const std::string set = res->get_header_value("Set-Cookie");
        const auto end = set.find(';');
        // Cuts the attributes off: "name=value; HttpOnly" becomes "name=value". With no semicolon,
        // find gives npos and substr keeps the whole text.
        return {set.substr(0, end), BodyOf(res).at("data").at("csrf_token")};
    }
    httplib::Result ConsoleGet(const Operator& op, const std::string& path) const {
        return NewClient()->Get(path, {{"Cookie", op.cookie}});
    }
    // A state-changing request; `csrf` empty sends none.
    httplib::Result ConsolePost(const Operator& op, const std::string& path, const json& body,
                                const std::string& csrf) const {
        httplib::Headers headers{{"Cookie", op.cookie}};
        if (!csrf.empty()) headers.emplace(std::string(devserver::ConsoleRoutes::kCsrfHeader), csrf);
        return NewClient()->Post(path, headers, body.dump(), "application/json");
    }
    // Unwraps the "data" member of a 200 answer. Any other answer fails the test and gives an
    // empty object, on which a caller's at() throws and so ends the test there.
    json Data(const httplib::Result& res) const {
        EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
        return res && res->status == 200 ? BodyOf(res).at("data") : json::object();
    }
    // Newest first, as the store returns them, and at most 100 entries.
    std::vector<std::string> AuditActions() const {
        std::vector<std::string> out;
        for (const auto& e : server->Store().Audit(100)) out.push_back(e.at("action"));
        return out;
    }

    // A player whose account is `days` old redeems $0.50 through the game's API.
    Session RedeemingPlayer(int days, const std::string& email) {
        const std::int64_t now = server->Clock().NowMs();
        // Login() makes a new account at the clock's present time, so the clock is set back for it
        // and restored before the redemption. With 30 days and a clock at 2024-03-01 09:00, the
        // account dates from 2024-01-31 09:00.
        server->Clock().Freeze(now - days * kConsoleDay);
        Session s = Login();
        server->Clock().Freeze(now);
        // The clock stands still, so the counter is what gives each redemption its own timestamp:
        // now + 1, now + 2 and so on.
        json body{{"uid", s.user.at("uid")}, {"timestamp_milli", now + (++stamps)}, {"email", email},
                  {"withdraw_id", "2"}, {"coins_num", testing_support::RedeemRow(2).redeem_coins_num},
                  {"money_num", testing_support::RedeemRow(2).redeem_money_num}};
        auto res = Post(kConsoleRedeem, body, s.token);
        EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
        return s;
    }

    // The whole round a person makes: log in, find the payout, mark it sent, see it handled.
    void ExpectPayoutRound() {
        const Session earlier = RedeemingPlayer(30, "pat@example.com");
        // A minute between the two redemptions gives them different creation times, so "newest
        // first" has one right answer.
        server->Clock().Freeze(kConsoleMorning + 60000);
        // The same address as the first player's except for its case; the search further down must
        // find both.
        const Session s = RedeemingPlayer(30, "Pat@Example.com");
        const std::string uid = s.user.at("uid");
        Login(uid);  // today's one login
        const Operator op = LogIn("ann");

        json payouts = Data(ConsoleGet(op, "/admin/api/payouts"));
        ASSERT_EQ(payouts.at("pending").size(), 2u);
        const json top = payouts.at("pending")[0];
        EXPECT_EQ(top.at("uid"), uid) << "newest first";
        EXPECT_EQ(top.at("kind"), "redeem");
        EXPECT_EQ(top.at("email"), "Pat@Example.com");
        EXPECT_EQ(top.at("amount_cents"), 50);
        EXPECT_EQ(top.at("created_ms"), kConsoleMorning + 60000);
        // The account was made exactly 30 days before this moment, so the expected 31 counts the
        // day of creation as the first.
        EXPECT_EQ(top.at("account_age_days"), 31);
        EXPECT_EQ(top.at("approved_before_cents"), 0);
        // The player's sum for today includes this payout itself, while the sum before it is 0.
        // The other player's 50 cents appear in neither.
        EXPECT_EQ(top.at("today_cents"), 50);
        EXPECT_TRUE(payouts.at("handled").empty());

        // A payout is named by its kind together with its id, since an id alone does not tell a
        // redemption from a gift card.
        const json which{{"kind", "redeem"}, {"id", top.at("id")}};
        // Moves on a minute so that the handling time can be told from the creation time.
        server->Clock().Freeze(kConsoleMorning + 120000);
        EXPECT_EQ(Data(ConsolePost(op, "/admin/api/payouts/sent", which, op.csrf)).at("state"), "sent");
        auto again = ConsolePost(op, "/admin/api/payouts/sent", which, op.csrf);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 409) << "a payout is handled once";
        // The first decision is final for the other action too: a sent payout can no longer be
        // refused.
        auto refuseSent = ConsolePost(op, "/admin/api/payouts/refuse", json{{"kind", "redeem"}, {"id", top.at("id")}, {"reason", "late"}}, op.csrf);
        ASSERT_TRUE(refuseSent);
        EXPECT_EQ(refuseSent->status, 409);

        // The refusal comes a minute after the sending, which fixes their order in the handled
        // list.
        server->Clock().Freeze(kConsoleMorning + 180000);
        const json other{{"kind", "redeem"}, {"id", payouts.at("pending")[1].at("id")}};
        // `other` carries no reason yet. The rejected request must leave the payout pending, or
        // the full refusal after it would get 409.
        auto noReason = ConsolePost(op, "/admin/api/payouts/refuse", other, op.csrf);
        ASSERT_TRUE(noReason);
        EXPECT_EQ(noReason->status, 400) << "a refusal says why";
        json refusal = other;
        refusal["reason"] = "two accounts on one device";
        EXPECT_EQ(Data(ConsolePost(op, "/admin/api/payouts/refuse", refusal, op.csrf)).at("state"), "refused");

        payouts = Data(ConsoleGet(op, "/admin/api/payouts"));
        EXPECT_TRUE(payouts.at("pending").empty());
        ASSERT_EQ(payouts.at("handled").size(), 2u);
        // The latest decision comes first, so the refusal is at 0 and the payout marked sent is at
        // 1.
        const json handled = payouts.at("handled")[1];
        EXPECT_EQ(handled.at("uid"), uid);
        EXPECT_EQ(handled.at("state"), "sent");
        EXPECT_EQ(handled.at("actor"), "ann");
        EXPECT_EQ(handled.at("handled_ms"), kConsoleMorning + 120000);
        EXPECT_EQ(payouts.at("handled")[0].at("reason"), "two accounts on one device");

        // Newest first. The two 409 answers and the 400 came between the sending and the refusal,
        // so finding those two side by side shows that rejected decisions leave no audit entry.
        const auto audit = server->Store().Audit(10);
        ASSERT_GE(audit.size(), 3u);
        EXPECT_EQ(audit[0].at("action"), "payout_refused");
        EXPECT_EQ(audit[1].at("action"), "payout_sent");
        EXPECT_EQ(audit[1].at("actor"), "ann");
        // dump() writes the numeric id as bare digits, so id 7 would give "redeem:7".
        EXPECT_EQ(audit[1].at("target"), "redeem:" + top.at("id").dump());
        EXPECT_EQ(audit[2].at("action"), "login");

        // The player's page and the day's figures see the same payouts.
        const json page = Data(ConsoleGet(op, "/admin/api/players/" + uid));
        EXPECT_EQ(page.at("account").at("device_ids").at("idfa"), "device-1");
        ASSERT_EQ(page.at("redemptions").size(), 1u);
        EXPECT_EQ(page.at("redemptions")[0].at("state"), "sent");
        // The redemption itself recorded the address: a new account's first address counts as a
        // change.
        ASSERT_EQ(page.at("email_changes").size(), 1u);
        EXPECT_EQ(page.at("email_changes")[0].at("new"), "Pat@Example.com");
        const json found = Data(ConsoleGet(op, "/admin/api/players?q=pat%40EXAMPLE"));
        EXPECT_EQ(found.at("players").size(), 2u) << "either case of the address";
        const json today = Data(ConsoleGet(op, "/admin/api/today"));
        // Today and the 14 days before it, oldest first. February 2024 has 29 days, so 14 days
        // before 1 March is 16 February.
        ASSERT_EQ(today.at("days").size(), 15u);
        EXPECT_EQ(today.at("today").at("day"), "2024-03-01");
        // The logins that made the two accounts happened 30 days back on the frozen clock, so only
        // the explicit Login(uid) falls on this day.
        EXPECT_EQ(today.at("today").at("logins"), 1);
        EXPECT_EQ(today.at("today").at("active_players"), 2) << "a payout counts as activity";
        // Both redemptions of 50 cents count as approved, although one was refused afterwards;
        // only the one marked sent is in sent_cents.
        EXPECT_EQ(today.at("today").at("approved_cents"), 100);
        EXPECT_EQ(today.at("today").at("sent_cents"), 50);
        // The refused 50 cents are not given back to the budget: 50000 - 100, not 50000 - 50.
        EXPECT_EQ(today.at("budget_left_cents"), 50000 - 100);
        EXPECT_EQ(today.at("days")[14].at("day"), "2024-03-01");
        EXPECT_EQ(today.at("days")[0].at("day"), "2024-02-16");
        EXPECT_EQ(today.at("days")[0].at("new_accounts"), 0) << "the accounts are 30 days old";
        (void)earlier;
    }

    // Counts the redemptions made in one test; RedeemingPlayer adds it to their timestamps.
    int stamps = 0;
};

TEST_F(ConsoleTest, APayoutMadeInTheGameIsListedHandledOnceAndAudited) { ExpectPayoutRound(); }

TEST_F(ConsoleTest, APayoutRoundWorksOnPostgres) {
    PostgresServer postgres;
    // A machine without PostgreSQL skips this test, while a server that is present but does not
    // start fails it.
    if (!postgres.missing.empty()) GTEST_SKIP() << postgres.missing;
    ASSERT_TRUE(postgres.Started()) << postgres.error;
    // Takes the place of the SQLite server that SetUp started; the same round then runs against
    // the URI.
    StartConsole(json::object(), postgres.Uri());
    ExpectPayoutRound();
    // `postgres` is local and is destroyed before the fixture is torn down, so the server must let
    // go of the database first.
    server->Stop();
}

TEST_F(ConsoleTest, TheLoginCookieIsHttpOnlyStrictAndExpires) {
    auto res = LoginAs("ann", kOperatorPassword);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const std::string cookie = res->get_header_value("Set-Cookie");
    for (const char* part : {"HttpOnly", "SameSite=Strict", "Max-Age=3600", "Path=/admin/"}) {
        EXPECT_NE(cookie.find(part), std::string::npos) << part << " in " << cookie;
    }
    EXPECT_NE(res->get_header_value("Content-Security-Policy").find("default-src 'self'"), std::string::npos);
    EXPECT_EQ(res->body.find(kOperatorPassword), std::string::npos);

    const Operator op = LogIn();
    EXPECT_EQ(Data(ConsoleGet(op, "/admin/api/session")).at("actor"), "ann");
    // The last valid millisecond: 3,599,999 ms after login passes and 3,600,000 is refused, in
    // step with Max-Age=3600. The request made here does not extend the session.
    server->Clock().Freeze(kConsoleMorning + 60 * 60000 - 1);
    EXPECT_EQ(ConsoleGet(op, "/admin/api/session")->status, 200);
    server->Clock().Freeze(kConsoleMorning + 60 * 60000);
    auto expired = ConsoleGet(op, "/admin/api/payouts");
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->status, 401) << "an expired session";
    // Were the session merely compared with the clock, setting the time back would revive it. The
    // 401 shows that it was dropped once found expired.
    server->Clock().Freeze(kConsoleMorning);
    EXPECT_EQ(ConsoleGet(op, "/admin/api/session")->status, 401) << "an expired session is gone for good";

    // Without a cookie, or with one the server never gave, nothing is shown.
    for (const std::string& sent : {std::string(), std::string("plateful_console=00ff")}) {
        auto anon = NewClient()->Get("/admin/api/payouts", {{"Cookie", sent}});
        ASSERT_TRUE(anon);
        EXPECT_EQ(anon->status, 401) << sent;
    }
    // The pages themselves are served to anyone: they hold no data.
    auto page = NewClient()->Get("/admin/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<html"), std::string::npos);
}

TEST_F(ConsoleTest, AStateChangeWithoutItsCsrfTokenIsRefused) {
    RedeemingPlayer(30, "pat@example.com");
    const Operator op = LogIn();
    // A second live session, whose valid token must not work with the first operator's cookie.
    const Operator other = LogIn("bob");
    const json pending = Data(ConsoleGet(op, "/admin/api/payouts")).at("pending");
    ASSERT_EQ(pending.size(), 1u);
    const json which{{"kind", "redeem"}, {"id", pending[0].at("id")}};
    // No token, an invented one, and a real one from another session: the token has to belong to
    // the session the cookie names.
    for (const std::string& csrf : {std::string(), std::string("0123"), other.csrf}) {
        auto res = ConsolePost(op, "/admin/api/payouts/sent", which, csrf);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 403) << "token '" << csrf << "'";
        // Logout needs the token as well. If one of these got through, the session would end and
        // the next round would see 401 instead of 403.
        auto out = ConsolePost(op, "/admin/api/logout", json::object(), csrf);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->status, 403);
    }
    // A form post cannot pass for JSON even with the token.
    auto form = NewClient()->Post("/admin/api/payouts/sent",
                                  {{"Cookie", op.cookie},
                                   {std::string(devserver::ConsoleRoutes::kCsrfHeader), op.csrf}},
                                  which.dump(), "text/plain");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 415);
    EXPECT_EQ(Data(ConsoleGet(op, "/admin/api/payouts")).at("pending").size(), 1u) << "nothing was handled";

    EXPECT_EQ(ConsolePost(op, "/admin/api/logout", json::object(), op.csrf)->status, 200);
    EXPECT_EQ(ConsoleGet(op, "/admin/api/session")->status, 401) << "logged out";
    EXPECT_EQ(ConsoleGet(other, "/admin/api/session")->status, 200) << "another operator stays in";
}

// The failures use one name and the locked attempt another, which shows that the count does not
// follow the name. Five failures are answered 401, and the next attempt gets 429 whatever its
// password.
TEST_F(ConsoleTest, FailedLoginsAreLimitedPerAddressAndAudited) {
    for (int i = 0; i < 5; ++i) {
        auto res = LoginAs("mallory", "guess-" + std::to_string(i));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 401) << i;
        EXPECT_TRUE(res->get_header_value("Set-Cookie").empty());
    }
    auto locked = LoginAs("ann", kOperatorPassword);
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->status, 429) << "even the right password waits";
    // The clock has not moved since the failures, so the whole window is left: 15 * 60 = 900
    // seconds.
    EXPECT_EQ(locked->get_header_value("Retry-After"), "900");
    server->Clock().Freeze(kConsoleMorning + 15 * 60000);
    EXPECT_EQ(LoginAs("ann", kOperatorPassword)->status, 200) << "the window has passed";

    const auto actions = AuditActions();
    // The locked attempt is recorded under an action of its own and does not add to the five
    // failures.
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "login_failed"), 5);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "login_locked"), 1);
    EXPECT_EQ(actions.front(), "login");
    // Searches the full text of each entry, so a tried password would be found in any field.
    for (const auto& e : server->Store().Audit(100)) {
        EXPECT_EQ(e.dump().find("guess-"), std::string::npos) << "no tried password is kept";
    }
}

TEST_F(ConsoleTest, TheFaultOptionsLeaveTheConsoleAlone) {
    std::string error;
    auto rule = devserver::FaultRule::Parse("/*=503", error);
    ASSERT_TRUE(rule) << error;
    server->Faults().AddRule(*rule);
    EXPECT_EQ(NewClient()->Get("/admin/")->status, 200) << "the fault options play the game's network only";
    EXPECT_EQ(LoginAs("ann", kOperatorPassword)->status, 200);
    // Shows that the rule is in force; without this 503 the two passes above would prove nothing.
    EXPECT_EQ(Post("/zr_auth/auth_user", LoginBody(""))->status, 503);
}

TEST_F(ConsoleTest, AGiftCardWaitsBesideRedemptionsAndBadDecisionsChangeNothing) {
    // The list replaces the shipped one and holds a single reward, so the draw can give nothing
    // else. Its num of 5 is listed below as 500 cents.
    StartConsole(json::object(), "devserver.db",
                 {{"SpecialRewards", {{{"id", 4}, {"type", 6}, {"num", 5}, {"weight", 1}}}}});
    const Session s = Login();
    json opening{{"uid", s.user.at("uid")}, {"email", "card@example.com"}, {"app_version", "1.0.0"},
                 {"timestamp_milli", kConsoleMorning}};
    auto drawn = Post(kConsoleSpecial, opening, s.token);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->status, 200) << drawn->body;
    const Operator op = LogIn();
    const json pending = Data(ConsoleGet(op, "/admin/api/payouts")).at("pending");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].at("kind"), "gift_card");
    EXPECT_EQ(pending[0].at("email"), "card@example.com");
    EXPECT_EQ(pending[0].at("amount_cents"), 500);
    const std::int64_t id = pending[0].at("id");

    struct Case {
        const char* name;
        json body;
        int status;
    };
    // Each body spoils one thing in an otherwise acceptable refusal. Malformed input gets 400, and
    // a well-formed request for a payout that does not exist gets 404. The fourth case uses the
    // card's own id under the other kind, so ids are looked up within their kind.
    const Case cases[] = {
        {"unknown kind", {{"kind", "cheque"}, {"id", id}, {"reason", "x"}}, 400},
        {"id as text", {{"kind", "gift_card"}, {"id", std::to_string(id)}, {"reason", "x"}}, 400},
        {"no such card", {{"kind", "gift_card"}, {"id", id + 1}, {"reason", "x"}}, 404},
        {"a redemption of that id", {{"kind", "redeem"}, {"id", id}, {"reason", "x"}}, 404},
        {"a reason of two lines", {{"kind", "gift_card"}, {"id", id}, {"reason", "a\nb"}}, 400},
        {"a reason of blanks", {{"kind", "gift_card"}, {"id", id}, {"reason", "   "}}, 400},
    };
    for (const auto& c : cases) {
        auto res = ConsolePost(op, "/admin/api/payouts/refuse", c.body, op.csrf);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << c.name;
    }
    // The same card must still be open after all the rejected bodies, because the valid refusal
    // below acts on it.
    EXPECT_EQ(Data(ConsoleGet(op, "/admin/api/payouts")).at("pending").size(), 1u) << "nothing was handled";
    EXPECT_EQ(Data(ConsolePost(op, "/admin/api/payouts/refuse",
                               {{"kind", "gift_card"}, {"id", id}, {"reason", "address bounces"}}, op.csrf))
                  .at("state"),
              "refused");
    const json handled = Data(ConsoleGet(op, "/admin/api/payouts")).at("handled");
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].at("email"), "card@example.com");
    EXPECT_EQ(handled[0].at("reason"), "address bounces");
    // Refusing the card does not remove the reward from the player's page.
    EXPECT_EQ(Data(ConsoleGet(op, "/admin/api/players/" + s.user.at("uid").get<std::string>()))
                  .at("special_rewards")
                  .size(),
              1u);
}

// Two server processes on one database: a login made on one is good on the other, and so is the
// count of failed logins.
TEST_F(ConsoleTest, SessionsAndFailedLoginsHoldAcrossServersOnOneDatabase) {
    // Uses the settings file and the database file of the fixture's server, so both accept the
    // same password and share what they store.
    devserver::DevServerOptions options;
    options.settingsPath = temp.File("console-settings.json");
    options.dbPath = temp.File("devserver.db");
    options.bind = "127.0.0.1";
    // Port 0 lets the system pick a free port, which Port() reports after the start.
    options.port = 0;
    options.logRequests = false;
    std::string error;
    auto second = devserver::DevServer::Create(options, error);
    ASSERT_TRUE(second) << error;
    ASSERT_TRUE(second->Start(error)) << error;
    // Each server has its own clock. On real time the second one would find the session, made on a
    // morning in 2024, long expired.
    second->Clock().Freeze(kConsoleMorning);
    httplib::Client other("127.0.0.1", second->Port());

    const Operator op = LogIn();
    auto there = other.Get("/admin/api/session", {{"Cookie", op.cookie}});
    ASSERT_TRUE(there);
    EXPECT_EQ(there->status, 200);
    // The token comes back unchanged from a server that did not issue it, so it is kept in the
    // database with the session.
    EXPECT_EQ(BodyOf(there).at("data").at("csrf_token"), op.csrf);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(other.Post("/admin/api/login", json{{"name", "m"}, {"password", "no"}}.dump(), "application/json")
                      ->status,
                  401);
    }
    EXPECT_EQ(LoginAs("ann", kOperatorPassword)->status, 429) << "the other server's failures count here";
    EXPECT_EQ(other.Post("/admin/api/logout", {{"Cookie", op.cookie}, {"X-CSRF-Token", op.csrf}}, "{}",
                         "application/json")
                  ->status,
              200);
    EXPECT_EQ(ConsoleGet(op, "/admin/api/session")->status, 401) << "logged out everywhere";
    second->Stop();
}

// The pages are this server's own files and load nothing from anywhere else.
TEST_F(ConsoleTest, ThePagesAreServedFromHereAndLoadNothingFromElsewhere) {
    struct Page {
        const char* path;
        const char* type;
    };
    const Page pages[] = {{"/admin/", "text/html"}, {"/admin/console.js", "text/javascript"},
                          {"/admin/console.css", "text/css"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.path);
        auto res = NewClient()->Get(page.path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        // rfind with position 0 only tests the start, so a suffix such as "; charset=utf-8" is
        // allowed.
        EXPECT_EQ(res->get_header_value("Content-Type").rfind(page.type, 0), 0u);
        EXPECT_EQ(res->get_header_value("X-Frame-Options"), "DENY");
        // The SVG namespace is a name, not an address.
        std::string body = res->body;
        const std::string svgNamespace = "http://www.w3.org/2000/svg";
        // Erases each occurrence, or the search for "://" below would stop at the namespace. Every
        // pass shortens the body, so the loop ends.
        for (auto at = body.find(svgNamespace); at != std::string::npos; at = body.find(svgNamespace)) {
            body.erase(at, svgNamespace.size());
        }
        // "://" stands for any absolute address; the other two are ways to turn text into markup
        // or code.
        for (const char* remote : {"://", "innerHTML", "eval("}) {
            EXPECT_EQ(body.find(remote), std::string::npos) << remote;
        }
    }
    // Paths that climb out of the pages and a settings file name under the prefix are all answered
    // as not found.
    for (const char* path : {"/admin/../Settings/DevServer.json", "/admin/index.html/..", "/admin/DevServer.json"}) {
        auto res = NewClient()->Get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << path;
    }
    auto bare = NewClient()->Get("/admin");
    ASSERT_TRUE(bare);
    // The login cookie has Path=/admin/, which does not cover the bare "/admin", so the browser is
    // sent on to the form with the slash.
    EXPECT_EQ(bare->status, 302);
    EXPECT_EQ(bare->get_header_value("Location"), "/admin/");
}

// Off without a password; the sample password of the shipped settings only on loopback.
TEST(ConsoleStartTest, TheConsoleStartsOnlyWhereItsPasswordIsSafe) {
    testing_support::TempDir temp;
    const std::string shipped = ShippedSettings().at("Console").at("PasswordHash");
    // The cases rest on the shipped hash being the sample's, so the test stops if that no longer
    // holds.
    ASSERT_TRUE(devserver::OperatorPassword::IsSample(shipped));
    struct Case {
        const char* name;
        std::string hash;
        std::string bind;
        bool starts;
    };
    // The re-salted case hashes the sample password again, which gives a different text. It must
    // be refused as well, so comparing hash strings would not be enough.
    const Case cases[] = {
        {"sample on loopback", shipped, "127.0.0.1", true},
        {"sample on localhost", shipped, "localhost", true},
        {"sample on every address", shipped, "0.0.0.0", false},
        {"sample re-salted on every address", devserver::OperatorPassword::Hash("plateful-console-sample", 1000).value(),
         "0.0.0.0", false},
        {"own password on every address", TestHash(), "0.0.0.0", true},
        {"console off on every address", "", "0.0.0.0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json settings = ShippedSettings();
        // Changes this one value and keeps the rest of the shipped Console section, unlike
        // StartConsole.
        settings["Console"]["PasswordHash"] = c.hash;
        const std::string path = temp.File("start.json");
        std::ofstream(path) << settings.dump();
        devserver::DevServerOptions options;
        options.settingsPath = path;
        options.dbPath = ":memory:";
        options.bind = c.bind;
        std::string error;
        // Start is never called, so the refusal has to come from Create, as a null server with the
        // reason in `error`.
        auto server = devserver::DevServer::Create(options, error);
        EXPECT_EQ(server != nullptr, c.starts) << error;
        if (!c.starts) {
            // The message must name the sample, so that a failure for some other reason does not
            // pass as the expected refusal.
            EXPECT_NE(error.find("sample"), std::string::npos) << error;
        }
    }
}

TEST_F(ConsoleTest, WithoutAPasswordTheConsoleIsOff) {
    // The empty hash replaces the test hash. The routes then answer 404, not 401, as if there were
    // no console, and even the right password gets no cookie.
    StartConsole({{"PasswordHash", ""}});
    for (const char* path : {"/admin/", "/admin/api/payouts"}) {
        auto res = NewClient()->Get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << path;
    }
    auto login = LoginAs("ann", kOperatorPassword);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 404);
    EXPECT_TRUE(login->get_header_value("Set-Cookie").empty());
}

TEST_F(ConsoleTest, PlayerSearchTakesTheQueryAsText) {
    // The two addresses differ only at the underscore, so a search that took _ as a wildcard would
    // find both.
    const Session a = RedeemingPlayer(30, "a_b@example.com");
    const Session b = RedeemingPlayer(30, "axb@example.com");
    const Operator op = LogIn();
    // Percent-encodes everything but letters and digits, so the server gets the query exactly as
    // written: "%" is sent as %25 and "_" as %5F.
    const auto count = [&](const std::string& q) {
        std::string encoded;
        // unsigned char keeps the value from being negative, which isalnum does not allow and
        // which would spoil the index into kHex.
        for (unsigned char c : q) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            encoded += std::isalnum(c) ? std::string(1, static_cast<char>(c))
                                       : std::string{'%', kHex[c >> 4], kHex[c & 15]};
        }
        return Data(ConsoleGet(op, "/admin/api/players?q=" + encoded))
            .at("players")
            .size();
    };
    EXPECT_EQ(count("a_b@"), 1u) << "_ is a character, not a wildcard";
    // As a wildcard this would match both players; as text it occurs in neither address.
    EXPECT_EQ(count("%"), 0u);
    // Inside a quoted SQL string this would end the string and make the condition true for every
    // row. Taken as text it matches nobody.
    EXPECT_EQ(count("' OR '1'='1"), 0u);
    EXPECT_EQ(count(a.user.at("uid")), 1u);
    EXPECT_EQ(count("example.com"), 2u);
    auto none = ConsoleGet(op, "/admin/api/players/nobody-here");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404);
    (void)b;
}

}  // namespace
}  // namespace server_test

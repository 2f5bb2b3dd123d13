// The operator console's reads and writes. Plain SQL that SQLite and PostgreSQL both take, every
// value bound; day buckets are whole UTC days counted from the epoch.
#include "server/ServerStore.h"

#include "server/StoreDb.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace devserver {
namespace {

using nlohmann::json;

// DailyFigures repeats this number as a literal in its SQL, so the two must change together or
// rows would be grouped under different days than the C++ side prepares.
constexpr std::int64_t kConsoleDayMs = 86400000;
// Applies twice in PendingPayouts: to each of its two queries and again to the merged list.
constexpr int kPendingLimit = 500;
constexpr int kPlayersLimit = 50;

// Rounds down on both sides of the epoch, because plain integer division rounds towards zero and
// would put the day before 1970 into day 0. For -1 ms: -((1 + 86399999) / 86400000) = -1.
std::int64_t ConsoleDay(std::int64_t ms) { return ms >= 0 ? ms / kConsoleDayMs : -((-ms + kConsoleDayMs - 1) / kConsoleDayMs); }

// "YYYY-MM-DD" of a day number (days since 1970-01-01).
std::string DayName(std::int64_t day) {
    // Civil date from a day count, after the well-known era arithmetic.
    day += 719468;
    // The shift above makes day 0 the first of March of year 0, so a leap day falls at the end of
    // a counted year. An era is 400 years, or 146097 days; subtracting 146096 first makes negative
    // days round down, as in ConsoleDay. Day number 0 becomes 719468, which gives era 4 and day
    // 135080 within it.
    const std::int64_t era = (day >= 0 ? day : day - 146096) / 146097;
    const std::int64_t doe = day - era * 146097;
    // Takes the leap days out before dividing by 365: one per 1460 days, less the century
    // exceptions. For 135080: (135080 - 92 + 3 - 0) / 365 = 369, and the next line leaves day 306
    // of that year.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, and 153 is the length of each five-month run of 31, 30, 31,
    // 30, 31 days. Day 306 gives month 10 and, on the next line, 306 - 306 + 1 = 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the counted year that began the March before, so they need
    // one more. The example ends as 369 + 1600 + 1 = 1970, month 1, day 1.
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    // Wide enough for extreme values: three 64-bit numbers of at most 20 characters, two dashes
    // and the terminator take 63 bytes.
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(y), static_cast<long long>(m),
                  static_cast<long long>(d));
    return text;
}

// Rounds rather than truncates, since a decimal amount is seldom exact in a double: 0.29 * 100
// comes out just under 29 and a plain cast would give 28.
std::int64_t Cents(double dollars) { return std::llround(dollars * 100.0); }

// The day's and earlier approvals of one user, from the ledger the payout rule keeps.
struct UserMoney {
    // Approvals strictly before a given moment; this sum and the one for today may overlap, so
    // they must not be added together.
    std::int64_t beforeCents = 0;
    // Counts only ledger rows that carry money, so rows with zero cents don't raise it.
    std::int64_t beforeCount = 0;
    std::int64_t todayCents = 0;
};

// Gathers all three figures in one pass over the user's ledger. A CASE without a match yields
// NULL, which SUM skips, and COALESCE turns a sum over nothing into 0. It takes no lock itself, so
// the caller must already hold the store's mutex.
UserMoney MoneyOf(StoreDb& db, const std::string& uid, std::int64_t beforeMs, std::int64_t dayStartMs) {
    UserMoney m;
    Statement st(db,
                 "SELECT COALESCE(SUM(CASE WHEN created_ms < ?2 THEN money_cents END), 0), "
                 "COALESCE(SUM(CASE WHEN created_ms < ?2 AND money_cents > 0 THEN 1 END), 0), "
                 "COALESCE(SUM(CASE WHEN created_ms >= ?3 THEN money_cents END), 0) "
                 "FROM ledger WHERE uid = ?1");
    st.Bind(1, uid).Bind(2, beforeMs).Bind(3, dayStartMs);
    if (st.Step()) {
        m.beforeCents = st.Int(0);
        m.beforeCount = st.Int(1);
        m.todayCents = st.Int(2);
    }
    return m;
}

// The payout a kind and id name: its user and amount, or none.
std::optional<std::pair<std::string, std::int64_t>> FindPayout(StoreDb& db, const std::string& kind, std::int64_t id) {
    // Any kind other than "redeem" lands on the gift card table, so the caller has to reject
    // unknown kinds first, as HandlePayout does.
    const char* sql = kind == "redeem" ? "SELECT uid, money_num FROM redemptions WHERE id = ?1"
                                       : "SELECT uid, amount FROM gift_card_outbox WHERE id = ?1";
    Statement st(db, sql);
    st.Bind(1, id);
    if (!st.Step()) return std::nullopt;
    return std::pair{st.Text(0), Cents(st.Real(1))};
}

}  // namespace

// Clears out expired sessions of every actor before adding the new one; a session whose expiry
// equals `nowMs` already counts as expired. If the clearing fails, no session is added.
bool ServerStore::AddConsoleSession(const std::string& tokenHash, const std::string& actor, std::int64_t expiresMs,
                                    std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Statement old(*db_, "DELETE FROM console_sessions WHERE expires_ms <= ?1");
    old.Bind(1, nowMs);
    if (!old.Run()) return false;
    Statement st(*db_, "INSERT INTO console_sessions(token_hash, actor, expires_ms) VALUES(?1, ?2, ?3)");
    st.Bind(1, tokenHash).Bind(2, actor).Bind(3, expiresMs);
    return st.Run();
}

// Doesn't compare the expiry with the clock: an expired row is still returned until a later
// AddConsoleSession removes it, so the caller must check the returned time.
std::optional<std::pair<std::string, std::int64_t>> ServerStore::ConsoleSession(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    Statement st(*db_, "SELECT actor, expires_ms FROM console_sessions WHERE token_hash = ?1");
    st.Bind(1, tokenHash);
    if (!st.Step()) return std::nullopt;
    return std::pair{st.Text(0), st.Int(1)};
}

bool ServerStore::DropConsoleSession(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    Statement st(*db_, "DELETE FROM console_sessions WHERE token_hash = ?1");
    st.Bind(1, tokenHash);
    return st.Run();
}

bool ServerStore::AddLoginFailure(const std::string& peer, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    // Failures older than a day matter to no window the settings allow.
    Statement old(*db_, "DELETE FROM console_login_failures WHERE created_ms < ?1");
    // The cut applies to all peers, not just this one. A window longer than a day passed to
    // LoginFailures would therefore count too few.
    old.Bind(1, nowMs - kConsoleDayMs);
    if (!old.Run()) return false;
    Statement st(*db_, "INSERT INTO console_login_failures(peer, created_ms) VALUES(?1, ?2)");
    st.Bind(1, peer).Bind(2, nowMs);
    return st.Run();
}

// The window is open at its start: a failure at exactly `sinceMs` is not counted. MIN over no rows
// is NULL, which COALESCE turns into the 0 that stands for "none".
std::pair<std::int64_t, std::int64_t> ServerStore::LoginFailures(const std::string& peer, std::int64_t sinceMs) {
    std::lock_guard lock(mutex_);
    Statement st(*db_,
                 "SELECT COUNT(*), COALESCE(MIN(created_ms), 0) FROM console_login_failures "
                 "WHERE peer = ?1 AND created_ms > ?2");
    st.Bind(1, peer).Bind(2, sinceMs);
    if (!st.Step()) return {0, 0};
    return {st.Int(0), st.Int(1)};
}

bool ServerStore::ClearLoginFailures(const std::string& peer) {
    std::lock_guard lock(mutex_);
    Statement st(*db_, "DELETE FROM console_login_failures WHERE peer = ?1");
    st.Bind(1, peer);
    return st.Run();
}

bool ServerStore::AddAudit(const AuditEntry& e) {
    std::lock_guard lock(mutex_);
    Statement st(*db_,
                 "INSERT INTO console_audit(actor, action, target, detail, peer, created_ms) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    st.Bind(1, e.actor).Bind(2, e.action).Bind(3, e.target).Bind(4, e.detail).Bind(5, e.peer).Bind(6, e.createdMs);
    return st.Run();
}

// Sorts by id instead of time, so entries written in the same millisecond still have a definite
// order. `limit` should not be negative: SQLite would read that as no limit and PostgreSQL would
// reject it.
std::vector<json> ServerStore::Audit(int limit) {
    std::lock_guard lock(mutex_);
    Statement st(*db_,
                 "SELECT actor, action, target, detail, peer, created_ms FROM console_audit "
                 "ORDER BY id DESC LIMIT ?1");
    st.Bind(1, limit);
    std::vector<json> out;
    while (st.Step()) {
        out.push_back({{"actor", st.Text(0)}, {"action", st.Text(1)}, {"target", st.Text(2)},
                       {"detail", st.Text(3)}, {"peer", st.Text(4)}, {"created_ms", st.Int(5)}});
    }
    return out;
}

std::vector<json> ServerStore::PendingPayouts(std::int64_t nowMs, const EarningsCeiling* ceiling) {
    std::lock_guard lock(mutex_);
    std::vector<json> out;
    // Serves both payout tables, so the two queries must select the same seven columns in the same
    // order. `kind` is used both as the label in the output and as ?1, which finds the payout's
    // row in payout_actions.
    const auto read = [&](const char* kind, const char* sql) {
        Statement st(*db_, sql);
        st.Bind(1, std::string_view(kind)).Bind(2, kPendingLimit);
        while (st.Step()) {
            const double amount = st.Real(3);
            out.push_back({{"kind", kind}, {"id", st.Int(0)}, {"uid", st.Text(1)}, {"email", st.Text(2)},
                           {"amount", amount}, {"amount_cents", Cents(amount)}, {"created_ms", st.Int(4)},
                           {"account_created_ms", st.Int(5)}, {"detail", st.Text(6)}});
        }
    };
    // A payout is pending for as long as payout_actions has no row for its kind and id; sent and
    // refused ones drop out alike. The inner join leaves out payouts whose user has no row.
    read("redeem",
         "SELECT r.id, r.uid, r.email, r.money_num, r.created_ms, u.created_ms, r.withdraw_id FROM redemptions r "
         "JOIN users u ON u.uid = r.uid WHERE NOT EXISTS "
         "(SELECT 1 FROM payout_actions a WHERE a.kind = ?1 AND a.ref_id = r.id) ORDER BY r.id DESC LIMIT ?2");
    read("gift_card",
         "SELECT g.id, g.uid, g.email, g.amount, g.created_ms, u.created_ms, g.reward_id FROM gift_card_outbox g "
         "JOIN users u ON u.uid = g.uid WHERE NOT EXISTS "
         "(SELECT 1 FROM payout_actions a WHERE a.kind = ?1 AND a.ref_id = g.id) ORDER BY g.id DESC LIMIT ?2");
    // Merges the two lists by time. Being stable, the sort keeps redemptions ahead of gift cards,
    // and higher ids first, where the times are equal.
    std::stable_sort(out.begin(), out.end(), [](const json& a, const json& b) {
        return a.at("created_ms").get<std::int64_t>() > b.at("created_ms").get<std::int64_t>();
    });
    // Cut only after the merge, so that neither kind crowds out newer payouts of the other. With
    // 600 redemptions and 300 gift cards waiting, 500 + 300 rows are read and the newest 500 of
    // those 800 stay.
    if (out.size() > static_cast<std::size_t>(kPendingLimit)) out.resize(kPendingLimit);
    const std::int64_t dayStart = ConsoleDay(nowMs) * kConsoleDayMs;
    for (auto& p : out) {
        // Age counts calendar days, not spans of 24 hours: an account made at 23:59 UTC is on day
        // 2 two minutes later. The lower bound of 1 covers a creation time that lies after
        // `nowMs`.
        const std::int64_t created = p.at("account_created_ms");
        // Counted as the payout rule counts: the account's first UTC day is day 1.
        const std::int64_t days = std::max<std::int64_t>(1, ConsoleDay(nowMs) - ConsoleDay(created) + 1);
        // "Before" is measured from this payout's own time, not from now, so later approvals don't
        // change it, whereas `today_cents` starts at midnight UTC of `nowMs`. This runs one query
        // per listed payout while the mutex is held.
        const auto money = MoneyOf(*db_, p.at("uid"), p.at("created_ms"), dayStart);
        p["account_age_days"] = days;
        p["approved_before_cents"] = money.beforeCents;
        p["approved_before_count"] = money.beforeCount;
        p["today_cents"] = money.todayCents;
        // The cap keeps the 64-bit day count within an int before the cast. Without a ceiling the
        // key is left out altogether, so readers must not expect it.
        if (ceiling) p["earnable_tokens"] = ceiling->TokensWithin(static_cast<int>(std::min<std::int64_t>(days, 1000000)));
    }
    return out;
}

// `ref_id` may point into either payout table, and the same number can exist in both, so each join
// also tests the kind: gift_card 7 never picks up redemption 7. At most one join matches, and
// COALESCE takes its values. The user and amount come from the action row, as they were when the
// payout was handled.
std::vector<json> ServerStore::HandledPayouts(int limit) {
    std::lock_guard lock(mutex_);
    Statement st(*db_,
                 "SELECT a.kind, a.ref_id, a.uid, a.amount_cents, a.state, a.reason, a.actor, a.created_ms, "
                 "COALESCE(r.email, g.email, ''), COALESCE(r.created_ms, g.created_ms, 0) FROM payout_actions a "
                 "LEFT JOIN redemptions r ON a.kind = 'redeem' AND r.id = a.ref_id "
                 "LEFT JOIN gift_card_outbox g ON a.kind = 'gift_card' AND g.id = a.ref_id "
                 "ORDER BY a.created_ms DESC, a.kind, a.ref_id DESC LIMIT ?1");
    st.Bind(1, limit);
    std::vector<json> out;
    while (st.Step()) {
        out.push_back({{"kind", st.Text(0)}, {"id", st.Int(1)}, {"uid", st.Text(2)}, {"amount_cents", st.Int(3)},
                       {"state", st.Text(4)}, {"reason", st.Text(5)}, {"actor", st.Text(6)},
                       {"handled_ms", st.Int(7)}, {"email", st.Text(8)}, {"created_ms", st.Int(9)}});
    }
    return out;
}

std::optional<HandleOutcome> ServerStore::HandlePayout(const std::string& kind, std::int64_t id,
                                                       PayoutDecision decision, const std::string& reason,
                                                       const std::string& actor, const std::string& peer,
                                                       std::int64_t nowMs) {
    // Must come before FindPayout, which would look up any unknown kind as a gift card.
    if (kind != "redeem" && kind != "gift_card") return HandleOutcome::Unknown;
    std::lock_guard lock(mutex_);
    // Declared after the lock, so it is destroyed first, while the mutex is still held. Each
    // return before Commit leaves the transaction uncommitted.
    StoreTransaction tx(*db_);
    if (!tx.Open()) return std::nullopt;
    auto payout = FindPayout(*db_, kind, id);
    if (!payout) return HandleOutcome::Unknown;
    const char* state = decision == PayoutDecision::Sent ? "sent" : "refused";
    Statement mark(*db_,
                   "INSERT INTO payout_actions(kind, ref_id, uid, amount_cents, state, reason, actor, created_ms) "
                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    mark.Bind(1, kind).Bind(2, id).Bind(3, payout->first).Bind(4, payout->second).Bind(5, std::string_view(state));
    mark.Bind(6, reason).Bind(7, actor).Bind(8, nowMs);
    // The insert itself is the once-only check: there is no earlier read that another server
    // process on the same database could slip past. A constraint violation means the payout
    // already has its row; other failures are reported as a database error.
    if (!mark.Run()) return mark.WasConstraintViolation() ? std::optional(HandleOutcome::AlreadyHandled) : std::nullopt;
    // Written out here instead of calling AddAudit, which would lock the mutex this thread already
    // holds. It also has to share the transaction, so that no payout is marked without its audit
    // line.
    Statement audit(*db_,
                    "INSERT INTO console_audit(actor, action, target, detail, peer, created_ms) "
                    "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    // Sending redemption 42 is recorded as action "payout_sent" on target "redeem:42".
    audit.Bind(1, actor).Bind(2, std::string("payout_") + state).Bind(3, kind + ":" + std::to_string(id));
    audit.Bind(4, reason).Bind(5, peer).Bind(6, nowMs);
    if (!audit.Run() || !tx.Commit()) return std::nullopt;
    return HandleOutcome::Done;
}

std::vector<json> ServerStore::FindPlayers(const std::string& query) {
    std::string pattern = "%";
    for (char c : query) {
        // Escapes the LIKE wildcards and the escape sign itself, so they match literally: the
        // query "A_b%" becomes the pattern "%a!_b!%%".
        if (c == '%' || c == '_' || c == '!') pattern += '!';
        // Lowers ASCII letters only and passes other bytes through, to match lower(email) in the
        // query; PostgreSQL's LIKE is case-sensitive, so both sides need lowering.
        pattern += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    pattern += '%';
    std::lock_guard lock(mutex_);
    // An exact uid match sorts first, so the row limit can't cut it off behind address matches. An
    // empty query gives the pattern "%%" and lists the newest users that have an address.
    Statement st(*db_,
                 "SELECT uid, email, utype, created_ms FROM users WHERE uid = ?1 OR "
                 "(email <> '' AND lower(email) LIKE ?2 ESCAPE '!') "
                 "ORDER BY CASE WHEN uid = ?1 THEN 0 ELSE 1 END, created_ms DESC LIMIT ?3");
    st.Bind(1, query).Bind(2, pattern).Bind(3, kPlayersLimit);
    std::vector<json> out;
    while (st.Step()) {
        out.push_back({{"uid", st.Text(0)}, {"email", st.Text(1)}, {"utype", st.Text(2)}, {"created_ms", st.Int(3)}});
    }
    return out;
}

// Builds the answer section by section under one lock, so no other call on this store can change
// the data between its queries. The account query comes first because it alone decides whether the
// uid exists; the later sections may simply be empty.
std::optional<json> ServerStore::PlayerDetails(const std::string& uid) {
    std::lock_guard lock(mutex_);
    json out;
    {
        Statement st(*db_,
                     "SELECT uid, utype, email, created_ms, updated_ms, country, platform, app_pkg, ref_code, idfa, "
                     "gaid, android_id FROM users WHERE uid = ?1");
        st.Bind(1, uid);
        if (!st.Step()) return std::nullopt;
        out["account"] = {{"uid", st.Text(0)},        {"utype", st.Text(1)},     {"email", st.Text(2)},
                          {"created_ms", st.Int(3)},  {"updated_ms", st.Int(4)}, {"country", st.Text(5)},
                          {"platform", st.Text(6)},   {"app_pkg", st.Text(7)},   {"invitation_code", st.Text(8)},
                          {"device_ids", {{"idfa", st.Text(9)}, {"gaid", st.Text(10)}, {"android_id", st.Text(11)}}}};
    }
    {
        Statement st(*db_, "SELECT inviter_uid, code, created_ms FROM invitations WHERE uid = ?1");
        st.Bind(1, uid);
        // A user nobody invited gets an explicit null here, so the key is present either way.
        out["account"]["invited_by"] =
            st.Step() ? json{{"uid", st.Text(0)}, {"code", st.Text(1)}, {"created_ms", st.Int(2)}} : json();
        Statement count(*db_, "SELECT COUNT(*) FROM invitations WHERE inviter_uid = ?1");
        count.Bind(1, uid);
        out["account"]["invited_count"] = count.Step() ? count.Int(0) : 0;
    }
    {
        // The left join keeps redemptions without an action row. Their state comes back as an
        // empty text and is shown as "waiting", with 0 as the handled time.
        Statement st(*db_,
                     "SELECT r.id, r.withdraw_id, r.money_num, r.coins_num, r.email, r.created_ms, "
                     "COALESCE(a.state, ''), COALESCE(a.reason, ''), COALESCE(a.actor, ''), COALESCE(a.created_ms, 0) "
                     "FROM redemptions r LEFT JOIN payout_actions a ON a.kind = 'redeem' AND a.ref_id = r.id "
                     "WHERE r.uid = ?1 ORDER BY r.id DESC");
        st.Bind(1, uid);
        // Starts as an array because a default json value is null; a user without redemptions then
        // gets [] instead. The sections below do the same.
        json rows = json::array();
        while (st.Step()) {
            rows.push_back({{"id", st.Int(0)},        {"withdraw_id", st.Int(1)}, {"amount", st.Real(2)},
                            {"coins", st.Int(3)},     {"email", st.Text(4)},      {"created_ms", st.Int(5)},
                            {"state", st.Text(6).empty() ? "waiting" : st.Text(6)}, {"reason", st.Text(7)},
                            {"actor", st.Text(8)},    {"handled_ms", st.Int(9)}});
        }
        out["redemptions"] = std::move(rows);
    }
    {
        Statement st(*db_,
                     "SELECT reward_id, reward_type, reward_num, email, created_ms FROM special_rewards "
                     "WHERE uid = ?1 ORDER BY id DESC");
        st.Bind(1, uid);
        json rows = json::array();
        while (st.Step()) {
            rows.push_back({{"reward_id", st.Int(0)}, {"reward_type", st.Int(1)}, {"amount", st.Real(2)},
                            {"email", st.Text(3)},    {"created_ms", st.Int(4)}});
        }
        out["special_rewards"] = std::move(rows);
    }
    {
        // Cash checks have no table of their own in this view: the ledger row's `tokens` is shown
        // as the amount and its `detail` as the reward id.
        Statement st(*db_,
                     "SELECT tokens, detail, created_ms FROM ledger WHERE uid = ?1 AND kind = 'cash_check' "
                     "ORDER BY id DESC");
        st.Bind(1, uid);
        json rows = json::array();
        while (st.Step()) rows.push_back({{"amount", st.Real(0)}, {"reward_id", st.Text(1)}, {"created_ms", st.Int(2)}});
        out["cash_checks"] = std::move(rows);
    }
    {
        Statement st(*db_,
                     "SELECT old_email, new_email, created_ms FROM email_changes WHERE uid = ?1 ORDER BY id DESC");
        st.Bind(1, uid);
        json rows = json::array();
        while (st.Step()) rows.push_back({{"old", st.Text(0)}, {"new", st.Text(1)}, {"created_ms", st.Int(2)}});
        out["email_changes"] = std::move(rows);
    }
    return out;
}

std::optional<json> ServerStore::DailyFigures(std::int64_t nowMs, int days) {
    const std::int64_t today = ConsoleDay(nowMs);
    // Today is one of the days, so 7 days start at today - 6. With 0 or fewer days the loop below
    // prepares no rows and the result is an empty list.
    const std::int64_t first = today - (days - 1);
    const std::int64_t sinceMs = first * kConsoleDayMs;
    // Ordered by day number, which is what makes the final list run oldest first.
    std::map<std::int64_t, json> byDay;
    for (std::int64_t d = first; d <= today; ++d) {
        // Every day starts with all its figures at zero, because the grouped queries return no row
        // for a day on which nothing happened.
        byDay[d] = {{"day", DayName(d)},         {"start_ms", d * kConsoleDayMs}, {"logins", 0},
                    {"new_accounts", 0},         {"active_players", 0},           {"special_rewards", 0},
                    {"approved_cents", 0},       {"sent_cents", 0}};
    }
    struct Figure {
        // Has to equal one of the keys prepared above; another name would appear only on the days
        // that have a value.
        const char* name;
        const char* sql;
    };
    // Each query answers (day, value) rows for days from ?1 on.
    static constexpr Figure kFigures[] = {
        {"logins", "SELECT created_ms / 86400000, COUNT(*) FROM logins WHERE created_ms >= ?1 GROUP BY 1"},
        {"new_accounts", "SELECT created_ms / 86400000, COUNT(*) FROM users WHERE created_ms >= ?1 GROUP BY 1"},
        // A player is active on a day with a login or anything reported or paid.
        {"active_players",
         "SELECT d, COUNT(DISTINCT uid) FROM ("
         "SELECT created_ms / 86400000 AS d, uid FROM logins WHERE created_ms >= ?1 UNION "
         "SELECT created_ms / 86400000 AS d, uid FROM reports WHERE created_ms >= ?1 UNION "
         "SELECT created_ms / 86400000 AS d, uid FROM ledger WHERE created_ms >= ?1) AS seen GROUP BY d"},
        {"special_rewards",
         "SELECT created_ms / 86400000, COUNT(*) FROM special_rewards WHERE created_ms >= ?1 GROUP BY 1"},
        {"approved_cents",
         "SELECT created_ms / 86400000, SUM(money_cents) FROM ledger WHERE created_ms >= ?1 GROUP BY 1"},
        {"sent_cents",
         "SELECT created_ms / 86400000, SUM(amount_cents) FROM payout_actions "
         "WHERE state = 'sent' AND created_ms >= ?1 GROUP BY 1"},
    };
    std::lock_guard lock(mutex_);
    for (const auto& figure : kFigures) {
        Statement st(*db_, figure.sql);
        st.Bind(1, sinceMs);
        while (st.Step()) {
            // The queries have no upper bound, so a row dated after today finds no entry and is
            // skipped instead of adding a day.
            auto it = byDay.find(st.Int(0));
            if (it != byDay.end()) it->second[figure.name] = st.Int(1);
        }
        // Step returns false both at the end of the rows and on an error, and Done tells them
        // apart. One failed query discards the whole result, so that zeros are never shown for
        // figures that weren't read.
        if (!st.Done()) return std::nullopt;
    }
    json list = json::array();
    for (auto& [day, row] : byDay) list.push_back(std::move(row));
    return json{{"days", std::move(list)}};
}

}  // namespace devserver

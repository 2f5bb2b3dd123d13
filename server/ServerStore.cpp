/*
 * Keeps accounts, sessions, reports and payouts in one SQL database, an SQLite file or a
 * PostgreSQL server, and runs the same ?N statements against either. Instance methods that touch
 * the database take the store's mutex, and those with several dependent writes open a transaction
 * that counts only once Commit succeeds; the ...Locked helpers take neither and rely on their
 * caller. Paying requests go through Once, which looks for a stored answer, runs the caller's work
 * with a PayingTx and saves the new answer in the same transaction as the payout. Payouts also
 * write a ledger row, and the daily money limits are summed from that ledger. Refusals by rule
 * come back as outcome values, failed steps as an empty optional or false.
 */
#include "server/ServerStore.h"

#include "server/PostgresDb.h"
#include "server/SecureRandom.h"
#include "server/SqliteDb.h"
#include "server/SqliteStatement.h"
#include "server/StoreDb.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace devserver {
namespace {

// Runs at every start, so each statement must tolerate what already exists. IF NOT EXISTS leaves
// an older table as it is: a column added here reaches existing SQLite files only through a
// separate ALTER, as kIdentityColumns does. PostgresSql rewrites this text by plain search, so
// types must stay in capitals with one space before them. The index redemptions_once covers only
// rows with once_only = 1, so other options can be redeemed repeatedly by the same user.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users(
  uid TEXT PRIMARY KEY,
  rid TEXT NOT NULL UNIQUE,
  ref_code TEXT NOT NULL UNIQUE,
  utype TEXT NOT NULL,
  app_pkg TEXT NOT NULL DEFAULT '',
  app_id TEXT NOT NULL DEFAULT '',
  country TEXT NOT NULL DEFAULT '',
  platform TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL,
  idfa TEXT NOT NULL DEFAULT '',
  gaid TEXT NOT NULL DEFAULT '',
  android_id TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS sessions(
  uid TEXT PRIMARY KEY REFERENCES users(uid),
  token_hash TEXT NOT NULL UNIQUE,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS reports(
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL,
  uid TEXT NOT NULL,
  bucket_id INTEGER,
  event_id INTEGER,
  body TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS ad_impressions(
  id INTEGER PRIMARY KEY,
  uid TEXT NOT NULL,
  category TEXT NOT NULL,
  ad_local_place TEXT NOT NULL,
  ad_unit TEXT NOT NULL,
  ad_platform TEXT NOT NULL,
  ad_message TEXT NOT NULL,
  timestamp_milli TEXT NOT NULL,
  record TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS redemptions(
  id INTEGER PRIMARY KEY,
  uid TEXT NOT NULL REFERENCES users(uid),
  withdraw_id INTEGER NOT NULL,
  once_only INTEGER NOT NULL,
  money_num REAL NOT NULL,
  coins_num INTEGER NOT NULL,
  email TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS redemptions_once ON redemptions(uid, withdraw_id) WHERE once_only = 1;
CREATE TABLE IF NOT EXISTS invitations(
  uid TEXT PRIMARY KEY REFERENCES users(uid),
  inviter_uid TEXT NOT NULL REFERENCES users(uid),
  code TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS special_rewards(
  id INTEGER PRIMARY KEY,
  uid TEXT NOT NULL REFERENCES users(uid),
  reward_id INTEGER NOT NULL,
  reward_type INTEGER NOT NULL,
  reward_num REAL NOT NULL,
  email TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS special_rewards_day ON special_rewards(uid, created_ms);
CREATE TABLE IF NOT EXISTS ledger(
  id INTEGER PRIMARY KEY,
  uid TEXT NOT NULL REFERENCES users(uid),
  kind TEXT NOT NULL,
  tokens REAL NOT NULL,
  money_cents INTEGER NOT NULL,
  detail TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS ledger_user ON ledger(uid, created_ms);
CREATE INDEX IF NOT EXISTS ledger_day ON ledger(created_ms);
CREATE TABLE IF NOT EXISTS answers(
  uid TEXT NOT NULL,
  route TEXT NOT NULL,
  timestamp_milli INTEGER NOT NULL,
  digest TEXT NOT NULL,
  status INTEGER NOT NULL,
  body TEXT NOT NULL,
  created_ms INTEGER NOT NULL,
  PRIMARY KEY(uid, route, timestamp_milli));
CREATE INDEX IF NOT EXISTS answers_age ON answers(created_ms);
CREATE TABLE IF NOT EXISTS email_changes(
  id INTEGER PRIMARY KEY,
  uid TEXT NOT NULL REFERENCES users(uid),
  old_email TEXT NOT NULL,
  new_email TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS gift_card_outbox(
  id INTEGER PRIMARY KEY,
  uid TEXT NOT NULL REFERENCES users(uid),
  reward_id INTEGER NOT NULL,
  amount REAL NOT NULL,
  email TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS logins(
  id INTEGER PRIMARY KEY,
  uid TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS logins_day ON logins(created_ms);
CREATE TABLE IF NOT EXISTS payout_actions(
  kind TEXT NOT NULL,
  ref_id INTEGER NOT NULL,
  uid TEXT NOT NULL,
  amount_cents INTEGER NOT NULL,
  state TEXT NOT NULL,
  reason TEXT NOT NULL,
  actor TEXT NOT NULL,
  created_ms INTEGER NOT NULL,
  PRIMARY KEY(kind, ref_id));
CREATE TABLE IF NOT EXISTS console_sessions(
  token_hash TEXT PRIMARY KEY,
  actor TEXT NOT NULL,
  expires_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS console_login_failures(
  id INTEGER PRIMARY KEY,
  peer TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS console_login_failures_peer ON console_login_failures(peer, created_ms);
CREATE TABLE IF NOT EXISTS console_audit(
  id INTEGER PRIMARY KEY,
  actor TEXT NOT NULL,
  action TEXT NOT NULL,
  target TEXT NOT NULL,
  detail TEXT NOT NULL,
  peer TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
)sql";

// Files made before users carried a device identity get the columns (empty: bound at the next login).
constexpr const char* kIdentityColumns[] = {"idfa", "gaid", "android_id"};

// A file made before the ledger gets one from the payouts it already holds.
constexpr const char* kLedgerFromHistory = R"sql(
INSERT INTO ledger(uid, kind, tokens, money_cents, detail, created_ms)
  SELECT uid, 'redeem', coins_num, CAST(ROUND(money_num * 100) AS INTEGER), withdraw_id, created_ms FROM redemptions;
INSERT INTO ledger(uid, kind, tokens, money_cents, detail, created_ms)
  SELECT uid, 'special_reward', CASE WHEN reward_type = 2 THEN reward_num ELSE 0 END,
         CASE WHEN reward_type = 6 THEN CAST(ROUND(reward_num * 100) AS INTEGER) ELSE 0 END, reward_id, created_ms
  FROM special_rewards;
)sql";

// Answers are kept a while longer than a timestamp stays acceptable.
constexpr std::int64_t kAnswerKeepMs = 30 * 60 * 1000;

// 24 * 60 * 60 * 1000. Epoch time has no leap seconds, so every UTC day has this length.
constexpr std::int64_t kDayMs = 86400000;
// The same reward type that kLedgerFromHistory tests as reward_type = 2; the two must change
// together.
constexpr int kCashKind = 2;

// Rounds down for times before 1970 as well, where plain division would round towards zero. -1
// gives -((1 + 86399999) / 86400000) = -1, the day before the epoch, while 0 gives day 0 and
// 86400000 gives day 1.
std::int64_t UtcDay(std::int64_t ms) { return ms >= 0 ? ms / kDayMs : -((-ms + kDayMs - 1) / kDayMs); }

// 32 characters, without I, O, 0 and 1, which are easily misread. Eight of them give 32^8, about
// 1.1 * 10^12 codes, so a clash is rare but possible.
constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// Bounds the redraws in CreateUserLocked, so a clash that redrawing cannot cure ends in a failure
// instead of an endless loop.
constexpr int kIdAttempts = 16;

// Reads by position, so the order here must match the SELECT list in FindUserLocked. Columns count
// from 0, whereas bound parameters count from 1.
UserRecord ReadUser(const Statement& st) {
    UserRecord u;
    u.uid = st.Text(0);
    u.rid = st.Text(1);
    u.refCode = st.Text(2);
    u.utype = st.Text(3);
    u.appPkg = st.Text(4);
    u.appId = st.Text(5);
    u.country = st.Text(6);
    u.platform = st.Text(7);
    u.email = st.Text(8);
    u.createdMs = st.Int(9);
    u.updatedMs = st.Int(10);
    return u;
}

// Whether a login presenting `presented` (device id, advertising id, attribution id) may use an
// account bound to `bound`. The device id is the device's own and is fixed when the account is
// made, empty or not. The other two often arrive after the first login: an empty one may be added,
// a bound one must be presented unchanged. An account made with no ids at all takes none later.
bool LoginFitsIdentity(const std::string (&bound)[3], const std::string (&presented)[3]) {
    // Compared even when one side is empty: an account bound to "" refuses a login that presents
    // "A", and one bound to "A" refuses a login that leaves the id out.
    if (bound[0] != presented[0]) return false;
    // Looks at all three ids, so an account that has only its device id can still gain the other
    // two.
    const bool anyBound = !bound[0].empty() || !bound[1].empty() || !bound[2].empty();
    for (int i = 1; i < 3; ++i) {
        // Leaving out a bound id is a mismatch too, because the empty text differs from the stored
        // one.
        if (!bound[i].empty() && bound[i] != presented[i]) return false;
        // Bound {"D", "", ""} accepts {"D", "G", ""}, and Login then stores "G". Bound {"", "",
        // ""} refuses {"", "G", ""}, because nothing ties that account to the device now asking.
        if (bound[i].empty() && !presented[i].empty() && !anyBound) return false;
    }
    return true;
}

// Nine digits with no leading zero, so the id keeps its length even where it is read as a number.
// That leaves 9 * 10^8 values; uniqueness comes from the UNIQUE column and the retry in
// CreateUserLocked, not from this draw.
std::optional<std::string> NewRid() {
    auto head = SecureRandom::FromAlphabet("123456789", 1);
    auto tail = SecureRandom::FromAlphabet("0123456789", 8);
    if (!head || !tail) return std::nullopt;
    return *head + *tail;
}

// Turns one field into column text: a string is taken without quotes, other values as their JSON
// text (12 becomes "12", true becomes "true"), and a missing or null field becomes "". The columns
// are NOT NULL, so a sparse record can still be inserted.
std::string Member(const nlohmann::json& record, const char* name) {
    auto it = record.find(name);
    if (it == record.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// The SQLite schema in PostgreSQL's types: 64-bit integers, doubles, generated row ids.
std::string PostgresSql(std::string sql) {
    // Goes on searching behind the inserted text, so a replacement that contained the searched
    // words would not be matched again.
    auto replace = [&sql](const std::string& from, const std::string& to) {
        for (auto at = sql.find(from); at != std::string::npos; at = sql.find(from, at + to.size())) {
            sql.replace(at, from.size(), to);
        }
    };
    // Must come before the next replacement, which would turn "id INTEGER PRIMARY KEY" into a
    // plain BIGINT key. The inserts here never name an id, so without the identity clause they
    // would fail on the missing key.
    replace("INTEGER PRIMARY KEY", "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    // The leading space confines the match to a type after a name or keyword. It also catches
    // CAST(... AS INTEGER) in kLedgerFromHistory, so cents are 64-bit there too.
    replace(" INTEGER", " BIGINT");
    replace(" REAL", " DOUBLE PRECISION");
    return sql;
}

}  // namespace

// Creates what is missing in one transaction: a failed step leaves neither half a schema nor a
// ledger without its history. Returns null with `error` set when connecting or any of these steps
// fails.
std::unique_ptr<ServerStore> ServerStore::OpenPostgres(const std::string& uri, std::string& error) {
    auto db = PostgresDb::Open(uri, error);
    if (!db) return nullptr;
    bool ready = false;
    {
        // Under the writers' lock, so that processes starting together make the schema once.
        StoreTransaction tx(*db);
        // Has to be found out before kSchema runs, because that creates the ledger. Asked
        // afterwards, the answer would always be yes and earlier payouts would never be copied in.
        bool hadLedger = false;
        if (tx.Open()) {
            Statement st(*db, "SELECT to_regclass('ledger') IS NOT NULL");
            // PostgreSQL writes a boolean as the text "t" or "f". to_regclass yields NULL for an
            // unknown table instead of an error, which would have aborted the transaction.
            hadLedger = st.Step() && st.Text(0) == "t";
        }
        // The chain stops at the first failure, so Commit is reached only when the schema and,
        // where needed, the ledger copy both succeeded.
        ready = tx.Open() && db->Exec(PostgresSql(kSchema).c_str()) &&
                (hadLedger || db->Exec(PostgresSql(kLedgerFromHistory).c_str())) && tx.Commit();
    }
    if (!ready) {
        error = db->LastError();
        return nullptr;
    }
    return std::unique_ptr<ServerStore>(new ServerStore(std::move(db)));
}

// Chooses the database by the form of `path`: a PostgreSQL URI goes to OpenPostgres, anything else
// is opened as an SQLite file. SQLite keeps foreign_keys per connection and has it off by default,
// so it is set at every open; without it the REFERENCES clauses in kSchema would not be enforced.
std::unique_ptr<ServerStore> ServerStore::Open(const std::string& path, std::string& error) {
    if (PostgresDb::IsUri(path)) return OpenPostgres(path, error);
    auto db = SqliteDb::Open(path, error);
    if (!db) return nullptr;
    // WAL with NORMAL sync: a commit waits for no disk flush, and a killed server still loses
    // nothing; only a power cut can take the last commits.
    if (!db->Exec("PRAGMA foreign_keys = ON") || !db->Exec("PRAGMA journal_mode = WAL") ||
        !db->Exec("PRAGMA synchronous = NORMAL")) {
        error = db->LastError();
        return nullptr;
    }
    // Read before kSchema creates the table, for the same reason as in OpenPostgres: the copy from
    // redemptions and special_rewards must run once, when the ledger is new. A second run would
    // double every sum taken from it.
    bool hadLedger = false;
    {
        Statement st(*db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'ledger'");
        hadLedger = st.Step();
    }
    if (!db->Exec(kSchema) || (!hadLedger && !db->Exec(kLedgerFromHistory))) {
        error = db->LastError();
        return nullptr;
    }
    // A new file already has these columns from kSchema, so the loop changes only older ones.
    // SQLite has no IF NOT EXISTS for ADD COLUMN, and adding a present column is an error, hence
    // the lookup first.
    for (const char* column : kIdentityColumns) {
        bool present = false;
        {
            Statement info(*db, "SELECT 1 FROM pragma_table_info('users') WHERE name = ?1");
            info.Bind(1, std::string_view(column));
            present = info.Step();
        }
        // A column name cannot be a bound parameter, so it is joined into the text; it comes only
        // from the fixed kIdentityColumns. SQLite requires a non-null default when a NOT NULL
        // column is added.
        const std::string add = std::string("ALTER TABLE users ADD COLUMN ") + column + " TEXT NOT NULL DEFAULT ''";
        if (!present && !db->Exec(add.c_str())) {
            error = db->LastError();
            return nullptr;
        }
    }
    // Written last, so a file gets this number only after its tables, ledger and columns are in
    // place.
    if (!db->Exec("PRAGMA user_version = 3")) {
        error = db->LastError();
        return nullptr;
    }
    return std::unique_ptr<ServerStore>(new ServerStore(std::move(db)));
}

ServerStore::ServerStore(std::unique_ptr<StoreDb> db) : db_(std::move(db)) {}
// Defined here, where StoreDb is a complete type, as deleting it through the unique_ptr requires.
ServerStore::~ServerStore() = default;

// The caller holds mutex_. An empty result means either no such user or a failed read. If Login
// meets the second case it goes on to insert, and the primary key on uid then prevents a second
// row for the account.
std::optional<UserRecord> ServerStore::FindUserLocked(const std::string& uid) {
    Statement st(*db_,
                 "SELECT uid, rid, ref_code, utype, app_pkg, app_id, country, platform, email, created_ms, "
                 "updated_ms FROM users WHERE uid = ?1");
    st.Bind(1, uid);
    if (!st.Step()) return std::nullopt;
    return ReadUser(st);
}

// The caller holds mutex_ and an open transaction. The email is not part of the insert and starts
// empty; the device ids in `facts` are bound to the account from this moment. Empty when the
// random source fails, the insert fails for a reason other than a constraint, or every attempt
// clashes.
std::optional<UserRecord> ServerStore::CreateUserLocked(const LoginFacts& facts, const std::string& utype,
                                                        std::int64_t nowMs) {
    // Generated ids are random; a clash with an existing row just draws again.
    for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
        UserRecord u;
        if (facts.uid.empty()) {
            // 16 random bytes make a uid of 32 hexadecimal characters, drawn anew on each attempt.
            // A uid supplied by the caller stays the same, and only rid and the referral code
            // change.
            auto uid = SecureRandom::Hex(16);
            if (!uid) return std::nullopt;
            u.uid = *uid;
        } else {
            u.uid = facts.uid;
        }
        auto rid = NewRid();
        auto code = SecureRandom::FromAlphabet(kCodeAlphabet, 8);
        if (!rid || !code) return std::nullopt;
        u.rid = *rid;
        u.refCode = *code;
        u.utype = utype;
        u.appPkg = facts.appPkg;
        u.appId = facts.appId;
        u.country = facts.country;
        u.platform = facts.platform;
        u.createdMs = nowMs;
        u.updatedMs = nowMs;
        // ?9 appears twice on purpose: a new user's created_ms and updated_ms are the same moment.
        Statement st(*db_,
                     "INSERT INTO users(uid, rid, ref_code, utype, app_pkg, app_id, country, platform, "
                     "created_ms, updated_ms, idfa, gaid, android_id) "
                     "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?9, ?10, ?11, ?12)");
        st.Bind(1, u.uid).Bind(2, u.rid).Bind(3, u.refCode).Bind(4, u.utype).Bind(5, u.appPkg).Bind(6, u.appId);
        st.Bind(7, u.country).Bind(8, u.platform).Bind(9, nowMs);
        st.Bind(10, facts.idfa).Bind(11, facts.gaid).Bind(12, facts.androidId);
        if (st.Run()) return u;
        // Only a constraint clash can be cured by other ids. Any other error would come back on
        // each attempt, so it ends the loop at once.
        if (!st.WasConstraintViolation()) return std::nullopt;
    }
    return std::nullopt;
}

// Finds or creates the user, checks the device identity, replaces the session and logs the visit
// in one transaction, so a token is never stored for a login that failed halfway. Only the hash of
// the token reaches the database. An identity mismatch is a normal outcome with identityRefused
// set; an empty optional means the login could not be carried out.
std::optional<LoginOutcome> ServerStore::Login(const LoginFacts& facts, const std::string& defaultUserType,
                                               const std::string& tokenHash, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    StoreTransaction tx(*db_);
    if (!tx.Open()) return std::nullopt;
    LoginOutcome out;
    std::optional<UserRecord> user;
    // Without a uid there is nothing to look up, so such a login always makes a new account.
    if (!facts.uid.empty()) user = FindUserLocked(facts.uid);
    if (user) {
        // A uid is bound to the identity it was created with: another device cannot take the
        // account, nor lock its owner out by binding ids the owner does not send.
        std::string bound[3];
        {
            Statement ids(*db_, "SELECT idfa, gaid, android_id FROM users WHERE uid = ?1");
            ids.Bind(1, user->uid);
            if (!ids.Step()) return std::nullopt;
            for (int i = 0; i < 3; ++i) bound[i] = ids.Text(i);
        }
        const std::string presented[3] = {facts.idfa, facts.gaid, facts.androidId};
        if (!LoginFitsIdentity(bound, presented)) {
            // Returns before any write and without Commit, so the owner's session and stored
            // details stay as they were. `out.user` holds the existing account, not data from this
            // request.
            out.identityRefused = true;
            out.user = std::move(*user);
            return out;
        }
        // Leaves utype and email alone: defaultUserType applies only to accounts created by this
        // call, and a type set through SetUserType survives later logins.
        Statement st(*db_,
                     "UPDATE users SET app_pkg = ?2, app_id = ?3, country = ?4, platform = ?5, updated_ms = ?6, "
                     "idfa = ?7, gaid = ?8, android_id = ?9 WHERE uid = ?1");
        st.Bind(1, user->uid).Bind(2, facts.appPkg).Bind(3, facts.appId).Bind(4, facts.country);
        st.Bind(5, facts.platform).Bind(6, nowMs);
        // Ids not seen before are bound now; bound ones are equal to what was presented.
        for (int i = 0; i < 3; ++i) st.Bind(7 + i, bound[i].empty() ? presented[i] : bound[i]);
        if (!st.Run()) return std::nullopt;
        // Repeats the update in the record already read, so the caller gets the new values without
        // a second query.
        user->appPkg = facts.appPkg;
        user->appId = facts.appId;
        user->country = facts.country;
        user->platform = facts.platform;
        user->updatedMs = nowMs;
    } else {
        user = CreateUserLocked(facts, defaultUserType, nowMs);
        if (!user) return std::nullopt;
        out.created = true;
    }
    // One session per user: the new token replaces the old one.
    Statement session(*db_,
                      "INSERT INTO sessions(uid, token_hash, created_ms) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(uid) DO UPDATE SET token_hash = excluded.token_hash, "
                      "created_ms = excluded.created_ms");
    session.Bind(1, user->uid).Bind(2, tokenHash).Bind(3, nowMs);
    // ON CONFLICT handles only a repeated uid. A token hash that already belongs to another user
    // breaks the UNIQUE rule, and the whole login is given up, a newly created account included.
    if (!session.Run()) return std::nullopt;
    // Kept for the console's daily figures.
    Statement seen(*db_, "INSERT INTO logins(uid, created_ms) VALUES(?1, ?2)");
    seen.Bind(1, user->uid).Bind(2, nowMs);
    if (!seen.Run() || !tx.Commit()) return std::nullopt;
    out.user = std::move(*user);
    return out;
}

// A token replaced by a later login matches no row any more, because Login overwrites the hash. An
// empty result covers an unknown token as well as a failed read.
std::optional<std::string> ServerStore::UidForTokenHash(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    Statement st(*db_, "SELECT uid FROM sessions WHERE token_hash = ?1");
    st.Bind(1, tokenHash);
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

// For callers outside the lock; code that already holds mutex_ calls FindUserLocked.
std::optional<UserRecord> ServerStore::FindUser(const std::string& uid) {
    std::lock_guard lock(mutex_);
    return FindUserLocked(uid);
}

// An UPDATE that matches no row still succeeds, so the change count is what reveals an unknown
// uid. Setting the type a user already has counts as a change and returns true.
bool ServerStore::SetUserType(const std::string& uid, const std::string& utype) {
    std::lock_guard lock(mutex_);
    Statement st(*db_, "UPDATE users SET utype = ?2 WHERE uid = ?1");
    st.Bind(1, uid).Bind(2, utype);
    return st.Run() && db_->Changes() > 0;
}

// An empty address means there is nothing to set and succeeds without touching the database, even
// for an unknown uid. Otherwise the transaction keeps the user's address and its email_changes row
// together.
bool ServerStore::SetEmail(const std::string& uid, const std::string& email, std::int64_t nowMs) {
    if (email.empty()) return true;
    std::lock_guard lock(mutex_);
    StoreTransaction tx(*db_);
    if (!tx.Open() || !UseEmailLocked(uid, email, nowMs)) return false;
    return tx.Commit();
}

// Gives the address to use from now on: the new one if it is given, else the stored one, which may
// itself be empty. The caller holds mutex_ and a transaction, since a change takes two writes. An
// unknown uid and a failed statement both give an empty optional.
std::optional<std::string> ServerStore::UseEmailLocked(const std::string& uid, const std::string& email,
                                                       std::int64_t nowMs) {
    std::string stored;
    {
        Statement st(*db_, "SELECT email FROM users WHERE uid = ?1");
        st.Bind(1, uid);
        if (!st.Step()) return std::nullopt;
        stored = st.Text(0);
    }
    // No write and no history row when nothing changes: with "a@x" stored, both "" and "a@x"
    // return "a@x".
    if (email.empty() || email == stored) return stored;
    Statement set(*db_, "UPDATE users SET email = ?2 WHERE uid = ?1");
    set.Bind(1, uid).Bind(2, email);
    if (!set.Run()) return std::nullopt;
    // The first address is a change from nothing; every one is kept for whoever sends gift cards.
    Statement change(*db_,
                     "INSERT INTO email_changes(uid, old_email, new_email, created_ms) VALUES(?1, ?2, ?3, ?4)");
    change.Bind(1, uid).Bind(2, stored).Bind(3, email).Bind(4, nowMs);
    if (!change.Run()) return std::nullopt;
    return email;
}

// Money paid out since `sinceMs`, for one user or, with an empty uid, for all users together. SUM
// over no rows is NULL, which COALESCE turns into 0, so an empty optional means only that the
// query failed. Redemptions and gift cards add cents here; cash draws and cash checks are entered
// with 0.
std::optional<std::int64_t> ServerStore::PaidCentsLocked(const std::string& uid, std::int64_t sinceMs) {
    Statement st(*db_,
                 "SELECT COALESCE(SUM(money_cents), 0) FROM ledger WHERE created_ms >= ?2 AND (?1 = '' OR uid = ?1)");
    st.Bind(1, uid).Bind(2, sinceMs);
    if (!st.Step()) return std::nullopt;
    return st.Int(0);
}

// The caller holds mutex_ and the transaction of the payout being entered. Amounts are stored as
// positive numbers for spending as well as earning; `kind` tells which it is, and Redeem does the
// subtraction.
bool ServerStore::AddLedgerLocked(const std::string& uid, const char* kind, double tokens, std::int64_t cents,
                                  const std::string& detail, std::int64_t nowMs) {
    Statement st(*db_,
                 "INSERT INTO ledger(uid, kind, tokens, money_cents, detail, created_ms) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    st.Bind(1, uid).Bind(2, std::string_view(kind)).Bind(3, tokens).Bind(4, cents).Bind(5, detail).Bind(6, nowMs);
    return st.Run();
}

bool ServerStore::AddReport(const StoredReport& report) {
    std::lock_guard lock(mutex_);
    Statement st(*db_,
                 "INSERT INTO reports(kind, uid, bucket_id, event_id, body, created_ms) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    st.Bind(1, report.kind).Bind(2, report.uid);
    // An absent id is stored as NULL rather than 0, so Reports can return it as absent.
    if (report.bucketId) st.Bind(3, *report.bucketId); else st.BindNull(3);
    if (report.eventId) st.Bind(4, *report.eventId); else st.BindNull(4);
    st.Bind(5, report.body).Bind(6, report.createdMs);
    return st.Run();
}

// All or nothing: one failed insert returns without Commit and drops the records before it too. An
// empty batch commits an empty transaction and succeeds.
bool ServerStore::AddAdImpressions(const std::vector<nlohmann::json>& records, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    StoreTransaction tx(*db_);
    if (!tx.Open()) return false;
    for (const auto& r : records) {
        Statement st(*db_,
                     "INSERT INTO ad_impressions(uid, category, ad_local_place, ad_unit, ad_platform, "
                     "ad_message, timestamp_milli, record, created_ms) "
                     "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        // These columns are copies for querying. The complete record goes into `record` as ?8, and
        // that is what AdImpressions returns, so fields without a column are kept as well.
        st.Bind(1, Member(r, "uid")).Bind(2, Member(r, "category")).Bind(3, Member(r, "ad_local_place"));
        st.Bind(4, Member(r, "ad_unit")).Bind(5, Member(r, "ad_platform")).Bind(6, Member(r, "ad_message"));
        st.Bind(7, Member(r, "timestamp_milli")).Bind(8, r.dump()).Bind(9, nowMs);
        if (!st.Run()) return false;
    }
    return tx.Commit();
}

// Makes a paying request safe to repeat. uid, route and timestamp name the request and the digest
// stands for its content; the first run stores its answer, and a repeat gets that answer without
// running `work`. mutex_ stays held throughout, so two copies of a request cannot both be first,
// and `work` has to reach the store through the PayingTx it receives. Empty when storage or `work`
// fails, and then nothing is committed.
std::optional<StoredAnswer> ServerStore::Once(const RequestKey& key, std::int64_t nowMs,
                                              const std::function<std::optional<StoredAnswer>(PayingTx&)>& work) {
    std::lock_guard lock(mutex_);
    StoreTransaction tx(*db_);
    if (!tx.Open()) return std::nullopt;
    {
        // Done before the lookup, so a key older than 30 minutes (1800000 ms) counts as new. A
        // replay or a refusal below leaves without Commit and so takes this deletion back; the
        // next request that commits repeats it.
        Statement old(*db_, "DELETE FROM answers WHERE created_ms < ?1");
        old.Bind(1, nowMs - kAnswerKeepMs);
        if (!old.Run()) return std::nullopt;
    }
    {
        Statement seen(*db_,
                       "SELECT digest, status, body FROM answers "
                       "WHERE uid = ?1 AND route = ?2 AND timestamp_milli = ?3");
        seen.Bind(1, key.uid).Bind(2, key.route).Bind(3, key.timestampMs);
        if (seen.Step()) {
            // Same user, route and timestamp but other content: returning the stored answer would
            // report a payout for something this request did not ask for.
            if (seen.Text(0) != key.digest) {
                return StoredAnswer{409, R"({"code":409,"msg":"this timestamp_milli was used by another request"})",
                                    false};
            }
            // The stored status and body go out again unchanged; the third field, true only here,
            // marks the answer as a replay.
            return StoredAnswer{static_cast<int>(seen.Int(1)), seen.Text(2), true};
        }
        // Step returns false both at the end of the rows and on an error. Without this check a
        // failed read would be taken for a first request and `work` would run.
        if (!seen.Done()) return std::nullopt;
    }
    PayingTx paying(*this);
    auto answer = work(paying);
    if (!answer) return std::nullopt;
    if (answer->status >= 500) return answer;  // rolled back, and the client may try again
    // Refusals below 500 are stored like approvals, so repeating a refused request gives the same
    // refusal even if the limits have room again. A new attempt needs a new timestamp.
    Statement keep(*db_,
                   "INSERT INTO answers(uid, route, timestamp_milli, digest, status, body, created_ms) "
                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    keep.Bind(1, key.uid).Bind(2, key.route).Bind(3, key.timestampMs).Bind(4, key.digest);
    keep.Bind(5, answer->status).Bind(6, answer->body).Bind(7, nowMs);
    // Payout and answer become permanent in the same commit. If it fails the caller gets nothing,
    // so an approval is never reported without its rows.
    if (!keep.Run() || !tx.Commit()) return std::nullopt;
    return answer;
}

// Runs inside the transaction of Once: a new address is undone with a failed payout, but kept when
// the payout is refused with an answer below 500.
std::optional<std::string> PayingTx::UseEmail(const std::string& uid, const std::string& email, std::int64_t nowMs) {
    return store_.UseEmailLocked(uid, email, nowMs);
}

// Checks in a fixed order: once-only, tokens earned, the user's daily money, everyone's daily
// money. The first that fails decides the outcome, and none has written anything by then. The
// checks and the two inserts are sound together only because Once holds the mutex and the
// transaction around them. An unknown uid or a failed statement gives an empty optional.
std::optional<RedeemOutcome> PayingTx::Redeem(const std::string& uid, const RedeemOption& option,
                                              const std::string& email, std::int64_t nowMs,
                                              const PayoutRules& rules) {
    StoreDb& db = *store_.db_;
    if (option.onceOnly) {
        Statement done(db, "SELECT 1 FROM redemptions WHERE uid = ?1 AND withdraw_id = ?2 AND once_only = 1");
        done.Bind(1, uid).Bind(2, option.id);
        if (done.Step()) return RedeemOutcome::AlreadyRedeemed;
        // Tells a failed read from "not redeemed yet", as Once does with stored answers.
        if (!done.Done()) return std::nullopt;
    }
    // Without a ceiling the earnings check is skipped altogether; the daily limits below still
    // apply.
    if (rules.ceiling) {
        std::int64_t createdMs = 0;
        double earned = 0, spent = 0;
        {
            Statement user(db, "SELECT created_ms FROM users WHERE uid = ?1");
            user.Bind(1, uid);
            if (!user.Step()) return std::nullopt;
            createdMs = user.Int(0);
        }
        {
            // Special-reward cash was drawn here, so it is known exactly rather than bounded.
            Statement sums(db,
                           "SELECT COALESCE(SUM(CASE WHEN kind = 'special_reward' THEN tokens END), 0), "
                           "COALESCE(SUM(CASE WHEN kind = 'redeem' THEN tokens END), 0) "
                           "FROM ledger WHERE uid = ?1");
            sums.Bind(1, uid);
            if (!sums.Step()) return std::nullopt;
            earned = sums.Real(0);
            spent = sums.Real(1);
        }
        // Days are UTC calendar days, the day the account was made counting as the first.
        const auto days = static_cast<int>(std::clamp<std::int64_t>(UtcDay(nowMs) - UtcDay(createdMs) + 1, 1, 1000000));
        // An account made at 23:59 UTC is on day 2 two minutes later. The lower clamp keeps at
        // least one day if the clock reads earlier than created_ms; the upper one keeps the cast
        // to int in range.
        earned += rules.ceiling->TokensWithin(days);
        // If special rewards gave 500 tokens, the ceiling allows 3000 and earlier redemptions took
        // 2000, then 1500 are left: an option of 1500 coins passes and one of 1501 is refused.
        // Ledger rows of kind cash_check enter neither sum.
        if (earned - spent < static_cast<double>(option.coins)) return RedeemOutcome::NotEarned;
    }
    // Midnight UTC of the current day: 90000000 is in day 1, which starts at 86400000.
    const std::int64_t dayStart = UtcDay(nowMs) * kDayMs;
    auto userPaid = store_.PaidCentsLocked(uid, dayStart);
    // The empty uid asks for the total over all users.
    auto allPaid = store_.PaidCentsLocked("", dayStart);
    if (!userPaid || !allPaid) return std::nullopt;
    // A limit may be reached but not passed: with 1000 cents allowed and 700 paid, 300 more is
    // approved and 301 refused. If both limits would be passed, the user's own is the one
    // reported.
    if (*userPaid + option.cents > rules.limits.userDailyCents) return RedeemOutcome::UserDailyLimit;
    if (*allPaid + option.cents > rules.limits.globalDailyCents) return RedeemOutcome::GlobalDailyLimit;

    Statement st(db,
                 "INSERT INTO redemptions(uid, withdraw_id, once_only, money_num, coins_num, email, created_ms) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    st.Bind(1, uid).Bind(2, option.id).Bind(3, option.onceOnly ? 1 : 0).Bind(4, option.money);
    st.Bind(5, option.coins).Bind(6, email).Bind(7, nowMs);
    // The index redemptions_once backs up the lookup at the top, so a clash found only at the
    // insert gets the same outcome as one found early.
    if (!st.Run()) return st.WasConstraintViolation() ? std::optional(RedeemOutcome::AlreadyRedeemed) : std::nullopt;
    // Later checks read the ledger, not redemptions. Without this row the payout would count
    // neither as spent tokens nor towards the daily limits, so a failure here gives up the whole
    // redemption.
    if (!store_.AddLedgerLocked(uid, "redeem", option.coins, option.cents, std::to_string(option.id), nowMs)) {
        return std::nullopt;
    }
    return RedeemOutcome::Approved;
}

// Links a user to the owner of a referral code, once: the first accepted code stands, and uid as
// primary key of invitations enforces that. A user who was already invited gets AlreadyInvited
// even for an unknown code, because that check comes first. The refusals return before the only
// write.
std::optional<InviteOutcome> ServerStore::ApplyInvitation(const std::string& uid, const std::string& code,
                                                          std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    StoreTransaction tx(*db_);
    if (!tx.Open()) return std::nullopt;
    {
        Statement done(*db_, "SELECT 1 FROM invitations WHERE uid = ?1");
        done.Bind(1, uid);
        if (done.Step()) return InviteOutcome::AlreadyInvited;
        if (!done.Done()) return std::nullopt;
    }
    std::string inviter;
    {
        Statement owner(*db_, "SELECT uid FROM users WHERE ref_code = ?1");
        owner.Bind(1, code);
        // No row and no error means that nobody owns the code; an error must not be reported as a
        // wrong code.
        if (!owner.Step()) return owner.Done() ? std::optional(InviteOutcome::UnknownCode) : std::nullopt;
        inviter = owner.Text(0);
    }
    if (inviter == uid) return InviteOutcome::OwnCode;
    Statement add(*db_, "INSERT INTO invitations(uid, inviter_uid, code, created_ms) VALUES(?1, ?2, ?3, ?4)");
    add.Bind(1, uid).Bind(2, inviter).Bind(3, code).Bind(4, nowMs);
    if (!add.Run() || !tx.Commit()) return std::nullopt;
    return InviteOutcome::Accepted;
}

// Records one drawn reward inside the transaction of Once. Two day boundaries are at work: the
// count of draws starts at the caller's dayStartMs, while the money limits use the UTC day of
// nowMs. DailyLimitReached and GiftCardOverBudget return before anything is written.
std::optional<SpecialRewardOutcome> PayingTx::GrantSpecialReward(const std::string& uid,
                                                                 const SpecialRewardEntry& reward,
                                                                 const std::string& email, std::int64_t nowMs,
                                                                 std::int64_t dayStartMs, int perDay,
                                                                 const PayoutRules& rules) {
    StoreDb& db = *store_.db_;
    {
        Statement count(db, "SELECT COUNT(*) FROM special_rewards WHERE uid = ?1 AND created_ms >= ?2");
        count.Bind(1, uid).Bind(2, dayStartMs);
        if (!count.Step()) return std::nullopt;
        // Counts the draws already stored, so with perDay = 3 the counts 0, 1 and 2 pass and the
        // fourth draw is refused.
        if (count.Int(0) >= perDay) return SpecialRewardOutcome::DailyLimitReached;
    }
    const bool giftCard = reward.type == SpecialRewardEntry::kGiftCard;
    // Rounded, not cut off: 0.29 * 100.0 is slightly below 29 in a double, and truncation would
    // lose a cent.
    const std::int64_t cents = giftCard ? std::llround(reward.num * 100.0) : 0;
    // Only gift cards cost money, so other rewards skip the budget. Unlike Redeem, one outcome
    // covers both the user's limit and the global one.
    if (giftCard) {
        const std::int64_t dayStart = UtcDay(nowMs) * kDayMs;
        auto userPaid = store_.PaidCentsLocked(uid, dayStart);
        auto allPaid = store_.PaidCentsLocked("", dayStart);
        if (!userPaid || !allPaid) return std::nullopt;
        if (*userPaid + cents > rules.limits.userDailyCents || *allPaid + cents > rules.limits.globalDailyCents) {
            return SpecialRewardOutcome::GiftCardOverBudget;
        }
    }
    Statement st(db,
                 "INSERT INTO special_rewards(uid, reward_id, reward_type, reward_num, email, created_ms) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    st.Bind(1, uid).Bind(2, reward.id).Bind(3, reward.type).Bind(4, reward.num).Bind(5, email).Bind(6, nowMs);
    if (!st.Run()) return std::nullopt;
    // Queued in the same transaction as the reward, so no card is left waiting for a reward that
    // was rolled back.
    if (giftCard) {
        Statement card(db,
                       "INSERT INTO gift_card_outbox(uid, reward_id, amount, email, created_ms) "
                       "VALUES(?1, ?2, ?3, ?4, ?5)");
        card.Bind(1, uid).Bind(2, reward.id).Bind(3, reward.num).Bind(4, email).Bind(5, nowMs);
        if (!card.Run()) return std::nullopt;
    }
    // The game adds cash draws to the balance as whole tokens.
    const double tokens = reward.type == kCashKind ? std::trunc(reward.num) : 0.0;
    // A cash draw of 12.7 is entered as 12 tokens and 0 cents, a gift card of 5 as 0 tokens and
    // 500 cents. Other types get a row with zeros, which leaves the sums unchanged but keeps the
    // reward id in the history.
    if (!store_.AddLedgerLocked(uid, "special_reward", tokens, cents, std::to_string(reward.id), nowMs)) {
        return std::nullopt;
    }
    return SpecialRewardOutcome::Granted;
}

// Stores the request body as a report and the approved amount as tokens. With 0 cents it leaves
// the daily money limits untouched. Both rows belong to the transaction of Once, so on false the
// caller must make its work fail rather than answer with success.
bool PayingTx::RecordCashCheck(const std::string& uid, const std::string& rewardId, double amount,
                               const std::string& body, std::int64_t nowMs) {
    Statement st(*store_.db_,
                 "INSERT INTO reports(kind, uid, bucket_id, event_id, body, created_ms) "
                 "VALUES('cash_check', ?1, NULL, NULL, ?2, ?3)");
    st.Bind(1, uid).Bind(2, body).Bind(3, nowMs);
    return st.Run() && store_.AddLedgerLocked(uid, "cash_check", amount, 0, rewardId, nowMs);
}

// Returns 0 for a failed read as well as for no rewards, so it suits display. GrantSpecialReward
// does its own count, where a failure stops the payout.
std::int64_t ServerStore::SpecialRewardCount(const std::string& uid, std::int64_t sinceMs) {
    std::lock_guard lock(mutex_);
    Statement st(*db_, "SELECT COUNT(*) FROM special_rewards WHERE uid = ?1 AND created_ms >= ?2");
    st.Bind(1, uid).Bind(2, sinceMs);
    return st.Step() ? st.Int(0) : 0;
}

// Oldest first, by row id. Reading does not remove entries, so each call returns the full queue.
std::vector<nlohmann::json> ServerStore::GiftCardOutbox() {
    std::lock_guard lock(mutex_);
    Statement st(*db_, "SELECT uid, reward_id, amount, email, created_ms FROM gift_card_outbox ORDER BY id");
    std::vector<nlohmann::json> out;
    while (st.Step()) {
        out.push_back({{"uid", st.Text(0)}, {"reward_id", st.Int(1)}, {"amount", st.Real(2)}, {"email", st.Text(3)},
                       {"created_ms", st.Int(4)}});
    }
    return out;
}

// An empty `kind` selects every report, including the cash_check rows written by RecordCashCheck.
std::vector<StoredReport> ServerStore::Reports(const std::string& kind) {
    std::lock_guard lock(mutex_);
    Statement st(*db_,
                 "SELECT kind, uid, bucket_id, event_id, body, created_ms FROM reports "
                 "WHERE ?1 = '' OR kind = ?1 ORDER BY id");
    st.Bind(1, kind);
    std::vector<StoredReport> out;
    while (st.Step()) {
        StoredReport r;
        r.kind = st.Text(0);
        r.uid = st.Text(1);
        // Leaves the optional empty for NULL, the counterpart of BindNull in AddReport; reading
        // the column anyway would lose the difference between absent and 0.
        if (!st.IsNull(2)) r.bucketId = st.Int(2);
        if (!st.IsNull(3)) r.eventId = st.Int(3);
        r.body = st.Text(4);
        r.createdMs = st.Int(5);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<nlohmann::json> ServerStore::AdImpressions() {
    std::lock_guard lock(mutex_);
    Statement st(*db_, "SELECT record FROM ad_impressions ORDER BY id");
    // Parsing runs with exceptions off: text that is not valid JSON becomes a discarded value in
    // the list instead of ending the call.
    std::vector<nlohmann::json> out;
    while (st.Step()) out.push_back(nlohmann::json::parse(st.Text(0), nullptr, false));
    return out;
}

// Counts repeatable and once-only redemptions alike; a failed read also gives 0.
std::int64_t ServerStore::RedemptionCount(const std::string& uid) {
    std::lock_guard lock(mutex_);
    Statement st(*db_, "SELECT COUNT(*) FROM redemptions WHERE uid = ?1");
    st.Bind(1, uid);
    return st.Step() ? st.Int(0) : 0;
}

// Oldest first. A user's first entry normally has an empty "old", since accounts start without an
// address.
std::vector<nlohmann::json> ServerStore::EmailChanges(const std::string& uid) {
    std::lock_guard lock(mutex_);
    Statement st(*db_, "SELECT old_email, new_email, created_ms FROM email_changes WHERE uid = ?1 ORDER BY id");
    st.Bind(1, uid);
    std::vector<nlohmann::json> out;
    while (st.Step()) out.push_back({{"old", st.Text(0)}, {"new", st.Text(1)}, {"created_ms", st.Int(2)}});
    return out;
}

// The user's entries in the order they were written. Tokens are positive for redemptions too, so a
// balance has to subtract the rows whose kind is "redeem".
std::vector<nlohmann::json> ServerStore::Ledger(const std::string& uid) {
    std::lock_guard lock(mutex_);
    Statement st(*db_,
                 "SELECT kind, tokens, money_cents, detail, created_ms FROM ledger WHERE uid = ?1 ORDER BY id");
    st.Bind(1, uid);
    std::vector<nlohmann::json> out;
    while (st.Step()) {
        out.push_back({{"kind", st.Text(0)}, {"tokens", st.Real(1)}, {"money_cents", st.Int(2)}, {"detail", st.Text(3)},
                       {"created_ms", st.Int(4)}});
    }
    return out;
}

// Empty both for a user who has accepted no invitation and for a failed read.
std::optional<std::string> ServerStore::InviterOf(const std::string& uid) {
    std::lock_guard lock(mutex_);
    Statement st(*db_, "SELECT inviter_uid FROM invitations WHERE uid = ?1");
    st.Bind(1, uid);
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

}  // namespace devserver

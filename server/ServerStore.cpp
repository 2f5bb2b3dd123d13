/*
 * Keeps the server's lasting state in one SQLite database. Open prepares the connection and the
 * tables before a store object exists. The methods hold mutex_ around their database work, and the
 * helpers ending in Locked expect their caller to hold it. Work made of several dependent
 * statements runs in a Transaction, where returning early undoes what was written so far. Some
 * answers come from the table constraints: a refused insert is what reveals a clashing id or a
 * repeated once-only redemption.
 */
#include "server/ServerStore.h"

#include "server/SecureRandom.h"
#include "server/SqliteDb.h"
#include "server/SqliteStatement.h"

#include <utility>

namespace devserver {
namespace {

// IF NOT EXISTS makes this harmless on an existing file, but it also means that a column added
// here does not reach an old table; Open has to add it. The uid keys of sessions and invitations
// allow one row per user. The index redemptions_once covers only rows with once_only = 1, so a
// user may repeat other options. reports and ad_impressions have no foreign key and accept a uid
// without a user row.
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
CREATE TABLE IF NOT EXISTS gift_card_outbox(
  id INTEGER PRIMARY KEY,
  uid TEXT NOT NULL REFERENCES users(uid),
  reward_id INTEGER NOT NULL,
  amount REAL NOT NULL,
  email TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
)sql";

// Files made before users carried a device identity get the columns (empty: bound at the next login).
constexpr const char* kIdentityColumns[] = {"idfa", "gaid", "android_id"};

// 32 characters, leaving out I, O, 0 and 1. As 32 divides 256, FromAlphabet rejects no byte, and
// eight characters give 32^8 = 2^40 possible codes.
constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// Bounds the redraws in CreateUserLocked, so a clash that new ids cannot cure ends as a failure
// and not as an endless loop.
constexpr int kIdAttempts = 16;

// BEGIN IMMEDIATE … COMMIT, rolled back unless committed.
class Transaction {
public:
    // IMMEDIATE takes SQLite's write lock at the start, so what a method reads stays true until
    // its commit even if another connection uses the file. When BEGIN fails, open_ is false, and
    // callers must test Open() before they write anything.
    explicit Transaction(SqliteDb& db) : db_(db), open_(db.Exec("BEGIN IMMEDIATE")) {}
    // Every return without a commit ends here, which lets the methods leave at any failing step
    // without undoing their writes themselves.
    ~Transaction() {
        if (open_) db_.Exec("ROLLBACK");
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Open() const { return open_; }
    bool Commit() {
        if (!open_) return false;
        // Cleared first, so the destructor does not roll back again. A COMMIT refused because the
        // file is busy leaves the transaction open in SQLite, hence the explicit ROLLBACK below.
        open_ = false;
        if (db_.Exec("COMMIT")) return true;
        db_.Exec("ROLLBACK");
        return false;
    }

private:
    SqliteDb& db_;
    bool open_;
};

// The numbers follow the column order of the SELECT in FindUserLocked, so the two must be changed
// together.
UserRecord ReadUser(const SqliteStatement& st) {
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

// Nine digits whose first is never 0, from 100000000 to 999999999, so the length stays the same
// even if the text is read as a number. Uniqueness is left to the table.
std::optional<std::string> NewRid() {
    auto head = SecureRandom::FromAlphabet("123456789", 1);
    auto tail = SecureRandom::FromAlphabet("0123456789", 8);
    if (!head || !tail) return std::nullopt;
    return *head + *tail;
}

// Gives a member as column text: absent and null become empty, strings go without quotes, and
// other values are written as JSON, so true becomes the text true. HttpReply::Text differs in that
// it drops booleans, arrays and objects.
std::string Member(const nlohmann::json& record, const char* name) {
    auto it = record.find(name);
    if (it == record.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

std::unique_ptr<ServerStore> ServerStore::Open(const std::string& path, std::string& error) {
    auto db = SqliteDb::Open(path, error);
    if (!db) return nullptr;
    // WAL with NORMAL sync: a commit waits for no disk flush, and a killed server still loses
    // nothing; only a power cut can take the last commits.
    if (!db->Exec("PRAGMA foreign_keys = ON") || !db->Exec("PRAGMA journal_mode = WAL") ||
        !db->Exec("PRAGMA synchronous = NORMAL") || !db->Exec(kSchema)) {
        error = db->LastError();
        return nullptr;
    }
    for (const char* column : kIdentityColumns) {
        bool present = false;
        {
            // ADD COLUMN has no IF NOT EXISTS in SQLite and fails on a column that is there, so
            // the table is asked first. The inner block ends the query before the table is
            // altered.
            SqliteStatement info(*db, "SELECT 1 FROM pragma_table_info('users') WHERE name = ?1");
            info.Bind(1, std::string_view(column));
            present = info.Step();
        }
        // SQLite cannot bind a column name as a parameter, so it is joined into the text; the
        // names come only from the constant list.
        const std::string add = std::string("ALTER TABLE users ADD COLUMN ") + column + " TEXT NOT NULL DEFAULT ''";
        if (!present && !db->Exec(add.c_str())) {
            error = db->LastError();
            return nullptr;
        }
    }
    if (!db->Exec("PRAGMA user_version = 2")) {
        error = db->LastError();
        return nullptr;
    }
    return std::unique_ptr<ServerStore>(new ServerStore(std::move(db)));
}

ServerStore::ServerStore(std::unique_ptr<SqliteDb> db) : db_(std::move(db)) {}
ServerStore::~ServerStore() = default;

// The caller must hold mutex_, as Login and FindUser do. A missing row and a failing step both
// give none.
std::optional<UserRecord> ServerStore::FindUserLocked(const std::string& uid) {
    SqliteStatement st(*db_,
                       "SELECT uid, rid, ref_code, utype, app_pkg, app_id, country, platform, email, created_ms, "
                       "updated_ms FROM users WHERE uid = ?1");
    st.Bind(1, uid);
    if (!st.Step()) return std::nullopt;
    return ReadUser(st);
}

// Inserts a user inside the caller's transaction, under the uid the client sent or a generated one
// of 32 hexadecimal digits. The insert itself tests uniqueness, so no look-up comes before it, and
// each attempt draws a new rid and referral code.
std::optional<UserRecord> ServerStore::CreateUserLocked(const LoginFacts& facts, const std::string& utype,
                                                        std::int64_t nowMs) {
    // Generated ids are random; a clash with an existing row just draws again.
    for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
        UserRecord u;
        if (facts.uid.empty()) {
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
        SqliteStatement st(*db_,
                           "INSERT INTO users(uid, rid, ref_code, utype, app_pkg, app_id, country, platform, "
                           "created_ms, updated_ms, idfa, gaid, android_id) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?9, ?10, ?11, ?12)");
        // The statement uses ?9 twice, so created_ms and updated_ms start out equal and the device
        // ids begin at 10.
        st.Bind(1, u.uid).Bind(2, u.rid).Bind(3, u.refCode).Bind(4, u.utype).Bind(5, u.appPkg).Bind(6, u.appId);
        st.Bind(7, u.country).Bind(8, u.platform).Bind(9, nowMs);
        st.Bind(10, facts.idfa).Bind(11, facts.gaid).Bind(12, facts.androidId);
        if (st.Run()) return u;
        // Only a clash is worth another draw. SQLite undoes just the refused INSERT, so the
        // surrounding transaction can go on with the next attempt.
        if (!st.WasConstraintViolation()) return std::nullopt;
    }
    return std::nullopt;
}

// Finds or creates the user and replaces the session in one transaction, so a failure leaves
// neither a new user without a session nor half-changed details. None means that the store failed.
// A refused device is a normal outcome with identityRefused set; it writes nothing, so the
// existing session stays valid.
std::optional<LoginOutcome> ServerStore::Login(const LoginFacts& facts, const std::string& defaultUserType,
                                               const std::string& tokenHash, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Transaction tx(*db_);
    if (!tx.Open()) return std::nullopt;
    LoginOutcome out;
    std::optional<UserRecord> user;
    if (!facts.uid.empty()) user = FindUserLocked(facts.uid);
    if (user) {
        // A uid is bound to the identity it was created with: another device cannot take the account.
        std::string bound[3];
        {
            // FindUserLocked does not select the device ids, so they are read separately.
            SqliteStatement ids(*db_, "SELECT idfa, gaid, android_id FROM users WHERE uid = ?1");
            ids.Bind(1, user->uid);
            if (!ids.Step()) return std::nullopt;
            for (int i = 0; i < 3; ++i) bound[i] = ids.Text(i);
        }
        const std::string presented[3] = {facts.idfa, facts.gaid, facts.androidId};
        for (int i = 0; i < 3; ++i) {
            // An id not yet stored refuses nobody, but a stored one must be presented again
            // exactly, and leaving it out counts as a mismatch. With idfa A stored and no gaid,
            // presenting A and G passes and stores G; presenting G alone is refused.
            if (!bound[i].empty() && bound[i] != presented[i]) {
                out.identityRefused = true;
                out.user = std::move(*user);
                return out;
            }
        }
        // The user type and the email are not touched here; SetUserType and SetEmail change those.
        SqliteStatement st(*db_,
                           "UPDATE users SET app_pkg = ?2, app_id = ?3, country = ?4, platform = ?5, updated_ms = ?6, "
                           "idfa = ?7, gaid = ?8, android_id = ?9 WHERE uid = ?1");
        st.Bind(1, user->uid).Bind(2, facts.appPkg).Bind(3, facts.appId).Bind(4, facts.country);
        st.Bind(5, facts.platform).Bind(6, nowMs);
        // Ids not seen before are bound now; bound ones are equal to what was presented.
        for (int i = 0; i < 3; ++i) st.Bind(7 + i, bound[i].empty() ? presented[i] : bound[i]);
        if (!st.Run()) return std::nullopt;
        // The record was read before the update, so the changed members are copied over to return
        // what the row now holds.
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
    SqliteStatement session(*db_,
                            "INSERT INTO sessions(uid, token_hash, created_ms) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(uid) DO UPDATE SET token_hash = excluded.token_hash, "
                            "created_ms = excluded.created_ms");
    // The user row must exist by now, because sessions.uid refers to it. Once the hash is
    // replaced, UidForTokenHash no longer finds the earlier token.
    session.Bind(1, user->uid).Bind(2, tokenHash).Bind(3, nowMs);
    if (!session.Run() || !tx.Commit()) return std::nullopt;
    out.user = std::move(*user);
    return out;
}

// The table holds only what Login was given as the hash, so callers must hash a presented token in
// the same way. token_hash is unique, so at most one row matches.
std::optional<std::string> ServerStore::UidForTokenHash(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    SqliteStatement st(*db_, "SELECT uid FROM sessions WHERE token_hash = ?1");
    st.Bind(1, tokenHash);
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

std::optional<UserRecord> ServerStore::FindUser(const std::string& uid) {
    std::lock_guard lock(mutex_);
    return FindUserLocked(uid);
}

// An UPDATE that matches no row still succeeds, so the change count is what reveals an unknown
// uid. SQLite counts matched rows even when the value stays the same, so setting the current type
// again returns true. The count belongs to the connection and must be read under the lock.
bool ServerStore::SetUserType(const std::string& uid, const std::string& utype) {
    std::lock_guard lock(mutex_);
    SqliteStatement st(*db_, "UPDATE users SET utype = ?2 WHERE uid = ?1");
    st.Bind(1, uid).Bind(2, utype);
    return st.Run() && db_->Changes() > 0;
}

// An empty address means there is nothing to set: the stored one stays and the call succeeds.
// Unlike SetUserType, this also returns true for an unknown uid.
bool ServerStore::SetEmail(const std::string& uid, const std::string& email) {
    if (email.empty()) return true;
    std::lock_guard lock(mutex_);
    SqliteStatement st(*db_, "UPDATE users SET email = ?2 WHERE uid = ?1");
    st.Bind(1, uid).Bind(2, email);
    return st.Run();
}

bool ServerStore::AddReport(const StoredReport& report) {
    std::lock_guard lock(mutex_);
    SqliteStatement st(*db_,
                       "INSERT INTO reports(kind, uid, bucket_id, event_id, body, created_ms) "
                       "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    st.Bind(1, report.kind).Bind(2, report.uid);
    // Ids a report does not have are stored as NULL, so Reports can tell a missing id from 0.
    if (report.bucketId) st.Bind(3, *report.bucketId); else st.BindNull(3);
    if (report.eventId) st.Bind(4, *report.eventId); else st.BindNull(4);
    st.Bind(5, report.body).Bind(6, report.createdMs);
    return st.Run();
}

// Stores all records or none: a failing insert returns early and the rows before it are rolled
// back. An empty batch commits without rows and returns true.
bool ServerStore::AddAdImpressions(const std::vector<nlohmann::json>& records, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Transaction tx(*db_);
    if (!tx.Open()) return false;
    for (const auto& r : records) {
        SqliteStatement st(*db_,
                           "INSERT INTO ad_impressions(uid, category, ad_local_place, ad_unit, ad_platform, "
                           "ad_message, timestamp_milli, record, created_ms) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        // Seven members get text columns of their own, while ?8 takes the whole record, which is
        // what AdImpressions reads back.
        st.Bind(1, Member(r, "uid")).Bind(2, Member(r, "category")).Bind(3, Member(r, "ad_local_place"));
        st.Bind(4, Member(r, "ad_unit")).Bind(5, Member(r, "ad_platform")).Bind(6, Member(r, "ad_message"));
        st.Bind(7, Member(r, "timestamp_milli")).Bind(8, r.dump()).Bind(9, nowMs);
        if (!st.Run()) return false;
    }
    return tx.Commit();
}

// Inserts without looking first, so checking and recording are one step. For a once-only option 5,
// a user's first call adds a row and returns Approved, and the second hits the index and returns
// AlreadyRedeemed; a repeatable option gets a new row each time. None means another database
// error. The uid must belong to a stored user.
std::optional<RedeemOutcome> ServerStore::Redeem(const std::string& uid, const RedeemOption& option,
                                                 const std::string& email, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    SqliteStatement st(*db_,
                       "INSERT INTO redemptions(uid, withdraw_id, once_only, money_num, coins_num, email, created_ms) "
                       "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    st.Bind(1, uid).Bind(2, option.id).Bind(3, option.onceOnly ? 1 : 0).Bind(4, option.money);
    st.Bind(5, option.coins).Bind(6, email).Bind(7, nowMs);
    if (st.Run()) return RedeemOutcome::Approved;
    // The partial unique index refuses a second row for a once-only option.
    if (st.WasConstraintViolation()) return RedeemOutcome::AlreadyRedeemed;
    return std::nullopt;
}

// The order of the checks decides the answer: a user who already has an inviter gets
// AlreadyInvited even with an unknown code, and only a code that exists can be the user's own. The
// refusals write nothing, and the open transaction is simply rolled back.
std::optional<InviteOutcome> ServerStore::ApplyInvitation(const std::string& uid, const std::string& code,
                                                          std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Transaction tx(*db_);
    if (!tx.Open()) return std::nullopt;
    {
        SqliteStatement done(*db_, "SELECT 1 FROM invitations WHERE uid = ?1");
        done.Bind(1, uid);
        if (done.Step()) return InviteOutcome::AlreadyInvited;
        // Step is false both when there is no row and when the query fails. Done tells them apart,
        // so an error is not taken for a user without an inviter.
        if (!done.Done()) return std::nullopt;
    }
    std::string inviter;
    {
        // ref_code is unique, so there is at most one owner. The comparison is case-sensitive and
        // generated codes are upper case, so the code must arrive in that form.
        SqliteStatement owner(*db_, "SELECT uid FROM users WHERE ref_code = ?1");
        owner.Bind(1, code);
        if (!owner.Step()) return owner.Done() ? std::optional(InviteOutcome::UnknownCode) : std::nullopt;
        inviter = owner.Text(0);
    }
    if (inviter == uid) return InviteOutcome::OwnCode;
    SqliteStatement add(*db_, "INSERT INTO invitations(uid, inviter_uid, code, created_ms) VALUES(?1, ?2, ?3, ?4)");
    add.Bind(1, uid).Bind(2, inviter).Bind(3, code).Bind(4, nowMs);
    if (!add.Run() || !tx.Commit()) return std::nullopt;
    return InviteOutcome::Accepted;
}

// Records a reward without checking a limit or queueing a gift card. The row still counts towards
// the limit in GrantSpecialReward, which reads the same table.
bool ServerStore::AddSpecialReward(const std::string& uid, const SpecialRewardEntry& reward,
                                   const std::string& email, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    SqliteStatement st(*db_,
                       "INSERT INTO special_rewards(uid, reward_id, reward_type, reward_num, email, created_ms) "
                       "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    st.Bind(1, uid).Bind(2, reward.id).Bind(3, reward.type).Bind(4, reward.num).Bind(5, email).Bind(6, nowMs);
    return st.Run();
}

// Counts, records and queues in one transaction, so two requests cannot both take the last place
// of the day, and a gift card is not queued without its reward row. The caller works out
// dayStartMs, which has to fit the clock behind nowMs.
std::optional<SpecialRewardOutcome> ServerStore::GrantSpecialReward(const std::string& uid,
                                                                   const SpecialRewardEntry& reward,
                                                                   const std::string& email, std::int64_t nowMs,
                                                                   std::int64_t dayStartMs, int perDay) {
    std::lock_guard lock(mutex_);
    Transaction tx(*db_);
    if (!tx.Open()) return std::nullopt;
    {
        SqliteStatement count(*db_, "SELECT COUNT(*) FROM special_rewards WHERE uid = ?1 AND created_ms >= ?2");
        count.Bind(1, uid).Bind(2, dayStartMs);
        if (!count.Step()) return std::nullopt;
        // With perDay 3 and two rows since the start of the day, 2 >= 3 is false and the reward is
        // granted; the next call counts 3 and is refused. A perDay of 0 refuses every grant.
        if (count.Int(0) >= perDay) return SpecialRewardOutcome::DailyLimitReached;
    }
    SqliteStatement st(*db_,
                       "INSERT INTO special_rewards(uid, reward_id, reward_type, reward_num, email, created_ms) "
                       "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    st.Bind(1, uid).Bind(2, reward.id).Bind(3, reward.type).Bind(4, reward.num).Bind(5, email).Bind(6, nowMs);
    if (!st.Run()) return std::nullopt;
    if (reward.type == SpecialRewardEntry::kGiftCard) {
        SqliteStatement card(*db_,
                             "INSERT INTO gift_card_outbox(uid, reward_id, amount, email, created_ms) "
                             "VALUES(?1, ?2, ?3, ?4, ?5)");
        // The amount and the email are copied into the entry, so a later SetEmail does not change
        // where a queued card is addressed.
        card.Bind(1, uid).Bind(2, reward.id).Bind(3, reward.num).Bind(4, email).Bind(5, nowMs);
        if (!card.Run()) return std::nullopt;
    }
    if (!tx.Commit()) return std::nullopt;
    return SpecialRewardOutcome::Granted;
}

// Rows stamped exactly sinceMs are included, as in GrantSpecialReward. A failing query reads as 0.
std::int64_t ServerStore::SpecialRewardCount(const std::string& uid, std::int64_t sinceMs) {
    std::lock_guard lock(mutex_);
    SqliteStatement st(*db_, "SELECT COUNT(*) FROM special_rewards WHERE uid = ?1 AND created_ms >= ?2");
    st.Bind(1, uid).Bind(2, sinceMs);
    return st.Step() ? st.Int(0) : 0;
}

// Lists the queued cards oldest first and leaves them in the table, so a second call returns them
// again.
std::vector<nlohmann::json> ServerStore::GiftCardOutbox() {
    std::lock_guard lock(mutex_);
    SqliteStatement st(*db_, "SELECT uid, reward_id, amount, email, created_ms FROM gift_card_outbox ORDER BY id");
    std::vector<nlohmann::json> out;
    while (st.Step()) {
        out.push_back({{"uid", st.Text(0)}, {"reward_id", st.Int(1)}, {"amount", st.Real(2)}, {"email", st.Text(3)},
                       {"created_ms", st.Int(4)}});
    }
    return out;
}

std::vector<StoredReport> ServerStore::Reports(const std::string& kind) {
    std::lock_guard lock(mutex_);
    SqliteStatement st(*db_,
                       "SELECT kind, uid, bucket_id, event_id, body, created_ms FROM reports "
                       "WHERE ?1 = '' OR kind = ?1 ORDER BY id");
    // One Bind serves both uses of ?1 in the condition.
    st.Bind(1, kind);
    std::vector<StoredReport> out;
    while (st.Step()) {
        StoredReport r;
        r.kind = st.Text(0);
        r.uid = st.Text(1);
        // Calling Int on a NULL column without this test would lose the difference between no id
        // and a number, so the optional is filled only for a real value.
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
    // Each stored text is parsed again with exceptions off, so text that does not parse would
    // appear in the list as a discarded value and not end the call with an exception.
    SqliteStatement st(*db_, "SELECT record FROM ad_impressions ORDER BY id");
    std::vector<nlohmann::json> out;
    while (st.Step()) out.push_back(nlohmann::json::parse(st.Text(0), nullptr, false));
    return out;
}

// Counts once-only and repeatable redemptions alike, and gives 0 when the query fails.
std::int64_t ServerStore::RedemptionCount(const std::string& uid) {
    std::lock_guard lock(mutex_);
    SqliteStatement st(*db_, "SELECT COUNT(*) FROM redemptions WHERE uid = ?1");
    st.Bind(1, uid);
    return st.Step() ? st.Int(0) : 0;
}

// uid is the primary key of invitations, so there is at most one inviter; none stands for no
// invitation or a failing query.
std::optional<std::string> ServerStore::InviterOf(const std::string& uid) {
    std::lock_guard lock(mutex_);
    SqliteStatement st(*db_, "SELECT inviter_uid FROM invitations WHERE uid = ?1");
    st.Bind(1, uid);
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

}  // namespace devserver

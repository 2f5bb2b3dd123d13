#pragma once
// The dev server's state in one SQLite file: users, sessions, reports, ad impressions,
// redemptions, invitations and special-reward draws. Every call is serialised by one lock, so
// check-then-write rules (once-only redeems, one invitation per user) hold under concurrent
// requests. Session tokens are kept only as SHA-256 digests. Calls that touch the file return an
// empty optional (or false) when SQLite fails.
#include "server/DevServerSettings.h"
#include "server/EarningsCeiling.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class StoreDb;

// The server's record of one user.
struct UserRecord {
    std::string uid;
    std::string rid;
    std::string refCode;
    std::string utype;
    std::string appPkg;
    std::string appId;
    std::string country;
    std::string platform;
    std::string email;
    std::int64_t createdMs = 0;
    std::int64_t updatedMs = 0;
};

// What the login request says about the device.
struct LoginFacts {
    std::string uid;  // empty: a new user
    std::string appPkg;
    std::string appId;
    std::string country;
    std::string platform;
    // The device identity a uid is bound to: the device id, the advertising id, the attribution
    // service's device id. The device id is fixed when the account is made; the other two may be
    // added by a later login while empty, and a bound id never changes.
    std::string idfa;
    std::string gaid;
    std::string androidId;
};

struct LoginOutcome {
    UserRecord user;
    bool created = false;
    // The uid is bound to another device identity: no session was made.
    bool identityRefused = false;
};

// GiftCardOverBudget: the draw was a gift card the day's payout limits cannot take; nothing was
// recorded and the caller draws again without gift cards.
enum class SpecialRewardOutcome { Granted, DailyLimitReached, GiftCardOverBudget };

// NotEarned: the tables could not have paid the account that many tokens by now.
enum class RedeemOutcome { Approved, AlreadyRedeemed, NotEarned, UserDailyLimit, GlobalDailyLimit };
enum class InviteOutcome { Accepted, UnknownCode, OwnCode, AlreadyInvited };

// One stored report (activity, funnel, key event, cash check).
struct StoredReport {
    std::string kind;
    std::string uid;
    std::optional<std::int64_t> bucketId;
    std::optional<std::int64_t> eventId;
    std::string body;
    std::int64_t createdMs = 0;
};

// What bounds a payout: the tokens the tables can pay, and the day's money limits.
struct PayoutRules {
    const EarningsCeiling* ceiling = nullptr;
    PayoutLimits limits;
};

// A paying request as the replay rule sees it: the same uid, route and timestamp_milli is the
// same request; `digest` tells a repeat from another request that reuses the timestamp.
struct RequestKey {
    std::string uid;
    std::string route;
    std::int64_t timestampMs = 0;
    std::string digest;
};

// An answer as it was given, kept so that a repeat gets it again.
struct StoredAnswer {
    int status = 200;
    std::string body;
    bool replayed = false;
};

// One line of the console's audit: who did what to which record, from where.
struct AuditEntry {
    std::string actor;
    std::string action;
    std::string target;
    std::string detail;
    std::string peer;
    std::int64_t createdMs = 0;
};

// What an operator can do with a payout that waits.
enum class PayoutDecision { Sent, Refused };
enum class HandleOutcome { Done, Unknown, AlreadyHandled };

class ServerStore;

// The paying steps, available only inside ServerStore::Once: they run in its transaction, so a
// request's checks, its payout and its recorded answer are one unit.
class PayingTx {
public:
    // Applies an address the request carried (checked and trimmed by the caller; empty: none):
    // stored on first use, a different one replaces it and the change is recorded. Returns the
    // address now stored (empty when there is none).
    std::optional<std::string> UseEmail(const std::string& uid, const std::string& email, std::int64_t nowMs);
    // Approves a redemption when the once-only rule, the tokens the account could have earned
    // and the day's limits allow it; records it in the ledger.
    std::optional<RedeemOutcome> Redeem(const std::string& uid, const RedeemOption& option, const std::string& email,
                                        std::int64_t nowMs, const PayoutRules& rules);
    // Records a draw unless the user already had `perDay` draws since `dayStartMs`. A gift card
    // also goes to the outbox with `email`, within the day's payout limits.
    std::optional<SpecialRewardOutcome> GrantSpecialReward(const std::string& uid, const SpecialRewardEntry& reward,
                                                           const std::string& email, std::int64_t nowMs,
                                                           std::int64_t dayStartMs, int perDay,
                                                           const PayoutRules& rules);
    // Records an approved cash check (a cash_check report and a ledger row).
    bool RecordCashCheck(const std::string& uid, const std::string& rewardId, double amount, const std::string& body,
                         std::int64_t nowMs);

private:
    friend class ServerStore;
    explicit PayingTx(ServerStore& store) : store_(store) {}
    ServerStore& store_;
};

class ServerStore {
public:
    // Opens or creates the file (":memory:" for a throw-away store) and its schema; a
    // postgresql:// URI opens that database instead, where several server processes may share
    // the same state.
    static std::unique_ptr<ServerStore> Open(const std::string& path, std::string& error);
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    // Finds the user (creating it on first sight, with generated rid and ref_code, and a generated
    // uid when none is given), refreshes its device facts and makes `tokenHash` its only session.
    std::optional<LoginOutcome> Login(const LoginFacts& facts, const std::string& defaultUserType,
                                      const std::string& tokenHash, std::int64_t nowMs);
    // The user whose current session has this token digest.
    std::optional<std::string> UidForTokenHash(const std::string& tokenHash);
    std::optional<UserRecord> FindUser(const std::string& uid);
    // False when there is no such user.
    bool SetUserType(const std::string& uid, const std::string& utype);
    // Remembers an address (empty texts are ignored); a change is recorded.
    bool SetEmail(const std::string& uid, const std::string& email, std::int64_t nowMs);

    bool AddReport(const StoredReport& report);
    // All records of one batch, or none of them.
    bool AddAdImpressions(const std::vector<nlohmann::json>& records, std::int64_t nowMs);
    // Runs a paying request once: a repeat of `key` gets the answer stored the first time
    // (`replayed` set) and `work` does not run; a different request under the same uid, route
    // and timestamp gets 409. Otherwise `work` runs in one transaction with the answer it gives
    // stored beside its changes (5xx answers are not kept, and none from `work` rolls back).
    std::optional<StoredAnswer> Once(const RequestKey& key, std::int64_t nowMs,
                                     const std::function<std::optional<StoredAnswer>(PayingTx&)>& work);
    std::optional<InviteOutcome> ApplyInvitation(const std::string& uid, const std::string& code, std::int64_t nowMs);
    std::int64_t SpecialRewardCount(const std::string& uid, std::int64_t sinceMs);
    // Gift cards waiting to be sent (nothing is ever sent): uid, reward id, value, e-mail.
    std::vector<nlohmann::json> GiftCardOutbox();

    // Inspection for tests and the test-control routes.
    std::vector<StoredReport> Reports(const std::string& kind);
    std::vector<nlohmann::json> AdImpressions();
    std::int64_t RedemptionCount(const std::string& uid);
    std::optional<std::string> InviterOf(const std::string& uid);
    // Each change of the user's address: old, new, when.
    std::vector<nlohmann::json> EmailChanges(const std::string& uid);
    // The user's ledger in order: kind, tokens, money_cents, detail, created_ms.
    std::vector<nlohmann::json> Ledger(const std::string& uid);

    // The operator's console (ServerStoreConsole.cpp). Its sessions are kept by token digest, so
    // that every server process on one database knows them; expired ones are dropped on the way.
    bool AddConsoleSession(const std::string& tokenHash, const std::string& actor, std::int64_t expiresMs,
                           std::int64_t nowMs);
    // The actor and expiry of a session, or none.
    std::optional<std::pair<std::string, std::int64_t>> ConsoleSession(const std::string& tokenHash);
    bool DropConsoleSession(const std::string& tokenHash);
    // Failed console logins from one peer address: recorded, counted since a time, forgotten.
    bool AddLoginFailure(const std::string& peer, std::int64_t nowMs);
    // How many since `sinceMs`, and the oldest of them (0 when none).
    std::pair<std::int64_t, std::int64_t> LoginFailures(const std::string& peer, std::int64_t sinceMs);
    bool ClearLoginFailures(const std::string& peer);
    bool AddAudit(const AuditEntry& entry);
    // Newest first.
    std::vector<nlohmann::json> Audit(int limit);
    // Approved redemptions and gift cards nobody has handled yet, newest first, with the figures
    // the payout rule looks at. `ceiling` turns the account's age into the tokens it could earn.
    std::vector<nlohmann::json> PendingPayouts(std::int64_t nowMs, const EarningsCeiling* ceiling);
    std::vector<nlohmann::json> HandledPayouts(int limit);
    // Marks one payout sent or refused and audits it, in one transaction; a payout is handled once.
    std::optional<HandleOutcome> HandlePayout(const std::string& kind, std::int64_t id, PayoutDecision decision,
                                              const std::string& reason, const std::string& actor,
                                              const std::string& peer, std::int64_t nowMs);
    // Users whose uid is `query`, or whose address contains it (any case).
    std::vector<nlohmann::json> FindPlayers(const std::string& query);
    // Everything the console shows about one user; none for an unknown uid.
    std::optional<nlohmann::json> PlayerDetails(const std::string& uid);
    // Today and the `days` - 1 UTC days before it, oldest first, each with its figures.
    std::optional<nlohmann::json> DailyFigures(std::int64_t nowMs, int days);

private:
    friend class PayingTx;
    explicit ServerStore(std::unique_ptr<StoreDb> db);
    static std::unique_ptr<ServerStore> OpenPostgres(const std::string& uri, std::string& error);
    std::optional<std::string> UseEmailLocked(const std::string& uid, const std::string& email, std::int64_t nowMs);
    // Cents paid out since `sinceMs` to `uid`, or to everyone when `uid` is empty.
    std::optional<std::int64_t> PaidCentsLocked(const std::string& uid, std::int64_t sinceMs);
    bool AddLedgerLocked(const std::string& uid, const char* kind, double tokens, std::int64_t cents,
                         const std::string& detail, std::int64_t nowMs);
    std::optional<UserRecord> FindUserLocked(const std::string& uid);
    std::optional<UserRecord> CreateUserLocked(const LoginFacts& facts, const std::string& utype, std::int64_t nowMs);

    std::unique_ptr<StoreDb> db_;
    std::mutex mutex_;
};

}  // namespace devserver

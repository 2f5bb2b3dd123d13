#pragma once
// The dev server's state in one SQLite file: users, sessions, reports, ad impressions,
// redemptions, invitations and special-reward draws. Every call is serialised by one lock, so
// check-then-write rules (once-only redeems, one invitation per user) hold under concurrent
// requests. Session tokens are kept only as SHA-256 digests. Calls that touch the file return an
// empty optional (or false) when SQLite fails.
#include "server/DevServerSettings.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class SqliteDb;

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
    // service's device id. An id the account has not seen yet is bound at its first login.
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

enum class SpecialRewardOutcome { Granted, DailyLimitReached };

enum class RedeemOutcome { Approved, AlreadyRedeemed };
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

class ServerStore {
public:
    // Opens or creates the file (":memory:" for a throw-away store) and its schema.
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
    // Remembers the e-mail a request carried (empty texts are ignored).
    bool SetEmail(const std::string& uid, const std::string& email);

    bool AddReport(const StoredReport& report);
    // All records of one batch, or none of them.
    bool AddAdImpressions(const std::vector<nlohmann::json>& records, std::int64_t nowMs);
    std::optional<RedeemOutcome> Redeem(const std::string& uid, const RedeemOption& option, const std::string& email,
                                        std::int64_t nowMs);
    std::optional<InviteOutcome> ApplyInvitation(const std::string& uid, const std::string& code, std::int64_t nowMs);
    bool AddSpecialReward(const std::string& uid, const SpecialRewardEntry& reward, const std::string& email,
                          std::int64_t nowMs);
    // Records a draw unless the user already had `perDay` draws since `dayStartMs` (one check and
    // write under the lock). A gift card also goes to the outbox with `email`.
    std::optional<SpecialRewardOutcome> GrantSpecialReward(const std::string& uid, const SpecialRewardEntry& reward,
                                                           const std::string& email, std::int64_t nowMs,
                                                           std::int64_t dayStartMs, int perDay);
    std::int64_t SpecialRewardCount(const std::string& uid, std::int64_t sinceMs);
    // Gift cards waiting to be sent (nothing is ever sent): uid, reward id, value, e-mail.
    std::vector<nlohmann::json> GiftCardOutbox();

    // Inspection for tests and the test-control routes.
    std::vector<StoredReport> Reports(const std::string& kind);
    std::vector<nlohmann::json> AdImpressions();
    std::int64_t RedemptionCount(const std::string& uid);
    std::optional<std::string> InviterOf(const std::string& uid);

private:
    explicit ServerStore(std::unique_ptr<SqliteDb> db);
    std::optional<UserRecord> FindUserLocked(const std::string& uid);
    std::optional<UserRecord> CreateUserLocked(const LoginFacts& facts, const std::string& utype, std::int64_t nowMs);

    std::unique_ptr<SqliteDb> db_;
    std::mutex mutex_;
};

}  // namespace devserver

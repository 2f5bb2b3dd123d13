#pragma once
// The dev server's own settings file (resources/Settings/DevServer.json): the login passphrase
// and application id (the same values as the game's NetworkConfig), the remote configuration
// handed out at login, the user type of new users, the special-reward draw table and the
// cash-out options it verifies, and how many connections and workers the HTTP side allows.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// One possible special reward and its draw weight.
struct SpecialRewardEntry {
    // The reward kind of a gift card, which the server records for sending by e-mail.
    static constexpr int kGiftCard = 6;
    int id = 0;
    int type = 0;
    double num = 0.0;
    double weight = 0.0;
};

// One cash-out option the redeem route accepts.
struct RedeemOption {
    int id = 0;
    double money = 0.0;
    int coins = 0;
    bool onceOnly = false;
    // `money` in whole cents, which is how payouts are added up.
    std::int64_t cents = 0;
};

// What the server pays out per UTC day, in cents (the "Payouts" object of the settings):
// redemptions and gift cards together.
struct PayoutLimits {
    std::int64_t userDailyCents = 500;  // one user
    std::int64_t globalDailyCents = 50000;  // every user together
};

// How the server shares its threads among clients (the "Connections" object of the settings).
// A connection holds a worker only while a request it has fully received is being answered.
struct ConnectionLimits {
    int workers = 8;  // threads that answer requests
    int queueLimit = 64;  // received requests waiting for a worker; beyond that: 503
    int maxConnections = 512;  // open connections; a new one beyond that gets 503 and is closed
    int requestTimeoutMs = 2000;  // from a request's first byte until all of it is in; then 408
    int keepAliveTimeoutMs = 2000;  // idle time allowed between requests on one connection
};

// The operator's console under /admin/ (the "Console" object of the settings). Off while no
// password hash is set.
struct ConsoleSettings {
    std::string passwordHash;  // see OperatorPassword; never the password itself
    int sessionMinutes = 60;  // a login's cookie lasts this long
    int loginAttempts = 5;  // failed logins allowed from one address within the window
    int lockoutMinutes = 15;  // the window, and how long the address then waits
    bool Enabled() const { return !passwordHash.empty(); }
};

struct DevServerSettings {
    std::string applicationId;
    std::string secretKey;
    std::string defaultUserType = "u_good";
    nlohmann::json remoteConfig = nlohmann::json::object();
    std::vector<SpecialRewardEntry> specialRewards;
    // Special-reward draws per user and UTC day (the game's special_reward_spin_time).
    int specialRewardsPerDay = 5;
    std::vector<RedeemOption> redeemOptions;
    PayoutLimits payouts;
    ConnectionLimits connections;
    ConsoleSettings console;

    // Reads and checks a settings file; on failure `error` says why (never quoting the secret).
    static std::optional<DevServerSettings> Load(const std::string& path, std::string& error);
    // Checks and converts an already parsed settings object.
    static std::optional<DevServerSettings> FromJson(const nlohmann::json& json, std::string& error);
    // The default settings file under the game's resources folder.
    static std::string DefaultPath();
    // True for the user-type strings the game knows ("u_unknown", "u_good", ...).
    static bool IsUserType(std::string_view text);

    // The option with this id, or null.
    const RedeemOption* FindRedeemOption(int id) const;
};

}  // namespace devserver

/*
 * Turns the settings JSON into a checked DevServerSettings or a one-line reason for refusing it.
 * Load reads and parses the file, then hands the object to FromJson, which runs a reader for each
 * section and stops at the first that fails. The readers share a contract: an absent optional key
 * returns true and leaves the struct's default in place, while a malformed one returns false with
 * `error` set. Error texts name the key and its rule without repeating the value found.
 */
#include "server/DevServerSettings.h"

#include "engine/core/Application.h"
#include "server/OperatorPassword.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>

namespace devserver {
namespace {

using nlohmann::json;

// `out` is written only on success, so an absent optional string keeps the default already in it
// and `error` stays untouched. An optional string that is present must still have content: "" is
// refused, not treated as absent.
bool ReadString(const json& j, const char* name, std::string& out, std::string& error, bool required) {
    auto it = j.find(name);
    if (it == j.end()) {
        if (required) error = std::string("missing ") + name;
        return !required;
    }
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        error = std::string(name) + " must be a non-empty string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Rows are appended as they pass, so `out` can be partly filled on failure; FromJson then drops
// the whole settings object.
bool ReadSpecialRewards(const json& j, std::vector<SpecialRewardEntry>& out, std::string& error) {
    auto it = j.find("SpecialRewards");
    if (it == j.end()) return true;
    if (!it->is_array()) {
        error = "SpecialRewards must be an array";
        return false;
    }
    std::set<int> ids;
    double total = 0.0;
    for (const auto& row : *it) {
        // value() with a null default makes a missing key fail the type check just as a wrong type
        // does. is_object() has to come first, because value() throws on anything but an object.
        if (!row.is_object() || !row.value("id", json()).is_number_integer() ||
            !row.value("type", json()).is_number_integer() || !row.value("num", json()).is_number() ||
            !row.value("weight", json()).is_number()) {
            error = "each SpecialRewards row needs integer id and type, numeric num and weight";
            return false;
        }
        SpecialRewardEntry e{row["id"].get<int>(), row["type"].get<int>(), row["num"].get<double>(),
                             row["weight"].get<double>()};
        if (!(e.weight >= 0.0) || !ids.insert(e.id).second) {
            error = "SpecialRewards weights must be >= 0 and ids unique";
            return false;
        }
        total += e.weight;
        out.push_back(e);
    }
    // An empty list passes, but two rows weighing 0 and 0 do not, since a draw by weight would
    // have nothing to choose from.
    if (!out.empty() && !(total > 0.0)) {
        error = "SpecialRewards weights add up to 0";
        return false;
    }
    return true;
}

bool ReadRedeemOptions(const json& j, std::vector<RedeemOption>& out, std::string& error) {
    auto it = j.find("RedeemOptions");
    if (it == j.end()) return true;
    if (!it->is_array()) {
        error = "RedeemOptions must be an array";
        return false;
    }
    std::set<int> ids;
    for (const auto& row : *it) {
        if (!row.is_object() || !row.value("id", json()).is_number_integer() ||
            !row.value("money", json()).is_number() || !row.value("coins", json()).is_number_integer() ||
            !row.value("once", json()).is_boolean()) {
            error = "each RedeemOptions row needs integer id and coins, numeric money, boolean once";
            return false;
        }
        RedeemOption o{row["id"].get<int>(), row["money"].get<double>(), row["coins"].get<int>(),
                       row["once"].get<bool>(), 0};
        if (!ids.insert(o.id).second) {
            error = "RedeemOptions ids must be unique";
            return false;
        }
        // Payouts are counted in cents: an option must be a whole number of them.
        const double cents = o.money * 100.0;
        // The product can be slightly off in binary, hence the tolerance: 0.29 gives
        // 28.999999999999996 and counts as 29 cents, while 0.295 gives about 29.5 and is refused.
        if (!(o.money > 0.0) || o.money > 1e6 || std::fabs(cents - std::round(cents)) > 1e-6 || o.coins <= 0) {
            error = "RedeemOptions money must be a positive amount in whole cents and coins positive";
            return false;
        }
        o.cents = std::llround(cents);
        out.push_back(o);
    }
    return true;
}

// Amounts of money in the settings are dollars; they are kept as cents.
bool ReadPayoutLimits(const json& j, PayoutLimits& out, std::string& error) {
    auto it = j.find("Payouts");
    if (it == j.end()) return true;
    if (!it->is_object()) {
        error = "Payouts must be an object";
        return false;
    }
    // Pairs each JSON key with the member it sets, so one loop applies the same check to both. A
    // key left out keeps that member's default.
    const std::pair<const char*, std::int64_t PayoutLimits::*> fields[] = {
        {"UserDailyMoney", &PayoutLimits::userDailyCents}, {"GlobalDailyMoney", &PayoutLimits::globalDailyCents}};
    for (const auto& [name, member] : fields) {
        auto value = it->find(name);
        if (value == it->end()) continue;
        if (!value->is_number() || !(value->get<double>() >= 0.0) || value->get<double>() > 1e9) {
            error = std::string("Payouts.") + name + " must be an amount 0..1000000000";
            return false;
        }
        // Unlike a redeem option, a limit may have a fraction of a cent, which is rounded: 12.346
        // becomes 1235. The upper bound of 1e9 dollars gives 1e11 cents, well within 64 bits.
        out.*member = std::llround(value->get<double>() * 100.0);
    }
    return true;
}

bool ReadConnectionLimits(const json& j, ConnectionLimits& out, std::string& error) {
    auto it = j.find("Connections");
    if (it == j.end()) return true;
    if (!it->is_object()) {
        error = "Connections must be an object";
        return false;
    }
    struct Field {
        const char* name;
        int ConnectionLimits::*member;
        std::int64_t min;
        std::int64_t max;
    };
    // Connections are bounded well below the usual limit of 1024 open files.
    static constexpr Field kFields[] = {
        {"Workers", &ConnectionLimits::workers, 1, 256},
        {"QueueLimit", &ConnectionLimits::queueLimit, 0, 100000},
        {"MaxConnections", &ConnectionLimits::maxConnections, 1, 900},
        {"RequestTimeoutMs", &ConnectionLimits::requestTimeoutMs, 10, 600000},
        {"KeepAliveTimeoutMs", &ConnectionLimits::keepAliveTimeoutMs, 0, 600000},
    };
    for (const auto& field : kFields) {
        auto value = it->find(field.name);
        if (value == it->end()) continue;
        // Compared as 64 bits before the cast: 4294967304 would come out as 8 in an int and pass
        // as a worker count. is_number_integer() also refuses 8.0, which is parsed as a float.
        if (!value->is_number_integer() || value->get<std::int64_t>() < field.min ||
            value->get<std::int64_t>() > field.max) {
            error = std::string("Connections.") + field.name + " must be an integer " + std::to_string(field.min) +
                    ".." + std::to_string(field.max);
            return false;
        }
        out.*field.member = static_cast<int>(value->get<std::int64_t>());
    }
    return true;
}

// No password hash is required here: with the key absent or empty the other fields are still
// checked and stored, but Enabled() stays false.
bool ReadConsole(const json& j, ConsoleSettings& out, std::string& error) {
    auto it = j.find("Console");
    if (it == j.end()) return true;
    if (!it->is_object()) {
        error = "Console must be an object";
        return false;
    }
    if (auto hash = it->find("PasswordHash"); hash != it->end()) {
        // An empty hash leaves the console off; anything else must be a usable hash, so that a
        // clear password pasted here is refused rather than taken for one.
        if (!hash->is_string() ||
            (!hash->get_ref<const std::string&>().empty() && !OperatorPassword::WellFormed(hash->get<std::string>()))) {
            error = "Console.PasswordHash must be empty or a hash from plateful-devserver --hash-password";
            return false;
        }
        out.passwordHash = hash->get<std::string>();
    }
    struct Field {
        const char* name;
        int ConsoleSettings::*member;
        int min;
        int max;
    };
    static constexpr Field kFields[] = {
        {"SessionMinutes", &ConsoleSettings::sessionMinutes, 1, 7 * 24 * 60},
        {"LoginAttempts", &ConsoleSettings::loginAttempts, 1, 1000},
        {"LockoutMinutes", &ConsoleSettings::lockoutMinutes, 1, 24 * 60},
    };
    for (const auto& field : kFields) {
        auto value = it->find(field.name);
        if (value == it->end()) continue;
        // Compared as 64 bits like the connection limits, so get<int>() below cannot change the
        // value. The widest range, SessionMinutes, ends at 7 * 24 * 60 = 10080, one week.
        if (!value->is_number_integer() || value->get<std::int64_t>() < field.min ||
            value->get<std::int64_t>() > field.max) {
            error = std::string("Console.") + field.name + " must be an integer " + std::to_string(field.min) + ".." +
                    std::to_string(field.max);
            return false;
        }
        out.*field.member = value->get<int>();
    }
    return true;
}

}  // namespace

// ApplicationId and SecretKey are the only required keys. Unknown keys are ignored, so a misspelt
// optional key leaves its default in force without an error.
std::optional<DevServerSettings> DevServerSettings::FromJson(const json& j, std::string& error) {
    if (!j.is_object()) {
        error = "settings must be a JSON object";
        return std::nullopt;
    }
    DevServerSettings s;
    if (!ReadString(j, "ApplicationId", s.applicationId, error, true) ||
        !ReadString(j, "SecretKey", s.secretKey, error, true) ||
        !ReadString(j, "DefaultUserType", s.defaultUserType, error, false)) {
        return std::nullopt;
    }
    if (!IsUserType(s.defaultUserType)) {
        error = "DefaultUserType is not a user-type string";
        return std::nullopt;
    }
    if (auto it = j.find("RemoteConfig"); it != j.end()) {
        if (!it->is_object()) {
            error = "RemoteConfig must be an object";
            return std::nullopt;
        }
        s.remoteConfig = *it;
    }
    if (!ReadSpecialRewards(j, s.specialRewards, error) || !ReadRedeemOptions(j, s.redeemOptions, error) ||
        !ReadPayoutLimits(j, s.payouts, error) || !ReadConnectionLimits(j, s.connections, error) ||
        !ReadConsole(j, s.console, error)) {
        return std::nullopt;
    }
    if (auto it = j.find("SpecialRewardsPerDay"); it != j.end()) {
        if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 1000000) {
            error = "SpecialRewardsPerDay must be an integer 0..1000000";
            return std::nullopt;
        }
        s.specialRewardsPerDay = it->get<int>();
    }
    return s;
}

std::optional<DevServerSettings> DevServerSettings::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off, so bad syntax yields a discarded value instead. An
    // empty file ends up there too, as it holds no JSON value.
    json j = json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        error = path + " is not valid JSON";
        return std::nullopt;
    }
    auto settings = FromJson(j, error);
    // FromJson knows only the keys, so the file's path is put in front of its message here.
    if (!settings) error = path + ": " + error;
    return settings;
}

std::string DevServerSettings::DefaultPath() {
    return engine::Application::resourcesPath() + "/Settings/DevServer.json";
}

// An exact, case-sensitive match; an empty string is no type. DevServer::Create also uses this to
// check the option that overrides the file's value.
bool DevServerSettings::IsUserType(std::string_view text) {
    static constexpr std::array<std::string_view, 5> kTypes = {"u_unknown", "u_good", "u_dev", "u_money",
                                                               "u_lady"};
    for (auto t : kTypes) {
        if (t == text) return true;
    }
    return false;
}

// The result points into redeemOptions, so it is valid only while this object lives and that
// vector is unchanged. ReadRedeemOptions refuses repeated ids, so in loaded settings the first
// match is the only one.
const RedeemOption* DevServerSettings::FindRedeemOption(int id) const {
    for (const auto& o : redeemOptions) {
        if (o.id == id) return &o;
    }
    return nullptr;
}

}  // namespace devserver

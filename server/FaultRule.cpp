/*
 * Reads a fault rule from either of two forms and decides which paths it applies to. Parse takes
 * the compact ROUTE=ACTION text and FromJson an object; both share the checks on the route and the
 * malformed kind, and both return nothing with `error` set at the first fault. ToJson writes a
 * rule back under the keys FromJson reads, so a new action has to be added to all three.
 */
#include "server/FaultRule.h"

#include <charconv>

namespace devserver {
namespace {

bool IsMalformedKind(std::string_view kind) {
    return kind == "garbage" || kind == "shape" || kind == "base64" || kind == "cipher" || kind == "empty";
}

// The whole text must be the number: "", "12a", " 5" and "+5" all give nothing, as does a value
// too large for an int.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool ValidRoute(const std::string& route, std::string& error) {
    if (route.empty() || route.front() != '/') {
        error = "a fault route must start with /";
        return false;
    }
    return true;
}

const char* ActionName(FaultAction a) {
    switch (a) {
        case FaultAction::Status: return "status";
        case FaultAction::Drop: return "drop";
        case FaultAction::Truncate: return "truncate";
        case FaultAction::Malformed: return "malformed";
    }
    return "status";
}

}  // namespace

std::optional<FaultRule> FaultRule::Parse(std::string_view ruleText, std::string& error) {
    // The first = splits the text, so a route in this form cannot contain one.
    const auto eq = ruleText.find('=');
    if (eq == std::string_view::npos) {
        error = "expected ROUTE=ACTION";
        return std::nullopt;
    }
    FaultRule rule;
    rule.route = std::string(Trim(ruleText.substr(0, eq)));
    if (!ValidRoute(rule.route, error)) return std::nullopt;
    std::string_view action = Trim(ruleText.substr(eq + 1));
    // The count is removed before the action is read, so it works with every action, as in "drop
    // x3". A space after the x is refused, because ParseInt takes no leading blank.
    if (auto x = action.rfind(" x"); x != std::string_view::npos) {
        auto times = ParseInt(action.substr(x + 2));
        if (!times || *times < 1) {
            error = "the count after x must be a positive number";
            return std::nullopt;
        }
        rule.remaining = *times;
        action = Trim(action.substr(0, x));
    }
    // Numbers are tried first, so "99" is reported as out of range and not as an unknown action.
    if (auto status = ParseInt(action)) {
        if (*status < 100 || *status > 599) {
            error = "status must be 100..599";
            return std::nullopt;
        }
        rule.action = FaultAction::Status;
        rule.status = *status;
    } else if (action == "drop") {
        rule.action = FaultAction::Drop;
    } else if (action == "truncate") {
        rule.action = FaultAction::Truncate;
    } else if (action.substr(0, 9) == "malformed") {
        rule.action = FaultAction::Malformed;
        // The bare word keeps the rule's default kind. In "malformed:cipher" index 9 is the colon
        // and the kind starts at 10; "malformedx" fails on the colon test.
        if (action.size() > 9) {
            if (action[9] != ':' || !IsMalformedKind(action.substr(10))) {
                error = "malformed kinds: garbage, shape, base64, cipher, empty";
                return std::nullopt;
            }
            rule.malformed = std::string(action.substr(10));
        }
    } else {
        error = "unknown fault action";
        return std::nullopt;
    }
    return rule;
}

// Only the route is required: the action falls back to status, the status to 500 and the malformed
// kind to garbage. Unlike Parse, this takes the route as it stands, without trimming blanks.
std::optional<FaultRule> FaultRule::FromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object() || !j.value("route", nlohmann::json()).is_string()) {
        error = "a fault needs a string route";
        return std::nullopt;
    }
    FaultRule rule;
    rule.route = j["route"].get<std::string>();
    if (!ValidRoute(rule.route, error)) return std::nullopt;
    const auto action = j.value("action", nlohmann::json("status"));
    if (!action.is_string()) {
        error = "action must be a string";
        return std::nullopt;
    }
    const auto& name = action.get_ref<const std::string&>();
    if (name == "status") {
        rule.action = FaultAction::Status;
        const auto status = j.value("status", nlohmann::json(500));
        // The type test must stay first, since get<int>() throws on a string or an object.
        if (!status.is_number_integer() || status.get<int>() < 100 || status.get<int>() > 599) {
            error = "status must be an integer 100..599";
            return std::nullopt;
        }
        rule.status = status.get<int>();
    } else if (name == "drop") {
        rule.action = FaultAction::Drop;
    } else if (name == "truncate") {
        rule.action = FaultAction::Truncate;
    } else if (name == "malformed") {
        rule.action = FaultAction::Malformed;
        const auto kind = j.value("malformed", nlohmann::json("garbage"));
        if (!kind.is_string() || !IsMalformedKind(kind.get<std::string>())) {
            error = "malformed kinds: garbage, shape, base64, cipher, empty";
            return std::nullopt;
        }
        rule.malformed = kind.get<std::string>();
    } else {
        error = "action must be status, drop, truncate or malformed";
        return std::nullopt;
    }
    if (auto it = j.find("times"); it != j.end()) {
        if (!it->is_number_integer() || it->get<int>() < 1) {
            error = "times must be a positive integer";
            return std::nullopt;
        }
        rule.remaining = it->get<int>();
    }
    return rule;
}

// Writes only the fields that belong to the action. A negative count is left out, because FromJson
// refuses `times` below 1.
nlohmann::json FaultRule::ToJson() const {
    nlohmann::json j{{"route", route}, {"action", ActionName(action)}};
    if (action == FaultAction::Status) j["status"] = status;
    if (action == FaultAction::Malformed) j["malformed"] = malformed;
    if (remaining >= 0) j["times"] = remaining;
    return j;
}

bool FaultRule::Matches(std::string_view path) const {
    if (IsPrefix()) return path.substr(0, route.size() - 1) == std::string_view(route).substr(0, route.size() - 1);
    return path == route;
}

}  // namespace devserver

#pragma once
// Base of every record handed to a window when it is shown. It sits with the saved records because
// one of them (the balloon reward) is both a window context and a saved value, and the
// persistence layer may not depend on the UI.
#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

class BaseWindowContextData {
public:
    BaseWindowContextData() = default;
    BaseWindowContextData(const BaseWindowContextData&) = default;
    BaseWindowContextData& operator=(const BaseWindowContextData&) = default;
    BaseWindowContextData(BaseWindowContextData&&) = default;
    BaseWindowContextData& operator=(BaseWindowContextData&&) = default;
    virtual ~BaseWindowContextData() = default;

    // Free-form extra values for the window; absent unless a caller sets them (saved as null).
    std::optional<std::vector<nlohmann::json>> parameter;

    bool operator==(const BaseWindowContextData&) const = default;
};

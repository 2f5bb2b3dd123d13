#pragma once
// Event records are flat objects of optional text members: these two helpers write and read
// them through a table of (member name, field) pairs.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KibanaEvent {

using KibanaText = std::optional<std::string>;

template <typename T>
using KibanaFieldTable = std::vector<std::pair<const char*, KibanaText T::*>>;

// One member per field; an absent value is written as null.
template <typename T>
void WriteKibanaFields(nlohmann::ordered_json& json, const T& record, const KibanaFieldTable<T>& fields) {
    for (const auto& [name, field] : fields) {
        const KibanaText& value = record.*field;
        json[name] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    }
}

// Reads the members present; false when one of them is neither text nor null.
template <typename T>
bool ReadKibanaFields(const nlohmann::json& json, T& record, const KibanaFieldTable<T>& fields) {
    for (const auto& [name, field] : fields) {
        const auto it = json.find(name);
        if (it == json.end() || it->is_null()) {
            record.*field = std::nullopt;
        } else if (it->is_string()) {
            record.*field = it->template get<std::string>();
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace KibanaEvent

#pragma once
// Reading one member of a configuration record from JSON: a member that is missing or null
// keeps the record's default; one of the wrong kind throws nlohmann::json::exception.
#include <nlohmann/json.hpp>

#include <optional>

namespace config_json {

template <typename T>
void ReadMember(const nlohmann::json& j, const char* name, T& field) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a configuration record must be an object", &j);
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    it->get_to(field);
}

template <typename T>
void ReadMember(const nlohmann::json& j, const char* name, std::optional<T>& field) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a configuration record must be an object", &j);
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    field = it->template get<T>();
}

// An absent record is written as null.
template <typename Json, typename T>
Json OptionalToJson(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace config_json

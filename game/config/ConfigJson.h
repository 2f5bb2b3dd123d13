#pragma once
// Reading one member of a configuration record from JSON: a member that is missing or null
// keeps the record's default; one of the wrong kind, or an integer outside its field's range,
// throws nlohmann::json::exception naming the member.
#include "engine/core/IntegerRead.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <type_traits>

namespace config_json {

template <typename T>
void ReadMember(const nlohmann::json& j, const char* name, T& field) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a configuration record must be an object", &j);
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_enum_v<T>) {
        field = static_cast<T>(engine::RequireInteger<std::underlying_type_t<T>>(*it, name));
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        field = engine::RequireInteger<T>(*it, name);
    } else {
        it->get_to(field);
    }
}

template <typename T>
void ReadMember(const nlohmann::json& j, const char* name, std::optional<T>& field) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a configuration record must be an object", &j);
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    T value{};
    ReadMember(j, name, value);
    field = value;
}

// An absent record is written as null.
template <typename Json, typename T>
Json OptionalToJson(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace config_json

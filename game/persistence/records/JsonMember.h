#pragma once
// Reading one member of a saved record. A member that is missing or null keeps the value the
// record was built with (zero, false or empty), so a record saved by an older build, before a
// member existed, still loads. A member of the wrong kind throws nlohmann::json::exception, which
// the preference store turns into the caller's default.
#include <nlohmann/json.hpp>

#include <type_traits>

namespace persistence_json {

// Copies member `name` of `j` into `field` when present and not null.
template <typename T>
void ReadMember(const nlohmann::json& j, const char* name, T& field) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_enum_v<T>) {
        field = static_cast<T>(it->template get<std::underlying_type_t<T>>());
    } else {
        it->get_to(field);
    }
}

// Enumerations are saved as their integer value.
template <typename E>
constexpr std::underlying_type_t<E> EnumValue(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

}  // namespace persistence_json

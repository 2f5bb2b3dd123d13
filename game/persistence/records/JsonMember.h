#pragma once
// Reading one member of a saved record. A member that is missing or null keeps the value the
// record was built with (zero, false or empty), so a record saved by an older build, before a
// member existed, still loads. A member of the wrong kind, or an integer outside its field's range,
// throws nlohmann::json::exception naming the member, which the preference store turns into the
// caller's default.
#include "engine/core/IntegerRead.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace persistence_json {

template <typename T>
struct IsList : std::false_type {};
template <typename U, typename A>
struct IsList<std::vector<U, A>> : std::true_type {};
template <typename T>
struct IsNamedMap : std::false_type {};
template <typename V, typename C, typename A>
struct IsNamedMap<std::map<std::string, V, C, A>> : std::true_type {};

// A saved value of type T read from `j`, written under `name`. Integers (alone, in lists and in
// maps) are range-checked for their type; records read themselves through ReadMember.
template <typename T>
T ReadValue(const nlohmann::json& j, std::string_view name) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(engine::RequireInteger<std::underlying_type_t<T>>(j, name));
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        return engine::RequireInteger<T>(j, name);
    } else if constexpr (IsList<T>::value) {
        if (!j.is_array()) throw nlohmann::json::type_error::create(302, "\"" + std::string(name) + "\" is not a list", &j);
        T out;
        out.reserve(j.size());
        for (const auto& element : j) out.push_back(ReadValue<typename T::value_type>(element, name));
        return out;
    } else if constexpr (IsNamedMap<T>::value) {
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "\"" + std::string(name) + "\" is not an object", &j);
        T out;
        for (const auto& [key, value] : j.items()) out.emplace(key, ReadValue<typename T::mapped_type>(value, key));
        return out;
    } else {
        return j.get<T>();
    }
}

// Copies member `name` of `j` into `field` when present and not null.
template <typename T>
void ReadMember(const nlohmann::json& j, const char* name, T& field) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T> || IsList<T>::value || IsNamedMap<T>::value) {
        field = ReadValue<T>(*it, name);
    } else {
        it->get_to(field);  // a record (or a BigNumber) fills the field it is given
    }
}

// Enumerations are saved as their integer value.
template <typename E>
constexpr std::underlying_type_t<E> EnumValue(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

}  // namespace persistence_json

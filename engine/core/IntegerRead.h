#pragma once
// Reading an integer that must fit: from a JSON value or from text, within [min, max]. Every
// reader of saved records, tables, templates and server answers goes through here, so a huge,
// fractional-beyond-range or mistyped number becomes a report naming its key, never a cast out of
// range (which would be undefined behaviour).
#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

namespace integer_read_detail {
std::string Quote(const nlohmann::json& value);
std::string RangeText(std::string_view shown, long double min, long double max);
std::optional<std::int64_t> ParseSigned(std::string_view text, bool exact, bool& overflow);
std::optional<std::uint64_t> ParseUnsigned(std::string_view text, bool exact, bool& overflow);
}  // namespace integer_read_detail

// The integer in `value` when it is a number within [min, max]. A number with a fraction is cut
// toward zero, as the readers always did; NaN, infinities, numbers beyond the range and anything
// that is not a number are refused, and `why` (when given) says which.
template <std::integral T>
std::optional<T> IntegerFromJson(const nlohmann::json& value, T min, T max, std::string* why = nullptr) {
    namespace d = integer_read_detail;
    const auto refuse = [&](const char* what) -> std::optional<T> {
        if (why) *why = std::string(what) + d::RangeText(d::Quote(value), static_cast<long double>(min), static_cast<long double>(max));
        return std::nullopt;
    };
    const auto inRange = [&](auto v) { return std::cmp_greater_equal(v, min) && std::cmp_less_equal(v, max); };
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto v = value.get<std::int64_t>();
        if (!inRange(v)) return refuse("out of range: ");
        return static_cast<T>(v);
    }
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (!inRange(v)) return refuse("out of range: ");
        return static_cast<T>(v);
    }
    if (value.is_number_float()) {
        const double t = std::trunc(value.get<double>());
        if (!std::isfinite(t)) return refuse("out of range: ");
        // Both bounds are powers of two, exact as doubles: [-2^63, 2^64) holds every 64-bit integer.
        if (t < 0) {
            if (t < -9223372036854775808.0) return refuse("out of range: ");
            const auto v = static_cast<std::int64_t>(t);
            if (!inRange(v)) return refuse("out of range: ");
            return static_cast<T>(v);
        }
        if (t >= 18446744073709551616.0) return refuse("out of range: ");
        const auto v = static_cast<std::uint64_t>(t);
        if (!inRange(v)) return refuse("out of range: ");
        return static_cast<T>(v);
    }
    return refuse("not a number: ");
}

template <std::integral T>
std::optional<T> IntegerFromJson(const nlohmann::json& value, std::string* why = nullptr) {
    return IntegerFromJson<T>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), why);
}

// How an integer is written: by a person (blanks around, an optional + or -), or exactly as a
// program writes it (digits with an optional minus, nothing else: what the store saves).
enum class IntegerText { Written, Exact };

// The integer written in `text` when it lies within [min, max]; anything else is refused with
// the reason in `why`.
template <std::integral T>
std::optional<T> IntegerFromText(std::string_view text, T min, T max, std::string* why = nullptr,
                                 IntegerText form = IntegerText::Written) {
    const bool exact = form == IntegerText::Exact;
    namespace d = integer_read_detail;
    bool overflow = false;
    const auto refuse = [&](const char* what) -> std::optional<T> {
        if (why) {
            std::string shown = "\"" + std::string(text.substr(0, 40)) + (text.size() > 40 ? "...\"" : "\"");
            *why = std::string(what) + d::RangeText(shown, static_cast<long double>(min), static_cast<long double>(max));
        }
        return std::nullopt;
    };
    const auto inRange = [&](auto v) { return std::cmp_greater_equal(v, min) && std::cmp_less_equal(v, max); };
    if (const auto v = d::ParseSigned(text, exact, overflow)) {
        if (!inRange(*v)) return refuse("out of range: ");
        return static_cast<T>(*v);
    }
    if (overflow) {
        // Past the signed range: still a number when it fits the unsigned one.
        bool unsignedOverflow = false;
        if (const auto u = d::ParseUnsigned(text, exact, unsignedOverflow)) {
            if (!inRange(*u)) return refuse("out of range: ");
            return static_cast<T>(*u);
        }
        return refuse("out of range: ");
    }
    return refuse("not an integer: ");
}

template <std::integral T>
std::optional<T> IntegerFromText(std::string_view text, std::string* why = nullptr, IntegerText form = IntegerText::Written) {
    return IntegerFromText<T>(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), why, form);
}

// For readers whose failures throw (saved records, configuration, server answers): the integer
// of member `key`, or nlohmann::json::type_error (302, not a number) or out_of_range (406, too
// big) whose text names the key and the range (not the value), so the catch that turns it into a
// default can say which member was wrong.
template <std::integral T>
T RequireInteger(const nlohmann::json& value, std::string_view key, T min = std::numeric_limits<T>::min(),
                 T max = std::numeric_limits<T>::max()) {
    if (const auto v = IntegerFromJson<T>(value, min, max)) return *v;
    // The value itself stays out of the text: it may be a saved secret or a server's answer.
    const std::string text = integer_read_detail::RangeText(
        "\"" + std::string(key) + "\" is " + (value.is_number() ? "out of range" : "not a number"),
        static_cast<long double>(min), static_cast<long double>(max));
    if (value.is_number()) throw nlohmann::json::out_of_range::create(406, text, &value);
    throw nlohmann::json::type_error::create(302, text, &value);
}

}  // namespace engine

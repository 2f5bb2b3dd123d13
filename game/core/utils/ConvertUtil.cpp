#include "game/core/utils/ConvertUtil.h"

#include "engine/core/IntegerRead.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] void ThrowFormat(std::string_view str) {
    throw std::invalid_argument("not a number: \"" + std::string(str) + "\"");
}

}  // namespace

double ConvertUtil::ParseDouble(std::optional<std::string_view> str) {
    if (!str) return 0;
    std::string_view text = Trim(*str);
    // One sign at most; from_chars itself takes only the minus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) ThrowFormat(*str);
    }
    if (text.empty()) ThrowFormat(*str);
    double value = 0;
    const char* const last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), last, value);
    if (ptr != last) ThrowFormat(*str);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the double range: let the C library say whether that is an infinity or a zero.
        const std::string copy(text);
        value = std::strtod(copy.c_str(), nullptr);
    } else if (ec != std::errc{}) {
        ThrowFormat(*str);
    }
    return value;
}

std::optional<std::int64_t> ConvertUtil::ParsePlainInteger(std::string_view str) {
    return engine::IntegerFromText<std::int64_t>(str);
}

std::int64_t ConvertUtil::RoundToInteger(double value, double limit) {
    // nearbyint rounds to nearest with ties to even under the default rounding mode.
    const double rounded = std::nearbyint(value);
    // limit is a power of two, exact as a double, so [-limit, limit) is exactly the integer range.
    if (!(rounded >= -limit && rounded < limit)) throw std::out_of_range("number outside the integer range");
    return static_cast<std::int64_t>(rounded);
}

int ConvertUtil::Str2Int(std::optional<std::string_view> str) {
    if (str && ParsePlainInteger(*str)) {
        std::string why;
        if (const auto exact = engine::IntegerFromText<int>(*str, &why)) return *exact;
        throw std::out_of_range(why);
    }
    return static_cast<int>(RoundToInteger(ParseDouble(str), 2147483648.0));
}

std::int64_t ConvertUtil::Str2Long(std::optional<std::string_view> str) {
    if (!str || str->empty()) return 0;
    if (auto exact = ParsePlainInteger(*str)) return *exact;
    return RoundToInteger(ParseDouble(str), 9223372036854775808.0);
}

double ConvertUtil::Str2Double(std::optional<std::string_view> str) { return ParseDouble(str); }

float ConvertUtil::Str2Float(std::optional<std::string_view> str) {
    const double value = ParseDouble(str);
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

/*
 * Turns raw doubles into short table text in two stages. RoundNice first reduces a value to whole
 * digits and a power of ten; NiceText and SplitBig then spell that pair with integer and string
 * work alone, so no second rounding creeps in. Decimal and RoundTo serve plain numbers that skip
 * the pair.
 */
#include "NumberText.h"

#include <fmt/format.h>

#include <cmath>

namespace economy_gen {

double NiceNumber::Value() const {
    return static_cast<double>(digits) * std::pow(10.0, exponent);
}

NiceNumber RoundNice(double value, int significant, bool wholeBelowHundred) {
    if (value <= 0) return {};
    if (wholeBelowHundred && value < 100) return {std::llround(value), 0};
    int e = static_cast<int>(std::floor(std::log10(value)));
    // 1234.5 has e = 3, so k = 1 and m = 123, which stands for 1230.
    int k = e - (significant - 1);
    std::int64_t m = std::llround(value / std::pow(10.0, k));
    const std::int64_t limit = static_cast<std::int64_t>(std::llround(std::pow(10.0, significant)));
    if (m >= limit) {  // 999.6 rounds up into one more digit
        m = (m + 5) / 10;
        ++k;
    }
    // Drop trailing zeros so equal values have one spelling.
    while (m != 0 && m % 10 == 0) {
        m /= 10;
        ++k;
    }
    return {m, k};
}

std::string NiceText(const NiceNumber& n) {
    std::string digits = std::to_string(n.digits);
    if (n.exponent >= 0) return digits + std::string(static_cast<size_t>(n.exponent), '0');
    size_t decimals = static_cast<size_t>(-n.exponent);
    // {5, -2} is padded to 005 so that the point lands as 0.05.
    if (digits.size() <= decimals) digits.insert(0, decimals - digits.size() + 1, '0');
    digits.insert(digits.size() - decimals, ".");
    return digits;
}

BigCell SplitBig(const NiceNumber& n) {
    if (n.digits == 0) return {"0", 0};
    int width = static_cast<int>(std::to_string(n.digits).size());
    int e = width - 1 + n.exponent;  // decimal exponent of the leading digit
    if (e < 6) return {NiceText(n), 0};
    // 1500000 has e = 6 and becomes 1500 with one unit; e = 8 still gives one unit, with six
    // digits in front.
    int units = (e - 3) / 3;
    return {NiceText({n.digits, n.exponent - 3 * units}), units};
}

std::string Decimal(double value, int maxDecimals) {
    std::string text = fmt::format("{:.{}f}", value, maxDecimals);
    // Without a point the zeros belong to the number itself, as in 120.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

std::int64_t RoundTo(double value, std::int64_t step) {
    return std::llround(value / static_cast<double>(step)) * step;
}

}  // namespace economy_gen

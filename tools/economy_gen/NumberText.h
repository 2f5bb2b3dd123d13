#pragma once
// Deterministic number text for the shipped tables: no locale, fixed rounding rules.
#include <cstdint>
#include <string>

namespace economy_gen {

// A rounded value held exactly as digits × 10^exponent.
struct NiceNumber {
    std::int64_t digits = 0;
    int exponent = 0;

    double Value() const;
};

// Rounds to `significant` significant figures (values below 100 to whole numbers when
// `wholeBelowHundred` is set), so prices read like a designer wrote them.
NiceNumber RoundNice(double value, int significant = 3, bool wholeBelowHundred = true);

// A nice number split the way the game stores big numbers: mantissa text and units of 1000,
// with 1000 <= mantissa < 1,000,000 once units are used.
struct BigCell {
    std::string mantissa;
    int units = 0;
};
BigCell SplitBig(const NiceNumber& n);

// Exact decimal text of a nice number ("15", "30.9", "1040").
std::string NiceText(const NiceNumber& n);

// Fixed-precision decimal text with trailing zeros dropped ("1.15", "0.3", "12").
std::string Decimal(double value, int maxDecimals);

// Rounds to the nearest multiple of `step` (halves away from zero).
std::int64_t RoundTo(double value, std::int64_t step);

}  // namespace economy_gen

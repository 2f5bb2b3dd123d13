#pragma once
// How reward amounts that are not coins are printed.
#include <string>

namespace RewardText {
// A cash or box amount in plain decimal form: "0.5", "1", "2.9" (fifteen significant digits, so
// 0.1 + 0.2 reads "0.3").
std::string PlainDecimal(double value);
// The same with its whole part grouped in thousands like the coin amounts: "1,000", "12,345.5".
std::string GroupedDecimal(double value);
}  // namespace RewardText

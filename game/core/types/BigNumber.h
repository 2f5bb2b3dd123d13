#pragma once
// The one number type for coins, prices and profits: a double mantissa times 1000^units, so that
// idle-game amounts never overflow and print as a few digits and a unit suffix. Mutable on
// purpose: every operation changes this object and returns it, so calls chain. Copy with
// SetNumber first when the original must stay as it is.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

class BigNumber {
public:
    // The largest difference of units for which Minus still subtracts anything.
    static constexpr int Max_UNITS_D_VALUE = 5;
    // The units a number may have: 1000^100 is about as far as a double reaches, well past the
    // last unit the suffix table names. Units outside are refused when read (a saved record, a
    // table cell) and clamped, with a log line, when arithmetic would leave them.
    static constexpr int kMinUnits = -100;
    static constexpr int kMaxUnits = 100;

    // The mantissa.
    double number = 0;
    // The exponent, in powers of 1000.
    int units = 0;

    // number = num, units = 0, then balanced down.
    BigNumber& SetNumber(double num);
    // number = num, units = unit (clamped to kMinUnits..kMaxUnits, with a log line), then balanced
    // down (how table cells "1.5#2" are built).
    BigNumber& SetNumber(double num, int unit);
    // Copies the other's mantissa and units as they are.
    BigNumber& SetNumber(const BigNumber& num);
    // Copies the other with its mantissa cut to a whole 32-bit integer.
    BigNumber& SetIntegerNumber(const BigNumber& num);

    // Same units and the same whole part of the mantissa; no fixing up, so 1000 (units 0) is not
    // equal to 1 (units 1).
    bool Equals(const BigNumber& value) const;
    // This >= other: the test for "enough money". Fixes up both objects in place first.
    bool IsBiggerThan(BigNumber& currentBigNumber);
    // Same as above for a value that may not be touched; only this object is fixed up.
    bool IsBiggerThan(const BigNumber& currentBigNumber);
    // This > other, strictly. Fixes up both objects in place first.
    bool IsBiggerAndNotEquals(BigNumber& currentBigNumber);
    bool IsBiggerAndNotEquals(const BigNumber& currentBigNumber);

    // Adds another big number; a far smaller addend simply vanishes in the double.
    BigNumber& Add(const BigNumber& addNumber);
    // Adds a plain amount (in ones, whatever the units of this object).
    BigNumber& Add(double num);
    // Subtracts, never going below zero. A subtrahend with more units is an error and is ignored;
    // one more than Max_UNITS_D_VALUE units smaller is too small to matter.
    BigNumber& Minus(const BigNumber& minusNumber);
    // Multiplies by a plain factor.
    BigNumber& Times(double timesNum);
    // Multiplies by another big number.
    BigNumber& Times(const BigNumber& timesNum);
    // Leaves the quotient in this object and returns it as a plain double. Use on a copy.
    double Divide(const BigNumber& divideNum);
    // Square root of the value, exact in the exponent.
    BigNumber& Sqrt();
    // Brings the mantissa up to at least 1000 while units allow it; returns the mantissa.
    double FixNumber();

    // "#,0" of the mantissa (halves away from zero) and the suffix of the units, if any.
    // Fixes up this object first when it has units.
    std::string ToString();
    // The mantissa alone with two, one or no decimals (below 10, below 100, otherwise).
    std::string Get3LengthNum() const;

private:
    // While the mantissa is above 1,000,000, move a factor of 1000 into the units (up to kMaxUnits).
    void BalanceUnits();
    // Units brought into kMinUnits..kMaxUnits, with a log line when they were outside.
    static int ClampUnits(std::int64_t unitCount);
    // The suffix for these units, or empty.
    static std::string GetUnits(int unitCount);
    // a >= b (orEqual) or a > b, by value, for two fixed-up numbers.
    static bool CompareFixed(const BigNumber& a, const BigNumber& b, bool orEqual);
};

// Saved and sent as {"number": ..., "units": ...}; a missing member leaves the field as it is.
// Units that are not a whole number from kMinUnits to kMaxUnits throw nlohmann::json::exception
// naming "units", which the readers turn into their default.
void to_json(nlohmann::json& j, const BigNumber& value);
void from_json(const nlohmann::json& j, BigNumber& value);

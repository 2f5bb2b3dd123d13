#include "game/core/types/BigNumber.h"

#include "game/core/Debugger.h"
#include "game/core/hooks/CoreHooks.h"

#include "engine/core/IntegerRead.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace {

constexpr double kBalanceLimit = 1000000.0;
constexpr double kFixLimit = 1000.0;

// 1000^d, exact for every entry.
constexpr double kThousandPow[] = {1.0, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18, 1e21};
constexpr int kThousandPowCount = static_cast<int>(sizeof(kThousandPow) / sizeof(kThousandPow[0]));

// x * 0.001^d for d >= 0. Dividing by an exact power keeps the usual small steps correctly rounded.
double ScaleDown(double x, std::int64_t d) {
    if (d < kThousandPowCount) return x / kThousandPow[d];
    return x * std::pow(1000.0, -static_cast<double>(d));
}

// Whole part of a mantissa as a 32-bit integer; out-of-range values saturate and NaN reads 0, so a
// wild mantissa never becomes undefined behaviour.
std::int32_t TruncateToInt32(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

// Writes the digits of v grouped by three with "," ending at end; returns the new start.
char* WriteGrouped(std::uint64_t v, char* end) {
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) *--end = ',';
        *--end = static_cast<char>('0' + v % 10);
        v /= 10;
        ++digits;
    } while (v != 0);
    return end;
}

// value in the invariant "#,0", "#,0.0" or "#,0.00" pattern (decimals 0..2), halves rounded away
// from zero.
std::string FormatGrouped(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    static constexpr double kScale[] = {1.0, 10.0, 100.0};
    const bool negative = value < 0;
    const double scaled = std::round(std::fabs(value) * kScale[decimals]);

    char buffer[64];
    char* const end = buffer + sizeof(buffer);
    char* start = end;
    if (scaled < 18446744073709551616.0) {  // below 2^64: fits in an unsigned 64-bit integer
        std::uint64_t whole = static_cast<std::uint64_t>(scaled);
        if (decimals > 0) {
            for (int i = 0; i < decimals; ++i) {
                *--start = static_cast<char>('0' + whole % 10);
                whole /= 10;
            }
            *--start = '.';
        }
        start = WriteGrouped(whole, start);
        if (negative && scaled != 0) *--start = '-';
        return std::string(start, end);
    }

    // Far beyond any coin amount: every digit of the double, still grouped. Such a value is a
    // whole number, so the decimals are zeros.
    std::string digits = fmt::format("{:.0f}", std::fabs(value));
    std::string out;
    if (negative) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    if (decimals > 0) out += decimals == 1 ? ".0" : ".00";
    return out;
}

}  // namespace

int BigNumber::ClampUnits(std::int64_t unitCount) {
    if (unitCount >= kMinUnits && unitCount <= kMaxUnits) return static_cast<int>(unitCount);
    const int clamped = unitCount < kMinUnits ? kMinUnits : kMaxUnits;
    Debugger::LogError(fmt::format("BigNumber: {} units are beyond what a number can name; using {}", unitCount, clamped));
    return clamped;
}

void BigNumber::BalanceUnits() {
    // Units set from outside are brought into range first, so the loop below is short and the
    // count never overflows.
    if (units < kMinUnits || units > kMaxUnits) units = ClampUnits(units);
    // An infinite mantissa would never get smaller; leave it as it is.
    while (number > kBalanceLimit && std::isfinite(number) && units < kMaxUnits) {
        number /= 1000.0;
        ++units;
    }
}

double BigNumber::FixNumber() {
    if (number == 0) {
        // Zero at any units fixes up to plain zero; no need to walk down one unit at a time.
        units = 0;
        return number;
    }
    if (units < kMinUnits || units > kMaxUnits) units = ClampUnits(units);
    while (number < kFixLimit) {
        if (number == 0) {
            // A mantissa divided down to nothing: plain zero, as above.
            units = 0;
            break;
        }
        if (units > 0) {
            number *= 1000.0;
            --units;
        } else if (units == 0) {
            break;
        } else {
            number /= 1000.0;
            ++units;
        }
    }
    return number;
}

BigNumber& BigNumber::SetNumber(double num) {
    number = num;
    units = 0;
    BalanceUnits();
    return *this;
}

BigNumber& BigNumber::SetNumber(double num, int unit) {
    number = num;
    units = ClampUnits(unit);
    BalanceUnits();
    return *this;
}

BigNumber& BigNumber::SetNumber(const BigNumber& num) {
    number = num.number;
    units = num.units;
    return *this;
}

BigNumber& BigNumber::SetIntegerNumber(const BigNumber& num) {
    number = TruncateToInt32(num.number);
    units = num.units;
    return *this;
}

bool BigNumber::Equals(const BigNumber& value) const {
    return units == value.units && TruncateToInt32(number) == TruncateToInt32(value.number);
}

bool BigNumber::CompareFixed(const BigNumber& a, const BigNumber& b, bool orEqual) {
    // With both in the usual forms the side with more units is the bigger one; comparing the
    // scaled mantissas gives the same answer there, and stays right for a value that was never
    // balanced (a quotient, a copied record) or for one amount written in two forms (1,000,000 at
    // units 0 and 1000 at units 1 are equal).
    double x = a.number;
    double y = b.number;
    if (a.units > b.units) {
        y = ScaleDown(y, std::int64_t{a.units} - b.units);
    } else if (b.units > a.units) {
        x = ScaleDown(x, std::int64_t{b.units} - a.units);
    }
    return orEqual ? x >= y : x > y;
}

bool BigNumber::IsBiggerThan(BigNumber& currentBigNumber) {
    FixNumber();
    currentBigNumber.FixNumber();
    return CompareFixed(*this, currentBigNumber, true);
}

bool BigNumber::IsBiggerThan(const BigNumber& currentBigNumber) {
    BigNumber other = currentBigNumber;
    return IsBiggerThan(other);
}

bool BigNumber::IsBiggerAndNotEquals(BigNumber& currentBigNumber) {
    FixNumber();
    currentBigNumber.FixNumber();
    return CompareFixed(*this, currentBigNumber, false);
}

bool BigNumber::IsBiggerAndNotEquals(const BigNumber& currentBigNumber) {
    BigNumber other = currentBigNumber;
    return IsBiggerAndNotEquals(other);
}

BigNumber& BigNumber::Add(const BigNumber& addNumber) {
    const double otherNumber = addNumber.number;
    const int otherUnits = addNumber.units;
    if (otherUnits < units) {
        number += ScaleDown(otherNumber, std::int64_t{units} - otherUnits);
    } else {
        number = otherNumber + ScaleDown(number, std::int64_t{otherUnits} - units);
        units = otherUnits;
    }
    BalanceUnits();
    return *this;
}

BigNumber& BigNumber::Add(double num) {
    if (units > 0) {
        num = ScaleDown(num, units);
    } else if (units < 0) {
        num *= std::pow(1000.0, -static_cast<double>(units));
    }
    number += num;
    BalanceUnits();
    return *this;
}

BigNumber& BigNumber::Minus(const BigNumber& minusNumber) {
    if (units < minusNumber.units) {
        Debugger::LogError("BigNumber Minus Error!!!!!!");
    } else {
        const std::int64_t d = std::int64_t{units} - minusNumber.units;
        if (d <= Max_UNITS_D_VALUE) number -= ScaleDown(minusNumber.number, d);
    }
    if (number < 0) {
        number = 0;
        units = 0;
    }
    FixNumber();
    return *this;
}

BigNumber& BigNumber::Times(double timesNum) {
    number *= timesNum;
    if (timesNum >= 1) {
        BalanceUnits();
    } else {
        FixNumber();
    }
    return *this;
}

BigNumber& BigNumber::Times(const BigNumber& timesNum) {
    const double otherNumber = timesNum.number;
    const int otherUnits = timesNum.units;
    number *= otherNumber;
    units = ClampUnits(std::int64_t{units} + otherUnits);
    BalanceUnits();
    return *this;
}

double BigNumber::Divide(const BigNumber& divideNum) {
    const double otherNumber = divideNum.number;
    const int otherUnits = divideNum.units;
    number /= otherNumber;
    units = ClampUnits(std::int64_t{units} - otherUnits);
    FixNumber();
    if (units == 0) return number;
    return number * std::pow(1000.0, static_cast<double>(units));
}

BigNumber& BigNumber::Sqrt() {
    if (units == 0) {
        number = std::sqrt(number);
        return *this;
    }
    // Work in the decimal exponent so that an odd power of ten splits cleanly.
    std::int64_t e = std::int64_t{3} * units;
    if (e % 2 != 0) {
        number *= 10.0;
        e -= 1;
    }
    number = std::sqrt(number);
    const std::int64_t h = e / 2;
    if (e < 6) {
        number *= std::pow(10.0, static_cast<double>(h));
        units = 0;
    } else {
        static constexpr double kTenPow[] = {1.0, 10.0, 100.0};
        number *= kTenPow[h % 3];
        units = static_cast<int>(h / 3);
    }
    return *this;
}

std::string BigNumber::ToString() {
    if (units == 0) return FormatGrouped(number, 0);
    FixNumber();
    std::string text = FormatGrouped(number, 0);
    if (units > 0) text += GetUnits(units);
    return text;
}

std::string BigNumber::Get3LengthNum() const {
    if (number < 10) return FormatGrouped(number, 2);
    if (number < 100) return FormatGrouped(number, 1);
    return FormatGrouped(number, 0);
}

std::string BigNumber::GetUnits(int unitCount) {
    // The suffixes come from the unit table above this layer; without it (a tool that does not
    // boot the game) no units have a suffix.
    const UnitSuffixes* suffixes = CoreHooks::unitSuffixes.get();
    return suffixes ? suffixes->UnitSuffix(unitCount) : std::string();
}

void to_json(nlohmann::json& j, const BigNumber& value) {
    j = nlohmann::json{{"number", value.number}, {"units", value.units}};
}

void from_json(const nlohmann::json& j, BigNumber& value) {
    if (auto it = j.find("number"); it != j.end()) it->get_to(value.number);
    if (auto it = j.find("units"); it != j.end()) {
        value.units = engine::RequireInteger<int>(*it, "units", BigNumber::kMinUnits, BigNumber::kMaxUnits);
    }
}

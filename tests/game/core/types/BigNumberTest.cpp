/*
 * Tests the arithmetic, comparisons, printing and JSON form of BigNumber, whose value is number
 * times 1000 to the power units. Two normalizing steps run through the tests: balancing divides a
 * mantissa above one million by 1000 while units rises, and fixing up multiplies a mantissa below
 * 1000 while units falls towards 0. SetNumber balances, while Make writes both fields directly, so
 * a test can start from a form neither step would leave. Comparisons, arithmetic and ToString may
 * rewrite the object they are called on, so the table loops work on copies of their cases.
 */
#include "game/core/types/BigNumber.h"

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "game/core/hooks/CoreHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Sets the fields past SetNumber, so that unbalanced or out-of-range forms, such as 2e6 at units 0
// or 5 at -2^31 units, reach the tested method exactly as written.
BigNumber Make(double number, int units) {
    BigNumber b;
    b.number = number;
    b.units = units;
    return b;
}

// Gives the plain value, so one amount in two written forms compares alike: 5 at units 1 and 5000
// at units 0 both yield 5000.
double ValueOf(const BigNumber& b) { return b.number * std::pow(1000.0, b.units); }

// Restores "no suffixes" after a test that installs a provider.
class FourUnitSuffixes : public UnitSuffixes {
public:
    std::string UnitSuffix(int units) const override {
        // Units 1 maps to index 0, hence the units - 1 below. Units 0 (plain ones) and units past
        // 4 have no entry and get an empty suffix.
        static const char* const kSuffixes[] = {"K", "M", "B", "T"};
        return units >= 1 && units <= 4 ? kSuffixes[units - 1] : "";
    }
};

// Installs its own suffix table around each test and puts the former provider back, because the
// hook is shared by the whole test program.
class BigNumberSuffixTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before Install replaces it, or TearDown would have nothing to put back.
        before_ = CoreHooks::unitSuffixes.get();
        CoreHooks::unitSuffixes.Install(&suffixes_);
    }
    // Runs before the fixture is destroyed. Without it the hook would keep the address of the dead
    // suffixes_ member, and tests that expect bare digits, such as "12,346" at units 1, would
    // depend on the test order.
    void TearDown() override { CoreHooks::unitSuffixes.Install(before_); }

private:
    FourUnitSuffixes suffixes_;
    UnitSuffixes* before_ = nullptr;
};


TEST(BigNumberTest, NewNumberIsZeroWithNoUnits) {
    BigNumber b;
    EXPECT_EQ(b.number, 0);
    EXPECT_EQ(b.units, 0);
}

// The limit is exclusive and each step divides by 1000: 2.5e12 at 0 becomes 2.5e9 at 1, 2.5e6 at 2
// and stops at 2500 at 3. Small mantissas are not fixed up here, which is why 1.5 at 2 stays.
TEST(BigNumberTest, SetNumberBalancesDownOnlyAboveOneMillion) {
    struct Case {
        double num;
        int unit;
        double number;
        int units;
    };
    const Case cases[] = {
        {1000000, 0, 1000000, 0},        // exactly the limit stays
        {1000001, 0, 1000.001, 1},       // just above moves one factor of 1000
        {2.5e12, 0, 2500, 3},            // several steps
        {1.5, 2, 1.5, 2},                // a table cell "1.5#2" is taken as written
        {5e9, 1, 5000, 3},               // the given units count on
        {-5e9, 0, -5e9, 0},              // only large positive mantissas move
    };
    for (const Case& c : cases) {
        BigNumber b;
        b.SetNumber(c.num, c.unit);
        EXPECT_DOUBLE_EQ(b.number, c.number) << c.num << "#" << c.unit;
        EXPECT_EQ(b.units, c.units) << c.num << "#" << c.unit;
    }
    // The overload without units starts at units 0.
    BigNumber plain;
    plain.SetNumber(1000001.0);
    EXPECT_DOUBLE_EQ(plain.number, 1000.001);
    EXPECT_EQ(plain.units, 1);
}

// Copying takes both fields as they are: 5e7 is above the balancing limit and still stays at units
// 0. SetIntegerNumber also keeps the units and cuts the fraction towards zero, so 1234.9 gives
// 1234 and -7.9 gives -7, not -8.
TEST(BigNumberTest, SetNumberFromAnotherCopiesWithoutBalancing) {
    const BigNumber source = Make(5e7, 0);
    BigNumber copy;
    copy.SetNumber(source);
    EXPECT_EQ(copy.number, 5e7);
    EXPECT_EQ(copy.units, 0);

    BigNumber whole;
    whole.SetIntegerNumber(Make(1234.9, 2));
    EXPECT_EQ(whole.number, 1234);
    EXPECT_EQ(whole.units, 2);
    whole.SetIntegerNumber(Make(-7.9, 0));
    EXPECT_EQ(whole.number, -7);
    whole.SetIntegerNumber(Make(1e12, 0));  // beyond a 32-bit integer: saturates
    EXPECT_EQ(whole.number, 2147483647.0);
}

// The addend with fewer units is divided by 1000 per unit of difference before the sum: 3000 at 0
// is 0.003 at units 2, so 5 becomes 5.003. Balancing follows, as 900000 + 200000 = 1100000 at
// units 1 turns into 1100 at units 2.
TEST(BigNumberTest, AddAlignsToTheLargerUnitsAndBalances) {
    struct Case {
        BigNumber a, b;
        double number;
        int units;
    };
    const Case cases[] = {
        {Make(999999, 0), Make(2, 0), 1000.001, 1},
        {Make(5, 2), Make(3000, 0), 5.003, 2},        // smaller addend scaled down
        {Make(3000, 0), Make(5, 2), 5.003, 2},        // this takes the addend's units
        {Make(1000, 10), Make(1, 0), 1000, 10},       // far smaller addend vanishes
        {Make(900000, 1), Make(200000, 1), 1100, 2},  // sum balanced down
    };
    for (const Case& c : cases) {
        BigNumber a = c.a;
        a.Add(c.b);
        EXPECT_DOUBLE_EQ(a.number, c.number);
        EXPECT_EQ(a.units, c.units);
    }

    // 2500 ones are 2.5 at units 1, giving 1500 + 2.5 = 1502.5.
    BigNumber coins = Make(1500, 1);
    coins.Add(2500.0);  // plain ones, scaled into the units
    EXPECT_DOUBLE_EQ(coins.number, 1502.5);
    EXPECT_EQ(coins.units, 1);
    BigNumber small;
    small.Add(999999.0).Add(2.0);
    EXPECT_DOUBLE_EQ(small.number, 1000.001);
    EXPECT_EQ(small.units, 1);
}

// A subtraction that would go negative leaves 0 and also resets units to 0. Otherwise the
// subtrahend is scaled to the object's units, so 2000 ones count as 2 at units 1 and 5000 becomes
// 4998.
TEST(BigNumberTest, MinusNeverGoesBelowZeroAndFixesUp) {
    testing_support::LogCapture log;
    BigNumber a = Make(5000, 1);
    a.Minus(Make(6000, 1));
    EXPECT_EQ(a.number, 0);
    EXPECT_EQ(a.units, 0);

    BigNumber b = Make(5000, 1);
    b.Minus(Make(2000, 0));
    EXPECT_DOUBLE_EQ(b.number, 4998);
    EXPECT_EQ(b.units, 1);

    BigNumber c = Make(1500, 1);
    c.Minus(Make(1000, 1));  // 500 thousand: fixed up into plain ones
    EXPECT_DOUBLE_EQ(c.number, 500000);
    EXPECT_EQ(c.units, 0);

    // 500000 ones at units 5 are 5e-10, still large enough to change a double near 1000. The check
    // is therefore only that the value dropped below 1e18, not an exact figure.
    BigNumber d = Make(1000, 5);
    d.Minus(Make(500000, 0));  // a difference of exactly 5 units still subtracts
    EXPECT_LT(ValueOf(d), 1e18);
    EXPECT_TRUE(log.ErrorLines().empty());
}

// With more than 5 units between the operands nothing is subtracted. Only the direction where the
// subtrahend is the far larger one logs an error.
TEST(BigNumberTest, MinusOfTooLargeOrTooSmallSubtrahendKeepsTheValue) {
    testing_support::LogCapture log;
    BigNumber a;
    a.SetNumber(2, 3);
    a.Minus(BigNumber().SetNumber(1, 9));
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_EQ(log.ErrorLines()[0], "BigNumber Minus Error!!!!!!");
    EXPECT_DOUBLE_EQ(ValueOf(a), 2e9);

    // The capture still holds the line from the first half, so a count of 1 below means this call
    // logged nothing new.
    BigNumber b;
    b.SetNumber(2, 9);
    b.Minus(BigNumber().SetNumber(1, 3));  // 6 units apart: nothing subtracted, no error
    EXPECT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_DOUBLE_EQ(ValueOf(b), 2e27);
}

// Comparing has a side effect: operands that are not const are left in fixed-up form. The value is
// unchanged, but the fields are not, so 5 at units 1 reads 5000 at units 0 afterwards.
TEST(BigNumberTest, ComparisonsFixUpBothSidesInPlace) {
    BigNumber five;
    five.SetNumber(5, 1);
    BigNumber other;
    other.SetNumber(4999);
    EXPECT_TRUE(five.IsBiggerThan(other));
    EXPECT_EQ(five.number, 5000);
    EXPECT_EQ(five.units, 0);

    BigNumber small = Make(2, 1);
    BigNumber big = Make(3, 1);
    EXPECT_TRUE(big.IsBiggerAndNotEquals(small));
    EXPECT_EQ(small.number, 2000);  // the other side is fixed up too
    EXPECT_EQ(small.units, 0);
}

// IsBiggerThan means greater or equal, and IsBiggerAndNotEquals is the strict form. Both go by
// value: 1000000 at 0 and 1000 at 1 are the same million, so the first is true and the second
// false whichever side is asked.
TEST(BigNumberTest, ComparisonTable) {
    struct Case {
        BigNumber a, b;
        bool biggerOrEqual, strictlyBigger;
    };
    const Case cases[] = {
        {Make(1500, 2), Make(1500, 2), true, false},     // equal values
        {Make(1000, 2), Make(999999, 1), true, true},    // more units wins
        {Make(999999, 1), Make(1000, 2), false, false},
        {Make(1500, 1), Make(1499, 1), true, true},      // same units: mantissa decides
        {Make(0, 3), Make(0, 0), true, false},           // zero at any units is zero
        {Make(1000000, 0), Make(1000, 1), true, false},  // one amount in two written forms
        {Make(1000, 1), Make(1000000, 0), true, false},
        {Make(2e6, 0), Make(1000, 1), true, true},       // a never-balanced quotient still compares by value
        {Make(std::nan(""), 0), Make(1, 0), false, false},  // a broken balance is never enough
    };
    for (const Case& c : cases) {
        // Each call gets a fresh pair, since the first comparison may rewrite its operands and the
        // second would then no longer see the written form under test.
        BigNumber a1 = c.a, b1 = c.b, a2 = c.a, b2 = c.b;
        EXPECT_EQ(a1.IsBiggerThan(b1), c.biggerOrEqual) << c.a.number << "u" << c.a.units << " vs " << c.b.number << "u" << c.b.units;
        EXPECT_EQ(a2.IsBiggerAndNotEquals(b2), c.strictlyBigger) << c.a.number << "u" << c.a.units << " vs " << c.b.number << "u" << c.b.units;
    }
}

// A const operand is compared by value without being rewritten, so a shared price keeps its form:
// 1999 is below 2 at units 1, which is 2000, and the price still reads 2 and 1.
TEST(BigNumberTest, ComparingWithAConstValueLeavesItAlone) {
    const BigNumber price = Make(2, 1);
    BigNumber coins = Make(1999, 0);
    EXPECT_FALSE(coins.IsBiggerThan(price));
    EXPECT_FALSE(coins.IsBiggerAndNotEquals(price));
    EXPECT_EQ(price.number, 2);
    EXPECT_EQ(price.units, 1);
}

// Unlike the comparisons above, Equals does not go by value. 1000 ones and 1 thousand differ
// because their units differ, while 1500.7 and 1500.2 match because only the whole part, 1500,
// counts.
TEST(BigNumberTest, EqualsComparesUnitsAndWholeMantissaWithoutFixing) {
    EXPECT_FALSE(Make(1000, 0).Equals(Make(1, 1)));
    EXPECT_TRUE(Make(1500.7, 1).Equals(Make(1500.2, 1)));
    EXPECT_FALSE(Make(1500, 1).Equals(Make(1500, 2)));
    EXPECT_FALSE(Make(1500, 1).Equals(Make(1501, 1)));
}

// 999999 * 10 = 9999990 exceeds the limit and becomes 9999.99 at units 1; 5000 * 0.1 = 500 at
// units 1 is too small and becomes 500000 ones. A factor of 0 also clears the units.
TEST(BigNumberTest, TimesBalancesUpwardAndFixesUpDownward) {
    struct Case {
        BigNumber a;
        double factor;
        double number;
        int units;
    };
    const Case cases[] = {
        {Make(1000, 1), 2.5, 2500, 1},
        {Make(999999, 0), 10, 9999.99, 1},
        {Make(5000, 1), 0.1, 500000, 0},  // below 1000 thousand: fixed up into ones
        {Make(3000, 2), 0.5, 1500, 2},
        {Make(3000, 2), 0, 0, 0},
    };
    for (const Case& c : cases) {
        BigNumber a = c.a;
        a.Times(c.factor);
        // The tolerance is relative to the expected value, with a floor of 1e-9 so that the
        // expected 0 still has some room.
        EXPECT_NEAR(a.number, c.number, 1e-9 * std::max(1.0, c.number)) << c.factor;
        EXPECT_EQ(a.units, c.units) << c.factor;
    }

    // Mantissas multiply and units add: 2000 * 3000 = 6e6 at units 1 + 2 = 3, which balances to
    // 6000 at units 4.
    BigNumber product = Make(2000, 1);
    product.Times(Make(3000, 2));
    EXPECT_DOUBLE_EQ(product.number, 6000);
    EXPECT_EQ(product.units, 4);
}

// Divide has two results: the return value is the quotient as a plain double, and the object
// itself is overwritten with it. 6000 at 2 by 3 at 1 returns 2e6 and leaves 2000 at units 1. A
// caller that still needs the dividend must copy it first.
TEST(BigNumberTest, DivideLeavesTheQuotientInTheObject) {
    BigNumber a = Make(3000, 0);
    EXPECT_DOUBLE_EQ(a.Divide(Make(1500, 0)), 2.0);
    EXPECT_EQ(a.number, 2);
    EXPECT_EQ(a.units, 0);

    BigNumber coins = Make(6000, 2);
    EXPECT_DOUBLE_EQ(coins.Divide(Make(3, 1)), 2e6);
    EXPECT_DOUBLE_EQ(coins.number, 2000);
    EXPECT_EQ(coins.units, 1);

    BigNumber ratio = Make(1500, 1);
    EXPECT_DOUBLE_EQ(ratio.Divide(Make(3000, 1)), 0.5);

    // A zero divisor neither throws nor logs here as far as the result goes: the quotient is
    // infinite, as in floating-point division.
    BigNumber byZero = Make(10, 0);
    EXPECT_TRUE(std::isinf(byZero.Divide(BigNumber())));
}

// The cases mix even, odd and negative units, because halving the units only works for even ones:
// the root of 1000 to an odd power is not a whole power of 1000. 4000 at units 1 is 4e6, whose
// root is 2000.
TEST(BigNumberTest, SqrtIsTheSquareRootOfTheValue) {
    const BigNumber cases[] = {Make(9, 0), Make(4000, 1), Make(1000, 1), Make(4, 2), Make(9000, 3),
                               Make(123456, 5), Make(2500, 2), Make(1.5e6, -1), Make(777, -2)};
    for (const BigNumber& c : cases) {
        BigNumber root = c;
        root.Sqrt();
        const double expected = std::sqrt(ValueOf(c));
        EXPECT_NEAR(ValueOf(root), expected, expected * 1e-12) << c.number << "u" << c.units;
    }
    // The result is not fixed up: 2 stays at units 1, although FixNumber would turn it into 2000
    // ones.
    BigNumber b = Make(4, 2);
    b.Sqrt();
    EXPECT_DOUBLE_EQ(b.number, 2);  // 4,000,000 -> 2 thousand
    EXPECT_EQ(b.units, 1);
    BigNumber c = Make(9000, 3);
    c.Sqrt();
    EXPECT_DOUBLE_EQ(c.number, 3000);
    EXPECT_EQ(c.units, 1);
}

// Fixing up stops as soon as the mantissa reaches 1000 or units reaches 0: 0.5 at 2 goes to 500 at
// 1, then 500000 at 0. Negative units rise instead, so 500 at -1 becomes 0.5 at 0, but 5000 at -1
// stays. Zero goes straight to units 0, whatever units it had.
TEST(BigNumberTest, FixNumberTable) {
    struct Case {
        BigNumber in;
        double number;
        int units;
    };
    const Case cases[] = {
        {Make(5, 1), 5000, 0},
        {Make(0.5, 2), 500000, 0},
        {Make(2, 3), 2000, 2},
        {Make(999, 0), 999, 0},
        {Make(1500, 4), 1500, 4},
        {Make(0, 1000000), 0, 0},
        {Make(500, -1), 0.5, 0},
        {Make(5000, -1), 5000, -1},
    };
    for (const Case& c : cases) {
        BigNumber b = c.in;
        EXPECT_DOUBLE_EQ(b.FixNumber(), c.number) << c.in.number << "u" << c.in.units;
        EXPECT_EQ(b.units, c.units) << c.in.number << "u" << c.in.units;
    }
}

// Runs without a suffix provider, so units leave no trace in the text. Halves go away from zero on
// both sides: 2.5 prints 3 and -2.5 prints -3.
TEST(BigNumberTest, ToStringRoundsHalvesAwayAndGroupsByThree) {
    struct Case {
        BigNumber value;
        const char* text;
    };
    const Case cases[] = {
        {Make(1234.5, 0), "1,235"},
        {Make(999.5, 0), "1,000"},
        {Make(0, 0), "0"},
        {Make(0.4, 0), "0"},
        {Make(2.5, 0), "3"},
        {Make(12345.6, 0), "12,346"},
        {Make(1000000, 0), "1,000,000"},
        {Make(-2.5, 0), "-3"},
        {Make(1234567890123.0, 0), "1,234,567,890,123"},
        {Make(12345.6, 1), "12,346"},  // no suffix table: digits only
    };
    for (const Case& c : cases) {
        BigNumber b = c.value;
        EXPECT_EQ(b.ToString(), c.text) << c.value.number << "u" << c.value.units;
    }
    EXPECT_EQ(Make(std::numeric_limits<double>::infinity(), 0).ToString(), "Infinity");
}

// Rounding comes after the unit is chosen, so 999999.5 at units 3 prints as 1,000,000B and does
// not move on to the next suffix.
TEST_F(BigNumberSuffixTest, ToStringFixesUpAndAppendsTheUnitSuffix) {
    struct Case {
        BigNumber value;
        const char* text;
    };
    const Case cases[] = {
        {Make(12345.6, 1), "12,346K"},
        {Make(5, 2), "5,000K"},     // fixed up before printing
        {Make(0.5, 1), "500"},      // fixed up to plain ones: no suffix
        {Make(999999.5, 3), "1,000,000B"},
        {Make(1500, 9), "1,500"},   // beyond the table: no suffix
        {Make(1234.5, 0), "1,235"},
    };
    for (const Case& c : cases) {
        BigNumber b = c.value;
        EXPECT_EQ(b.ToString(), c.text) << c.value.number << "u" << c.value.units;
    }
    // Printing changes the fields too: 5 at units 2 is left as 5000 at units 1.
    BigNumber b = Make(5, 2);
    b.ToString();
    EXPECT_EQ(b.number, 5000);
    EXPECT_EQ(b.units, 1);
}

// Two decimals below 10, one below 100 and none from there on. The count is chosen before
// rounding, so 9.999 prints as "10.00" and 99.96 as "100.0".
TEST(BigNumberTest, Get3LengthNumPrintsTheMantissaWithFewerDecimalsAsItGrows) {
    struct Case {
        double number;
        const char* text;
    };
    const Case cases[] = {
        {1.234, "1.23"}, {1.125, "1.13"}, {9.999, "10.00"}, {0, "0.00"},     {12.25, "12.3"},
        {99.96, "100.0"}, {100, "100"},   {1234.5, "1,235"}, {-3.5, "-3.50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Make(c.number, 4).Get3LengthNum(), c.text) << c.number;  // units play no part
    }
}

// Each operation returns the object itself, so the chain changes coins in place: 1000 + 500 =
// 1500, doubled to 3000, less 1000 leaves 2000.
TEST(BigNumberTest, OperationsChainOnTheSameObject) {
    BigNumber coins;
    BigNumber& result = coins.SetNumber(1000).Add(BigNumber().SetNumber(500)).Times(2.0).Minus(BigNumber().SetNumber(1000));
    EXPECT_EQ(&result, &coins);
    EXPECT_DOUBLE_EQ(coins.number, 2000);
    EXPECT_EQ(coins.units, 0);

    // A copy first keeps the original, the way callers hold a price unchanged.
    const BigNumber price = BigNumber().SetNumber(3, 2);
    BigNumber doubled;
    doubled.SetNumber(price).Times(2.0).Sqrt();
    EXPECT_EQ(price.number, 3);
    EXPECT_NEAR(ValueOf(doubled), std::sqrt(6e6), 1e-6);

    // The argument is the object being changed, so its fields must be read before they are
    // overwritten: 1500 + 1500 = 3000, then 3000 - 3000 = 0.
    BigNumber self = Make(1500, 1);
    self.Add(self);
    EXPECT_DOUBLE_EQ(self.number, 3000);
    self.Minus(self);
    EXPECT_EQ(self.number, 0);
}

// Infinity divided by 1000 is still infinity, so a balancing loop that waits for the mantissa to
// drop to the limit would never end.
TEST(BigNumberTest, InfiniteMantissaDoesNotHang) {
    BigNumber b;
    b.SetNumber(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isinf(b.number));
    b.Add(1.0).Times(2.0);
    EXPECT_TRUE(std::isinf(b.number));
}

// Members are found by name in either order, and a missing one reads as 0. A mantissa of the wrong
// type throws instead of being read as 0, so a damaged save is noticed.
TEST(BigNumberTest, JsonUsesNumberAndUnitsMembers) {
    const nlohmann::json j = Make(1500.5, 2);
    EXPECT_EQ(j, nlohmann::json::parse(R"({"number":1500.5,"units":2})"));

    const BigNumber back = nlohmann::json::parse(R"({"units":3,"number":12.5})").get<BigNumber>();
    EXPECT_EQ(back.number, 12.5);
    EXPECT_EQ(back.units, 3);

    const BigNumber partial = nlohmann::json::parse(R"({"units":4})").get<BigNumber>();
    EXPECT_EQ(partial.number, 0);
    EXPECT_EQ(partial.units, 4);
    const BigNumber empty = nlohmann::json::object().get<BigNumber>();
    EXPECT_EQ(empty.number, 0);
    EXPECT_EQ(empty.units, 0);

    EXPECT_THROW(nlohmann::json::parse(R"({"number":"lots"})").get<BigNumber>(), nlohmann::json::type_error);
}

TEST(BigNumberTest, UnitsNoNumberCanHaveAreClampedWithALogLine) {
    // Before, these looped once per unit (seconds for a saved -2^31) or overflowed the count.
    struct Case {
        // Each lambda returns a BigNumber by value, so a chain started on a temporary is copied
        // before that temporary dies.
        const char* name;
        std::function<BigNumber()> make;
        int units;
    };
    const Case cases[] = {
        {"fixing up 5 at -2^31 units", [] { BigNumber b = Make(5, std::numeric_limits<int>::min()); b.FixNumber(); return b; }, 0},
        {"a table cell of 1e9 at 2^31-1 units", [] { return BigNumber().SetNumber(1e9, std::numeric_limits<int>::max()); },
         BigNumber::kMaxUnits},
        {"a product past the last unit", [] { return Make(2, 90).Times(Make(3, 90)); }, BigNumber::kMaxUnits},
        {"a quotient below the first unit", [] {
             // The units subtract to -90 - 90 = -180, far below the lowest allowed; the product
             // case above goes the other way, to 90 + 90 = 180.
             BigNumber b = Make(5000, -90);
             b.Divide(Make(1, 90));
             return b;
         }, BigNumber::kMinUnits},
        {"adding to a number set at 2^31-1 units", [] { return Make(2e6, std::numeric_limits<int>::max()).Add(1.0); },
         BigNumber::kMaxUnits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, opened before make runs, so exactly one line per case
        // proves that clamping does not log once per step.
        testing_support::LogCapture log;
        const BigNumber b = c.make();
        EXPECT_EQ(b.units, c.units);
        EXPECT_GE(b.units, BigNumber::kMinUnits);
        EXPECT_LE(b.units, BigNumber::kMaxUnits);
        ASSERT_EQ(log.ErrorLines().size(), 1u);
        EXPECT_NE(log.ErrorLines()[0].find("units"), std::string::npos) << log.ErrorLines()[0];
    }
}

// Loading is stricter than arithmetic: units outside -100 to 100 are refused, not clamped. A whole
// number written as 2.0 is accepted, but the text "3" is not.
TEST(BigNumberTest, SavedUnitsOutsideTheRangeAreRefusedByName) {
    struct Case {
        const char* json;
        bool refused;
        int units;
    };
    const Case cases[] = {
        {R"({"number":5,"units":-2147483648})", true, 0},
        {R"({"number":5,"units":2147483647})", true, 0},
        {R"({"number":5,"units":1e10})", true, 0},
        {R"({"number":5,"units":101})", true, 0},
        {R"({"number":5,"units":"3"})", true, 0},
        {R"({"number":5,"units":100})", false, 100},
        {R"({"number":5,"units":-100})", false, -100},
        {R"({"number":5,"units":2.0})", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const nlohmann::json j = nlohmann::json::parse(c.json);
        if (c.refused) {
            try {
                (void)j.get<BigNumber>();
                // Reached only when a bad value was read without an exception.
                ADD_FAILURE() << "read";
            } catch (const nlohmann::json::exception& e) {
                // The message must name the offending member; catching the base class leaves open
                // which kind of JSON error is thrown.
                EXPECT_NE(std::string(e.what()).find("\"units\""), std::string::npos) << e.what();
            }
        } else {
            EXPECT_EQ(j.get<BigNumber>().units, c.units);
        }
    }
}

}  // namespace

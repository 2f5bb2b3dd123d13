// Cell conversions of the typed reader: what each member type accepts and what is a format error.
#include "game/config/CsvCellConverter.h"
#include "game/config/CsvFormatError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Each group of tests fixes what one cell type accepts, calling the static converters directly
// with no files or shared state. Text that does not fit raises CsvFormatError, but the meaning of
// an empty cell depends on the type: zero for longs and big numbers, an empty list for lists, and
// an error for ints, decimals and booleans.
struct IntCase {
    const char* text;
    int expected;
};

// Fractions are accepted and rounded, with exact halves going to the even neighbour: 2.5 gives 2
// but 3.5 gives 4. Surrounding spaces, a plus sign and exponents are allowed as well.
TEST(CsvConversion, IntegersRoundHalvesToEven) {
    const IntCase cases[] = {{"12", 12},  {"2.5", 2},   {"3.5", 4},  {"-2.5", -2}, {" 7 ", 7},
                             {"+4", 4},   {"1e3", 1000}, {"0.49", 0}, {"-0", 0},   {"2147483647", 2147483647}};
    for (const IntCase& c : cases) EXPECT_EQ(CsvCellConverter::GetIntNum(c.text), c.expected) << c.text;
}

TEST(CsvConversion, TextThatIsNotAWholeNumberIsAFormatError) {
    // The two long numbers lie one step outside the int range on each side, so overflow is
    // reported instead of wrapping.
    for (const char* text : {"", " ", "abc", "1.5x", "2147483648", "-2147483649", "inf", "nan", "0x10", "1 2", "--1"}) {
        EXPECT_THROW(CsvCellConverter::GetIntNum(text), CsvFormatError) << ::testing::PrintToString(text);
    }
}

// Only a truly empty cell counts as zero; a single space is already an error.
TEST(CsvConversion, LongsAcceptEmptyAsZeroAndRound) {
    EXPECT_EQ(CsvCellConverter::GetLongNum(""), 0);
    EXPECT_EQ(CsvCellConverter::GetLongNum("2.5"), 2);
    EXPECT_EQ(CsvCellConverter::GetLongNum("12345678901"), INT64_C(12345678901));
    EXPECT_THROW(CsvCellConverter::GetLongNum(" "), CsvFormatError);
    EXPECT_THROW(CsvCellConverter::GetLongNum("x"), CsvFormatError);
}

TEST(CsvConversion, DecimalsAndFloats) {
    EXPECT_DOUBLE_EQ(CsvCellConverter::GetDoubleNum("1.25"), 1.25);
    EXPECT_DOUBLE_EQ(CsvCellConverter::GetDoubleNum(".5"), 0.5);
    EXPECT_DOUBLE_EQ(CsvCellConverter::GetDoubleNum("-3"), -3.0);
    EXPECT_DOUBLE_EQ(CsvCellConverter::GetDoubleNum("1e-3"), 0.001);
    EXPECT_FLOAT_EQ(CsvCellConverter::GetFloatNum("0.1"), 0.1f);
    for (const char* text : {"", "abc", "1.2.3", "1;5"}) {
        EXPECT_THROW(CsvCellConverter::GetDoubleNum(text), CsvFormatError) << text;
        EXPECT_THROW(CsvCellConverter::GetFloatNum(text), CsvFormatError) << text;
    }
}

TEST(CsvConversion, BooleansAreTheWordsInAnyCase) {
    EXPECT_TRUE(CsvCellConverter::GetBoolValue("true"));
    EXPECT_TRUE(CsvCellConverter::GetBoolValue("TRUE"));
    EXPECT_TRUE(CsvCellConverter::GetBoolValue("tRuE"));
    EXPECT_FALSE(CsvCellConverter::GetBoolValue(" False "));
    // Digits are refused too, so a table cannot use 1 and 0 for a boolean.
    for (const char* text : {"", "1", "0", "yes", "truex", "t"}) {
        EXPECT_THROW(CsvCellConverter::GetBoolValue(text), CsvFormatError) << ::testing::PrintToString(text);
    }
}

TEST(CsvConversion, ListsSplitAtHashAndEmptyIsAnEmptyList) {
    EXPECT_EQ(CsvCellConverter::GetIntListNum("3#5#8"), (std::vector<int>{3, 5, 8}));
    EXPECT_EQ(CsvCellConverter::GetIntListNum("7"), (std::vector<int>{7}));
    EXPECT_TRUE(CsvCellConverter::GetIntListNum("").empty());
    EXPECT_EQ(CsvCellConverter::GetDoubleListNum("1.5#2"), (std::vector<double>{1.5, 2.0}));
    EXPECT_EQ(CsvCellConverter::GetFloatListNum("0.5#0.25"), (std::vector<float>{0.5f, 0.25f}));
    EXPECT_EQ(CsvCellConverter::GetBoolListNum("true#FALSE"), (std::vector<bool>{true, false}));
    // A long piece may be empty (it reads as 0); other pieces may not.
    EXPECT_EQ(CsvCellConverter::GetLongListNum("#4"), (std::vector<std::int64_t>{0, 4}));
    // Splitting keeps empty pieces, both between two hashes and after a trailing one, and an empty
    // piece is not a valid int. Only a wholly empty cell means no elements.
    EXPECT_THROW(CsvCellConverter::GetIntListNum("3##5"), CsvFormatError);
    EXPECT_THROW(CsvCellConverter::GetIntListNum("3#"), CsvFormatError);
    EXPECT_THROW(CsvCellConverter::GetBoolListNum("true#"), CsvFormatError);
}

struct BigCase {
    const char* text;
    double number;
    int units;
};

// Balancing moves factors of 1000 from the number into the units: 2500000 with 1 unit becomes 2500
// with 2. Exactly 1000000 stays as it is, so the step applies only to larger values.
TEST(CsvConversion, BigNumbersAreMantissaHashUnitsBalanced) {
    const BigCase cases[] = {{"2500000#1", 2500, 2}, {"12#0", 12, 0}, {"", 0, 0}, {"1.5#2", 1.5, 2}, {"1000000#0", 1000000, 0}};
    for (const BigCase& c : cases) {
        const BigNumber value = CsvCellConverter::GetBigNumber(c.text);
        EXPECT_DOUBLE_EQ(value.number, c.number) << c.text;
        EXPECT_EQ(value.units, c.units) << c.text;
    }
    // Units no number can have (the balancing would overflow the count) are a fault of the cell.
    for (const char* text : {"12", "abc#1", "1#x", "1#2#3", "#1", "1#", "1e9#2147483647", "5#-2147483648", "1#101", "1#-101"}) {
        // A non-empty cell needs exactly two filled parts, so a bare "12" fails although an empty
        // cell is zero. Units of 101 and -101 are refused as well, well before the int range runs
        // out.
        EXPECT_THROW(CsvCellConverter::GetBigNumber(text), CsvFormatError) << text;
    }
}

// Text is neither trimmed nor split at '#', unlike the numeric and list conversions, and the
// member's old content is replaced.
TEST(CsvConversion, TextMembersTakeTheCellUnchanged) {
    std::string member = "old";
    CsvCellConverter::TypeTransaction(" a#b ", member);
    EXPECT_EQ(member, " a#b ");
}

}  // namespace

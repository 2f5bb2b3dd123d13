// BigNumber prints its unit suffixes from the BigNumberUnit table once the config layer hooks it up.
#include "ConfigTestSupport.h"

#include "game/config/BigNumberSuffixes.h"
#include "game/core/hooks/CoreHooks.h"
#include "game/core/types/BigNumber.h"

#include <gtest/gtest.h>

namespace {

// Writes a small unit table, installs the suffix hook and checks what numbers print, with the hook
// found at the start put back before the base fixture tears down.
class BigNumberSuffixTest : public TempResourcesTest {
protected:
    void SetUp() override {
        TempResourcesTest::SetUp();
        before_ = CoreHooks::unitSuffixes.get();
    }
    void TearDown() override {
        CoreHooks::unitSuffixes.Install(before_);
        TempResourcesTest::TearDown();
    }

private:
    UnitSuffixes* before_ = nullptr;
};

TEST_F(BigNumberSuffixTest, UnitsPrintTheSuffixOfTheirRowAndNoneBeyondTheTable) {
    // Two rows make unit 3 the first beyond the table, so it prints the bare number; units 0 and
    // -1 lie below the first row.
    WriteTable("BigNumberUnit", "big_number_id,big_number_unit\nid,suffix\n1,K\n2,M\n");
    InstallBigNumberSuffixes();
    EXPECT_EQ(BigNumber().SetNumber(12345.6, 1).ToString(), "12,346K");
    EXPECT_EQ(BigNumber().SetNumber(2000, 2).ToString(), "2,000M");
    EXPECT_EQ(BigNumber().SetNumber(2000, 3).ToString(), "2,000");
    EXPECT_EQ(BigNumberSuffix(0), "");
    EXPECT_EQ(BigNumberSuffix(-1), "");
}

}  // namespace

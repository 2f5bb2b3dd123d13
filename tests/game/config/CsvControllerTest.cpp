// The stand-alone line reader, and the localization table paths of CSVManager.
#include "ConfigTestSupport.h"

#include "game/config/CSVManager.h"
#include "game/config/CsvController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// Two ways of reaching CSV text are covered: CsvController, which loads a file by folder and name
// into rows of raw cells, and the localization paths of CSVManager. CsvController is a shared
// instance whose arrayData describes the latest load only, so a caller must load before reading
// cells.
class CsvControllerTest : public TempResourcesTest {};

TEST_F(CsvControllerTest, ReadsEveryLineSplitAtCommas) {
    // Mixes a CRLF ending, an LF ending, a blank line and a last line with no ending. The blank
    // line still counts as a row with one empty cell, which makes "7" row 3.
    WriteResource("data/sheet.csv", "a,b,c\r\n1,-2,x\n\n7");
    CsvController& csv = CsvController::GetInstance();
    csv.loadFile(root() + "/data", "sheet.csv");
    ASSERT_EQ(csv.arrayData.size(), 4u);
    EXPECT_EQ(csv.getString(0, 2), "c");
    EXPECT_EQ(csv.getInt(1, 1), -2);
    EXPECT_EQ(csv.getString(2, 0), "");
    EXPECT_EQ(csv.getInt(3, 0), 7);
    EXPECT_THROW(csv.getInt(1, 2), std::invalid_argument);
    EXPECT_THROW(csv.getString(9, 0), std::out_of_range);
}

TEST_F(CsvControllerTest, MissingFileLeavesTheDataEmpty) {
    WriteResource("data/sheet.csv", "a,b\n");
    CsvController& csv = CsvController::GetInstance();
    csv.loadFile(root() + "/data", "sheet.csv");
    ASSERT_FALSE(csv.arrayData.empty());
    // Loading a missing file does not throw; it clears the rows of the earlier load, so stale
    // cells cannot be read by mistake.
    csv.loadFile(root() + "/data", "missing.csv");
    EXPECT_TRUE(csv.arrayData.empty());
}

class LocalizationPathsTest : public TempResourcesTest {};

TEST_F(LocalizationPathsTest, AuthoringCopyIsWrittenWithTheHeaderLineFirst) {
    CSVManager& manager = CSVManager::Instance();
    EXPECT_EQ(manager.localizationHead, "KEY,English,Italy,German,Spanish,French\n");
    std::filesystem::create_directories(std::filesystem::path(manager.rootLocalizationPath).parent_path());
    // The text starts with a line break of its own and the header ends with one, so the stored
    // copy has a blank line between them.
    manager.SetLocalization("\nkey_0,\"Hello\",\" \"");
    EXPECT_EQ(manager.Localization(), "KEY,English,Italy,German,Spanish,French\n\nkey_0,\"Hello\",\" \"");
}

TEST_F(LocalizationPathsTest, DynamicTableIsLoadedByItsResourcePath) {
    CSVManager& manager = CSVManager::Instance();
    EXPECT_FALSE(manager.LocalizationDynamicBtyes());
    // The path member has no extension, so the test adds ".csv" to create the file, while the
    // lookup works from the bare path.
    WriteResource(manager.Localization_Dynamic + ".csv", "KEY,English,Italy,German,Spanish,French\nk,a,b,c,d,e\n");
    const auto bytes = manager.LocalizationDynamicBtyes();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->rfind("KEY,English", 0), 0u);
}

}  // namespace

// The economy generator must reproduce the shipped tables exactly, so that retuning a
// formula and regenerating is the only way the dish numbers change.
#include "TempDir.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves the declaration of this variable to the program; the spawn call below passes it on
// so that the generator inherits the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kGenerator = PLATEFUL_BINARY_DIR "/tools/plateful-economy-gen";
const std::string kShippedTables = PLATEFUL_RESOURCES_DIR "/CSVChart";
const std::string kLocalization = PLATEFUL_RESOURCES_DIR "/CSV/Old/Localization/Localization_Dynamic.csv";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the generator without a shell; returns its exit status.
int RunGenerator(const std::vector<std::string>& args) {
    std::vector<std::string> storage = {kGenerator};
    storage.insert(storage.end(), args.begin(), args.end());
    // The pointers refer into the strings of `storage`, so they are taken only once it has stopped
    // growing, and it must live until the spawn call returns. The closing null marks the end of
    // the list.
    std::vector<char*> argv;
    for (std::string& a : storage) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, kGenerator.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal has no exit status and gives -1, the same as a failed spawn or
    // wait, so it cannot pass for a 0 or a 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> CsvFilesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".csv") names.insert(entry.path().filename().string());
    return names;
}

// Splits at every comma, quoted or not, so the columns read here must come before any cell with a
// comma of its own. Blank lines count towards `skippedLines` but yield no row. An empty cell in
// the middle is kept and one at the end is dropped: "1,,x" gives three cells, "1,x," gives two.
std::vector<std::vector<std::string>> DataRows(const fs::path& path, int skippedLines) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(ReadAll(path));
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n < skippedLines || line.empty()) continue;
        std::vector<std::string> cells;
        std::istringstream cellStream(line);
        std::string cell;
        while (std::getline(cellStream, cell, ',')) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

class EconomyGeneratorTest : public ::testing::Test {
protected:
    // Each test gets its own folder and generator run; a fatal failure here keeps the test body
    // from running on missing tables.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kGenerator)) << kGenerator << " is missing: build the plateful-economy-gen target";
        ASSERT_EQ(RunGenerator({"--out", out_.path()}), 0);
    }

    testing_support::TempDir out_;
};

TEST_F(EconomyGeneratorTest, GeneratedTablesEqualTheShippedFilesByteForByte) {
    const std::set<std::string> generated = CsvFilesIn(out_.path());
    // Without this check an empty output folder would pass, as the loop would compare nothing.
    ASSERT_FALSE(generated.empty());
    for (const std::string& name : generated) {
        SCOPED_TRACE(name);
        fs::path shipped = fs::path(kShippedTables) / name;
        ASSERT_TRUE(fs::exists(shipped)) << "generated but not shipped";
        EXPECT_EQ(ReadAll(fs::path(out_.path()) / name), ReadAll(shipped));
    }
}

// Compares file names only, in both directions, so a shipped table that the generator does not
// write fails here; the contents are compared in the test above.
TEST_F(EconomyGeneratorTest, EveryShippedTableComesFromTheGenerator) {
    EXPECT_EQ(CsvFilesIn(kShippedTables), CsvFilesIn(out_.path()));
}

// Task descriptions are format texts in the tables and in the localization: the English
// text of each row's key must be the row's own description, or the two drift apart.
TEST_F(EconomyGeneratorTest, TaskDescriptionsMatchTheirEnglishLocalization) {
    std::map<std::string, std::string> english;
    // One heading line is skipped here, against two in the generated tables. If a key occurs
    // twice, the later row wins.
    for (const auto& row : DataRows(kLocalization, 1))
        if (row.size() >= 2) english[row[0]] = row[1];
    const std::string prefix = "Assets/Resources/Window/TaskView.prefab_";

    const auto achievements = DataRows(fs::path(out_.path()) / "Achievement.csv", 2);
    ASSERT_FALSE(achievements.empty());
    for (const auto& row : achievements) {
        // A row whose first cell is 7 looks up the prefix followed by "Achievement7" and expects
        // that text to equal its second cell.
        std::string key = prefix + "Achievement" + row.at(0);
        ASSERT_TRUE(english.count(key)) << key;
        EXPECT_EQ(english[key], row.at(1)) << key;
    }
    const auto challenges = DataRows(fs::path(out_.path()) / "DailyChallenge.csv", 2);
    ASSERT_FALSE(challenges.empty());
    for (const auto& row : challenges) {
        std::string key = prefix + "DailyChallengeDesc" + row.at(0);
        ASSERT_TRUE(english.count(key)) << key;
        EXPECT_EQ(english[key], row.at(1)) << key;
    }
}

// Needs no generated tables, hence no fixture. Expecting exactly 2 tells a refusal from success
// and from the helper's own -1.
TEST(EconomyGeneratorUsage, UnknownFlagIsRefused) {
    ASSERT_TRUE(fs::exists(kGenerator));
    EXPECT_EQ(RunGenerator({"--bogus"}), 2);
}

}  // namespace

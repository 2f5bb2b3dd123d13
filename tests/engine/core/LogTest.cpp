// The log file stays bounded: identical lines in a row are folded into a count, and the file
// rotates at its size limit keeping a fixed number of older files.
#include "engine/core/Log.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using testing_support::TempDir;

// The file's lines without their time stamps: "[level] text".
std::vector<std::string> Lines(const std::string& path) {
    // Cuts at the first "] ", which ends the time stamp, so the level's own bracket stays:
    // "[stamp] [info] text" becomes "[info] text". A line without that mark is kept whole. A file
    // that can't be opened gives an empty list and no error.
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const auto stamp = line.find("] ");
        lines.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
    }
    return lines;
}

class LogFileTest : public ::testing::Test {
protected:
    // The console is a process-wide setting, so TearDown has to switch it back on for the tests
    // that follow. The log file is closed there too, before dir is destroyed along with the
    // fixture.
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override {
        Log::CloseFile();
        Log::SetConsoleEnabled(true);
    }
    TempDir dir;
};

TEST_F(LogFileTest, IdenticalLinesInARowAreWrittenOnceThenCounted) {
    struct Line {
        LogLevel level;
        std::string text;
    };
    struct Case {
        const char* what;
        std::vector<Line> written;
        bool flushBeforeClose;
        std::vector<std::string> expected;
    };
    // err and info share one text and differ only in level, so the last case shows that the level
    // takes part in the comparison.
    const Line err{LogLevel::Error, "cannot reach the server"};
    const Line info{LogLevel::Info, "cannot reach the server"};
    const Line other{LogLevel::Warning, "something else"};
    const std::vector<Case> cases = {
        {"different lines all stay", {err, other, err}, false, {"[error] cannot reach the server", "[warning] something else",
                                                               "[error] cannot reach the server"}},
        {"a run ends at the next different line", {err, err, err, other},
         false, {"[error] cannot reach the server", "[error] \u2026 repeated 2 times", "[warning] something else"}},
        {"one repeat reads in the singular", {err, err, other},
         false, {"[error] cannot reach the server", "[error] \u2026 repeated 1 time", "[warning] something else"}},
        {"a run still open at close is counted", {other, err, err, err, err},
         false, {"[warning] something else", "[error] cannot reach the server", "[error] \u2026 repeated 3 times"}},
        {"flush writes the count so far; later repeats are counted anew", {err, err, err},
         true, {"[error] cannot reach the server", "[error] \u2026 repeated 2 times", "[error] \u2026 repeated 1 time"}},
        {"the same text at another level is another line", {err, info, err},
         false, {"[error] cannot reach the server", "[info] cannot reach the server", "[error] cannot reach the server"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // OpenFile appends to an existing file, so without this the lines of the previous case
        // would show up in the next one. Removing a file that isn't there is no error.
        fs::remove(dir.File(Log::FileName()));
        Log::OpenFile(dir.path());
        for (const Line& line : c.written) Log::Write(line.level, line.text);
        if (c.flushBeforeClose) {
            Log::Flush();
            // Repeats the last line after the flush. With three errors written, Flush has put down
            // "repeated 2 times"; this fourth one is counted from zero again and comes out as
            // "repeated 1 time" at close.
            Log::Write(c.written.back().level, c.written.back().text);
        }
        // Must come before the file is read: closing is what writes the count of a run still open.
        Log::CloseFile();
        EXPECT_EQ(Lines(dir.File(Log::FileName())), c.expected);
    }
}

TEST_F(LogFileTest, TheFileRotatesAtItsLimitKeepingThreeOlderFiles) {
    engine::LogFileLimits limits;
    // Four files of 2000 bytes hold at most 8000, while the loop writes roughly 24000, so the
    // earliest lines have to be pushed out.
    limits.maxBytes = 2000;
    limits.olderFiles = 3;
    Log::OpenFile(dir.path(), limits);
    // Every line differs, so none is folded; 400 lines of ~60 bytes fill far more than four files.
    for (int i = 0; i < 400; ++i) Log::Info("line number " + std::to_string(i) + " of a long quiet afternoon");
    Log::CloseFile();

    const std::string stem = dir.File("plateful");
    for (const std::string& name : {stem + ".log", stem + ".1.log", stem + ".2.log", stem + ".3.log"}) {
        ASSERT_TRUE(fs::exists(name)) << name;
        EXPECT_LE(fs::file_size(name), limits.maxBytes) << name;
    }
    EXPECT_FALSE(fs::exists(stem + ".4.log"));
    const auto newest = Lines(stem + ".log");
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(newest.back(), "[info] line number 399 of a long quiet afternoon");
    EXPECT_TRUE(Lines(stem + ".3.log").front().find("line number 0 ") == std::string::npos) << "the oldest lines are gone";

    // A game started again appends to the newest file and rotates from where it left off.
    const auto before = fs::file_size(stem + ".log");
    Log::OpenFile(dir.path(), limits);
    Log::Info("started again");
    Log::CloseFile();
    // Either outcome is right: the new line fitted and the file grew, or it would have passed the
    // limit, and the file was rotated and now holds that line alone.
    EXPECT_TRUE(fs::file_size(stem + ".log") > before || Lines(stem + ".log").size() == 1);
}

}  // namespace

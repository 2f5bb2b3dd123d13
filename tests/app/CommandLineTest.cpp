// The game program's command line, run as a player runs it: --version and --help answer and
// exit 0; a flag or a value it does not take exits 2 with one line saying what was wrong.
#include "TempDir.h"

#include "engine/core/Application.h"
#include "game/app/boot/GameApp.h"
#include "game/persistence/LocalPrefsManager.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// The two literals are joined by the compiler, so the macro must expand to a quoted string.
const std::string kGame = PLATEFUL_BINARY_DIR "/plateful";

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A status of -1 stands for a run that did not end in a normal exit.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs the game with `args` (already quoted for the shell), no display, no sound.
Outcome RunGame(const TempDir& dir, const std::string& args) {
    // The arguments are pasted in as shell text, while the paths stand in single quotes and so
    // must not contain one. Each run overwrites the out and err files of the run before it in the
    // same folder, which is why their text is copied into the Outcome.
    const std::string command = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kGame + "' " + args + " >'" +
                                dir.File("out") + "' 2>'" + dir.File("err") + "' </dev/null";
    // system() returns a wait status, not the exit status: an exit with 2 arrives as 512 on Linux
    // and WEXITSTATUS makes it 2 again. A game killed by a signal gives -1, or 128 plus the signal
    // number when the shell reports it, such as 139 for SIGSEGV; neither passes for 0.
    const int raw = std::system(command.c_str());
    Outcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(dir.File("out"));
    run.err = ReadAll(dir.File("err"));
    return run;
}

// The newline that ends the text adds no extra entry, but a blank line counts: "a\n" gives one
// line, "a\n\n" gives two. A stray empty line on stderr therefore shows up in a comparison.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// GoogleTest builds a new fixture for each test, so each has its own folder, and runs within one
// test share it.
class CommandLineTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a missing program is reported once
    // and not as a string of odd exit statuses.
    void SetUp() override { ASSERT_TRUE(fs::exists(kGame)) << kGame << " is missing: build the plateful target"; }
    TempDir dir;
};

TEST_F(CommandLineTest, VersionNamesTheGamesVersionAndTheCommitItWasBuiltFrom) {
    const Outcome run = RunGame(dir, "--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::smatch m;
    // regex_match has to cover the whole output, so an extra line or a missing final newline
    // fails. It is an assertion because the checks below read the captured groups.
    ASSERT_TRUE(std::regex_match(run.out, m, std::regex(R"(plateful (\S+) \(commit ([0-9a-f]{7,40}|unknown)\)\n)"))) << run.out;
    EXPECT_EQ(m[1].str(), engine::Application::version()) << "the version the server requests send";
    const std::string header = ReadAll(PLATEFUL_BINARY_DIR "/generated/BuildCommit.h");
    // The quotes are part of the search, so a shortened commit does not match inside a longer one.
    EXPECT_NE(header.find("\"" + m[2].str() + "\""), std::string::npos) << "the commit of the generated header";
    EXPECT_FALSE(fs::exists(dir.File("plateful.log"))) << "answering --version starts nothing";
}

TEST_F(CommandLineTest, HelpListsEveryFlagWithItsDefault) {
    const Outcome run = RunGame(dir, "--help");
    EXPECT_EQ(run.status, 0);
    // Each flag is looked for on its own, and a missing one is named without ending the loop, so
    // one run shows them all.
    for (const char* flag : {"--data-dir", "--resources", "--server", "--platform", "--headless", "--seconds", "--frames",
                             "--speed", "--screenshot", "--autoplay", "--summary", "--open", "--language", "--list-windows",
                             "--reduced-motion", "--keep-windows-open", "--music-volume", "--sound-volume", "--text-scale", "--version",
                             "--help"}) {
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
    }
    for (const char* shown : {"=android", "=0", "=1", "default: per-user data folder", "off unless given"}) {
        EXPECT_NE(run.out.find(shown), std::string::npos) << shown;
    }
}

TEST_F(CommandLineTest, AnUnknownFlagOrABadValueExitsTwoWithOneClearLine) {
    struct Case {
        // Shell text that goes at the end of the command line. That place matters for the bare
        // --server case: nothing follows the flag that could be taken as its value.
        std::string args;
        std::string line;  // the whole of stderr, one line
    };
    // The cases cover an unknown flag, a stray word, numbers outside their range, text or a
    // fraction where a number is wanted, a choice not on the list and a missing value.
    const std::vector<Case> cases = {
        {"--fly", "plateful: The following argument was not expected: --fly (see --help)"},
        {"stray", "plateful: The following argument was not expected: stray (see --help)"},
        {"--speed -3", "plateful: --speed: -3 is not a number above 0 (see --help)"},
        {"--speed 0", "plateful: --speed: 0 is not a number above 0 (see --help)"},
        {"--seconds soon", "plateful: --seconds: soon is not a number of 0 or more (see --help)"},
        {"--frames 1.5", "plateful: --frames: 1.5 is not a whole number of 0 or more (see --help)"},
        {"--platform xbox", "plateful: --platform: xbox not in {android,ios,editor} (see --help)"},
        {"--server", "plateful: --server: 1 required TEXT missing (see --help)"},
        {"--music-volume 150", "plateful: --music-volume: Value 150 not in range 0 to 100 (see --help)"},
        {"--sound-volume loud", "plateful: --sound-volume: Value loud not in range 0 to 100 (see --help)"},
        {"--text-scale 130", "plateful: --text-scale: 130 is not 100, 125 or 150 (see --help)"},
        {"--text-scale 1.5", "plateful: --text-scale: 1.5 is not 100, 125 or 150 (see --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The data folder is named but not created here, so finding it afterwards would mean the
        // refused run had made it.
        const Outcome run = RunGame(dir, "--data-dir '" + dir.File("data") + "' " + c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Comparing the whole list checks the wording and the line count together: a second line
        // of output fails as surely as a wrong one.
        EXPECT_EQ(Lines(run.err), std::vector<std::string>{c.line});
        EXPECT_FALSE(fs::exists(dir.File("data"))) << "a refused command line touches no save";
    }
}

// The accessibility flags are saved like a choice in the settings window: the next run without
// them keeps them.
TEST_F(CommandLineTest, AccessibilityFlagsAreSavedForTheNextRun) {
    const std::string data = dir.File("data");
    const Outcome run = RunGame(dir, "--headless --frames 3 --data-dir '" + data +
                                         "' --reduced-motion --keep-windows-open --music-volume 43 --sound-volume 0 --text-scale 125");
    // Both runs are assertions, since the values read below mean nothing unless each run ended
    // well. The second one leaves the flags out, so it would expose a start that writes defaults
    // over the saved choices.
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(RunGame(dir, "--headless --frames 3 --data-dir '" + data + "'").status, 0);
    // Opens the same save inside the test process, after both games have ended, to read what they
    // left there.
    GameApp::OpenStore(data);
    auto& prefs = LocalPrefsManager::Instance();
    EXPECT_TRUE(prefs.ReducedMotion());
    EXPECT_TRUE(prefs.KeepWindowsOpen());
    // The flag gave 43, which is kept as 40.
    EXPECT_EQ(prefs.MusicVolume(), 40) << "on the steps of 10";
    // Zero is a real choice and must come back as 0, not be taken for a volume that was never set.
    EXPECT_EQ(prefs.SoundVolume(), 0);
    EXPECT_EQ(prefs.TextScale(), 125);
    GameApp::ResetProcess();
}

}  // namespace

// The application's quit and focus signals, which the preference store flushes on, and the
// identity the game gives at boot, which names the data folder and the log file.
#include "TestWorld.h"

#include "PrefsTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Signal.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/app/boot/ProductIdentity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::PlayerPrefs;
using engine::World;
using testing_support::TempDir;
using testing_support::TestWorld;

// A missing file counts as 0 bytes, so a journal that was removed and one that was truncated look
// the same to the tests.
std::uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// The values in the store file alone, without its journal: what a flush made durable.
std::optional<std::string> DurableValue(const std::string& dbPath, const std::string& key) {
    // The copy goes to another folder because SQLite looks for the journal next to the database.
    // Opened in place, the file would also show values that are still only in the journal.
    TempDir copy;
    fs::copy_file(dbPath, copy.File("prefs.db"));
    prefs_test::RawDb alone(copy.File("prefs.db"));
    return alone.Value(key);
}

// Sets a value from the component hooks, to show the flush comes after every component heard.
class LateWriter : public engine::Component {
public:
    // Writes on loss alone, so a gain of focus leaves no trace of this component in the store.
    void OnApplicationFocus(bool focus) override {
        if (!focus) PlayerPrefs::SetString("written-on-focus-loss", "yes");
    }
    void OnApplicationQuit() override { PlayerPrefs::SetString("written-on-quit", "yes"); }
};

class StoreFlushTest : public ::testing::Test {
protected:
    std::string DbPath() const { return world.dataDir() + "/" + PlayerPrefs::kFileName; }
    // SQLite keeps its write-ahead journal beside the database under the same name plus "-wal". A
    // size above 0 means there are sets not yet flushed, and 0 means a flush has emptied it.
    std::uintmax_t JournalSize() const { return SizeOf(DbPath() + "-wal"); }
    TestWorld world;
};

TEST_F(StoreFlushTest, FocusLossFlushesAfterTheComponentsAndFocusGainDoesNot) {
    engine::GameObject::Create("Writer").AddComponent<LateWriter>();
    PlayerPrefs::SetString("coins", "120");
    // Without this check the later expectation of an empty journal could pass although nothing had
    // ever been written to it.
    ASSERT_GT(JournalSize(), 0u);

    World::Current().SetFocus(true);
    EXPECT_GT(JournalSize(), 0u) << "gaining focus must not flush";

    World::Current().SetFocus(false);
    EXPECT_EQ(JournalSize(), 0u) << "losing focus must flush";
    EXPECT_EQ(DurableValue(DbPath(), "coins"), "120");
    // This value is set inside the focus hook. Had the store flushed before the components were
    // told, it would sit in the journal and be missing from the copied file.
    EXPECT_EQ(DurableValue(DbPath(), "written-on-focus-loss"), "yes");
}

TEST_F(StoreFlushTest, QuitFlushesAfterTheComponents) {
    engine::GameObject::Create("Writer").AddComponent<LateWriter>();
    PlayerPrefs::SetString("coins", "40");
    ASSERT_GT(JournalSize(), 0u);

    World::Current().Quit();
    EXPECT_EQ(JournalSize(), 0u);
    EXPECT_EQ(DurableValue(DbPath(), "coins"), "40");
    // As with focus loss, finding the value set by the quit hook proves the order: components
    // first, then the flush.
    EXPECT_EQ(DurableValue(DbPath(), "written-on-quit"), "yes");
}

TEST_F(StoreFlushTest, TheStoreListensOnceWhileOpenAndLeavesOnReset) {
    // The counts are compared with this starting point and not with fixed numbers, since other
    // parts of the engine may listen to the same signals.
    const std::size_t quitBefore = Application::QuitSignal().subscriberCount();
    const std::size_t focusBefore = Application::FocusSignal().subscriberCount();
    ASSERT_GE(quitBefore, 1u);  // the fixture opened the store
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(world.dataDir()));  // reopening does not listen twice
    EXPECT_EQ(Application::QuitSignal().subscriberCount(), quitBefore);
    EXPECT_EQ(Application::FocusSignal().subscriberCount(), focusBefore);

    // A reset takes away exactly one listener from each signal, the store's own. Close alone, as
    // above, leaves the subscription in place.
    engine::ResetRegistry::ResetAll();
    EXPECT_EQ(Application::QuitSignal().subscriberCount(), quitBefore - 1);
    EXPECT_EQ(Application::FocusSignal().subscriberCount(), focusBefore - 1);

    // The next use opens the store and listens again, so the flush on quit still happens.
    PlayerPrefs::SetString("after-reset", "1");
    EXPECT_EQ(Application::QuitSignal().subscriberCount(), quitBefore);
    World::Current().Quit();
    EXPECT_EQ(JournalSize(), 0u);
    EXPECT_EQ(DurableValue(DbPath(), "after-reset"), "1");
}

TEST(SignalTest, SubscribersHearInOrderAndLeaveByTheirToken) {
    engine::Signal<int> signal;
    std::vector<std::string> heard;
    // Declared before the first subscriber because that lambda captures it by reference. It is
    // still 0 at that point and holds the real token by the time the signal is emitted.
    engine::Signal<int>::Token second = 0;
    const auto first = signal.Subscribe([&](int v) {
        heard.push_back("first " + std::to_string(v));
        signal.Unsubscribe(second);  // leaving during an announcement takes effect at once
    });
    second = signal.Subscribe([&](int v) { heard.push_back("second " + std::to_string(v)); });
    signal.Subscribe([&](int v) {
        heard.push_back("third " + std::to_string(v));
        // A subscriber added during an announcement is not called in that same announcement; it
        // hears from the next one on.
        signal.Subscribe([&](int w) { heard.push_back("late " + std::to_string(w)); });
    });
    EXPECT_NE(first, second);

    signal.Emit(1);
    // The second subscriber is removed by the first before its turn comes, and the late one joins
    // too late, so two entries remain of a possible four.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "third 1"}));
    signal.Unsubscribe(first);
    signal.Unsubscribe(first);  // twice: nothing happens
    // 0 is not the token of any subscriber here, so a token variable that was never filled can be
    // passed without effect.
    signal.Unsubscribe(0);
    heard.clear();
    signal.Emit(2);
    // The third subscriber adds another late one in this round too, but that one stays silent
    // until a further Emit, hence a single "late 2".
    EXPECT_EQ(heard, (std::vector<std::string>{"third 2", "late 2"}));
    EXPECT_FALSE(signal.IsSubscribed(first));
}

// ---- the identity ----

// Sets or clears environment variables for one test, restoring them afterwards.
class ScopedEnv {
public:
    void Set(const char* name, const char* value) {
        // Only the first change of a name records the old value. A test that sets the same
        // variable in a loop therefore gets back what was there before the test, not the value
        // from the previous turn.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // The text is copied because the pointer from getenv may become invalid once the
            // variable is changed. An empty optional records that the variable did not exist.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            // A variable that did not exist before is removed again, which is not the same as
            // setting it to an empty string.
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class IdentityTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override {
        // Empty paths drop the explicit choices, so the folders follow the identity and the
        // environment again.
        Application::SetPersistentDataPath("");
        Application::SetResourcesPath("");
        ApplyProductIdentity();  // the rest of this program runs as the game
        engine::Log::SetConsoleEnabled(true);
    }
    ScopedEnv env;
    TempDir home;
};

// The product name and the data folder name differ on purpose, so a test can tell which one ends
// up in the log file name and which one in the path.
engine::ApplicationIdentity MadeUpIdentity() {
    engine::ApplicationIdentity identity;
    identity.productName = "orchard";
    identity.dataFolderName = "orchard-saves";
    identity.bundleId = "org.example.orchard";
    identity.resourcesEnvVar = "ORCHARD_RESOURCES";
    identity.resourcesDir = "/nowhere/orchard/resources";
    identity.version = "3.2.1";
    return identity;
}

// The order of preference is the XDG data home, then the hidden share folder under the home
// directory, then a folder in the working directory whose name gets "-data" added.
TEST_F(IdentityTest, TheIdentityNamesTheDefaultDataFolder) {
    struct Case {
        const char* what;
        bool game;  // the game's identity, else a made-up one
        bool xdg, homeSet;
        std::string expected;  // relative to `home` unless it starts with "./"
    };
    const std::vector<Case> cases = {
        {"game, XDG data home", true, true, true, "/xdg/plateful"},
        {"game, home only", true, false, true, "/.local/share/plateful"},
        {"game, neither", true, false, false, "./plateful-data"},
        {"other, XDG data home", false, true, true, "/xdg/orchard-saves"},
        {"other, home only", false, false, true, "/.local/share/orchard-saves"},
        {"other, neither", false, false, false, "./orchard-saves-data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.game) ApplyProductIdentity();
        else Application::SetIdentity(MadeUpIdentity());
        // The temporary string lives until the end of the full statement, and setenv copies the
        // text, so the pointer is valid for as long as it is needed. A null pointer clears the
        // variable.
        env.Set("XDG_DATA_HOME", c.xdg ? (home.path() + "/xdg").c_str() : nullptr);
        env.Set("HOME", c.homeSet ? home.path().c_str() : nullptr);
        const std::string expected = c.expected.starts_with("./") ? c.expected : home.path() + c.expected;
        EXPECT_EQ(Application::DefaultDataPath(), expected);
        Application::SetPersistentDataPath("");
        EXPECT_EQ(Application::persistentDataPath(), expected) << "an unset data path is the default";
    }
}

TEST_F(IdentityTest, TheIdentityNamesTheLogFileTheStoreIdAndTheResources) {
    ApplyProductIdentity();
    EXPECT_EQ(engine::Log::FileName(), "plateful.log");
    EXPECT_EQ(Application::identifier(), "com.plateful.game");

    Application::SetIdentity(MadeUpIdentity());
    // The log is named after the product, not after the data folder.
    EXPECT_EQ(engine::Log::FileName(), "orchard.log");
    EXPECT_EQ(Application::identifier(), "org.example.orchard");
    EXPECT_EQ(Application::version(), "3.2.1");

    engine::Log::OpenFile(home.path());
    engine::Log::Info("a line for the made-up product");
    engine::Log::CloseFile();
    EXPECT_TRUE(fs::exists(home.File("orchard.log")));
    EXPECT_FALSE(fs::exists(home.File("plateful.log")));

    // The resources folder: the identity's own, unless its environment variable names another.
    env.Set("ORCHARD_RESOURCES", nullptr);
    // The path is cleared again after each change of the environment, so that the folder is worked
    // out afresh.
    Application::SetResourcesPath("");
    EXPECT_EQ(Application::resourcesPath(), "/nowhere/orchard/resources");
    env.Set("ORCHARD_RESOURCES", home.path().c_str());
    Application::SetResourcesPath("");
    EXPECT_EQ(Application::resourcesPath(), home.path());
    Application::SetResourcesPath("/chosen");
    // The environment variable still names the temporary folder here, so the explicit path wins
    // over both the variable and the identity.
    Application::SetIdentity(MadeUpIdentity());
    EXPECT_EQ(Application::resourcesPath(), "/chosen") << "a folder set on purpose outlives a new identity";
}

// The game program itself, started without --data-dir: its save and its log land in the
// per-user folder its identity names, as they did when the engine held the names.
TEST(GameProgramIdentityTest, WithoutADataDirTheSaveAndLogLandInTheGamesFolder) {
    // The run gets its own data home, which keeps it out of the real save folder of whoever runs
    // the tests.
    TempDir xdg;
    const std::string program = std::string(PLATEFUL_BINARY_DIR) + "/plateful";
    ASSERT_TRUE(fs::exists(program)) << program << " is missing: build the plateful target";
    // SDL's dummy drivers let the program start without a display or a sound device, and the frame
    // limit makes it end by itself. The variables are set through env, so this process keeps its
    // own environment.
    const std::string command = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" + xdg.path() +
                                "' '" + program + "' --headless --frames 5 --server 127.0.0.1:1 >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(fs::exists(xdg.path() + "/plateful/plateful.log"));
    EXPECT_TRUE(fs::exists(xdg.path() + "/plateful/" + PlayerPrefs::kFileName));
}

}  // namespace

// The save carried out of one data folder and into another: the progress arrives whole, the
// save it replaces is kept, and files that are not a save this build can read are refused
// before anything in the folder changes.
#include "BoardHelpers.h"
#include "TempDir.h"
#include "TestWorld.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/StoreBackups.h"
#include "engine/platform/StoreTransfer.h"
#include "game/app/boot/SaveCommands.h"
#include "game/core/crypto/AESUtils.h"
#include "game/economy/MoneyDataManager.h"
#include "game/persistence/CustomPlayerPrefes.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::StoreBackups;
using testing_support::Registry;
using testing_support::TempDir;
using testing_support::TestWorld;

using Rows = std::unordered_map<std::string, std::string>;

GameAppOptions In(const std::string& dataDir) {
    GameAppOptions options;
    options.dataDir = dataDir;
    return options;
}

Rows RowsOf(const std::string& path) {
    Rows rows;
    EXPECT_TRUE(StoreBackups::ReadRows(path, rows)) << path;
    return rows;
}

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every file of the folder but the log, with its bytes: what "nothing changed" compares.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() != ".log")
            files[fs::relative(entry.path(), dir).string()] = Bytes(entry.path());
    return files;
}

// A game with something on the board and in the purse, closed as the player closes it.
void PlayALittle(TestWorld& world) {
    BigNumber plenty;
    plenty.SetNumber(5e6);
    Registry().MoneyDataManager()->AddMoney(plenty);
    testing_support::PlaceDish(14, 3);
    for (int i = 0; i < 3; ++i) Registry().FoodDataManager()->BuyFoodByLevel(1, false);
    world.Step(3);
    world.Restart(false);
    PlayerPrefs::Close();
}

void WriteStore(const std::string& path, const char* schema, const Rows& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
    for (const auto& [key, value] : rows) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

constexpr const char* kStoreSchema = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";

TEST(SaveTransferTest, ExportThenImportIntoAnotherFolderCarriesTheProgress) {
    TempDir carry;
    const std::string file = carry.File("kitchen.save");
    Rows exported;
    std::map<std::string, OwnedFoodModel> board;
    BigNumber coins;
    {
        TestWorld world = TestWorld::Booted();
        PlayALittle(world);
        ASSERT_EQ(SaveCommands::Export(In(world.dataDir()), file), 0);
        exported = RowsOf(file);
        EXPECT_EQ(exported, RowsOf(world.dataDir() + "/" + PlayerPrefs::kFileName)) << "the copy is the store";
        world.Boot();
        board = Registry().FoodDataManager()->OwnedFoodDic();
        coins = Registry().MoneyDataManager()->CurrentMoney();
    }
    ASSERT_EQ(board.size(), 4u);

    // Another data folder that has a game of its own.
    TestWorld other = TestWorld::Booted();
    other.Step(3);
    other.Restart(false);
    PlayerPrefs::Close();
    const Rows replaced = RowsOf(other.dataDir() + "/" + PlayerPrefs::kFileName);

    ASSERT_EQ(SaveCommands::Import(In(other.dataDir()), file), 0);
    EXPECT_EQ(RowsOf(other.dataDir() + "/" + PlayerPrefs::kFileName), exported);
    EXPECT_FALSE(fs::exists(other.dataDir() + "/prefs.db-wal"));
    other.Boot();
    EXPECT_EQ(Registry().FoodDataManager()->OwnedFoodDic(), board);
    EXPECT_EQ(Registry().MoneyDataManager()->CurrentMoney().number, coins.number);
    EXPECT_EQ(Registry().MoneyDataManager()->CurrentMoney().units, coins.units);

    // The save it replaced is kept whole, beside the rolling backups and not among them.
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(StoreBackups::Folder(other.dataDir())))
        if (entry.path().filename().string().rfind("prefs-before-import-", 0) == 0) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(RowsOf(kept[0]), replaced);
    for (const auto& backup : StoreBackups::List(StoreBackups::Folder(other.dataDir()), PlayerPrefs::kFileName))
        EXPECT_NE(backup.path, kept[0]);
}

TEST(SaveTransferTest, AFileThatIsNotAReadableSaveIsRefusedAndChangesNothing) {
    TempDir files;
    TestWorld world = TestWorld::Booted();
    PlayALittle(world);
    const std::string good = files.File("good.save");
    ASSERT_EQ(SaveCommands::Export(In(world.dataDir()), good), 0);
    const Rows goodRows = RowsOf(good);

    // The same progress under another build's key.
    Rows otherKey;
    for (const auto& [key, value] : goodRows) {
        const bool encrypted = key.size() == 32 && !value.empty() && CustomPlayerPrefes::Decrypts(value);
        otherKey[key] = encrypted ? AESUtils::AESEncrtyptToStr(AESUtils::AESDecryptToStr(value, CustomPlayerPrefes::sKEY(),
                                                                                         CustomPlayerPrefes::sIV()),
                                                               "0123456789abcdef0123456789abcdef", CustomPlayerPrefes::sIV())
                                  : value;
    }

    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"missing file", [](const std::string&) {}, "there is no such file"},
        {"a folder", [](const std::string& path) { fs::create_directory(path); }, "it is not a file"},
        {"not SQLite", [](const std::string& path) { std::ofstream(path) << std::string(9000, 'x'); },
         "file is not a database"},
        {"truncated",
         [&](const std::string& path) {
             fs::copy_file(good, path);
             fs::resize_file(path, fs::file_size(good) / 2);
         },
         "not a save file"},
        {"another table", [](const std::string& path) { WriteStore(path, "CREATE TABLE scores(a, b)", {}); },
         "no prefs table"},
        {"another shape of the table",
         [](const std::string& path) {
             WriteStore(path, "CREATE TABLE prefs(key TEXT, value TEXT, extra TEXT)", {{"a", "b"}});
         },
         "prefs has columns (key,value,extra)"},
        {"no progress", [](const std::string& path) { WriteStore(path, kStoreSchema, {}); }, "no saved progress"},
        {"another key", [&](const std::string& path) { WriteStore(path, kStoreSchema, otherKey); },
         "do not decrypt with this build's key"},
    };
    const auto before = Snapshot(world.dataDir());
    ASSERT_TRUE(before.count(PlayerPrefs::kFileName));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = files.File("bad" + std::to_string(n++) + ".save");
        c.make(path);
        testing::internal::CaptureStderr();
        EXPECT_EQ(SaveCommands::Import(In(world.dataDir()), path), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find("the current save is unchanged"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line: " << said;
        EXPECT_EQ(Snapshot(world.dataDir()), before);
    }
    // And the good file is taken, so the refusals were about the files.
    EXPECT_EQ(SaveCommands::Import(In(world.dataDir()), good), 0);
}

// The save being replaced as a kill or a bad disk may leave it: its newest commits still only in
// the journal, or the file damaged. Either way it is kept, and nothing of it leaks into the new one.
TEST(SaveTransferTest, TheSaveItReplacesIsKeptWhateverStateItWasLeftIn) {
    TempDir files;
    const std::string file = files.File("kitchen.save");
    Rows exported;
    {
        TestWorld world = TestWorld::Booted();
        PlayALittle(world);
        ASSERT_EQ(SaveCommands::Export(In(world.dataDir()), file), 0);
        exported = RowsOf(file);
    }
    ASSERT_FALSE(exported.count("only-in-the-journal"));

    struct Case {
        const char* name;
        std::function<void(const std::string& store)> leave;
        std::function<void(const std::string& kept, const std::string& store)> check;
    };
    const std::string garbage(8192, '\x7f');
    const std::vector<Case> cases = {
        {"its last commit only in the journal",
         [](const std::string& store) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
             sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
             ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('only-in-the-journal', 'x')", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);  // as a kill leaves it
             sqlite3_close(db);
             ASSERT_GT(fs::file_size(store + "-wal"), 0u);
         },
         [](const std::string& kept, const std::string&) {
             EXPECT_EQ(fs::path(kept).filename().string().rfind("prefs-before-import-", 0), 0u) << kept;
             EXPECT_EQ(RowsOf(kept).count("only-in-the-journal"), 1u);
         }},
        {"damaged",
         [&](const std::string& store) { std::ofstream(store, std::ios::binary | std::ios::trunc) << garbage; },
         [&](const std::string& kept, const std::string& store) {
             EXPECT_EQ(fs::path(kept).parent_path(), fs::path(store).parent_path());
             EXPECT_NE(kept.find("prefs.db.corrupt-"), std::string::npos) << kept;
             EXPECT_EQ(Bytes(kept), garbage) << "kept as it was found";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld other = TestWorld::Booted();
        other.Step(2);
        other.Restart(false);
        PlayerPrefs::Close();
        const std::string store = other.dataDir() + "/" + PlayerPrefs::kFileName;
        c.leave(store);

        testing::internal::CaptureStdout();
        ASSERT_EQ(SaveCommands::Import(In(other.dataDir()), file), 0);
        const std::string said = testing::internal::GetCapturedStdout();
        const std::string marker = "is kept at ";
        ASSERT_NE(said.find(marker), std::string::npos) << said;
        const std::string kept = said.substr(said.find(marker) + marker.size(), said.find('\n') - said.find(marker) - marker.size());
        ASSERT_TRUE(fs::is_regular_file(kept)) << kept;
        c.check(kept, store);
        EXPECT_FALSE(fs::exists(store + "-wal")) << "an old journal would be replayed into the new save";
        EXPECT_EQ(RowsOf(store), exported);
        other.Boot();
        EXPECT_EQ(other.log().Count("preference store"), 0u) << "the imported save opens clean";
    }
}

TEST(SaveTransferTest, TheGameRunsBothWithoutAWindowAndExits) {
    TempDir data, files;
    const std::string game = std::string(PLATEFUL_BINARY_DIR) + "/plateful";
    const auto run = [&](const std::string& args) {
        const std::string command = "DISPLAY= WAYLAND_DISPLAY= '" + game + "' --data-dir '" + data.path() + "' " + args +
                                    " >'" + files.File("out") + "' 2>'" + files.File("err") + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--export-save '" + files.File("none.save") + "'"), 1) << "no save yet";
    EXPECT_NE(Bytes(files.File("err")).find("there is no save"), std::string::npos);
    ASSERT_EQ(run("--headless --frames 5 --server 127.0.0.1:9"), 0);
    EXPECT_EQ(run("--export-save '" + files.File("my.save") + "'"), 0) << Bytes(files.File("err"));
    EXPECT_TRUE(fs::is_regular_file(files.File("my.save")));
    EXPECT_EQ(run("--import-save '" + files.File("my.save") + "'"), 0) << Bytes(files.File("err"));
    EXPECT_NE(Bytes(files.File("out")).find("the save it replaced is kept at"), std::string::npos);
    EXPECT_NE(run("--export-save '" + files.File("a") + "' --import-save '" + files.File("my.save") + "'"), 0)
        << "one or the other";
    EXPECT_FALSE(fs::exists(files.File("a")));
}

// The game running on the folder would go on writing its own save into the file taken from it.
TEST(SaveTransferTest, AnImportWhileTheGameRunsOnTheFolderIsRefused) {
    TempDir data, files;
    const std::string file = files.File("kitchen.save");
    {
        TestWorld world = TestWorld::Booted();
        PlayALittle(world);
        ASSERT_EQ(SaveCommands::Export(In(world.dataDir()), file), 0);
    }
    const std::string game = std::string(PLATEFUL_BINARY_DIR) + "/plateful";
    // Everything the child needs is made before the fork: between fork and exec only
    // async-signal-safe calls are sound in a process with threads.
    std::vector<std::string> args = {game, "--headless", "--seconds", "60", "--server", "127.0.0.1:9", "--data-dir",
                                     data.path()};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0 && std::string(*e).rfind("WAYLAND_DISPLAY=", 0) != 0) env.push_back(*e);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(devNull, 1);
        dup2(devNull, 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ::close(devNull);
    // Stopped whatever the test's outcome.
    struct Stopper {
        pid_t pid;
        ~Stopper() {
            if (pid <= 0) return;
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    } running{pid};
    const std::string store = data.File(PlayerPrefs::kFileName);
    for (int i = 0; i < 500 && !engine::StoreTransfer::InUse(store); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(engine::StoreTransfer::InUse(store)) << "the game has its store open";

    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveCommands::Import(In(data.path()), file), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the game is running on this data folder; close it first"), std::string::npos) << said;
    EXPECT_EQ(Snapshot(data.path()).count("prefs.db.import"), 0u);
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    running.pid = 0;
    EXPECT_TRUE(WIFEXITED(status)) << "the game stops on SIGTERM";

    // Closed, the same import goes through.
    EXPECT_EQ(SaveCommands::Import(In(data.path()), file), 0);
}

}  // namespace

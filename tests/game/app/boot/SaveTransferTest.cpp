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

// The save commands take the game's full options; these tests set just the data folder and leave
// the rest at their defaults.
GameAppOptions In(const std::string& dataDir) {
    GameAppOptions options;
    options.dataDir = dataDir;
    return options;
}

// A file that cannot be read fails the test, but the caller still gets the rows and goes on. The
// map has no order, so comparing two results ignores the order of rows in the files.
Rows RowsOf(const std::string& path) {
    Rows rows;
    EXPECT_TRUE(StoreBackups::ReadRows(path, rows)) << path;
    return rows;
}

// Reads in binary mode so no byte is translated. A file that cannot be opened gives "", the same
// as an empty one.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every file of the folder but the log, with its bytes: what "nothing changed" compares.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    // Keys are paths relative to the folder, so comparing two snapshots shows a file added,
    // removed or renamed as well as changed bytes. Folders are not recorded, so a new empty one
    // would not show.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() != ".log")
            files[fs::relative(entry.path(), dir).string()] = Bytes(entry.path());
    return files;
}

// A game with something on the board and in the purse, closed as the player closes it.
void PlayALittle(TestWorld& world) {
    // The coins go in before the purchases that spend them.
    BigNumber plenty;
    plenty.SetNumber(5e6);
    Registry().MoneyDataManager()->AddMoney(plenty);
    testing_support::PlaceDish(14, 3);
    for (int i = 0; i < 3; ++i) Registry().FoodDataManager()->BuyFoodByLevel(1, false);
    world.Step(3);
    // The run ends first and the store is closed after it, so the file on disk is complete and
    // free for the commands and for direct edits.
    world.Restart(false);
    PlayerPrefs::Close();
}

// The schema may hold several statements, since sqlite3_exec runs them in turn. Rows need a prefs
// table with key and value columns; with no rows the INSERT is not prepared at all, so a schema
// without prefs works too.
void WriteStore(const std::string& path, const char* schema, const Rows& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
    for (const auto& [key, value] : rows) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2)", -1, &st, nullptr);
        // Binding spares the values any quoting. The length -1 means "up to the first zero byte",
        // and SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        // A statement left unfinalized would make sqlite3_close refuse with SQLITE_BUSY and keep
        // the file open.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

// The table shape an import accepts. Cases built on it are refused for their contents and not for
// their columns.
constexpr const char* kStoreSchema = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";

// Runs `sql` on the file at `path` (made when missing): files a player could be handed.
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // SQLite allocates the message and the caller frees it with sqlite3_free, which does nothing
    // for the null left by a success.
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string PragmaOf(const std::string& path, const std::string& pragma) {
    sqlite3* db = nullptr;
    std::string out;
    // Read-only, so asking about a missing file does not create one.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, pragma.c_str(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                // SQLite returns a null pointer for a NULL column, which counts as empty text
                // here.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                out += (out.empty() ? "" : ",") + std::string(text ? text : "");
            }
        sqlite3_finalize(st);
    }
    // A failed open usually still hands back a connection that has to be closed, so this stands
    // outside the success branch.
    sqlite3_close(db);
    return out;
}

// The first encrypted value of `rows` with one Base64 character changed: the kind of damage
// that still passes SQLite's own checks.
Rows WithOneValueDamaged(Rows rows) {
    for (auto& [key, value] : rows)
        if (key.size() == 32 && value.size() > 8) {
            // An 'A' becomes 'B' and anything else becomes 'A', so the character is sure to change
            // and stays within the Base64 alphabet. The middle of the value keeps clear of the '='
            // padding at its end.
            value[value.size() / 2] = value[value.size() / 2] == 'A' ? 'B' : 'A';
            // Stopping after one value is what makes the refusal count "1 of its" values. Which
            // one it is depends on the map's order.
            break;
        }
    return rows;
}

TEST(SaveTransferTest, ExportThenImportIntoAnotherFolderCarriesTheProgress) {
    TempDir carry;
    const std::string file = carry.File("kitchen.save");
    Rows exported;
    std::map<std::string, OwnedFoodModel> board;
    BigNumber coins;
    {
        // The block ends this world before the second one boots, as both are reached through the
        // same Registry().
        TestWorld world = TestWorld::Booted();
        PlayALittle(world);
        ASSERT_EQ(SaveCommands::Export(In(world.dataDir()), file), 0);
        exported = RowsOf(file);
        EXPECT_EQ(exported, RowsOf(world.dataDir() + "/" + PlayerPrefs::kFileName)) << "the copy is the store";
        // Board and coins are read after a fresh start from the store just exported, so they are
        // what an import should bring back.
        world.Boot();
        board = Registry().FoodDataManager()->OwnedFoodDic();
        coins = Registry().MoneyDataManager()->CurrentMoney();
    }
    // The dish put down by PlaceDish and the three bought after it.
    ASSERT_EQ(board.size(), 4u);

    // Another data folder that has a game of its own.
    TestWorld other = TestWorld::Booted();
    other.Step(3);
    other.Restart(false);
    PlayerPrefs::Close();
    // Must be read before the import, which replaces this file.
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
    // rfind with position 0 can match only at the start of the name, so this is a "starts with"
    // test.
    for (const auto& entry : fs::directory_iterator(StoreBackups::Folder(other.dataDir())))
        if (entry.path().filename().string().rfind("prefs-before-import-", 0) == 0) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(RowsOf(kept[0]), replaced);
    for (const auto& backup : StoreBackups::List(StoreBackups::Folder(other.dataDir()), PlayerPrefs::kFileName))
        EXPECT_NE(backup.path, kept[0]);
}

// Each bad file is tried on the same folder. The import must return 1, say why in a single line
// and leave the folder's snapshot as it was; at the end the good file must still go in.
TEST(SaveTransferTest, AFileThatIsNotAReadableSaveIsRefusedAndChangesNothing) {
    TempDir files;
    TestWorld world = TestWorld::Booted();
    PlayALittle(world);
    const std::string good = files.File("good.save");
    ASSERT_EQ(SaveCommands::Export(In(world.dataDir()), good), 0);
    const Rows goodRows = RowsOf(good);

    // The same progress under another build's key.
    Rows otherKey;
    // Values that decrypt are encrypted again under a different key and the others are copied as
    // they are. Keys, table and text stay well formed, so only the decryption can fail.
    for (const auto& [key, value] : goodRows) {
        const bool encrypted = key.size() == 32 && !value.empty() && CustomPlayerPrefes::Decrypts(value);
        otherKey[key] = encrypted ? AESUtils::AESEncrtyptToStr(AESUtils::AESDecryptToStr(value, CustomPlayerPrefes::sKEY(),
                                                                                         CustomPlayerPrefes::sIV()),
                                                               "0123456789abcdef0123456789abcdef", CustomPlayerPrefes::sIV())
                                  : value;
    }

    struct Case {
        const char* name;
        // Receives a path where nothing exists yet and puts the bad file there. It is a
        // std::function because several cases capture the good file or its rows.
        std::function<void(const std::string&)> make;
        // A piece of the expected message. It is a std::string because one case builds its text
        // from the number of rows.
        std::string says;
    };
    const std::vector<Case> cases = {
        {"missing file", [](const std::string&) {}, "there is no such file"},
        {"a folder", [](const std::string& path) { fs::create_directory(path); }, "it is not a file"},
        {"not SQLite", [](const std::string& path) { std::ofstream(path) << std::string(9000, 'x'); },
         "file is not a database"},
        {"truncated",
         [&](const std::string& path) {
             // Half the file keeps the SQLite header at its front, so it looks like a database at
             // first, unlike the case above it.
             fs::copy_file(good, path);
             fs::resize_file(path, fs::file_size(good) / 2);
         },
         "not a save file"},
        {"another table", [](const std::string& path) { WriteStore(path, "CREATE TABLE scores(a, b)", {}); },
         "no prefs table"},
        {"another shape of the table",
         [](const std::string& path) {
             // Both expected columns are there, so this shows that an extra one is enough for a
             // refusal.
             WriteStore(path, "CREATE TABLE prefs(key TEXT, value TEXT, extra TEXT)", {{"a", "b"}});
         },
         "prefs has columns (key,value,extra)"},
        {"no progress", [](const std::string& path) { WriteStore(path, kStoreSchema, {}); }, "no saved progress"},
        {"another key", [&](const std::string& path) { WriteStore(path, kStoreSchema, otherKey); },
         "do not decrypt with this build's key"},
        {"one value damaged", [&](const std::string& path) { WriteStore(path, kStoreSchema, WithOneValueDamaged(goodRows)); },
         "1 of its"},
        {"a key the game never writes",
         [&](const std::string& path) {
             // The extra key raises the total by one, which is why the message expects size() + 1:
             // with 40 good rows it reads "1 of its 41 keys".
             Rows rows = goodRows;
             rows["settings.override"] = "1";
             WriteStore(path, kStoreSchema, rows);
         },
         "1 of its " + std::to_string(goodRows.size() + 1) + " keys are not keys the game saves under"},
        {"a value of 2 MB",
         [&](const std::string& path) {
             WriteStore(path, kStoreSchema, goodRows);
             // hex() writes two characters per byte, so 1,048,576 zero bytes become a value of
             // 2,097,152 characters. The key has the usual 32 characters, so the refusal is about
             // the size.
             RunSql(path, "INSERT INTO prefs VALUES('00000000000000000000000000000000', hex(zeroblob(1048576)))");
         },
         "a value larger than the 1 MB one saved value may hold"},
        {"10,001 values",
         [](const std::string& path) {
             // The recursion starts at 1 and adds rows while i is below 10001, which gives 10,001
             // rows, one over the limit. '%032d' pads each number to a distinct key of 32
             // characters.
             RunSql(path, std::string(kStoreSchema) +
                              "; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10001) "
                              "INSERT INTO prefs SELECT printf('%032d', i), 'x' FROM n");
         },
         "it holds 10001 values, more than the 10000 a save may hold"},
        {"many values of 1 MB",
         [&](const std::string& path) {
             WriteStore(path, kStoreSchema, goodRows);
             // Each value is 1,000,000 characters, which one value may still hold, but 17 of them
             // make 17,000,000 and pass the 16 MB limit even when a megabyte is counted as
             // 1,048,576.
             RunSql(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 17) "
                          "INSERT INTO prefs SELECT printf('%032d', i), hex(zeroblob(500000)) FROM n");
         },
         "its values come to more than the 16 MB a save may hold"},
        {"a value that is binary data",
         [&](const std::string& path) {
             WriteStore(path, kStoreSchema, goodRows);
             // A TEXT column in SQLite does not convert a blob, so X'00FF' is stored as binary
             // although the table has the right shape.
             RunSql(path, "INSERT INTO prefs VALUES('00000000000000000000000000000000', X'00FF')");
         },
         "it holds a value that is binary data, not text"},
        {"a value that is a number",
         [&](const std::string& path) {
             // The value column is declared without a type here. In a TEXT column SQLite would
             // turn 42 into the text '42' and the case would test nothing.
             RunSql(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL); "
                          "INSERT INTO prefs VALUES('00000000000000000000000000000000', 42)");
         },
         "it holds a value that is a number, not text"},
        {"prefs as a view over another table",
         [](const std::string& path) {
             // The view offers the same two column names as the real table, so a check of the
             // columns alone would let it pass.
             RunSql(path, "CREATE TABLE t(key TEXT PRIMARY KEY, value TEXT); CREATE VIEW prefs AS SELECT key, value FROM t");
         },
         "schema: prefs"},
    };
    // Taken after the export, so whatever that did to the folder does not count as a change made
    // by an import.
    const auto before = Snapshot(world.dataDir());
    // Without the store in it, a later match of two snapshots would say nothing about the save.
    ASSERT_TRUE(before.count(PlayerPrefs::kFileName));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new number for each case gives it an unused path, which the "missing file" case
        // depends on.
        const std::string path = files.File("bad" + std::to_string(n++) + ".save");
        c.make(path);
        testing::internal::CaptureStderr();
        EXPECT_EQ(SaveCommands::Import(In(world.dataDir()), path), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find("the current save is unchanged"), std::string::npos) << said;
        // One newline in the captured text means the whole refusal is a single line.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line: " << said;
        EXPECT_EQ(Snapshot(world.dataDir()), before);
    }
    // The folder's own save, however reached, is no import: nothing changes, no backup is added.
    const std::string store = world.dataDir() + "/" + PlayerPrefs::kFileName;
    // A symbolic link resolves to the store's path, but a hard link is a second name for the same
    // file, so comparing paths would not catch it. Creating the hard link needs both folders on
    // one file system.
    fs::create_symlink(store, files.File("link.save"));
    fs::create_hard_link(store, files.File("hard.save"));
    for (const std::string& own : {store, files.File("link.save"), files.File("hard.save")}) {
        SCOPED_TRACE(own);
        testing::internal::CaptureStderr();
        EXPECT_EQ(SaveCommands::Import(In(world.dataDir()), own), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("it is this folder's own save (nothing to import)"), std::string::npos) << said;
        EXPECT_EQ(Snapshot(world.dataDir()), before);
    }
    // And the good file is taken, so the refusals were about the files.
    EXPECT_EQ(SaveCommands::Import(In(world.dataDir()), good), 0);
}

// A file can carry more than values: SQL that runs on later writes, other tables, settings of
// its own. Only the values come over; the save is a store as the game makes it.
TEST(SaveTransferTest, AnImportCarriesTheValuesAndNothingElseOfTheFile) {
    TempDir files;
    TestWorld world = TestWorld::Booted();
    PlayALittle(world);
    const std::string good = files.File("good.save");
    ASSERT_EQ(SaveCommands::Export(In(world.dataDir()), good), 0);
    const Rows goodRows = RowsOf(good);
    // Started again only to read the board from the exported save, then closed so that the import
    // may replace the store.
    world.Boot();
    const auto board = Registry().FoodDataManager()->OwnedFoodDic();
    ASSERT_FALSE(board.empty());
    world.Restart(false);
    PlayerPrefs::Close();

    const std::string hostile = files.File("hostile.save");
    WriteStore(hostile,
               "PRAGMA page_size=512; PRAGMA user_version=77; PRAGMA application_id=1234; PRAGMA journal_mode=DELETE; "
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
               goodRows);
    // Added after the rows are in. If the trigger came over with them, the first value updated in
    // play would empty the table.
    RunSql(hostile, "CREATE TABLE scores(a, b); INSERT INTO scores VALUES(1, 2); "
                    "CREATE VIEW everything AS SELECT * FROM prefs; "
                    "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END;");
    // Confirms that the setting took hold in the file; otherwise the "0" expected of the imported
    // store would prove nothing.
    ASSERT_EQ(PragmaOf(hostile, "PRAGMA user_version"), "77");
    const std::string hostileBytes = Bytes(hostile);

    ASSERT_EQ(SaveCommands::Import(In(world.dataDir()), hostile), 0);
    EXPECT_EQ(Bytes(hostile), hostileBytes) << "the file read, never written";
    const std::string store = world.dataDir() + "/" + PlayerPrefs::kFileName;
    EXPECT_EQ(RowsOf(store), goodRows);
    // Lists what the schema holds by name. The index is the one SQLite makes itself for the TEXT
    // primary key, so no other table, view or trigger came across.
    EXPECT_EQ(PragmaOf(store, "SELECT type || ' ' || name FROM sqlite_schema ORDER BY name"),
              "table prefs,index sqlite_autoindex_prefs_1");
    EXPECT_EQ(PragmaOf(store, "PRAGMA user_version"), "0");
    EXPECT_EQ(PragmaOf(store, "PRAGMA application_id"), "0");
    // The page size is compared with the exported file's and not with a fixed number, since that
    // file came from the game's own store.
    EXPECT_EQ(PragmaOf(store, "PRAGMA page_size"), PragmaOf(good, "PRAGMA page_size"));

    // Play changes the values the trigger would have wiped; the progress is there after a restart.
    world.Boot();
    EXPECT_EQ(world.log().Count("preference store"), 0u) << "the imported save opens clean";
    EXPECT_EQ(Registry().FoodDataManager()->OwnedFoodDic(), board);
    Registry().FoodDataManager()->BuyFoodByLevel(1, false);
    const auto played = Registry().FoodDataManager()->OwnedFoodDic();
    world.Step(25);
    world.Restart();
    EXPECT_EQ(Registry().FoodDataManager()->OwnedFoodDic(), played);
    world.Restart(false);
    PlayerPrefs::Close();
    // Playing on may add keys, so the count may grow; a wiped table would leave fewer.
    EXPECT_GE(RowsOf(store).size(), goodRows.size());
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
    // The key planted below must be foreign to the exported save. Then finding it in the kept file
    // shows where that came from, and its absence from the new store shows that nothing leaked.
    ASSERT_FALSE(exported.count("only-in-the-journal"));

    struct Case {
        const char* name;
        // Puts the closed store into the state under test, before the import.
        std::function<void(const std::string& store)> leave;
        // Gets the path the import printed for the kept save, and the store's own path.
        std::function<void(const std::string& kept, const std::string& store)> check;
    };
    const std::string garbage(8192, '\x7f');
    const std::vector<Case> cases = {
        {"its last commit only in the journal",
         [](const std::string& store) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
             // In WAL mode a commit goes to the -wal file first and reaches the main file only at
             // a checkpoint.
             sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
             ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('only-in-the-journal', 'x')", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);  // as a kill leaves it
             sqlite3_close(db);
             // Without bytes in the journal the case would only repeat the plain import.
             ASSERT_GT(fs::file_size(store + "-wal"), 0u);
         },
         [](const std::string& kept, const std::string&) {
             EXPECT_EQ(fs::path(kept).filename().string().rfind("prefs-before-import-", 0), 0u) << kept;
             // The kept copy is opened by its own path, so the row has to be part of the copy and
             // not left behind in the store's journal.
             EXPECT_EQ(RowsOf(kept).count("only-in-the-journal"), 1u);
         }},
        {"damaged",
         [&](const std::string& store) { std::ofstream(store, std::ios::binary | std::ios::trunc) << garbage; },
         [&](const std::string& kept, const std::string& store) {
             // A damaged save is kept right beside the store under a "corrupt" name, not in the
             // backups folder like a readable one.
             EXPECT_EQ(fs::path(kept).parent_path(), fs::path(store).parent_path());
             EXPECT_NE(kept.find("prefs.db.corrupt-"), std::string::npos) << kept;
             EXPECT_EQ(Bytes(kept), garbage) << "kept as it was found";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a folder with a save of its own to be replaced, so it boots a separate
        // world.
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
        // Cuts out the path between the marker and the first line end. With the marker at 10, its
        // length 11 and the newline at 25, the path starts at 21 and is 25 - 10 - 11 = 4
        // characters long. The marker must therefore be on the first line of the output.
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
        // The two display variables are emptied for this command alone, so the game has no screen
        // to open a window on. Each run overwrites the out and err files, so a check reads the
        // latest run only.
        const std::string command = "DISPLAY= WAYLAND_DISPLAY= '" + game + "' --data-dir '" + data.path() + "' " + args +
                                    " >'" + files.File("out") + "' 2>'" + files.File("err") + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. A run ended by a signal gives -1,
        // which no exit code can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--export-save '" + files.File("none.save") + "'"), 1) << "no save yet";
    EXPECT_NE(Bytes(files.File("err")).find("there is no save"), std::string::npos);
    // Five frames without a window are enough to leave a save in the folder for the export that
    // follows.
    ASSERT_EQ(run("--headless --frames 5 --server 127.0.0.1:9"), 0);
    EXPECT_EQ(run("--export-save '" + files.File("my.save") + "'"), 0) << Bytes(files.File("err"));
    EXPECT_TRUE(fs::is_regular_file(files.File("my.save")));
    EXPECT_EQ(run("--import-save '" + files.File("my.save") + "'"), 0) << Bytes(files.File("err"));
    EXPECT_NE(Bytes(files.File("out")).find("the save it replaced is kept at"), std::string::npos);
    EXPECT_NE(run("--export-save '" + files.File("a") + "' --import-save '" + files.File("my.save") + "'"), 0)
        << "one or the other";
    // With both options given the command must be refused before either one starts, so the export
    // may not leave a file.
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
    // execve replaces the whole environment, so the child gets a copy of this one without the
    // display variables.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0 && std::string(*e).rfind("WAYLAND_DISPLAY=", 0) != 0) env.push_back(*e);
    // These point into the strings of args and env, so neither vector may change from here until
    // the exec.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    // execve finds the end of each list by its null pointer.
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    // O_CLOEXEC closes this descriptor in the child at exec. The copies dup2 makes on 1 and 2 do
    // not inherit the flag, so the game's output still goes to /dev/null.
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(devNull, 1);
        dup2(devNull, 2);
        execve(argv[0], argv.data(), envp.data());
        // Reached only if the exec failed. _exit skips the exit handlers and stream buffers copied
        // from the test process, which would otherwise run or be written twice.
        _exit(127);
    }
    ::close(devNull);
    // Stopped whatever the test's outcome.
    struct Stopper {
        pid_t pid;
        ~Stopper() {
            // A pid of 0 means the child is already reaped. Passing it on would make kill signal
            // the test's own process group.
            if (pid <= 0) return;
            kill(pid, SIGKILL);
            // Collects the child so that it does not stay behind as a zombie.
            waitpid(pid, nullptr, 0);
        }
    } running{pid};
    const std::string store = data.File(PlayerPrefs::kFileName);
    // Looks every 10 ms, up to 500 times, so the game has about five seconds to open its store.
    // Its own limit of 60 seconds keeps it running through the import attempt.
    for (int i = 0; i < 500 && !engine::StoreTransfer::InUse(store); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(engine::StoreTransfer::InUse(store)) << "the game has its store open";

    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveCommands::Import(In(data.path()), file), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the game is running on this data folder; close it first"), std::string::npos) << said;
    // The refusal must not leave a file of this name beside the running game's store.
    EXPECT_EQ(Snapshot(data.path()).count("prefs.db.import"), 0u);
    kill(pid, SIGTERM);
    int status = 0;
    // Waiting here also makes sure the store is released before the second import.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A reaped pid may be given to another process, so the destructor must no longer signal it.
    running.pid = 0;
    // WIFEXITED is true only if the game ended by its own exit; a process killed outright by the
    // signal would fail this.
    EXPECT_TRUE(WIFEXITED(status)) << "the game stops on SIGTERM";

    // Closed, the same import goes through.
    EXPECT_EQ(SaveCommands::Import(In(data.path()), file), 0);
}

}  // namespace

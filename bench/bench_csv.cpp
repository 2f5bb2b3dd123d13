// First-use cost of the shipped tables: parsing every table into its rows, side by side with
// merely reading the same files into memory.
#include "engine/core/Application.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Resources.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/CSVLoader.h"
#include "game/config/CSVManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Times the way of the shipped CSV tables from disk to rows: reading alone, parsing alone, both in
// one iteration, and the first use through the game's own singletons. For the first three,
// ShippedTables lists the files, ReadFile fetches a text and ParseTable picks the row type by file
// name. A table's text is empty until a caller fills it, so listing has to come before reading and
// reading before parsing. Row and byte totals are summed only to keep the measured work alive.
struct ShippedTable {
    std::string path;  // "CSVChart/FoodInfo"
    std::string file;  // full file name
    std::string text;
};

// Lists the files without opening them. The folder is fixed at compile time, and
// directory_iterator throws if it doesn't exist. The order of the entries is unspecified, which
// does no harm because callers only sum over them.
std::vector<ShippedTable> ShippedTables() {
    std::vector<ShippedTable> tables;
    const std::filesystem::path folder = std::filesystem::path(PLATEFUL_RESOURCES_DIR) / "CSVChart";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".csv") continue;
        tables.push_back({"CSVChart/" + entry.path().stem().string(), entry.path().string(), {}});
    }
    return tables;
}

// Binary mode hands the bytes over unchanged. A file that can't be opened gives an empty string,
// not an error.
std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs both stages, text to table and table to typed rows, and returns the row count so that the
// caller has a result to use.
template <typename Row>
std::size_t ParseRows(const ShippedTable& table) {
    return BaseAutoCSVReader<Row>::ReadRows(CSVLoader::LoadCSV(CSVTextResource{table.path, table.text}), table.path).size();
}

// Parses one shipped table text the way its first use does: typed rows for the seventeen typed
// tables, the record table for the two read through CSVLoader directly.
std::size_t ParseTable(const ShippedTable& table) {
    // Keeps what follows the slash: in "CSVChart/FoodInfo" the slash is at index 8, so the name
    // starts at 9 and is "FoodInfo".
    const std::string name = table.path.substr(table.path.find('/') + 1);
    if (name == "Achievement") return ParseRows<AchievementCSVAutoModel>(table);
    if (name == "BallonReward") return ParseRows<BallonRewardCSVAutoModel>(table);
    if (name == "BigNumberUnit") return ParseRows<BigNumberUnitCSVAutoModel>(table);
    if (name == "BoxFoodLevel") return ParseRows<BoxFoodLevelCSVAutoModel>(table);
    if (name == "DailyChallenge") return ParseRows<DailyChallengeCSVAutoModel>(table);
    if (name == "DailyCheck") return ParseRows<DailyCheckCSVAutoModel>(table);
    if (name == "FoodBuy") return ParseRows<FoodBuyCSVAutoModel>(table);
    if (name == "FoodInfo") return ParseRows<FoodInfoCSVAutoModel>(table);
    if (name == "GoldFood") return ParseRows<GoldFoodCSVAutoModel>(table);
    if (name == "InvestInfo") return ParseRows<InvestInfoCSVAutoModel>(table);
    if (name == "LuckyWheel") return ParseRows<LuckyWheelCSVAutoModel>(table);
    // The comparison is case-sensitive, and this file name starts with a small letter, unlike its
    // row type.
    if (name == "milestone") return ParseRows<MilestoneCSVAutoModel>(table);
    if (name == "OfflineBoxReward") return ParseRows<OfflineBoxRewardCSVAutoModel>(table);
    if (name == "OfflineRevenue") return ParseRows<OfflineRevenueCSVAutoModel>(table);
    if (name == "OnlineReward") return ParseRows<OnlineRewardCSVAutoModel>(table);
    if (name == "RedeemConfig") return ParseRows<RedeemConfigCSVAutoModel>(table);
    if (name == "UserInfo") return ParseRows<UserInfoCSVAutoModel>(table);
    // Any name not matched above ends here too. A new typed table needs its own line, or only its
    // records are parsed and the cost of its typed rows goes unmeasured.
    return CSVLoader::LoadCSV(CSVTextResource{table.path, table.text}).Records().size();
}

// Reads all the texts up front, so that a benchmark can parse them without touching the disk.
std::vector<ShippedTable> LoadedTables() {
    std::vector<ShippedTable> tables = ShippedTables();
    for (ShippedTable& table : tables) table.text = ReadFile(table.file);
    return tables;
}

// Reading every table file into memory: the yardstick.
void BM_ReadAllTableFiles(benchmark::State& state) {
    // Listed before the loop, which keeps the directory scan out of the timing.
    const std::vector<ShippedTable> tables = ShippedTables();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const ShippedTable& table : tables) bytes += ReadFile(table.file).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["tables"] = static_cast<double>(tables.size());
}
BENCHMARK(BM_ReadAllTableFiles)->Unit(benchmark::kMicrosecond);

// Parsing every table text (already in memory) into its rows. Target: at most 2 ms in total.
void BM_ParseAllTables(benchmark::State& state) {
    // Loaded outside the loop, so an iteration holds parsing only.
    const std::vector<ShippedTable> tables = LoadedTables();
    for (auto _ : state) {
        std::size_t rows = 0;
        for (const ShippedTable& table : tables) rows += ParseTable(table);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["tables"] = static_cast<double>(tables.size());
}
BENCHMARK(BM_ParseAllTables)->Unit(benchmark::kMicrosecond);

// Both in the same iteration, so the ratio is taken under the same conditions. Target: the
// parse takes at most 3 times the read.
void BM_ParseVersusRead(benchmark::State& state) {
    // Not const, unlike in the two benchmarks above, because every iteration reads the texts anew.
    std::vector<ShippedTable> tables = ShippedTables();
    double readSeconds = 0;
    double parseSeconds = 0;
    for (auto _ : state) {
        // Three clock readings split the iteration: start to read covers the files, read to parsed
        // covers the rows. The parse always works on the texts just read.
        const auto start = std::chrono::steady_clock::now();
        for (ShippedTable& table : tables) table.text = ReadFile(table.file);
        const auto read = std::chrono::steady_clock::now();
        std::size_t rows = 0;
        for (const ShippedTable& table : tables) rows += ParseTable(table);
        const auto parsed = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rows);
        readSeconds += std::chrono::duration<double>(read - start).count();
        parseSeconds += std::chrono::duration<double>(parsed - read).count();
    }
    // Turns the sums into microseconds per iteration: 0.005 s over 10 iterations is 0.0005 s each,
    // reported as 500.
    const double n = static_cast<double>(state.iterations());
    state.counters["read_us"] = readSeconds / n * 1e6;
    state.counters["parse_us"] = parseSeconds / n * 1e6;
    // Both sums cover the same iterations, so their count cancels out: 0.006 s of parsing over
    // 0.003 s of reading gives 2.
    state.counters["parse_over_read"] = parseSeconds / readSeconds;
}
BENCHMARK(BM_ParseVersusRead)->Unit(benchmark::kMicrosecond);

// The whole first use of every table through the game's own entry points, file reads included.
void BM_FirstUseOfEveryTable(benchmark::State& state) {
    engine::Application::SetResourcesPath(PLATEFUL_RESOURCES_DIR);
    for (auto _ : state) {
        // Both resets are needed for a first use in each iteration: one drops the singletons with
        // their tables, the other the cached resources. Without them later iterations would find
        // the work already done. Their own cost is part of the measured time.
        engine::ResetRegistry::ResetAll();
        engine::Resources::ClearCache();
        auto& t = AutoCsvReaderManager::Instance();
        // Asking each list for its size is what makes the reader produce it.
        std::size_t rows = t.AchievementCSVAutoModelList().size() + t.BallonRewardCSVAutoModelList().size() +
                           t.BigNumberUnitCSVAutoModelList().size() + t.BoxFoodLevelCSVAutoModelList().size() +
                           t.DailyChallengeCSVAutoModelList().size() + t.DailyCheckCSVAutoModelList().size() +
                           t.FoodBuyCSVAutoModelList().size() + t.FoodInfoCSVAutoModelList().size() +
                           t.GoldFoodCSVAutoModelList().size() + t.InvestInfoCSVAutoModelList().size() +
                           t.LuckyWheelCSVAutoModelList().size() + t.MilestoneCSVAutoModelList().size() +
                           t.OfflineBoxRewardCSVAutoModelList().size() + t.OfflineRevenueCSVAutoModelList().size() +
                           t.OnlineRewardCSVAutoModelList().size() + t.RedeemConfigCSVAutoModelList().size() +
                           t.UserInfoCSVAutoModelList().size();
        // These two come from CSVManager, not from the typed reader above.
        rows += CSVManager::Instance().BaseConfigDic().size() + CSVManager::Instance().MysteriousBoxModels().size();
        benchmark::DoNotOptimize(rows);
    }
    // Drops the last iteration's tables, so that they don't carry over into whatever runs next in
    // this process.
    engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_FirstUseOfEveryTable)->Unit(benchmark::kMicrosecond);

}  // namespace

// The encrypted store on the board map, the largest value the game saves often: a read (hash,
// fetch, decrypt, parse) next to a bare JSON parse of the same text, and a write.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/CustomPlayerPrefes.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

// Shaped like a dish on a plate of the board.
struct BoardFood {
    int PlatePos = 0;
    int FoodLevel = 0;
    int Type = 0;
    double CashNum = 0;
    double CoinsNum = 0;
    bool IsNeedWatchVideo = false;
    std::string RewardId;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BoardFood, PlatePos, FoodLevel, Type, CashNum, CoinsNum, IsNeedWatchVideo, RewardId)

using Board = std::map<std::string, BoardFood>;

const char kBoardKey[] = "OwnedFoodDic";

Board MakeBoard() {
    Board board;
    for (int i = 0; i < 15; ++i) {
        board[std::to_string(i)] = BoardFood{i, 1 + i * 2, i % 3, 0.01 * (i + 1) + 1.0 / 3.0, 1234567.891 * (i + 1),
                                             i % 4 == 0, i % 5 == 0 ? "reward_" + std::to_string(i) : ""};
    }
    return board;
}

// One store in a scratch folder for the whole program.
struct Store {
    Store() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plateful-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        engine::Log::SetConsoleEnabled(false);
        engine::Application::SetPersistentDataPath(dir);
        if (!engine::PlayerPrefs::Open(dir)) std::abort();
        prefs.emplace();
        prefs->ReadyToSave(kBoardKey, board);
        plain = nlohmann::json(board).dump();
        if (prefs->ReadyToGetValue(kBoardKey, Board{}).size() != board.size()) std::abort();
    }
    ~Store() {
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    Board board = MakeBoard();
    std::string plain;
    std::optional<CustomPlayerPrefes> prefs;
};

Store& TheStore() {
    static Store store;
    return store;
}

void BM_BareJsonParse(benchmark::State& state) {
    Store& s = TheStore();
    for (auto _ : state) {
        Board board = nlohmann::json::parse(s.plain).get<Board>();
        benchmark::DoNotOptimize(board);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.plain.size()));
}
BENCHMARK(BM_BareJsonParse);

void BM_StoreRead(benchmark::State& state) {
    Store& s = TheStore();
    const Board empty;
    for (auto _ : state) {
        Board board = s.prefs->ReadyToGetValue(kBoardKey, empty);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_StoreRead);

// Both in one loop, so the ratio is taken under the same conditions.
void BM_StoreReadVsBareParse(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Store& s = TheStore();
    const Board empty;
    Clock::duration bare{};
    Clock::duration store{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Board a = nlohmann::json::parse(s.plain).get<Board>();
        benchmark::DoNotOptimize(a);
        const auto t1 = Clock::now();
        Board b = s.prefs->ReadyToGetValue(kBoardKey, empty);
        benchmark::DoNotOptimize(b);
        const auto t2 = Clock::now();
        bare += t1 - t0;
        store += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double bareUs = std::chrono::duration<double, std::micro>(bare).count() / n;
    const double storeUs = std::chrono::duration<double, std::micro>(store).count() / n;
    state.counters["bare_us"] = bareUs;
    state.counters["store_us"] = storeUs;
    state.counters["ratio"] = storeUs / bareUs;
}
BENCHMARK(BM_StoreReadVsBareParse)->Repetitions(5)->ReportAggregatesOnly(true);

// A write as the game makes it: JSON, encrypt, hash, set (committed at once). The 20-second flush
// does not fall inside the loop, as it does not fall on most writes in play.
void BM_StoreWrite(benchmark::State& state) {
    Store& s = TheStore();
    Board board = s.board;
    int i = 0;
    for (auto _ : state) {
        board["3"].FoodLevel = ++i % 40;  // a real change each time
        s.prefs->ReadyToSave(kBoardKey, board);
    }
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The two large parts of a write on their own: the JSON text, and the platform set (a commit).
void BM_WritePartJsonDump(benchmark::State& state) {
    Store& s = TheStore();
    for (auto _ : state) {
        std::string text = nlohmann::json(s.board).dump();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WritePartJsonDump)->Unit(benchmark::kMicrosecond);

void BM_WritePartPlatformSet(benchmark::State& state) {
    Store& s = TheStore();
    const std::string hashed = CustomPlayerPrefes::MD5TheKey("PlatformSetOnly");
    std::string value = s.prefs->GetValue(kBoardKey, "");
    for (auto _ : state) {
        value[0] = value[0] == 'A' ? 'B' : 'A';
        engine::PlayerPrefs::SetString(hashed, value);
    }
}
BENCHMARK(BM_WritePartPlatformSet)->Unit(benchmark::kMicrosecond);

}  // namespace

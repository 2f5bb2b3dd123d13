// One merge as the board makes it: TryMergeFood (board saved, messages posted) and the plate's
// callback when the merge animation ends (experience, profit, task counts, all saved), on a
// board of thirteen dishes. Setting up the two dishes and clearing the result are not timed.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/core/message/MessageManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Game {
    Game() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plateful-bench-merge-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        engine::Log::SetConsoleEnabled(false);
        engine::Application::SetPersistentDataPath(dir);
        if (!engine::PlayerPrefs::Open(dir)) std::abort();
        // A seasoned player: merging level 1 is a plain merge, not a first unlock.
        LocalPrefsManager::Instance().SetMaxFoodLevel(20);
        InstanceManager::Instance().Init();
        for (int pos = 2; pos < PlateManager::TotalPlatesNum; ++pos) Place(pos, 1 + pos);
        Message::MessageManager::Instance().RegisterMessage(
            Message::MessageName::MergeFood, Message::MessageDelegate::Make(this, &callback, [this](const Message::MessageBody& body) {
                callback = body.Get<MergeFoodCallback>(1);
            }));
    }
    ~Game() {
        engine::ResetRegistry::ResetAll();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void Place(int pos, int level) {
        OwnedFoodModel model;
        model.PlatePos = pos;
        model.FoodLevel = level;
        model.Type = FoodType::Food;
        InstanceManager::Instance().PlateManager()->RemoveEmptyPosition(pos);
        InstanceManager::Instance().FoodDataManager()->AddFoodToPlate(model, false);
    }
    std::string dir;
    MergeFoodCallback callback;
};

// Torn down by main() once the benchmarks are done, while the engine is still whole: a
// function-local static would go at exit, after the engine's own statics.
std::unique_ptr<Game>& GameSlot() {
    static std::unique_ptr<Game> game;
    return game;
}

Game& TheGame() {
    if (!GameSlot()) GameSlot() = std::make_unique<Game>();
    return *GameSlot();
}

void BM_MergeWithCallback(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Game& game = TheGame();
    FoodDataManager& food = *InstanceManager::Instance().FoodDataManager();
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        Game::Place(0, 1);
        Game::Place(1, 1);
        const auto start = Clock::now();
        food.TryMergeFood(1, 0, 1, 1, {}, {}, {});
        game.callback(2);
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e6);
        food.DeleteFood(1, true);
    }
    // The store's occasional checkpoint lands in a few merges; the typical merge is the median.
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["median_us"] = samples[samples.size() / 2];
        state.counters["p90_us"] = samples[samples.size() * 9 / 10];
    }
}
BENCHMARK(BM_MergeWithCallback)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    GameSlot().reset();
    benchmark::Shutdown();
    return 0;
}

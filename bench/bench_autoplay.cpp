// An hour of game time played by the bot, headless, as `plateful --headless --autoplay
// --speed 100 --seconds 3600` runs it but without sleeping between frames: how much wall time
// the game's own work takes. At --speed 100 the paced run lasts at least 36 s; it keeps pace as
// long as this unpaced hour takes less than that. Target: under a minute.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/World.h"
#include "game/app/autoplay/AutoplayBot.h"
#include "game/app/autoplay/GameSummary.h"
#include "game/app/boot/GameApp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Everything a boot leaves behind, so that the next repetition boots a fresh game: the world
// with the objects kept across scene loads, the singletons, the clock and the game state.
void ForgetTheGame() {
    GameApp::ResetProcess();
}

void BM_AutoplayHourAtSpeed100(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "plateful-bench-autoplay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        engine::Log::SetConsoleEnabled(false);
        GameAppOptions options;
        options.dataDir = pattern;
        options.server = "127.0.0.1:1";  // nothing answers: the login fails at once
        options.autoplay = true;
        if (!GameApp::Boot(options)) std::abort();
        GameSummary::MarkRunStart();
        engine::MainLoopOptions loop;
        loop.seconds = 3600;
        loop.speed = 100;
        loop.paced = false;
        const auto start = Clock::now();
        const auto ticks = engine::MainLoop::Run(loop);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(wall);
        const auto summary = GameSummary::Build();
        state.counters["wall_s"] = wall;
        state.counters["paced_wall_s"] = std::max(wall, 3600.0 / loop.speed);
        state.counters["tick_us"] = wall * 1e6 / static_cast<double>(ticks);
        state.counters["merges"] = summary["merges"].get<double>();
        state.counters["purchases"] = summary["purchases"].get<double>();
        state.counters["highestDishLevel"] = summary["highestDishLevel"].get<double>();
        std::fprintf(stderr, "%s\n", summary.dump().c_str());
        if (wall >= 60) state.SkipWithError("an hour at --speed 100 took a minute or more");
        GameApp::Shutdown();
        ForgetTheGame();
        std::error_code ec;
        std::filesystem::remove_all(pattern, ec);
    }
}
BENCHMARK(BM_AutoplayHourAtSpeed100)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

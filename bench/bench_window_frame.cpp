// Frames of the booted game in a real window (run it under Xvfb: `make bench` does), drawn by
// the renderer the game picks (SDL's software one on a virtual display): the idle main view with
// an empty board and with six paying dishes (at 540 x 960 and 1080 x 1920, and with the reward
// dialog over it), the empty board at 1080 x 1920 drawn in full every frame, the same drawn whole
// at 540 x 960 with and without a dialog over it, the first-run guide, a dialog opening and
// closing, and a dish dragged across the board. The BM_WindowProcess cases run the paying board
// in the game's own paced loop for ten seconds of wall time and report the whole process's share
// of a core, as a system monitor shows it.
//
// Each frame is what the game's loop does: window events, one 60th of a second of game time,
// the frame drawn (or kept when nothing changed). Reported per frame: the process's CPU time
// (cpu_us), the share of frames drawn at all (drawn), and for the drawn ones the texture copies,
// the stretched ones and the screen pixels those covered (stretched_px), and rectangle fills; the
// pixels of the regions redrawn (region_px), of the copies by how they were blended (opaque_px
// copied outright, blended_px, modulated_px tinted) and of those SoftBlit drew (soft_px).
// Targets: idle ≤ 5 % of a core at 60 fps (≤ 833 µs a frame), ≤ 10 % with the guide (1667 µs);
// a full frame at 1080 x 1920 within 16.7 ms; no stretched pixels on the idle main view.
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIEventSystem.h"
#include "game/app/boot/GameApp.h"
#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/features/board/PlatesViewManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Frame(bool full = false) {
    engine::RenderSystem::PumpEvents();
    engine::World::Current().Step(kFrame);
    if (full) engine::RenderSystem::Invalidate();
    engine::RenderSystem::DrawFrame();
}

// A booted game in a window, torn down whole at the end, so that the next case boots afresh.
class WindowedGame {
public:
    WindowedGame(bool guide, int width, int height, const std::string& open = "") {
        std::string pattern = (std::filesystem::temp_directory_path() / "plateful-bench-window-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        engine::Log::SetConsoleEnabled(false);
        ok_ = engine::RenderSystem::CreateWindowed("Plateful bench", width, height);
        if (!ok_) return;
        engine::Application::SetPersistentDataPath(dir_);
        if (!engine::PlayerPrefs::Open(dir_)) std::abort();
        LocalPrefsManager::Instance().SetShouldShowGuide(guide);
        GameAppOptions options;
        options.dataDir = dir_;
        options.server = "127.0.0.1:1";  // nothing answers: the login fails at once
        options.openWindow = open;
        if (!GameApp::Boot(options)) std::abort();
        for (int i = 0; i < 60 * 4; ++i) Frame();  // the loading window, then the main view
        if (!GameUIUtils::HasShowWindow(WindowID::MainView)) {
            std::fprintf(stderr, "the main view did not open\n");
            std::abort();
        }
    }
    ~WindowedGame() {
        if (ok_) GameApp::Shutdown();
        GameApp::ResetProcess();
        engine::RenderSystem::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }

private:
    std::string dir_;
    bool ok_ = false;
};

// Runs `frames` frames per iteration through `script(frame)` and reports the per-frame costs.
void Measure(benchmark::State& state, int frames, const std::function<void(int)>& script, bool full = false) {
    long long totalFrames = 0, drawn = 0, copies = 0, stretched = 0, stretchedPx = 0, fills = 0;
    long long opaquePx = 0, blendedPx = 0, modulatedPx = 0, regionPx = 0, softPx = 0;
    double cpu = 0;
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) {
            const std::int64_t before = engine::RenderSystem::framesDrawn();
            const double start = CpuSeconds();
            if (script) script(i);
            Frame(full);
            cpu += CpuSeconds() - start;
            ++totalFrames;
            if (engine::RenderSystem::framesDrawn() == before) continue;
            ++drawn;
            const auto& s = engine::RenderSystem::lastFrameStats();
            copies += s.copies;
            stretched += s.stretchedCopies;
            stretchedPx += s.stretchedPixels;
            fills += s.fills;
            opaquePx += s.opaquePixels;
            blendedPx += s.blendedPixels;
            modulatedPx += s.modulatedPixels;
            regionPx += s.regionPixels;
            softPx += s.softPixels;
        }
        state.SetIterationTime(cpu / static_cast<double>(totalFrames) * frames);
    }
    const double n = static_cast<double>(totalFrames), d = static_cast<double>(std::max(1LL, drawn));
    state.counters["cpu_us"] = cpu * 1e6 / n;
    state.counters["core_pct_at_60fps"] = cpu / n * 60 * 100;
    state.counters["drawn"] = static_cast<double>(drawn) / n;
    state.counters["copies"] = static_cast<double>(copies) / d;
    state.counters["stretched"] = static_cast<double>(stretched) / d;
    state.counters["stretched_px"] = static_cast<double>(stretchedPx) / d;
    state.counters["fills"] = static_cast<double>(fills) / d;
    state.counters["opaque_px"] = static_cast<double>(opaquePx) / d;
    state.counters["blended_px"] = static_cast<double>(blendedPx) / d;
    state.counters["modulated_px"] = static_cast<double>(modulatedPx) / d;
    state.counters["region_px"] = static_cast<double>(regionPx) / d;
    state.counters["soft_px"] = static_cast<double>(softPx) / d;
    state.counters["screen_px"] = static_cast<double>(engine::Screen::width) * engine::Screen::height;
}

bool NeedsDisplay(benchmark::State& state, const WindowedGame& game) {
    if (game.ok()) return true;
    state.SkipWithError("no window: run under a display (make bench starts Xvfb)");
    return false;
}

void BM_WindowIdleMainView(benchmark::State& state) {
    WindowedGame game(false, 540, 960);
    if (!NeedsDisplay(state, game)) return;
    Measure(state, 600, {});
}
BENCHMARK(BM_WindowIdleMainView)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

// Six dishes on their plates, each paying out with a rising number; frames run until every dish
// has paid at least once.
void PayingBoard() {
    const int plates[] = {4, 8, 10, 11, 13, 14}, levels[] = {4, 3, 6, 8, 1, 9};
    for (int k = 0; k < 6; ++k) {
        OwnedFoodModel dish;
        dish.PlatePos = plates[k];
        dish.FoodLevel = levels[k];
        dish.Type = FoodType::Food;
        InstanceManager::Instance().PlateManager()->RemoveEmptyPosition(plates[k]);
        InstanceManager::Instance().FoodDataManager()->AddFoodToPlate(dish, false);
    }
    for (int i = 0; i < 60 * 5; ++i) Frame();
}

// A returning player's board: six dishes paying, at the default size and at 1080 x 1920.
void BM_WindowIdlePayingBoard(benchmark::State& state) {
    WindowedGame game(false, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!NeedsDisplay(state, game)) return;
    PayingBoard();
    Measure(state, 600, {});
}
BENCHMARK(BM_WindowIdlePayingBoard)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

// The reward dialog (as `--open RewardView` shows it) over the paying board, idle.
void BM_WindowIdleDialog(benchmark::State& state) {
    WindowedGame game(false, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), "RewardView");
    if (!NeedsDisplay(state, game)) return;
    PayingBoard();
    if (!GameUIUtils::HasShowWindow(WindowID::RewardView)) state.SkipWithError("the reward dialog was not showing");
    Measure(state, 600, {});
}
BENCHMARK(BM_WindowIdleDialog)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

// What a player's system monitor shows: the paying board in the game's own paced loop (60 frames
// a second, sleeping between them) for `kProcessSeconds` of wall time, and the CPU time the whole
// process used over it, every thread and system call included (getrusage), as a share of a core
// (process_core_pct; system_core_pct the kernel's part). The figure beside the frame-by-frame
// ones above, which count only the work of each frame, done back to back with warm caches.
constexpr double kProcessSeconds = 10;

void MeasureProcess(benchmark::State& state) {
    double share = 0, sys = 0, frames = 0;
    int runs = 0;
    for (auto _ : state) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        const auto wallStart = std::chrono::steady_clock::now();
        engine::MainLoopOptions loop;
        loop.seconds = kProcessSeconds;  // game time follows the wall clock in a paced loop
        const std::int64_t ticks = engine::MainLoop::Run(loop, [] { engine::RenderSystem::PumpEvents(); },
                                                         [] { engine::RenderSystem::DrawFrame(); });
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        getrusage(RUSAGE_SELF, &after);
        auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
        const double user = seconds(after.ru_utime) - seconds(before.ru_utime);
        const double system = seconds(after.ru_stime) - seconds(before.ru_stime);
        share += (user + system) / wall;
        sys += system / wall;
        frames += static_cast<double>(ticks) / wall;
        ++runs;
        state.SetIterationTime(wall);
    }
    state.counters["process_core_pct"] = share / runs * 100;
    state.counters["system_core_pct"] = sys / runs * 100;
    state.counters["ticks_per_s"] = frames / runs;
    state.counters["screen_px"] = static_cast<double>(engine::Screen::width) * engine::Screen::height;
}

void BM_WindowProcessIdlePayingBoard(benchmark::State& state) {
    WindowedGame game(false, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!NeedsDisplay(state, game)) return;
    PayingBoard();
    MeasureProcess(state);
}
BENCHMARK(BM_WindowProcessIdlePayingBoard)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WindowProcessIdleDialog(benchmark::State& state) {
    WindowedGame game(false, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), "RewardView");
    if (!NeedsDisplay(state, game)) return;
    PayingBoard();
    MeasureProcess(state);
}
BENCHMARK(BM_WindowProcessIdleDialog)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WindowFullFrame1080x1920(benchmark::State& state) {
    WindowedGame game(false, 1080, 1920);
    if (!NeedsDisplay(state, game)) return;
    Measure(state, 120, {}, true);
}
BENCHMARK(BM_WindowFullFrame1080x1920)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

// Whole frames at the default size, as after an expose or a resize: the main view, then with the
// shop open over it (its opening tween over before the frames are counted).
void BM_WindowFullFrame540x960(benchmark::State& state) {
    WindowedGame game(false, 540, 960);
    if (!NeedsDisplay(state, game)) return;
    Measure(state, 120, {}, true);
}
BENCHMARK(BM_WindowFullFrame540x960)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

void BM_WindowFullFrameDialog540x960(benchmark::State& state) {
    WindowedGame game(false, 540, 960);
    if (!NeedsDisplay(state, game)) return;
    GameUIUtils::ShowWindow(WindowID::ShopView);
    for (int i = 0; i < 60; ++i) Frame();
    Measure(state, 120, {}, true);
}
BENCHMARK(BM_WindowFullFrameDialog540x960)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

void BM_WindowGuide(benchmark::State& state) {
    WindowedGame game(true, 540, 960);
    if (!NeedsDisplay(state, game)) return;
    Measure(state, 600, {});
    if (!GameUIUtils::HasShowWindow(WindowID::GuideView)) state.SkipWithError("the guide was not showing");
}
BENCHMARK(BM_WindowGuide)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

// The settings window opens on frame 0 and closes on frame 60; 120 frames per opening.
void BM_WindowDialogOpenClose(benchmark::State& state) {
    WindowedGame game(false, 540, 960);
    if (!NeedsDisplay(state, game)) return;
    Measure(state, 120, [](int frame) {
        if (frame == 0) GameUIUtils::ShowWindow(WindowID::SettingView);
        if (frame == 60) GameUIUtils::CloseWindow(WindowID::SettingView);
    });
}
BENCHMARK(BM_WindowDialogOpenClose)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

// A dish pressed on the first plate, carried to the last one and back over 60 frames, released.
void BM_WindowDragDish(benchmark::State& state) {
    WindowedGame game(false, 540, 960);
    if (!NeedsDisplay(state, game)) return;
    OwnedFoodModel dish;
    dish.PlatePos = 0;
    dish.FoodLevel = 3;
    dish.Type = FoodType::Food;
    InstanceManager::Instance().PlateManager()->RemoveEmptyPosition(0);
    InstanceManager::Instance().FoodDataManager()->AddFoodToPlate(dish, false);
    for (int i = 0; i < 30; ++i) Frame();
    auto* plates = engine::GameObject::Find("Board")->GetComponent<PlatesViewManager>();
    const engine::Vector3 from = plates->PlateAt(0)->transform().position();
    const engine::Vector3 to = plates->PlateAt(PlateManager::TotalPlatesNum - 1)->transform().position();
    Measure(state, 62, [&](int frame) {
        if (frame == 0) engine::UIEventSystem::PointerDown(from);
        else if (frame <= 30) engine::UIEventSystem::PointerMove(from + (to - from) * (static_cast<float>(frame) / 30));
        else if (frame <= 60) engine::UIEventSystem::PointerMove(to + (from - to) * (static_cast<float>(frame - 30) / 30));
        else engine::UIEventSystem::PointerUp(from);
    });
}
BENCHMARK(BM_WindowDragDish)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

}  // namespace

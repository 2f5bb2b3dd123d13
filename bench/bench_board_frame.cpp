// One headless frame of the booted game on the main view with a full board of fifteen paying
// dishes (levels 1 to 15: nothing merges), the coin counter and the plates' labels; update only,
// no drawing. Target: a median frame of 50 microseconds.
//
// Beside it, a steady frame in which no dish pays must not touch the heap: this program
// replaces the global operator new to count allocations (on every thread), reports the count and
// fails the benchmark when it is not zero. It boots a game of its own and measures the same
// minute of it whatever ran before: the game's timers (the store's backup every ten minutes of
// play) run on game time, and the frames an earlier benchmark stepped depend on its speed.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/app/boot/GameApp.h"
#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/core/message/MessageManager.h"
#include "game/network/NetworkManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// GCC 12 sees the replaced new and delete inlined into each other and takes malloc/free for a
// mismatch; they are the pair here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A game booted on a fresh data folder, with a full board.
struct BootedGame {
    BootedGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plateful-bench-board-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        engine::Log::SetConsoleEnabled(false);
        // A player past the first-run guide: the plain main view.
        engine::Application::SetPersistentDataPath(dir);
        if (!engine::PlayerPrefs::Open(dir)) std::abort();
        LocalPrefsManager::Instance().SetShouldShowGuide(false);
        GameAppOptions options;
        options.dataDir = dir;
        options.server = "127.0.0.1:1";  // nothing answers: the login fails at once
        if (!GameApp::Boot(options)) std::abort();
        engine::World::Current().StepSeconds(3.5, kFrame);  // loading window, then the main view
        if (!GameUIUtils::HasShowWindow(WindowID::MainView)) {
            std::fprintf(stderr, "the main view did not open\n");
            std::abort();
        }
        auto& registry = InstanceManager::Instance();
        for (int pos = 0; pos < PlateManager::TotalPlatesNum; ++pos) {
            OwnedFoodModel dish;
            dish.PlatePos = pos;
            dish.FoodLevel = pos + 1;
            dish.Type = FoodType::Food;
            registry.PlateManager()->RemoveEmptyPosition(pos);
            registry.FoodDataManager()->AddFoodToPlate(dish, false);
        }
        engine::World::Current().StepSeconds(60, kFrame);  // every dish has paid a few times, lists have grown
        // The backup taken at start runs on a thread of its own, whose allocations count too.
        engine::PlayerPrefs::WaitForBackup();
    }
    ~BootedGame() {
        GameApp::Shutdown();
        // Every singleton back as at start, so that the next game boots as the first did.
        GameApp::ResetProcess();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

// Torn down by main() once the benchmarks are done, while the engine is still whole: a
// function-local static would go at exit, after the engine's own statics.
std::unique_ptr<BootedGame>& GameSlot() {
    static std::unique_ptr<BootedGame> game;
    return game;
}

// The game in use, booted on first use.
BootedGame& Game() {
    if (!GameSlot()) GameSlot() = std::make_unique<BootedGame>();
    return *GameSlot();
}

// A game of its own, the one in use shut down first.
BootedGame& FreshGame() {
    GameSlot().reset();
    return Game();
}

// Counts the balance changes (OnMoneyChanged) of the game in use while it lives: a frame without
// one is a frame in which nothing paid.
struct PayoutCounter {
    PayoutCounter()
        : listener(Message::MessageDelegate::Make(this, &count, [this](const Message::MessageBody&) { ++count; })) {
        Message::MessageManager::Instance().RegisterMessage(Message::MessageName::OnMoneyChanged, listener);
    }
    ~PayoutCounter() {
        Message::MessageManager::Instance().RemoveMessageListener(Message::MessageName::OnMoneyChanged, listener);
    }
    PayoutCounter(const PayoutCounter&) = delete;
    PayoutCounter& operator=(const PayoutCounter&) = delete;
    long long count = 0;
    Message::MessageDelegate listener;
};

void BM_BoardFrameFullBoard(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Game();
    auto& world = engine::World::Current();
    std::vector<double> samples;
    samples.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = Clock::now();
        world.Step(kFrame);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (samples.size() < samples.capacity()) samples.push_back(seconds * 1e6);
    }
    // Paying frames save the balance; the typical frame is the median.
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["median_us"] = samples[samples.size() / 2];
        state.counters["p90_us"] = samples[samples.size() * 9 / 10];
        state.counters["max_us"] = samples.back();
    }
}
BENCHMARK(BM_BoardFrameFullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A minute of game time frame by frame, the second minute of a fresh game (the next backup is
// nine minutes away): the frames in which no dish paid must allocate nothing.
void BM_BoardSteadyFrameAllocations(benchmark::State& state) {
    FreshGame();
    PayoutCounter payouts;
    auto& world = engine::World::Current();
    long long steadyFrames = 0, allocatingFrames = 0, steadyAllocations = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 3600; ++frame) {
            const long long paid = payouts.count;
            const long long count = allocations.load(std::memory_order_relaxed);
            world.Step(kFrame);
            const long long made = allocations.load(std::memory_order_relaxed) - count;
            if (payouts.count != paid) continue;  // a dish paid in this frame
            ++steadyFrames;
            if (made > 0) {
                ++allocatingFrames;
                steadyAllocations += made;
            }
        }
    }
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["allocations"] = static_cast<double>(steadyAllocations);
    if (steadyAllocations != 0) {
        state.SkipWithError(("a steady frame allocated: " + std::to_string(steadyAllocations) + " allocations in " +
                             std::to_string(allocatingFrames) + " frames")
                                .c_str());
    }
}
BENCHMARK(BM_BoardSteadyFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    GameSlot().reset();
    benchmark::Shutdown();
    return 0;
}

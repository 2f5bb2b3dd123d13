// The platform preference store on its own, without the encryption above it: a set (one
// committed SQLite write), a get (served from memory), and a flush with and without changes.
// A set also reports its median and 99th percentile, since the target is a median.
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;

// A store in a fresh folder under /tmp for the length of one benchmark.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plateful-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        engine::Log::SetConsoleEnabled(false);
        PlayerPrefs::Open(path_);
    }
    ~ScratchStore() {
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

private:
    std::string path_;
};

// Keys shaped like the encrypted layer's: 32 hex characters.
std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        std::string key(32, '0');
        unsigned x = 2166136261u ^ static_cast<unsigned>(i);
        for (char& c : key) {
            x = x * 16777619u + 1;
            c = "0123456789abcdef"[x >> 28];
        }
        keys.push_back(key);
    }
    return keys;
}

void AddPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

// One set of a value of state.range(0) bytes, over 15 keys in turn.
void BM_SetString(benchmark::State& state) {
    ScratchStore store;
    const auto keys = Keys(15);
    const std::string value(static_cast<std::size_t>(state.range(0)), 'Q');
    std::vector<double> micros;
    micros.reserve(1 << 16);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PlayerPrefs::SetString(keys[i++ % keys.size()], value);
        const auto end = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    AddPercentiles(state, micros);
}
BENCHMARK(BM_SetString)->Arg(64)->Arg(1024)->Arg(4096);

void BM_GetString(benchmark::State& state) {
    ScratchStore store;
    const auto keys = Keys(15);
    for (const auto& key : keys) PlayerPrefs::SetString(key, std::string(1024, 'Q'));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetString(keys[i++ % keys.size()], ""));
}
BENCHMARK(BM_GetString);

// The flush the engine runs on focus loss when nothing was set since the last one.
void BM_SaveUnchanged(benchmark::State& state) {
    ScratchStore store;
    PlayerPrefs::SetString("k", "v");
    PlayerPrefs::Save();
    for (auto _ : state) PlayerPrefs::Save();
}
BENCHMARK(BM_SaveUnchanged);

// A set followed by a real flush: checkpoint and sync, at most once per 20 s in the game.
void BM_SetThenSave(benchmark::State& state) {
    ScratchStore store;
    const std::string value(1024, 'Q');
    for (auto _ : state) {
        PlayerPrefs::SetString("board", value);
        PlayerPrefs::Save();
    }
}
BENCHMARK(BM_SetThenSave)->Unit(benchmark::kMicrosecond);

}  // namespace

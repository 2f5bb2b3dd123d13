// Cost of the coin arithmetic that runs for every dish cycle and every counter refresh.
#include "game/core/types/BigNumber.h"

#include "engine/core/Log.h"
#include "game/core/hooks/CoreHooks.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>
#include <string>

namespace {

BigNumber Make(double number, int units) {
    BigNumber b;
    b.number = number;
    b.units = units;
    return b;
}

class BenchSuffixes : public UnitSuffixes {
public:
    std::string UnitSuffix(int units) const override {
        static const char* const kSuffixes[] = {"K", "M", "B", "T", "aa", "bb", "cc", "dd"};
        return units >= 1 && units <= 8 ? kSuffixes[units - 1] : "";
    }
};

void InstallSuffixes() {
    static BenchSuffixes suffixes;
    CoreHooks::unitSuffixes.Install(&suffixes);
}

// A balance receiving one dish's profit of a smaller unit.
void BM_Add(benchmark::State& state) {
    BigNumber balance = Make(123456.7, 3);
    const BigNumber profit = Make(5432.1, 2);
    for (auto _ : state) {
        balance.Add(profit);
        benchmark::DoNotOptimize(balance);
    }
}
BENCHMARK(BM_Add);

// The same amount added over and over: units stay equal, the mantissa balances now and then.
void BM_AddSameUnits(benchmark::State& state) {
    BigNumber balance = Make(1000, 1);
    const BigNumber profit = Make(1000, 1);
    for (auto _ : state) {
        balance.Add(profit);
        benchmark::DoNotOptimize(balance);
    }
}
BENCHMARK(BM_AddSameUnits);

// Spending: a price one unit smaller, on a balance refilled so it never runs out.
void BM_Minus(benchmark::State& state) {
    const BigNumber price = Make(2500, 1);
    BigNumber balance = Make(900000, 2);
    for (auto _ : state) {
        balance.Minus(price);
        if (balance.number < 2000) balance.number = 900000;
        benchmark::DoNotOptimize(balance);
    }
}
BENCHMARK(BM_Minus);

// A price scaled by a factor, alternating up and down so the value stays put.
void BM_Times(benchmark::State& state) {
    BigNumber price = Make(4321.5, 4);
    double factor = 1.15;
    for (auto _ : state) {
        price.Times(factor);
        factor = 1.0 / factor;
        benchmark::DoNotOptimize(price);
    }
}
BENCHMARK(BM_Times);

void BM_TimesBigNumber(benchmark::State& state) {
    const BigNumber up = Make(1500, 1);
    const BigNumber down = Make(1.0 / 1500, -1);
    BigNumber value = Make(2000, 5);
    bool grow = true;
    for (auto _ : state) {
        value.Times(grow ? up : down);
        grow = !grow;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_TimesBigNumber);

// The enough-money test, once with equal units and once across units.
void BM_IsBiggerThan(benchmark::State& state) {
    BigNumber balance = Make(123456.7, 3);
    BigNumber price = Make(987.6, 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(balance.IsBiggerThan(price));
    }
}
BENCHMARK(BM_IsBiggerThan);

void BM_IsBiggerThanAcrossUnits(benchmark::State& state) {
    BigNumber balance = Make(123456.7, 3);
    BigNumber price = Make(5, 4);  // fixed up on the first pass
    for (auto _ : state) {
        benchmark::DoNotOptimize(balance.IsBiggerThan(price));
        benchmark::DoNotOptimize(price.IsBiggerAndNotEquals(balance));
    }
}
BENCHMARK(BM_IsBiggerThanAcrossUnits);

void BM_Divide(benchmark::State& state) {
    const BigNumber balance = Make(123456.7, 3);
    const BigNumber price = Make(987.6, 2);
    for (auto _ : state) {
        BigNumber copy;
        benchmark::DoNotOptimize(copy.SetNumber(balance).Divide(price));
    }
}
BENCHMARK(BM_Divide);

// The coin counter's text: four to seven digits and a suffix.
void BM_ToString(benchmark::State& state) {
    InstallSuffixes();
    BigNumber balance = Make(123456.7, 3);
    for (auto _ : state) {
        std::string text = balance.ToString();
        benchmark::DoNotOptimize(text);
    }
    CoreHooks::unitSuffixes.Install(nullptr);
}
BENCHMARK(BM_ToString);

// Plain ones (no units): no fixing up, no suffix.
void BM_ToStringPlain(benchmark::State& state) {
    BigNumber coins = Make(987654.4, 0);
    for (auto _ : state) {
        std::string text = coins.ToString();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ToStringPlain);

void BM_Get3LengthNum(benchmark::State& state) {
    const BigNumber value = Make(12.345, 2);
    for (auto _ : state) {
        std::string text = value.Get3LengthNum();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Get3LengthNum);

// A number whose units were written far outside what a number can name (a damaged save copied
// into a record): fixing it up clamps the units, so it costs about a hundred steps, not one step
// per unit (9.6 s per frame for -2^31 units before). Fails above a millisecond a call.
void BM_FixNumberFromUnitsFarOutside(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);  // each call logs the clamp
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        BigNumber value = Make(5, std::numeric_limits<int>::min());
        benchmark::DoNotOptimize(value.FixNumber());
        BigNumber big;
        big.SetNumber(1e9, std::numeric_limits<int>::max());
        benchmark::DoNotOptimize(big);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    engine::Log::SetConsoleEnabled(true);
    if (state.iterations() > 0 && spent.count() / static_cast<double>(state.iterations()) > 1e-3) {
        state.SkipWithError("fixing up far-out units takes more than a millisecond");
    }
}
BENCHMARK(BM_FixNumberFromUnitsFarOutside);

}  // namespace

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "search/search.hpp"

namespace {

using windschief::LinePair;
using windschief::SearchBounds;

// The whole search with an action that only counts, at the bounds -range..range.
void BM_SearchCounting(benchmark::State& state)
{
    const auto range = static_cast<std::int32_t>(state.range(0));
    const SearchBounds bounds{-range, range};
    std::int64_t exercises = 0;
    for (auto _ : state) {
        std::int64_t count = 0;
        windschief::searchExercises(bounds, [&](const LinePair& t) {
            benchmark::DoNotOptimize(&t);
            ++count;
        });
        exercises = count;
    }
    const double candidates = std::pow(2.0 * range + 1.0, 12);
    state.counters["exercises"] = static_cast<double>(exercises);
    state.counters["candidates/s"] =
        benchmark::Counter(candidates, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["exercises/s"] = benchmark::Counter(static_cast<double>(exercises),
                                                       benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SearchCounting)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The longest time the search spends between two consecutive exercises (or before the first
// and after the last) at the default bounds: the user waits that long after a key at most.
void BM_SearchLongestGap(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration longest{};
    for (auto _ : state) {
        Clock::time_point last = Clock::now();
        longest = {};
        windschief::searchExercises(SearchBounds{}, [&](const LinePair&) {
            const Clock::time_point now = Clock::now();
            longest = std::max(longest, now - last);
            last = now;
        });
        longest = std::max(longest, Clock::now() - last);
    }
    state.counters["longest_gap_ms"] =
        std::chrono::duration<double, std::milli>(longest).count();
}
BENCHMARK(BM_SearchLongestGap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

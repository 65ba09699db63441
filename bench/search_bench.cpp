#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();

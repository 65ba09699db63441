// Counting the exercises of a pair of bounds, finding exercises by their numbers, and bounds
// without any exercise.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "search/count.hpp"
#include "search/kinds.hpp"
#include "search/search.hpp"

namespace {

using windschief::LinePair;
using windschief::SearchBounds;

// The number of exercises of the bounds -range..range.
void BM_CountExercises(benchmark::State& state)
{
    const auto range = static_cast<std::int32_t>(state.range(0));
    std::uint64_t count = 0;
    for (auto _ : state) {
        count = windschief::countExercises({-range, range}).value_or(0);
        benchmark::DoNotOptimize(count);
    }
    state.counters["exercises"] = static_cast<double>(count);
}
BENCHMARK(BM_CountExercises)
    ->DenseRange(5, 12)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The number of exercises with a whole distance of the bounds -range..range: the count leaves
// out the d of other lengths, so it takes at most as long as BM_CountExercises.
void BM_CountWholeDistances(benchmark::State& state)
{
    const auto range = static_cast<std::int32_t>(state.range(0));
    std::uint64_t count = 0;
    for (auto _ : state) {
        count = windschief::countExercises({-range, range}, {},
                                           windschief::ExerciseFilter::WholeDistance)
                    .value_or(0);
        benchmark::DoNotOptimize(count);
    }
    state.counters["exercises"] = static_cast<double>(count);
}
BENCHMARK(BM_CountWholeDistances)
    ->DenseRange(5, 12)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The number of exercises of one kind (0 skew, 1 intersecting, 2 parallel, 3 identical) of the
// bounds -range..range, and (kind 4) of all four together: a sheet of every kind counts all
// four, at most three times as long as the skew pairs alone.
void BM_CountKind(benchmark::State& state)
{
    const auto range = static_cast<std::int32_t>(state.range(0));
    const auto which = static_cast<std::size_t>(state.range(1));
    const SearchBounds bounds{-range, range};
    std::uint64_t count = 0;
    for (auto _ : state) {
        count = 0;
        for (std::size_t k = 0; k < std::size(windschief::pairKinds); ++k) {
            if (which == k || which == 4) {
                count += windschief::countOfKind(bounds, windschief::pairKinds[k]).value_or(0);
            }
        }
        benchmark::DoNotOptimize(count);
    }
    state.counters["exercises"] = static_cast<double>(count);
}
BENCHMARK(BM_CountKind)
    ->ArgsProduct({{5, 10}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// N exercises of the default bounds drawn at random, found in one pass, as a worksheet does.
void BM_ExercisesAtRandom(benchmark::State& state)
{
    const SearchBounds bounds{};
    const std::uint64_t count = *windschief::countExercises(bounds);
    std::mt19937_64 random(1);
    for (auto _ : state) {
        std::vector<std::uint64_t> ks;
        for (std::int64_t i = 0; i < state.range(0); ++i) ks.push_back(random() % count + 1);
        benchmark::DoNotOptimize(windschief::exercisesAt(bounds, ks));
    }
}
BENCHMARK(BM_ExercisesAtRandom)->Arg(1)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

// The whole search for bounds that have no exercise, wide ones among them.
void BM_SearchWithoutExercises(benchmark::State& state)
{
    const SearchBounds bounds{static_cast<std::int32_t>(state.range(0)),
                              static_cast<std::int32_t>(state.range(1))};
    for (auto _ : state) {
        std::uint64_t n = 0;
        windschief::searchExercises(bounds, [&](const LinePair&) { ++n; });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SearchWithoutExercises)
    ->Args({1, 1000})
    ->Args({1, 2147483647})
    ->Args({-2147483647 - 1, -1})
    ->Args({-1000, -1})
    ->Args({0, 1000})
    ->Args({2147483647, 2147483647})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

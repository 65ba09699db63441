// Counting the exercises of a line and a plane of each kind, and finding exercises by number.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "search/line_plane.hpp"

namespace {

using windschief::PlaneKind;
using windschief::SearchBounds;

// The number of exercises of one kind (0 cutting, 1 parallel, 2 contained) of the bounds
// -range..range.
void BM_CountLinePlane(benchmark::State& state)
{
    const auto range = static_cast<std::int32_t>(state.range(0));
    const PlaneKind kind = windschief::planeKinds[state.range(1)];
    std::uint64_t count = 0;
    for (auto _ : state) {
        count = windschief::countLinePlane({-range, range}, kind).value_or(0);
        benchmark::DoNotOptimize(count);
    }
    state.counters["exercises"] = static_cast<double>(count);
}
BENCHMARK(BM_CountLinePlane)
    ->ArgsProduct({{5, 10, 15, 20}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// N exercises of one kind of -10..10 drawn at random, found in one descent, as a sheet does.
void BM_LinePlanesAtRandom(benchmark::State& state)
{
    const SearchBounds bounds{-10, 10};
    const PlaneKind kind = windschief::planeKinds[state.range(1)];
    const std::uint64_t count = *windschief::countLinePlane(bounds, kind);
    std::mt19937_64 random(1);
    for (auto _ : state) {
        std::vector<std::uint64_t> ks;
        for (std::int64_t i = 0; i < state.range(0); ++i) ks.push_back(random() % count + 1);
        benchmark::DoNotOptimize(windschief::linePlanesAt(bounds, kind, ks));
    }
}
BENCHMARK(BM_LinePlanesAtRandom)
    ->ArgsProduct({{1, 20, 1000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

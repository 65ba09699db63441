// windschief-blatt's work for a sheet of 20 exercises: one count, the drawing, one pass to find
// the drawn exercises, the worked solutions and the text of the sheet. At the default bounds
// the whole program should take at most half a second.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "search/count.hpp"
#include "sheet/model/draw.hpp"
#include "sheet/writers/writers.hpp"
#include "sheet/model/sheet.hpp"

namespace {

using windschief::SearchBounds;

void BM_SheetOfTwenty(benchmark::State& state)
{
    const auto range = static_cast<std::int32_t>(state.range(0));
    const SearchBounds bounds{-range, range};
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const auto total = windschief::countExercises(bounds);
        const auto numbers = windschief::drawNumbers(seed++, *total, 20);
        const auto pairs = windschief::exercisesAt(bounds, numbers);
        windschief::Sheet sheet;
        sheet.bounds = bounds;
        sheet.total = *total;
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            sheet.exercises.push_back(windschief::workExercise(k + 1, numbers[k], (*pairs)[k]));
        }
        benchmark::DoNotOptimize(windschief::writeText(sheet));
    }
}
BENCHMARK(BM_SheetOfTwenty)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drawing alone: 1000 numbers from the default count.
void BM_DrawThousand(benchmark::State& state)
{
    std::uint64_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(windschief::drawNumbers(seed++, 297318336, 1000));
}
BENCHMARK(BM_DrawThousand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

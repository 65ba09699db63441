// windschief-blatt's work for a sheet of 20 exercises: one count, the drawing, one pass to find
// the drawn exercises, the worked solutions and the text of the sheet. At the default bounds
// the whole program should take at most half a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "search/count.hpp"
#include "sheet/model/draw.hpp"
#include "sheet/writers/writers.hpp"
#include "sheet/model/sheet.hpp"
#include "sheet/options.hpp"
#include "sheet/program.hpp"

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

// The whole work of windschief-blatt -u -8 -o 8 -s 1 --lage KINDS: skew pairs alone, and beside
// identical ones. Each kind is counted and searched once, so the mixed sheet takes about as long
// as skew pairs alone (the identical ones take milliseconds).
void BM_SheetOfKinds(benchmark::State& state, const char* kinds)
{
    std::vector<std::string> words = {"windschief-blatt", "-u", "-8", "-o", "8", "-s", "1",
                                      "--lage", kinds};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    const windschief::ParsedCommand parsed =
        windschief::parseCommand(static_cast<int>(argv.size()), argv.data());
    for (auto _ : state) {
        const windschief::SheetOutcome outcome = windschief::runSheetCommand(parsed);
        if (outcome.status != 0) state.SkipWithError(outcome.message.c_str());
        benchmark::DoNotOptimize(outcome.output);
    }
}
BENCHMARK_CAPTURE(BM_SheetOfKinds, skew, "windschief")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_SheetOfKinds, skew_identical, "windschief,identisch")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

// How long it takes to append exercise blocks to the output, per block, into a writer whose
// file is /dev/null.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dialogue/console.hpp"
#include "dialogue/exercise_text.hpp"
#include "search/search.hpp"

namespace {

using windschief::ExerciseText;
using windschief::LinePair;
using windschief::OutputWriter;
using windschief::SearchBounds;

struct EnoughPairs {};

// A slice of the pairs of the search at the default bounds, in order, from its middle.
const std::vector<LinePair>& recordedPairs()
{
    static const std::vector<LinePair> pairs = [] {
        constexpr std::int64_t skip = 150000000;
        constexpr std::size_t count = std::size_t{1} << 15;
        std::vector<LinePair> v;
        v.reserve(count);
        std::int64_t seen = 0;
        try {
            windschief::searchExercises(SearchBounds{}, [&](const LinePair& t) {
                if (seen++ < skip) return;
                v.push_back(t);
                if (v.size() == count) throw EnoughPairs{};
            });
        } catch (const EnoughPairs&) {
        }
        return v;
    }();
    return pairs;
}

struct NullOutput {
    int fd = ::open("/dev/null", O_WRONLY);
    OutputWriter out = windschief::makeOutputWriter(fd, false);
    ~NullOutput() { ::close(fd); }
};

// Nanoseconds per block, as a counter: blocks per iteration, inverted rate.
benchmark::Counter perBlock(std::size_t blocks)
{
    return benchmark::Counter(static_cast<double>(blocks),
                              benchmark::Counter::kIsIterationInvariantRate |
                                  benchmark::Counter::kInvert);
}

// The blocks of a recorded slice of the default sequence, each pair a record of its own.
void BM_AppendRecorded(benchmark::State& state)
{
    const std::vector<LinePair>& pairs = recordedPairs();
    NullOutput null;
    ExerciseText block;
    for (auto _ : state) {
        for (const LinePair& t : pairs) windschief::appendExercise(null.out, block, t);
    }
    windschief::flush(null.out);
    state.counters["block"] = perBlock(pairs.size());
}
BENCHMARK(BM_AppendRecorded)->Unit(benchmark::kMicrosecond);

// The floor for the two above: the same number of blocks, each one fixed block of the first
// pair copied into the writer, with no formatting.
void BM_CopyFixedBlock(benchmark::State& state)
{
    const std::vector<LinePair>& pairs = recordedPairs();
    NullOutput null;
    ExerciseText block;
    windschief::appendExercise(null.out, block, pairs.front());
    const std::vector<char> fixed(null.out.buffer.begin(),
                                  null.out.buffer.begin() + static_cast<std::ptrdiff_t>(null.out.used));
    windschief::flush(null.out);
    for (auto _ : state) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            std::memcpy(windschief::reserve(null.out, fixed.size()), fixed.data(), fixed.size());
            windschief::commit(null.out, fixed.size());
        }
    }
    windschief::flush(null.out);
    state.counters["block"] = perBlock(pairs.size());
}
BENCHMARK(BM_CopyFixedBlock)->Unit(benchmark::kMicrosecond);

// Sets a number of the record when it changed, as the search sets the coordinates it moves.
void update(double& field, double value)
{
    if (std::bit_cast<std::uint64_t>(field) != std::bit_cast<std::uint64_t>(value)) field = value;
}

void update(windschief::Vec3& field, const windschief::Vec3& value)
{
    update(field.x1, value.x1);
    update(field.x2, value.x2);
    update(field.x3, value.x3);
}

// The same slice replayed through one record changed in place, as the search hands it over:
// only the numbers that changed are written, one at a time.
void BM_AppendInPlace(benchmark::State& state)
{
    const std::vector<LinePair>& pairs = recordedPairs();
    NullOutput null;
    ExerciseText block;
    LinePair t;
    for (auto _ : state) {
        for (const LinePair& next : pairs) {
            update(t.u, next.u);
            update(t.w, next.w);
            update(t.a, next.a);
            update(t.b, next.b);
            update(t.distance, next.distance);
            windschief::appendExercise(null.out, block, t);
        }
    }
    windschief::flush(null.out);
    state.counters["block"] = perBlock(pairs.size());
}
BENCHMARK(BM_AppendInPlace)->Unit(benchmark::kMicrosecond);

// The whole search with every block appended, at the bounds -range..range: what the program
// does without its dialogue (compare BM_SearchCounting for the search alone).
void BM_SearchAndAppend(benchmark::State& state)
{
    const auto range = static_cast<std::int32_t>(state.range(0));
    NullOutput null;
    ExerciseText block;
    std::int64_t exercises = 0;
    for (auto _ : state) {
        std::int64_t count = 0;
        windschief::searchExercises(SearchBounds{-range, range}, [&](const LinePair& t) {
            windschief::appendExercise(null.out, block, t);
            ++count;
        });
        exercises = count;
    }
    windschief::flush(null.out);
    state.counters["exercises"] = static_cast<double>(exercises);
    state.counters["block"] = perBlock(static_cast<std::size_t>(exercises));
}
BENCHMARK(BM_SearchAndAppend)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchAndAppend)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "search/count.hpp"
#include "search/search.hpp"

namespace windschief {
namespace {

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

std::uint64_t searchCount(const SearchBounds& b)
{
    std::uint64_t n = 0;
    searchExercises(b, [&](const LinePair&) { ++n; });
    return n;
}

std::string name(const SearchBounds& b)
{
    return std::to_string(b.lower) + ".." + std::to_string(b.upper);
}

// Whether the distance of the pair is a whole number, decided from its d in integers.
bool wholeDistance(const LinePair& t)
{
    const auto c = [](double v) { return static_cast<std::int64_t>(v); };
    const std::int64_t dd = c(t.d.x1) * c(t.d.x1) + c(t.d.x2) * c(t.d.x2) + c(t.d.x3) * c(t.d.x3);
    std::int64_t r = 0;
    while ((r + 1) * (r + 1) <= dd) ++r;
    return r * r == dd;
}

// Every exercise of the walk whose distance is whole, with its number among all exercises.
struct WholeExercises {
    std::vector<LinePair> pairs;
    std::vector<std::uint64_t> numbers;
};

WholeExercises wholeExercisesOfTheWalk(const SearchBounds& b)
{
    WholeExercises w;
    std::uint64_t k = 0;
    searchExercises(b, [&](const LinePair& t) {
        ++k;
        if (!wholeDistance(t)) return;
        w.pairs.push_back(t);
        w.numbers.push_back(k);
    });
    return w;
}

// Every field, bit for bit (a LinePair is doubles only).
bool identical(const LinePair& x, const LinePair& y)
{
    return std::memcmp(&x, &y, sizeof x) == 0;
}

TEST(CountExercises, EqualsTheNumberTheSearchFinds)
{
    const SearchBounds table[] = {{-1, 2}, {-2, 2},  {-2, 3}, {-3, 3}, {-4, 1}, {-1, 5},
                                  {-5, 1}, {1, 5},   {0, 0},  {3, -3}, {-1, 1}, {-1, 6},
                                  {-6, 1}, {-4, 6},  {-6, 4}, {-6, -1}, {2, 2}, {-5, 5}};
    for (const SearchBounds& b : table) {
        EXPECT_EQ(countExercises(b), searchCount(b)) << name(b);
    }
}

// Bounds of one sign have no exercise (u1 = -(d2*u2 + d3*u3)/d1 always has the wrong sign),
// however wide they are; both the search and the count must see that at once.
TEST(CountExercises, BoundsWithoutExercisesAtAnyWidth)
{
    const SearchBounds table[] = {{1, 1000},        {1, int32Max}, {int32Min, -1},
                                  {-1000, -1},      {0, 1000},     {int32Max, int32Max},
                                  {int32Min, int32Min}, {1, 200},  {-100, -1}};
    for (const SearchBounds& b : table) {
        EXPECT_EQ(countExercises(b), std::uint64_t{0}) << name(b);
        EXPECT_EQ(searchCount(b), 0u) << name(b);
    }
}

TEST(CountExercises, KnownCountsOfWiderBounds)
{
    EXPECT_EQ(countExercises({-5, 5}), std::uint64_t{297318336});
    EXPECT_EQ(countExercises({-7, 7}), std::uint64_t{8562816000});
    EXPECT_EQ(countExercises({-2, 2}, {}, ExerciseFilter::WholeDistance), std::uint64_t{768});
}

// The exercises with a whole distance, counted one by one over the search, against the count,
// which only chooses the d it counts. -1..2 has exercises, but none with a whole distance.
TEST(CountExercises, WholeDistancesEqualTheNumberTheSearchFinds)
{
    const SearchBounds table[] = {{-1, 2}, {-2, 2}, {-2, 3}, {-3, 3}, {-4, 1}, {-1, 5},
                                  {-3, 2}, {-6, 1}, {-4, 4}, {-4, 6}, {-5, 5}, {1, 5},
                                  {3, -3}, {-1, 1}, {-100, -1}};
    for (const SearchBounds& b : table) {
        std::uint64_t n = 0;
        searchExercises(b, [&](const LinePair& t) { n += wholeDistance(t); });
        EXPECT_EQ(countExercises(b, {}, ExerciseFilter::WholeDistance), n) << name(b);
    }
    EXPECT_EQ(countExercises({-1, 2}, {}, ExerciseFilter::WholeDistance), std::uint64_t{0});
    EXPECT_GT(countExercises({-1, 2}), std::uint64_t{0});
}

// A count goes step by step through the d it counts; with bounds -n..n those with
// 0 < d1 <= d2 <= d3 (10 for -3..3), otherwise those with d1 <= d2 <= d3 (56 of the 6^3 d of
// -2..4). Finding exercises goes through the values of d1.
TEST(CountExercises, ReportsProgressStepByStepUpToTheEnd)
{
    struct Case {
        SearchBounds bounds;
        bool count;
        std::uint64_t steps;
        ExerciseFilter filter = ExerciseFilter::All;
    };
    // Of the 10 d of -3..3 only (1, 2, 2) has a whole length.
    for (const Case& c :
         {Case{{-3, 3}, true, 10}, Case{{-2, 4}, true, 56}, Case{{-3, 3}, false, 6},
          Case{{-3, 3}, true, 1, ExerciseFilter::WholeDistance}}) {
        std::vector<std::uint64_t> done;
        std::uint64_t total = 0;
        const CountProgress progress = [&](std::uint64_t d, std::uint64_t t) {
            done.push_back(d);
            total = t;
        };
        if (c.count) {
            countExercises(c.bounds, progress, c.filter);
        } else {
            exerciseAt(c.bounds, *countExercises(c.bounds, {}, c.filter), progress, c.filter);
        }
        EXPECT_EQ(total, c.steps) << name(c.bounds);
        std::vector<std::uint64_t> expected(c.steps);
        std::iota(expected.begin(), expected.end(), std::uint64_t{1});
        EXPECT_EQ(done, expected) << name(c.bounds);
    }
}

TEST(ExerciseAt, EveryNumberOfSmallBoundsIsTheSearchsPair)
{
    for (const SearchBounds b : {SearchBounds{-2, 2}, SearchBounds{-1, 2}}) {
        std::uint64_t k = 0;
        searchExercises(b, [&](const LinePair& t) {
            ++k;
            const std::optional<LinePair> found = exerciseAt(b, k);
            ASSERT_TRUE(found.has_value()) << name(b) << " k=" << k;
            ASSERT_TRUE(identical(*found, t)) << name(b) << " k=" << k;
        });
        EXPECT_GT(k, 0u);
    }
}

// Every exercise of -2..2 and -3..3 whose distance is whole, found by its number among those
// and in one pass, is the pair of the search, bit for bit and in order, with its number among
// all exercises; with and without asking for those numbers.
TEST(ExercisesAt, EveryWholeDistanceExerciseOfSmallBoundsIsTheSearchsPair)
{
    for (const SearchBounds b : {SearchBounds{-2, 2}, SearchBounds{-3, 3}}) {
        const WholeExercises walk = wholeExercisesOfTheWalk(b);
        ASSERT_FALSE(walk.pairs.empty()) << name(b);
        std::vector<std::uint64_t> ks(walk.pairs.size());
        std::iota(ks.begin(), ks.end(), std::uint64_t{1});
        std::vector<std::uint64_t> numbers;
        const auto found = exercisesAt(b, ks, {}, ExerciseFilter::WholeDistance, &numbers);
        const auto plain = exercisesAt(b, ks, {}, ExerciseFilter::WholeDistance);
        ASSERT_TRUE(found.has_value() && plain.has_value()) << name(b);
        ASSERT_EQ(found->size(), ks.size());
        ASSERT_EQ(plain->size(), ks.size());
        EXPECT_EQ(numbers, walk.numbers) << name(b);
        for (std::size_t i = 0; i < ks.size(); ++i) {
            ASSERT_TRUE(identical((*found)[i], walk.pairs[i])) << name(b) << " k=" << ks[i];
            ASSERT_TRUE(identical((*plain)[i], walk.pairs[i])) << name(b) << " k=" << ks[i];
        }
        // Numbers in random order with a repeat, and one at a time.
        std::mt19937_64 random(17);
        std::vector<std::uint64_t> some;
        for (int i = 0; i < 50; ++i) some.push_back(random() % ks.size() + 1);
        some.push_back(some[3]);
        const auto again = exercisesAt(b, some, {}, ExerciseFilter::WholeDistance, &numbers);
        ASSERT_TRUE(again.has_value());
        for (std::size_t i = 0; i < some.size(); ++i) {
            EXPECT_TRUE(identical((*again)[i], walk.pairs[some[i] - 1])) << name(b);
            EXPECT_EQ(numbers[i], walk.numbers[some[i] - 1]) << name(b);
        }
        const std::optional<LinePair> last =
            exerciseAt(b, ks.size(), {}, ExerciseFilter::WholeDistance);
        ASSERT_TRUE(last.has_value());
        EXPECT_TRUE(identical(*last, walk.pairs.back())) << name(b);
        EXPECT_FALSE(exerciseAt(b, ks.size() + 1, {}, ExerciseFilter::WholeDistance));
    }
}

// The first, the last and a few hundred random numbers, found in one pass, in random order and
// with a repeat, against the pairs the search hands its action.
TEST(ExercisesAt, RandomNumbersInOnePassAreTheSearchsPairs)
{
    for (const SearchBounds b : {SearchBounds{-3, 3}, SearchBounds{-5, 5}}) {
        const std::uint64_t count = *countExercises(b);
        std::mt19937_64 random(20261216);
        std::vector<std::uint64_t> ks = {1, count};
        for (int i = 0; i < 300; ++i) ks.push_back(random() % count + 1);
        ks.push_back(ks[5]);
        std::shuffle(ks.begin(), ks.end(), random);

        std::vector<std::uint64_t> sorted = ks;
        std::sort(sorted.begin(), sorted.end());
        std::vector<LinePair> expected;
        std::uint64_t k = 0;
        std::size_t at = 0;
        searchExercises(b, [&](const LinePair& t) {
            ++k;
            for (; at < sorted.size() && sorted[at] == k; ++at) expected.push_back(t);
        });
        ASSERT_EQ(expected.size(), ks.size());

        const std::optional<std::vector<LinePair>> found = exercisesAt(b, ks);
        ASSERT_TRUE(found.has_value()) << name(b);
        ASSERT_EQ(found->size(), ks.size());
        for (std::size_t i = 0; i < ks.size(); ++i) {
            const auto place = std::lower_bound(sorted.begin(), sorted.end(), ks[i]) - sorted.begin();
            EXPECT_TRUE(identical((*found)[i], expected[static_cast<std::size_t>(place)]))
                << name(b) << " k=" << ks[i];
        }
        const std::optional<LinePair> last = exerciseAt(b, count);
        ASSERT_TRUE(last.has_value());
        EXPECT_TRUE(identical(*last, expected.back())) << name(b);
    }
}

TEST(ExerciseAt, NumbersOutsideTheExercisesAreRefused)
{
    struct Case {
        SearchBounds bounds;
        std::vector<std::uint64_t> ks;
    };
    const Case table[] = {
        {{-1, 2}, {0}},
        {{-1, 2}, {169}},
        {{-1, 2}, {1, 168, 169}},
        {{-1, 2}, {std::numeric_limits<std::uint64_t>::max()}},
        {{-2, 2}, {5953, 1}},
        {{1, 5}, {1}},
        {{2, -2}, {1}},
    };
    for (const Case& c : table) {
        EXPECT_FALSE(exercisesAt(c.bounds, c.ks).has_value()) << name(c.bounds);
        if (c.ks.size() == 1) {
            EXPECT_FALSE(exerciseAt(c.bounds, c.ks[0]).has_value()) << name(c.bounds);
        }
    }
    const std::optional<std::vector<LinePair>> none = exercisesAt({-1, 2}, {});
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

}  // namespace
}  // namespace windschief

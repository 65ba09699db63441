// The estimate of what a count costs, against the steps the count takes; the proof that a
// count exceeds 64 bits, against counts that fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "search/cost.hpp"
#include "search/count.hpp"

namespace windschief {
namespace {

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

std::string name(const SearchBounds& b)
{
    return std::to_string(b.lower) + ".." + std::to_string(b.upper);
}

void expectWithin(double estimate, std::uint64_t real, double factor, const std::string& what)
{
    const auto r = static_cast<double>(real);
    EXPECT_LE(estimate, r * factor) << what << ": estimated " << estimate << ", real " << real;
    EXPECT_GE(estimate, r / factor) << what << ": estimated " << estimate << ", real " << real;
}

// For narrow bounds every counted d is followed: the counted d and the steps over v2, v3 and
// the pairs of directions are exact; kg and kh count the few w parallel to u other than u and
// -u as if they were not. Bounds with and without sign symmetry, lopsided ones among them.
TEST(CountCost, StepsAgreeWithTheStepsOfTheCount)
{
    const SearchBounds table[] = {{-2, 2}, {-3, 3}, {-5, 5}, {-8, 8}, {-2, 4},
                                  {-4, 6}, {-6, 3}, {-3, 8}, {-1, 9}, {-7, 8}};
    for (const SearchBounds& b : table) {
        const CountedSteps real = countSteps(b);
        const StepEstimate e = estimateCountCost(b).steps;
        EXPECT_EQ(e.counted, static_cast<double>(real.steps.counted)) << name(b);
        EXPECT_EQ(e.seconds, static_cast<double>(real.steps.seconds)) << name(b);
        EXPECT_EQ(e.thirds, static_cast<double>(real.steps.thirds)) << name(b);
        EXPECT_EQ(e.directions, static_cast<double>(real.steps.directions)) << name(b);
        expectWithin(e.kgs, real.steps.kgs, 1.2, name(b) + " kg");
        expectWithin(e.khs, real.steps.khs, 1.2, name(b) + " kh");
        EXPECT_GE(e.khs, static_cast<double>(real.steps.khs)) << name(b);  // never less
    }
}

// Wider bounds are sampled: the small components of d all, the others from 20 shares per
// component. Compared with the exact walk (which the estimate takes up to 15,000 counted d) of
// bounds narrower by one, whose count costs a few percent less.
TEST(CountCost, SampledBoundsAgreeWithTheExactWalk)
{
    struct Pair {
        SearchBounds sampled;
        SearchBounds exact;
    };
    for (const Pair& p : {Pair{{-44, 44}, {-43, 43}}, Pair{{-3, 41}, {-3, 40}},
                          Pair{{-23, 21}, {-22, 21}}, Pair{{-41, 3}, {-40, 3}}}) {
        const double sampled = estimateCountCost(p.sampled).seconds;
        const double exact = estimateCountCost(p.exact).seconds;
        EXPECT_GT(sampled, exact / 1.25) << name(p.sampled) << " " << sampled << " " << exact;
        EXPECT_LT(sampled, exact * 1.4) << name(p.sampled) << " " << sampled << " " << exact;
    }
}

// Bounds that count quickly today are never refused; bounds of one sign cost nothing.
TEST(CountCost, NarrowBoundsAndBoundsWithoutExercisesAreCheap)
{
    for (std::int32_t n = 1; n <= 12; ++n) {
        EXPECT_LT(estimateCountCost({-n, n}).seconds, 10) << n;
    }
    for (const SearchBounds& b : {SearchBounds{-4, 6}, SearchBounds{-7, 8}, SearchBounds{-9, 10},
                                  SearchBounds{-3, 8}, SearchBounds{-10, 4}}) {
        EXPECT_LT(estimateCountCost(b).seconds, 10) << name(b);
    }
    for (const SearchBounds& b : {SearchBounds{1, int32Max}, SearchBounds{int32Min, -1},
                                  SearchBounds{0, 1000}, SearchBounds{3, -3}, SearchBounds{0, 0}}) {
        const CountCost cost = estimateCountCost(b);
        EXPECT_EQ(cost.seconds, 0) << name(b);
        EXPECT_FALSE(cost.exceeds64Bits) << name(b);
    }
}

TEST(CountCost, WidestSymmetricBoundsWithinAMinute)
{
    const std::int32_t n = widestSymmetricWithin(60);
    EXPECT_EQ(n, 21);
    EXPECT_LE(estimateCountCost({-n, n}).seconds, 60);
    EXPECT_GT(estimateCountCost({-(n + 1), n + 1}).seconds, 60);
    EXPECT_EQ(widestSymmetricWithin(0), 0);
    // A sheet adds the search for its exercises, longer the more exercises it has; a sheet of
    // -12..12 can still have the most, 1000.
    EXPECT_EQ(widestSymmetricWithin(60, 10), 18);
    EXPECT_EQ(widestSymmetricWithin(60, 1000), 13);
    const CountCost twelve = estimateCountCost({-12, 12});
    EXPECT_EQ(countAndFindSeconds(twelve, 0), twelve.seconds);
    EXPECT_LT(countAndFindSeconds(twelve, 10), countAndFindSeconds(twelve, 1000));
    EXPECT_LE(countAndFindSeconds(twelve, 1000), 60);
}

// The proof holds only where the count does not fit; counts that fit are never claimed to
// exceed, the largest bounds counted today among them.
TEST(CountCost, ExceedsSixtyFourBitsOnlyWhereProven)
{
    for (const SearchBounds& b :
         {SearchBounds{-1000, 1000}, SearchBounds{int32Min, int32Max}, SearchBounds{-1, int32Max},
          SearchBounds{int32Min, 1}, SearchBounds{-700, 700}}) {
        EXPECT_TRUE(exceeds64Bits(b)) << name(b);
    }
    for (const SearchBounds& b : {SearchBounds{-5, 5}, SearchBounds{-12, 12}, SearchBounds{-40, 40},
                                  SearchBounds{-4, 6}, SearchBounds{1, int32Max}}) {
        EXPECT_FALSE(exceeds64Bits(b)) << name(b);
    }
}

}  // namespace
}  // namespace windschief

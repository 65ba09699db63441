// What a count of the exercises costs, known before counting: an estimate of the steps each loop
// of countExercises takes and of the time that needs, and a proof, where it holds, that the
// number of exercises does not fit 64 bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "search/geometry.hpp"

namespace windschief {

// The steps of the loops of a count (see LoopSteps in steps.hpp; the leaves, about half the
// steps over kh, are left out), estimated; as doubles, since for wide bounds they go far beyond
// 64 bits.
struct StepEstimate {
    double perpendiculars = 0;
    double counted = 0;
    double seconds = 0;
    double thirds = 0;
    double directions = 0;
    double kgs = 0;
    double khs = 0;
};

struct CountCost {
    StepEstimate steps;
    // The CPU time of countExercises, in seconds, on the 2-core development machine (release
    // build, one core); within about a third for the bounds it was measured with.
    double seconds = 0;
    // Proven from a lower bound: there are more than 18446744073709551615 exercises.
    bool exceeds64Bits = false;
};

// The cost of countExercises(bounds). Takes well under a second for any bounds: it follows the
// loops of the count for narrow bounds (up to 15,000 d counted) and samples them for wide ones.
// Bounds of one sign cost nothing: the count ends at once.
CountCost estimateCountCost(const SearchBounds& bounds);

// The seconds of a count and then of finding `numbers` exercises by number in one pass
// (exercisesAt): the pass walks one d of each orbit up to the last number, and every d that
// holds a number, leaf by leaf. Measured on release builds: 1.4 to 1.7 times the count for 1 to
// 10 numbers, 13 times for 1000 numbers of -10..10.
double countAndFindSeconds(const CountCost& cost, std::size_t numbers);

// The seconds a count takes for the given steps (the calibration of estimateCountCost).
double countSeconds(const StepEstimate& steps);

// True when the count is proven to exceed 18446744073709551615 exercises: a set of exercises
// whose size is known from below in closed form (d a multiple of u × w for small u and w, and
// kg, kh small enough that every foot range keeps most of its values).
bool exceeds64Bits(const SearchBounds& bounds);

// The largest n for which the estimated count of -n..n, and the finding of `numbers` exercises
// after it, take at most the given seconds (0 when not even -1..1 does).
std::int32_t widestSymmetricWithin(double seconds, std::size_t numbers = 0);

}  // namespace windschief

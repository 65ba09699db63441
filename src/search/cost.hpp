// What a count of the exercises costs, known before counting: an estimate of the steps each loop
// of countExercises takes and of the time that needs, and a proof, where it holds, that the
// number of exercises does not fit 64 bits.
#pragma once

#include <cstdint>

#include "search/geometry.hpp"

namespace windschief {

// The steps of the loops of a count (see LoopSteps in steps.hpp), estimated; as doubles, since
// for wide bounds they go far beyond 64 bits.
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
// loops of the count exactly for narrow bounds and samples them evenly for wide ones.
CountCost estimateCountCost(const SearchBounds& bounds);

// The seconds a count takes for the given steps (the calibration of estimateCountCost).
double countSeconds(const StepEstimate& steps);

// True when the count is proven to exceed 18446744073709551615 exercises: a set of exercises
// whose size is known from below in closed form (d a multiple of u × w for small u and w, and
// kg, kh small enough that every foot range keeps most of its values).
bool exceeds64Bits(const SearchBounds& bounds);

// The largest n for which the estimated count of -n..n takes at most the given seconds (0 when
// not even -1..1 does).
std::int32_t widestSymmetricWithin(double seconds);

}  // namespace windschief

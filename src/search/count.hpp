// Counting the exercises of a pair of bounds, and finding an exercise by its number, without
// visiting every exercise before it.
//
// An exercise's number is its place in search order, counted from 1: the k-th pair that
// searchExercises hands its action.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "search/geometry.hpp"
#include "search/steps.hpp"

namespace windschief {

// Told now and then how far a long count has come: done of total steps (done <= total; the
// last call has done == total). A count takes a step for each common perpendicular d it
// counts; finding exercises by number, for each value of d1.
using CountProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Which exercises are counted and numbered: all, or only those whose distance is a whole number.
// The distance of an exercise is the length of its common perpendicular d, so the filter is a
// choice of d: those with d1^2 + d2^2 + d3^2 a perfect square.
enum class ExerciseFilter { All, WholeDistance };

// The number of exercises of the bounds, exactly as many as searchExercises finds (of those the
// filter keeps); nothing when that number does not fit 64 bits. A filter only leaves d out, so
// a filtered count never takes longer than the whole count.
std::optional<std::uint64_t> countExercises(const SearchBounds& bounds,
                                            const CountProgress& progress = {},
                                            ExerciseFilter filter = ExerciseFilter::All);

// The count with the number of steps each of its loops took: what countExercises costs, for
// measuring it and checking its estimate (cost.hpp).
struct CountedSteps {
    std::optional<std::uint64_t> count;
    LoopSteps steps;
};
CountedSteps countSteps(const SearchBounds& bounds);

// The exercise with number k (1-based), exactly the pair searchExercises hands its action at
// its k-th call; nothing when k lies outside 1..count. With a filter, k counts only the
// exercises it keeps, in the same order: the k-th exercise with a whole distance.
std::optional<LinePair> exerciseAt(const SearchBounds& bounds, std::uint64_t k,
                                   const CountProgress& progress = {},
                                   ExerciseFilter filter = ExerciseFilter::All);

// The exercises with the numbers ks, in the order of ks (repeats allowed), found in one pass
// over the bounds; nothing when any number lies outside 1..count. With a filter, the ks count
// only the exercises it keeps; numbers, when given, receives the number of each exercise found
// among all exercises (its number without the filter), in the order of ks.
std::optional<std::vector<LinePair>> exercisesAt(const SearchBounds& bounds,
                                                 std::span<const std::uint64_t> ks,
                                                 const CountProgress& progress = {},
                                                 ExerciseFilter filter = ExerciseFilter::All,
                                                 std::vector<std::uint64_t>* numbers = nullptr);

}  // namespace windschief

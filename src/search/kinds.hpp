// The four ways two lines of an exercise can lie to each other (Lage zweier Geraden), each kind
// with its own exercises, count and numbering.
//
// An exercise shows g: x = a + r*u and h: x = b + s*w, twelve nonzero whole numbers between the
// bounds. Of each kind:
// - skew (windschief): the exercises of searchExercises (search.hpp), numbered in its order;
// - intersecting (schneidend): u and w not multiples of each other, meeting at a point S of whole
//   numbers between the bounds (zeros allowed), a = S + kg*u and b = S + kh*w with kg and kh
//   nonzero whole numbers between the bounds (intersecting.hpp);
// - parallel: u and w multiples of each other, b not on g (parallel.hpp);
// - identical (identisch): u and w multiples of each other, b on g and b != a (identical.hpp).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "search/count.hpp"
#include "search/geometry.hpp"

namespace windschief {

enum class PairKind { Skew, Intersecting, Parallel, Identical };

// In the order the programs list them.
inline constexpr PairKind pairKinds[] = {PairKind::Skew, PairKind::Intersecting,
                                         PairKind::Parallel, PairKind::Identical};

// The printed numbers of an exercise of any kind, with its kind: of two lines the twelve of
// x = a + r·u and x = b + s·w; of a line and a plane the ten of x = a + r·u and n·x = c.
struct KindPair {
    PairKind kind = PairKind::Skew;
    Whole3 a{}, u{}, b{}, w{};
    Whole3 n{};
    std::int64_t c = 0;
};

// One kind's search, a row of the table of kinds: its name as users write it (on the command
// line, in JSON, on the page), its exact count (nothing when it does not fit 64 bits), the
// exercises with the numbers ks (1-based, repeats allowed, in the order of ks; nothing when one
// lies outside 1..count), and the seconds a count takes, estimated without counting. The walks
// over all exercises of a kind (walkKind) are for the tests and small bounds and stay out of the
// rows, so that the programs, which never walk, do not carry them.
struct KindSearch {
    PairKind kind;
    const char* name;
    std::optional<std::uint64_t> (*count)(const SearchBounds& bounds,
                                          const CountProgress& progress);
    std::optional<std::vector<KindPair>> (*at)(const SearchBounds& bounds,
                                               std::span<const std::uint64_t> ks,
                                               const CountProgress& progress);
    double (*seconds)(const SearchBounds& bounds);
};

// The rows, in the order of pairKinds.
extern const KindSearch kindSearches[std::size(pairKinds)];

const KindSearch& kindSearch(PairKind kind);

// The German name on the command line and in JSON: windschief, schneidend, parallel, identisch.
const char* kindName(PairKind kind);
std::optional<PairKind> kindFromName(std::string_view name);

// The printed numbers of a skew exercise.
KindPair kindPairOf(const LinePair& pair);

// The number of exercises of one kind; nothing when it does not fit 64 bits. Skew counts as
// countExercises does.
std::optional<std::uint64_t> countOfKind(const SearchBounds& bounds, PairKind kind,
                                         const CountProgress& progress = {});

// The exercises of one kind with the numbers ks (1-based, repeats allowed), in the order of ks;
// nothing when a number lies outside 1..count.
std::optional<std::vector<KindPair>> kindPairsAt(const SearchBounds& bounds, PairKind kind,
                                                 std::span<const std::uint64_t> ks,
                                                 const CountProgress& progress = {});

// Every exercise of one kind in the order of its numbers, for the tests and small bounds: the
// action is called once per exercise; it returns false to stop the walk.
void walkKind(const SearchBounds& bounds, PairKind kind,
              const std::function<bool(const KindPair&)>& action);

// Seconds a count of the kind would take, estimated without counting (as estimateCountCost for
// skew pairs).
double countSecondsOfKind(const SearchBounds& bounds, PairKind kind);

}  // namespace windschief

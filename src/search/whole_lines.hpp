// What the intersecting, parallel and identical pairs share: the printed values, counts in 128
// bits that say when they leave 64, and the whole multiples of a direction.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "search/count.hpp"
#include "search/geometry.hpp"
#include "search/kinds.hpp"

namespace windschief::lines {

using I = std::int64_t;
__extension__ using Count = unsigned __int128;

// x/y rounded down and up (y != 0, and not x = -2^63 with y = -1).
inline I floorDiv(I x, I y)
{
    I q = x / y;
    if ((x % y != 0) && ((x < 0) != (y < 0))) --q;
    return q;
}

inline I ceilDiv(I x, I y)
{
    return -floorDiv(-x, y);
}

// The printed values: the nonzero whole numbers L..U, ascending.
struct Values {
    I lower = 0;
    I upper = 0;
    std::vector<I> all;
};

Values valuesOf(const SearchBounds& bounds);

// Whether the value is printable: nonzero and within the bounds.
inline bool printable(const Values& v, I x)
{
    return x != 0 && v.lower <= x && x <= v.upper;
}

// Sum and product that stop at overflow: false once a result has left 128 bits.
bool addTo(Count& sum, Count c);
bool multiply(Count& product, Count c);

// The count as 64 bits, or nothing when it does not fit.
std::optional<std::uint64_t> narrow(std::optional<Count> c);

// How many printable x have x + delta printable too (delta != 0).
Count shiftedPairs(const Values& v, I delta);

// The direction u divided by the greatest common divisor of its components.
Whole3 primitive(const Whole3& u);

// The factors m != 0 with m*p printable in every component, p primitive: an interval of whole
// numbers without 0 (first > last when there is none).
struct Factors {
    I first = 1;
    I last = 0;
};
Factors multiplesOf(const Values& v, const Whole3& p);

// The directions w that are multiples of u (w = m*p, p = primitive(u)), in ascending order of w,
// and how many there are.
std::vector<Whole3> parallelDirections(const Values& v, const Whole3& u);
Count parallelCount(const Values& v, const Whole3& u);

// The points b = a + j*p (j != 0) of the line through a with primitive direction p that are
// printable, in ascending order.
std::vector<Whole3> pointsOnLine(const Values& v, const Whole3& a, const Whole3& p);

// Over the line through a with primitive direction p: the sum over j != 0 of the product, for
// each component i, of [a_i + j*p_i printable] when i < fixed (a_i known) and otherwise of the
// number of printable a_i with a_i + j*p_i printable. With fixed = 3 it is the number of points
// of the line other than a that are printable; with fixed = 0 the number of such pairs (a, b)
// over all printable a.
Count pairsOnLines(const Values& v, const Whole3& a, int fixed, const Whole3& p);

// For each direction u in ascending order, in V^3.
void forEachDirection(const Values& v, const std::function<bool(const Whole3&)>& action);

// True when u and w are multiples of each other.
bool areParallel(const Whole3& u, const Whole3& w);

// The j-th (from 0) printable point a in ascending order, where a point with its first `fixed`
// components known weighs weight(a, fixed) (the sum of the weights of its completions): j is
// left as the place within the chosen a.
Whole3 nthPoint(const Values& v, Count& j, const std::function<Count(const Whole3&, int)>& weight);

// The exercises of a kind whose directions are multiples of each other: for each u in ascending
// order and each multiple w of u in ascending order, a block of perBlock(primitive(u))
// exercises; nth(u, w, j) is the j-th (from 0) of a block.
struct ParallelFamily {
    std::function<Count(const Whole3& p)> perBlock;
    std::function<KindPair(const Whole3& u, const Whole3& w, Count j)> nth;
};
std::optional<Count> countFamily(const Values& v, const ParallelFamily& family,
                                 const CountProgress& progress);
std::optional<std::vector<KindPair>> familyAt(const Values& v, const ParallelFamily& family,
                                              std::span<const std::uint64_t> ks,
                                              const CountProgress& progress);

// Every pair of the kind (Parallel or Identical) in the order of its numbers, trying every a and
// b of every block.
void walkParallelDirections(const Values& v, PairKind kind,
                            const std::function<bool(const KindPair&)>& action);

// The ks (1-based) sorted with their places, for the passes that find several numbers at once.
struct Wanted {
    std::uint64_t k;
    std::size_t place;
};
std::vector<Wanted> sortedWanted(std::span<const std::uint64_t> ks);

}  // namespace windschief::lines

/*
 * Connects each pair kind to its own count, numbering and time estimate through the row table, and
 * sends the public calls to the matching row. Skew rows wrap the exercise search of search.hpp and
 * turn each LinePair into a KindPair. The other kinds use the functions of their own modules.
 * Walks go through a separate local table, so they stay out of the rows.
 */
#include "search/kinds.hpp"

#include <cmath>
#include <utility>

#include "search/cost.hpp"
#include "search/identical.hpp"
#include "search/intersecting.hpp"
#include "search/parallel.hpp"
#include "search/search.hpp"

namespace windschief {

KindPair kindPairOf(const LinePair& pair)
{
    // static_cast truncates toward zero, so a component keeps its value only when it is already
    // whole.
    const auto whole = [](const Vec3& v) {
        return Whole3{static_cast<std::int64_t>(v.x1), static_cast<std::int64_t>(v.x2),
                    static_cast<std::int64_t>(v.x3)};
    };
    // n and c stay zero; only line-and-plane exercises fill them.
    return {PairKind::Skew, whole(pair.a), whole(pair.u), whole(pair.b), whole(pair.w)};
}

namespace {

std::optional<std::uint64_t> countSkew(const SearchBounds& bounds, const CountProgress& progress)
{
    return countExercises(bounds, progress);
}

std::optional<std::vector<KindPair>> skewPairsAt(const SearchBounds& bounds,
                                                 std::span<const std::uint64_t> ks,
                                                 const CountProgress& progress)
{
    const auto found = exercisesAt(bounds, ks, progress);
    if (!found) return std::nullopt;
    std::vector<KindPair> pairs;
    for (const LinePair& p : *found) pairs.push_back(kindPairOf(p));
    return pairs;
}

void walkSkew(const SearchBounds& bounds, const std::function<bool(const KindPair&)>& action)
{
    // The search cannot be stopped from its action; the rest is passed over.
    bool going = true;
    searchExercises(bounds, [&](const LinePair& p) {
        // After the action first returns false, the search still runs to its end, but the action
        // is never called again.
        if (going) going = action(kindPairOf(p));
    });
}

void walkMeeting(const SearchBounds& bounds, const std::function<bool(const KindPair&)>& action)
{
    // The Meeting is dropped so the intersecting walk fits the common walk signature.
    walkIntersecting(bounds, [&](const KindPair& p, const Meeting&) { return action(p); });
}

double skewSeconds(const SearchBounds& bounds)
{
    return estimateCountCost(bounds).seconds;
}

// The printable values; the loops of the kinds beside skew run over them.
double printable(const SearchBounds& bounds)
{
    // Computed in double so the difference cannot overflow; zero is removed when the bounds hold
    // it. For example, -3..3 gives 3 + 3 + 1 - 1 = 6, and 2..5 gives 4.
    const double n = static_cast<double>(bounds.upper) - static_cast<double>(bounds.lower) + 1 -
                     (bounds.lower <= 0 && 0 <= bounds.upper ? 1 : 0);
    // Empty bounds give a negative n, which becomes 0. For example, 5..2 gives 2 - 5 + 1 = -2.
    return n <= 0 ? 0 : n;
}

double intersectingSeconds(const SearchBounds& bounds)
{
    // For each (kg, kh) the table of n^2 pairs (u_i, w_i) and the about 2.5 n^3 pairs of
    // parallel directions.
    const double n = printable(bounds);
    // For example, n = 6 gives 36 * (36 * 30e-9 + 540 * 12e-9) = 36 * 7.56e-6, about 0.27 ms.
    return n * n * (n * n * 30e-9 + 2.5 * n * n * n * 12e-9);
}

double multiplesSeconds(const SearchBounds& bounds)
{
    // For each u, the points of its lines: n^3 directions with about n steps each.
    const double n = printable(bounds);
    // For example, n = 6 gives 216 * (6 * 4e-9 + 100e-9), about 27 µs.
    return n * n * n * (n * 4e-9 + 100e-9);
}

}  // namespace

const KindSearch kindSearches[std::size(pairKinds)] = {
    {PairKind::Skew, "windschief", countSkew, skewPairsAt, skewSeconds},
    {PairKind::Intersecting, "schneidend", countIntersecting, intersectingPairsAt,
     intersectingSeconds},
    {PairKind::Parallel, "parallel", countParallel, parallelPairsAt, multiplesSeconds},
    {PairKind::Identical, "identisch", countIdentical, identicalPairsAt, multiplesSeconds},
};

const KindSearch& kindSearch(PairKind kind)
{
    for (const KindSearch& row : kindSearches) {
        if (row.kind == kind) return row;
    }
    // A kind missing from the table falls back to the skew row.
    return kindSearches[0];
}

const char* kindName(PairKind kind)
{
    return kindSearch(kind).name;
}

std::optional<PairKind> kindFromName(std::string_view name)
{
    for (const KindSearch& row : kindSearches) {
        // The comparison is exact and case-sensitive, against the German names only.
        if (name == row.name) return row.kind;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> countOfKind(const SearchBounds& bounds, PairKind kind,
                                         const CountProgress& progress)
{
    return kindSearch(kind).count(bounds, progress);
}

std::optional<std::vector<KindPair>> kindPairsAt(const SearchBounds& bounds, PairKind kind,
                                                 std::span<const std::uint64_t> ks,
                                                 const CountProgress& progress)
{
    return kindSearch(kind).at(bounds, ks, progress);
}

void walkKind(const SearchBounds& bounds, PairKind kind,
              const std::function<bool(const KindPair&)>& action)
{
    using Walk = void (*)(const SearchBounds&, const std::function<bool(const KindPair&)>&);
    static constexpr std::pair<PairKind, Walk> walks[] = {
        {PairKind::Skew, walkSkew},
        {PairKind::Intersecting, walkMeeting},
        {PairKind::Parallel, walkParallel},
        {PairKind::Identical, walkIdentical},
    };
    for (const auto& [k, walk] : walks) {
        // A kind missing from this table walks nothing; there is no fallback, unlike kindSearch.
        if (k == kind) walk(bounds, action);
    }
}

double countSecondsOfKind(const SearchBounds& bounds, PairKind kind)
{
    return kindSearch(kind).seconds(bounds);
}

}  // namespace windschief

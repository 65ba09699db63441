#include "search/kinds.hpp"

#include <cmath>

#include "search/cost.hpp"
#include "search/identical.hpp"
#include "search/intersecting.hpp"
#include "search/parallel.hpp"
#include "search/search.hpp"

namespace windschief {

const char* kindName(PairKind kind)
{
    switch (kind) {
        case PairKind::Skew: return "windschief";
        case PairKind::Intersecting: return "schneidend";
        case PairKind::Parallel: return "parallel";
        case PairKind::Identical: return "identisch";
    }
    return "";
}

std::optional<PairKind> kindFromName(std::string_view name)
{
    for (const PairKind kind : pairKinds) {
        if (name == kindName(kind)) return kind;
    }
    return std::nullopt;
}

KindPair kindPairOf(const LinePair& pair)
{
    const auto whole = [](const Vec3& v) {
        return Whole3{static_cast<std::int64_t>(v.x1), static_cast<std::int64_t>(v.x2),
                    static_cast<std::int64_t>(v.x3)};
    };
    return {PairKind::Skew, whole(pair.a), whole(pair.u), whole(pair.b), whole(pair.w)};
}

std::optional<std::uint64_t> countOfKind(const SearchBounds& bounds, PairKind kind,
                                         const CountProgress& progress)
{
    switch (kind) {
        case PairKind::Skew: return countExercises(bounds, progress);
        case PairKind::Intersecting: return countIntersecting(bounds, progress);
        case PairKind::Parallel: return countParallel(bounds, progress);
        case PairKind::Identical: return countIdentical(bounds, progress);
    }
    return std::nullopt;
}

std::optional<std::vector<KindPair>> kindPairsAt(const SearchBounds& bounds, PairKind kind,
                                                 std::span<const std::uint64_t> ks,
                                                 const CountProgress& progress)
{
    switch (kind) {
        case PairKind::Skew: {
            const auto found = exercisesAt(bounds, ks, progress);
            if (!found) return std::nullopt;
            std::vector<KindPair> pairs;
            for (const LinePair& p : *found) pairs.push_back(kindPairOf(p));
            return pairs;
        }
        case PairKind::Intersecting: return intersectingPairsAt(bounds, ks, progress);
        case PairKind::Parallel: return parallelPairsAt(bounds, ks, progress);
        case PairKind::Identical: return identicalPairsAt(bounds, ks, progress);
    }
    return std::nullopt;
}

void walkKind(const SearchBounds& bounds, PairKind kind,
              const std::function<bool(const KindPair&)>& action)
{
    switch (kind) {
        case PairKind::Skew: {
            // The search cannot be stopped from its action; the rest is passed over.
            bool going = true;
            searchExercises(bounds, [&](const LinePair& p) {
                if (going) going = action(kindPairOf(p));
            });
            return;
        }
        case PairKind::Intersecting:
            walkIntersecting(bounds, [&](const KindPair& p, const Meeting&) { return action(p); });
            return;
        case PairKind::Parallel: walkParallel(bounds, action); return;
        case PairKind::Identical: walkIdentical(bounds, action); return;
    }
}

double countSecondsOfKind(const SearchBounds& bounds, PairKind kind)
{
    if (kind == PairKind::Skew) return estimateCountCost(bounds).seconds;
    // The printable values; the loops of the other kinds run over them.
    const double n = static_cast<double>(bounds.upper) - static_cast<double>(bounds.lower) + 1 -
                     (bounds.lower <= 0 && 0 <= bounds.upper ? 1 : 0);
    if (n <= 0) return 0;
    switch (kind) {
        case PairKind::Intersecting:
            // For each (kg, kh) the table of n^2 pairs (u_i, w_i) and the about 2.5 n^3 pairs of
            // parallel directions.
            return n * n * (n * n * 30e-9 + 2.5 * n * n * n * 12e-9);
        case PairKind::Parallel:
        case PairKind::Identical:
            // For each u, the points of its lines: n^3 directions with about n steps each.
            return n * n * n * (n * 4e-9 + 100e-9);
        case PairKind::Skew: break;
    }
    return 0;
}

}  // namespace windschief

/*
 * Counts the identical pairs and finds them by number by giving a ParallelFamily to the shared
 * parallel-direction code: one lambda counts the pairs along a step p, the other rebuilds a
 * numbered pair for directions u and w; the walk for tests enumerates directly.
 */
#include "search/identical.hpp"

#include "search/whole_lines.hpp"

namespace windschief {

namespace {

using namespace lines;

ParallelFamily identicalFamily(const Values& v)
{
    // Both lambdas capture v by reference, so the family is usable only while the caller's Values
    // lives; both callers below keep v in scope for the whole call.
    return {
        [&v](const Whole3& p) { return pairsOnLines(v, {}, 0, p); },
        [&v](const Whole3& u, const Whole3& w, Count j) {
            const Whole3 p = primitive(u);
            // For a partial point with its first `fixed` components taken from known, the callback
            // asks pairsOnLines how many pairs remain along p.
            const Whole3 a = nthPoint(v, j, [&](const Whole3& known, int fixed) {
                return pairsOnLines(v, known, fixed, p);
            });
            const Whole3 b = pointsOnLine(v, a, p)[static_cast<std::size_t>(j)];
            return KindPair{PairKind::Identical, a, u, b, w};
        }};
}

}  // namespace

std::optional<std::uint64_t> countIdentical(const SearchBounds& bounds,
                                            const CountProgress& progress)
{
    const Values v = valuesOf(bounds);
    return narrow(countFamily(v, identicalFamily(v), progress));
}

std::optional<std::vector<KindPair>> identicalPairsAt(const SearchBounds& bounds,
                                                      std::span<const std::uint64_t> ks,
                                                      const CountProgress& progress)
{
    const Values v = valuesOf(bounds);
    return familyAt(v, identicalFamily(v), ks, progress);
}

void walkIdentical(const SearchBounds& bounds, const std::function<bool(const KindPair&)>& action)
{
    // Unlike the count and the lookup, the walk does not go through identicalFamily.
    walkParallelDirections(valuesOf(bounds), PairKind::Identical, action);
}

}  // namespace windschief

#include "search/parallel.hpp"

#include <algorithm>

#include "search/whole_lines.hpp"

namespace windschief {

namespace {

using namespace lines;

// The j-th (from 0) printable point b in ascending order that is not one of the excluded points.
Whole3 nthPointExcept(const Values& v, Count j, const std::vector<Whole3>& excluded)
{
    const auto n = static_cast<Count>(v.all.size());
    Whole3 b{};
    for (int fixed = 1; fixed <= 3; ++fixed) {
        const auto i = static_cast<std::size_t>(fixed - 1);
        for (const I x : v.all) {
            b[i] = x;
            Count c = fixed == 1 ? n * n : fixed == 2 ? n : 1;
            for (const Whole3& e : excluded) {
                // e agrees with b in the components fixed so far
                bool same = true;
                for (std::size_t k = 0; k <= i; ++k) same = same && e[k] == b[k];
                if (same) --c;
            }
            if (j < c) break;
            j -= c;
        }
    }
    return b;
}

ParallelFamily parallelFamily(const Values& v)
{
    const auto n = static_cast<Count>(v.all.size());
    // Pairs (a, b) with b != a and a of the first `fixed` components known, of which those
    // with b on g are taken away.
    const auto pairsBeside = [n](int fixed) {
        Count others = n * n * n - 1;
        for (int i = fixed; i < 3; ++i) others *= n;
        return others;
    };
    return {
        [&v, pairsBeside](const Whole3& p) { return pairsBeside(0) - pairsOnLines(v, {}, 0, p); },
        [&v, pairsBeside](const Whole3& u, const Whole3& w, Count j) {
            const Whole3 p = primitive(u);
            const Whole3 a = nthPoint(v, j, [&](const Whole3& known, int fixed) {
                return pairsBeside(fixed) - pairsOnLines(v, known, fixed, p);
            });
            std::vector<Whole3> onG = pointsOnLine(v, a, p);
            onG.push_back(a);
            return KindPair{PairKind::Parallel, a, u, nthPointExcept(v, j, onG), w};
        }};
}

}  // namespace

std::optional<std::uint64_t> countParallel(const SearchBounds& bounds,
                                           const CountProgress& progress)
{
    const Values v = valuesOf(bounds);
    return narrow(countFamily(v, parallelFamily(v), progress));
}

std::optional<std::vector<KindPair>> parallelPairsAt(const SearchBounds& bounds,
                                                     std::span<const std::uint64_t> ks,
                                                     const CountProgress& progress)
{
    const Values v = valuesOf(bounds);
    return familyAt(v, parallelFamily(v), ks, progress);
}

void walkParallel(const SearchBounds& bounds, const std::function<bool(const KindPair&)>& action)
{
    walkParallelDirections(valuesOf(bounds), PairKind::Parallel, action);
}

}  // namespace windschief

#include "search/count.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

#include "search/search.hpp"
#include "search/symmetry.hpp"

namespace windschief {

namespace {

using detail::FootRange;
using detail::I;
using detail::Shifts;
using detail::Wide;
using detail::Symmetry;
using detail::symmetryOf;
using detail::Key;
using detail::canonical;
using detail::orbitSize;
__extension__ using Count = unsigned __int128;

constexpr Count countLimit = ~std::uint64_t{0};

// How many values of one foot component pass: the range without the values that make a_i or
// b_i zero.
Count footCount(const FootRange& r)
{
    const bool a = r.lo <= r.zeroA && r.zeroA <= r.hi;
    const bool b = r.zeroB != r.zeroA && r.lo <= r.zeroB && r.zeroB <= r.hi;
    return static_cast<Count>(r.hi - r.lo + 1 - a - b);
}

// The three foot components are independent once d, u, w, kg and kh are fixed.
Count leafCount(const FootRange (&r)[3])
{
    return footCount(r[0]) * footCount(r[1]) * footCount(r[2]);
}

// The j-th value (from 0) of one foot component that passes.
I nthFoot(const FootRange& r, Count j)
{
    I excluded[2] = {r.zeroA, r.zeroB};
    if (excluded[0] > excluded[1]) std::swap(excluded[0], excluded[1]);
    I p = r.lo + static_cast<I>(j);
    for (int e = 0; e < 2; ++e) {
        const bool counts = (e == 0 || excluded[1] != excluded[0]) && r.lo <= excluded[e] &&
                            excluded[e] <= r.hi;
        if (counts && p >= excluded[e]) ++p;
    }
    return p;
}

bool add(Count& sum, Count c)
{
    return !__builtin_add_overflow(sum, c, &sum);
}

// The number of exercises with the common perpendicular d; false on overflow (far beyond 64
// bits).
template <class Steps>
bool countWith(const SearchBounds& bounds, const I (&d)[3], Count& sum, Steps tally)
{
    LinePair t;
    detail::setPerpendicular(t, d);
    bool fits = true;
    sum = 0;
    detail::forEachPairOfDirections(
        t, bounds, d,
        [&](const Shifts&, const FootRange (&r)[3]) { fits = add(sum, leafCount(r)) && fits; },
        tally);
    return fits;
}

// Whether d1^2 + d2^2 + d3^2 is the square of a whole number.
bool hasWholeLength(const I (&d)[3])
{
    const Count squared = static_cast<Count>(Wide{d[0]} * d[0] + Wide{d[1]} * d[1] +
                                             Wide{d[2]} * d[2]);
    auto root = static_cast<Count>(std::sqrt(static_cast<long double>(squared)));
    while (root * root > squared) --root;
    while ((root + 1) * (root + 1) <= squared) ++root;
    return root * root == squared;
}

// Whether the filter keeps the exercises of d. Every d of an orbit has the same length.
bool keeps(ExerciseFilter filter, const I (&d)[3])
{
    return filter == ExerciseFilter::All || hasWholeLength(d);
}

auto reporter(const CountProgress& progress)
{
    return [&progress](std::uint64_t done, std::uint64_t total) {
        if (progress) progress(done, total);
    };
}

// The count of the exercises the filter keeps, with a tally of the steps of its loops (NoTally
// in countExercises).
template <class Steps>
std::optional<std::uint64_t> countTallied(const SearchBounds& bounds,
                                          const CountProgress& progress, ExerciseFilter filter,
                                          Steps tally)
{
    const Symmetry sym = symmetryOf(bounds);
    // The d that are counted: one of each orbit, if the filter keeps it.
    const auto isCanonical = [&](const I (&d)[3]) {
        return canonical(d, sym) == Key{d[0], d[1], d[2]} && keeps(filter, d);
    };
    const auto noProgress = [](std::uint64_t, std::uint64_t) {};
    // Progress counts the d that are counted: first how many there are.
    std::uint64_t steps = 0;
    if (progress) {
        detail::forEachPerpendicular(
            bounds, [&](const I (&d)[3]) { return (steps += isCanonical(d), true); }, noProgress);
    }
    std::uint64_t done = 0;
    Count total = 0;
    bool fits = true;
    detail::forEachPerpendicular(
        bounds,
        [&](const I (&d)[3]) {
            tally(&LoopSteps::perpendiculars);
            if (!isCanonical(d)) return true;
            tally(&LoopSteps::counted);
            Count c = 0;
            const auto orbit = static_cast<Count>(orbitSize(canonical(d, sym), sym));
            fits = countWith(bounds, d, c, tally) && c <= countLimit && add(total, c * orbit) &&
                   total <= countLimit;
            if (progress) progress(++done, steps);
            return fits;
        },
        noProgress);
    if (progress && done < steps) progress(steps, steps);
    if (!fits) return std::nullopt;
    return static_cast<std::uint64_t>(total);
}

}  // namespace

std::optional<std::uint64_t> countExercises(const SearchBounds& bounds,
                                            const CountProgress& progress, ExerciseFilter filter)
{
    return countTallied(bounds, progress, filter, detail::NoTally{});
}

CountedSteps countSteps(const SearchBounds& bounds)
{
    CountedSteps result;
    result.count = countTallied(bounds, {}, ExerciseFilter::All, detail::Tally{&result.steps});
    return result;
}

std::optional<LinePair> exerciseAt(const SearchBounds& bounds, std::uint64_t k,
                                   const CountProgress& progress, ExerciseFilter filter)
{
    const std::uint64_t one[] = {k};
    std::optional<std::vector<LinePair>> found = exercisesAt(bounds, one, progress, filter);
    if (!found) return std::nullopt;
    return found->front();
}

std::optional<std::vector<LinePair>> exercisesAt(const SearchBounds& bounds,
                                                 std::span<const std::uint64_t> ks,
                                                 const CountProgress& progress,
                                                 ExerciseFilter filter,
                                                 std::vector<std::uint64_t>* numbers)
{
    if (std::find(ks.begin(), ks.end(), std::uint64_t{0}) != ks.end()) return std::nullopt;
    if (ks.empty()) return std::vector<LinePair>{};
    std::vector<std::size_t> order(ks.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return ks[x] < ks[y]; });
    std::vector<LinePair> found(ks.size());
    std::vector<Count> foundNumbers(numbers != nullptr ? ks.size() : 0);
    std::size_t next = 0;  // the first of order not found yet

    // The exercises the filter keeps before the current d, all exercises before it (only when
    // numbers are asked for), and the counts of the representatives seen so far.
    const Symmetry sym = symmetryOf(bounds);
    std::map<Key, Count> counts;
    Count before = 0;
    Count allBefore = 0;
    detail::forEachPerpendicular(
        bounds,
        [&](const I (&d)[3]) {
            const Key key = canonical(d, sym);
            const auto known = counts.find(key);
            if (!keeps(filter, d)) {
                // Its exercises are not numbered; they count only among all exercises.
                if (numbers == nullptr) return true;
                if (known != counts.end()) {
                    allBefore += known->second;
                    return true;
                }
                Count c = 0;
                if (!countWith(bounds, d, c, detail::NoTally{})) return false;
                if (sym.permutations) counts.emplace(key, c);
                allBefore += c;
                return true;
            }
            if (known != counts.end() && ks[order[next]] > before + known->second) {
                before += known->second;
                allBefore += known->second;
                return true;
            }
            // Walk the exercises of d leaf by leaf, counting them, and take the wanted ones.
            LinePair t;
            detail::setPerpendicular(t, d);
            Count within = 0;
            detail::forEachPairOfDirections(
                t, bounds, d, [&](const Shifts& s, const FootRange (&r)[3]) {
                    const Count c = leafCount(r);
                    while (next < order.size() && ks[order[next]] <= before + within + c) {
                        const Count j = ks[order[next]] - (before + within) - 1;
                        const Count n2 = footCount(r[2]);
                        const Count n12 = footCount(r[1]) * n2;
                        detail::setFoot<0>(t, s, nthFoot(r[0], j / n12));
                        detail::setFoot<1>(t, s, nthFoot(r[1], j % n12 / n2));
                        detail::setFoot<2>(t, s, nthFoot(r[2], j % n2));
                        if (numbers != nullptr) {
                            foundNumbers[order[next]] = allBefore + within + j + 1;
                        }
                        found[order[next++]] = t;
                    }
                    within += c;
                });
            if (sym.permutations) counts.emplace(key, within);
            before += within;
            allBefore += within;
            return next < order.size();
        },
        reporter(progress));
    if (next < order.size()) return std::nullopt;
    if (numbers != nullptr) {
        numbers->clear();
        for (const Count n : foundNumbers) numbers->push_back(static_cast<std::uint64_t>(n));
    }
    return found;
}

}  // namespace windschief

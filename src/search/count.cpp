#include "search/count.hpp"

#include <algorithm>
#include <numeric>

#include "search/search.hpp"

namespace windschief {

// Interim: walks every exercise.
std::optional<std::uint64_t> countExercises(const SearchBounds& bounds, const CountProgress& progress)
{
    std::uint64_t n = 0;
    searchExercises(bounds, [&](const LinePair&) { ++n; });
    if (progress) progress(1, 1);
    return n;
}

std::optional<LinePair> exerciseAt(const SearchBounds& bounds, std::uint64_t k,
                                   const CountProgress& progress)
{
    const std::uint64_t one[] = {k};
    auto found = exercisesAt(bounds, one, progress);
    if (!found) return std::nullopt;
    return found->front();
}

std::optional<std::vector<LinePair>> exercisesAt(const SearchBounds& bounds,
                                                 std::span<const std::uint64_t> ks,
                                                 const CountProgress& progress)
{
    std::vector<std::size_t> order(ks.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return ks[x] < ks[y]; });
    std::vector<LinePair> found(ks.size());
    std::size_t next = 0;
    std::uint64_t n = 0;
    searchExercises(bounds, [&](const LinePair& t) {
        ++n;
        while (next < order.size() && ks[order[next]] == n) found[order[next++]] = t;
    });
    if (progress) progress(1, 1);
    if (next != order.size()) return std::nullopt;
    return found;
}

}  // namespace windschief

// The identical pairs (identisch): directions u and w multiples of each other, b on g and b != a.
//
// Numbered in ascending order of u, then w, then a, then b, each in ascending order of its
// components (x1 first). With p the direction u divided by the greatest common divisor of its
// components, the points of g are a + j*p; for each u, every multiple w gives the same number
// of pairs (a, b = a + j*p, j != 0).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "search/count.hpp"
#include "search/kinds.hpp"

namespace windschief {

std::optional<std::uint64_t> countIdentical(const SearchBounds& bounds,
                                            const CountProgress& progress = {});
std::optional<std::vector<KindPair>> identicalPairsAt(const SearchBounds& bounds,
                                                      std::span<const std::uint64_t> ks,
                                                      const CountProgress& progress = {});
// Every identical pair in the order of its numbers, by trying every a and b: for the tests.
void walkIdentical(const SearchBounds& bounds, const std::function<bool(const KindPair&)>& action);

}  // namespace windschief

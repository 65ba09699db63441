// The parallel pairs (echt parallel): directions u and w multiples of each other, b not on g.
//
// Numbered in ascending order of u, then w, then a, then b, each in ascending order of its
// components (x1 first). For each u, every multiple w gives the same number of pairs (a, b):
// all N^6 of the N printable values, less the N^3 with b = a and those with b on g.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "search/count.hpp"
#include "search/kinds.hpp"

namespace windschief {

std::optional<std::uint64_t> countParallel(const SearchBounds& bounds,
                                           const CountProgress& progress = {});
std::optional<std::vector<KindPair>> parallelPairsAt(const SearchBounds& bounds,
                                                     std::span<const std::uint64_t> ks,
                                                     const CountProgress& progress = {});
// Every parallel pair in the order of its numbers, by trying every a and b: for the tests.
void walkParallel(const SearchBounds& bounds, const std::function<bool(const KindPair&)>& action);

}  // namespace windschief

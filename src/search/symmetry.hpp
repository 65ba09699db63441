// The maps that leave the exercises of a pair of bounds unchanged, shared by the count and its
// cost estimate.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "search/geometry.hpp"

namespace windschief::detail {

// The exercises do not change when the three coordinates are permuted: all conditions treat
// them alike, d*u = 0 and d*w = 0 included. With bounds -n..n they do not change either when
// one coordinate of d, u, w and p changes its sign. So every d in the orbit of d under these
// maps has as many exercises as d. The double arithmetic of the acceptance test decides as
// exact arithmetic would while every number stays well below 2^17.
struct Symmetry {
    bool permutations = false;
    bool signs = false;
};

inline Symmetry symmetryOf(const SearchBounds& bounds)
{
    constexpr std::int64_t small = std::int64_t{1} << 16;
    const bool fits = -small <= bounds.lower && bounds.upper <= small;
    return {fits, fits && std::int64_t{bounds.lower} == -std::int64_t{bounds.upper}};
}

using Key = std::array<std::int64_t, 3>;

// The representative of the orbit of d: the one d that is counted.
inline Key canonical(const std::int64_t (&d)[3], Symmetry sym)
{
    Key k{d[0], d[1], d[2]};
    if (sym.signs) {
        for (std::int64_t& v : k) v = v < 0 ? -v : v;
    }
    if (sym.permutations) std::sort(k.begin(), k.end());
    return k;
}

// How many d the orbit of a representative holds.
inline int orbitSize(const Key& k, Symmetry sym)
{
    int n = 1;
    if (sym.permutations) n = k[0] == k[2] ? 1 : (k[0] == k[1] || k[1] == k[2]) ? 3 : 6;
    return sym.signs ? 8 * n : n;
}

}  // namespace windschief::detail

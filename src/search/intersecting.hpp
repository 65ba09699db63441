// The intersecting pairs (schneidend): g and h meet at a point S of whole numbers between the
// bounds (zeros allowed), their directions u and w are not multiples of each other, and the
// shown points are a = S + kg*u and b = S + kh*w with kg and kh nonzero whole numbers between
// the bounds. This is the construction of the skew pairs with the common perpendicular 0, with
// S in the place of the foot p and u1, w1 free.
//
// Numbered in ascending order of kg, kh, u, w and S, each vector in ascending order of its
// components (x1 first). For fixed kg and kh the components of u, w and S are independent but
// for the pairs of parallel directions, which are taken away: the count of a (kg, kh) is
// F^3 - P, F the number of (u_i, w_i, S_i) of one component and P the parallel choices.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "search/count.hpp"
#include "search/kinds.hpp"

namespace windschief {

std::optional<std::uint64_t> countIntersecting(const SearchBounds& bounds,
                                               const CountProgress& progress = {});
std::optional<std::vector<KindPair>> intersectingPairsAt(const SearchBounds& bounds,
                                                         std::span<const std::uint64_t> ks,
                                                         const CountProgress& progress = {});
// The meeting point S and the shifts kg, kh of an intersecting pair.
struct Meeting {
    Whole3 s{};
    std::int64_t kg = 0;
    std::int64_t kh = 0;
};
// Every intersecting pair in the order of its numbers, by trying every kg, kh, u, w and S: for
// the tests.
void walkIntersecting(const SearchBounds& bounds,
                      const std::function<bool(const KindPair&, const Meeting&)>& action);

}  // namespace windschief

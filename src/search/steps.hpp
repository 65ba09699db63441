// The steps the loops of the search and the count take, one number per loop: what a count
// costs, measured (countSteps in count.hpp) and estimated (cost.hpp).
#pragma once

#include <cstdint>

namespace windschief {

struct LoopSteps {
    std::uint64_t perpendiculars = 0;  // d tried (all of them, whether counted or not)
    std::uint64_t counted = 0;         // d counted (one of each orbit)
    std::uint64_t seconds = 0;         // values of v2 tried, for u and for w
    std::uint64_t thirds = 0;          // values of v3 tried, for u and for w
    std::uint64_t directions = 0;      // pairs of directions (u, w) tried
    std::uint64_t kgs = 0;             // values of kg tried
    std::uint64_t khs = 0;             // values of kh tried
    std::uint64_t leaves = 0;          // (d, u, w, kg, kh) whose feet are counted
};

}  // namespace windschief

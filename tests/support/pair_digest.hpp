// A running digest of a sequence of line pairs: every field of every pair, in order.
#pragma once

#include <bit>
#include <cstdint>

#include "search/geometry.hpp"

namespace windschief::testing {

struct PairDigest {
    std::uint64_t hash = 0xcbf29ce484222325u;
    std::int64_t count = 0;

    void mix(double v)
    {
        hash = (hash ^ std::bit_cast<std::uint64_t>(v)) * 0x100000001b3u;
    }
    void mix(const Vec3& v)
    {
        mix(v.x1);
        mix(v.x2);
        mix(v.x3);
    }
    void add(const LinePair& t)
    {
        mix(t.d);
        mix(t.u);
        mix(t.w);
        mix(t.p);
        mix(t.q);
        mix(t.kg);
        mix(t.kh);
        mix(t.a);
        mix(t.b);
        mix(t.distance);
        ++count;
    }
    bool operator==(const PairDigest&) const = default;
};

}  // namespace windschief::testing

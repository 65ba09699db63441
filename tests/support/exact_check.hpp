// An independent check of one exercise in exact integer arithmetic: every printed number a
// nonzero whole number within the bounds, the directions not parallel, the lines not meeting,
// and their distance |d|.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>

#include "search/geometry.hpp"

namespace windschief::testing {

__extension__ using Int128 = __int128;

struct IntVec {
    Int128 x[3];
};

inline IntVec cross(const IntVec& s, const IntVec& t)
{
    return {{s.x[1] * t.x[2] - s.x[2] * t.x[1], s.x[2] * t.x[0] - s.x[0] * t.x[2],
             s.x[0] * t.x[1] - s.x[1] * t.x[0]}};
}

inline Int128 dot(const IntVec& s, const IntVec& t)
{
    return s.x[0] * t.x[0] + s.x[1] * t.x[1] + s.x[2] * t.x[2];
}

// sqrt(dd) correctly rounded to six decimals, decided in integers: m = round(sqrt(dd * 10^12)).
inline std::string sixDecimalRoot(Int128 dd)
{
    const Int128 scaled = dd * 1000000000000;
    auto r = static_cast<Int128>(std::sqrt(static_cast<long double>(scaled)));
    while (r * r > scaled) --r;
    while ((r + 1) * (r + 1) <= scaled) ++r;
    const Int128 m = (2 * r + 1) * (2 * r + 1) <= 4 * scaled ? r + 1 : r;
    char exact[64];
    std::snprintf(exact, sizeof exact, "%lld.%06lld", static_cast<long long>(m / 1000000),
                  static_cast<long long>(m % 1000000));
    return exact;
}

// Empty when the exercise is right, otherwise what is wrong with it.
inline std::string exactProblem(const LinePair& t, const SearchBounds& bounds)
{
    bool printable = true;
    auto take = [&](double v) {
        if (v != std::trunc(v) || v < bounds.lower || v > bounds.upper || v == 0) {
            printable = false;
            return Int128{0};
        }
        return Int128{static_cast<std::int64_t>(v)};
    };
    const IntVec a{{take(t.a.x1), take(t.a.x2), take(t.a.x3)}};
    const IntVec u{{take(t.u.x1), take(t.u.x2), take(t.u.x3)}};
    const IntVec b{{take(t.b.x1), take(t.b.x2), take(t.b.x3)}};
    const IntVec w{{take(t.w.x1), take(t.w.x2), take(t.w.x3)}};
    if (!printable) {
        return "a printed number is not a nonzero whole number within the bounds";
    }
    const IntVec n = cross(u, w);
    if (dot(n, n) == 0) {
        return "the directions are parallel";
    }
    const IntVec ab{{b.x[0] - a.x[0], b.x[1] - a.x[1], b.x[2] - a.x[2]}};
    const Int128 s = dot(ab, n);
    if (s == 0) {
        return "the lines meet";
    }
    // distance = |ab*n| / |n|, so distance^2 * |n|^2 = (ab*n)^2.
    const Int128 d1 = static_cast<std::int64_t>(t.d.x1);
    const Int128 d2 = static_cast<std::int64_t>(t.d.x2);
    const Int128 d3 = static_cast<std::int64_t>(t.d.x3);
    const Int128 dd = d1 * d1 + d2 * d2 + d3 * d3;
    if (dd * dot(n, n) != s * s) {
        return "the distance of the lines is not |d|";
    }
    // The distance is printed with six decimals: that text must be sqrt(dd) correctly rounded.
    char printed[400];
    std::snprintf(printed, sizeof printed, "%f", t.distance);
    const std::string exact = sixDecimalRoot(dd);
    if (std::string(printed) != exact) {
        return std::string("the distance prints as ") + printed + ", not " + exact;
    }
    return {};
}

}  // namespace windschief::testing

#include "search/geometry.hpp"

#include <cmath>
#include <initializer_list>

namespace windschief {

LinePair buildLinePair(const Candidate& c)
{
    LinePair pair;
    pair.d = {c.d1, c.d2, c.d3};
    // The first components of the directions are chosen so that d*u = 0 and d*w = 0.
    pair.u = {((-c.d2) * c.u2 - c.d3 * c.u3) / c.d1, c.u2, c.u3};
    pair.w = {((-c.d2) * c.w2 - c.d3 * c.w3) / c.d1, c.w2, c.w3};
    pair.p = {c.p1, c.p2, c.p3};
    pair.q = {c.d1 + c.p1, c.d2 + c.p2, c.d3 + c.p3};
    pair.kg = c.kg;
    pair.kh = c.kh;
    pair.a = {c.kg * pair.u.x1 + c.p1, c.kg * pair.u.x2 + c.p2, c.kg * pair.u.x3 + c.p3};
    pair.b = {c.kh * pair.w.x1 + pair.q.x1, c.kh * pair.w.x2 + pair.q.x2,
              c.kh * pair.w.x3 + pair.q.x3};
    pair.distance = std::sqrt((c.d1 * c.d1 + c.d2 * c.d2) + c.d3 * c.d3);
    return pair;
}

bool differs(double x, double y)
{
    return x < y || x > y;
}

bool notParallel(const Vec3& u, const Vec3& w)
{
    if (differs(u.x2 / w.x2, u.x1 / w.x1)) {
        return true;
    }
    return differs(u.x3 / w.x3, u.x2 / w.x2);
}

bool withinBounds(double v, const SearchBounds& bounds)
{
    return !(static_cast<double>(bounds.lower) > v) && !(static_cast<double>(bounds.upper) < v);
}

bool isWhole(double v)
{
    return std::trunc(v) == v;
}

namespace {

__extension__ using Int128 = __int128;

// v as an exact integer, when it is a whole number of moderate size.
bool exactInteger(double v, std::int64_t& out)
{
    if (!isWhole(v) || !(std::fabs(v) <= 0x1p62)) {
        return false;
    }
    out = static_cast<std::int64_t>(v);
    return true;
}

}  // namespace

bool isExactlyPerpendicular(const Vec3& d, const Vec3& v)
{
    std::int64_t d1, d2, d3, v1, v2, v3;
    if (!exactInteger(d.x1, d1) || !exactInteger(d.x2, d2) || !exactInteger(d.x3, d3) ||
        !exactInteger(v.x1, v1) || !exactInteger(v.x2, v2) || !exactInteger(v.x3, v3)) {
        return false;
    }
    const Int128 dot = Int128{d1} * v1 + Int128{d2} * v2 + Int128{d3} * v3;
    return dot == 0;
}

bool isNiceExercise(const LinePair& pair, const SearchBounds& bounds)
{
    const LinePair& t = pair;
    if (t.kg == 0 || t.kh == 0) {
        return false;
    }
    if (!notParallel(t.u, t.w)) {
        return false;
    }
    for (double v : {t.u.x1, t.w.x1, t.a.x1, t.a.x2, t.a.x3, t.b.x1, t.b.x2, t.b.x3}) {
        if (!withinBounds(v, bounds)) {
            return false;
        }
    }
    if (!isWhole(t.u.x1) || !isWhole(t.w.x1)) {
        return false;
    }
    for (double v : {t.d.x1, t.d.x2, t.d.x3, t.u.x1, t.u.x2, t.u.x3, t.w.x1, t.w.x2, t.w.x3,
                     t.a.x1, t.a.x2, t.a.x3, t.b.x1, t.b.x2, t.b.x3, t.kg, t.kh}) {
        if (v == 0) {
            return false;
        }
    }
    // Beyond about 2^26 the products in u1 and w1 are no longer exact in double arithmetic,
    // and a rounded quotient can look whole. Only a d that is exactly perpendicular to both
    // directions gives lines at the distance |d|.
    return isExactlyPerpendicular(t.d, t.u) && isExactlyPerpendicular(t.d, t.w);
}

}  // namespace windschief

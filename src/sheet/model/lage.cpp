#include "sheet/model/lage.hpp"

#include <fmt/format.h>

#include <numeric>

namespace windschief {

namespace {

UnsignedBig magnitude(Big v)
{
    return v < 0 ? 0 - static_cast<UnsignedBig>(v) : static_cast<UnsignedBig>(v);
}

Big gcdOf(Big x, Big y)
{
    UnsignedBig s = magnitude(x), t = magnitude(y);
    while (t != 0) {
        const UnsignedBig rest = s % t;
        s = t;
        t = rest;
    }
    return static_cast<Big>(s);
}

Fraction plus(const Fraction& x, const Fraction& y)
{
    return fraction(x.p * y.q + y.p * x.q, x.q * y.q);
}

Fraction times(Big k, const Fraction& x)
{
    return fraction(k * x.p, x.q);
}

bool equal(const Fraction& x, const Fraction& y)
{
    return x.p == y.p && x.q == y.q;
}

Whole3 wholeOf(const Int3& v)
{
    return {v[0], v[1], v[2]};
}

Big dot(const Whole3& s, const Whole3& t)
{
    return Big{s.x1} * t.x1 + Big{s.x2} * t.x2 + Big{s.x3} * t.x3;
}

Whole3 cross(const Whole3& s, const Whole3& t)
{
    const auto c = [](std::int64_t s1, std::int64_t s2, std::int64_t t1, std::int64_t t2) {
        return static_cast<std::int64_t>(Big{s1} * t2 - Big{s2} * t1);
    };
    return {c(s.x2, s.x3, t.x2, t.x3), c(s.x3, s.x1, t.x3, t.x1), c(s.x1, s.x2, t.x1, t.x2)};
}

// Floor of the square root of v.
UnsignedBig rootFloor(UnsignedBig v)
{
    UnsignedBig x = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const UnsignedBig y = x | (UnsignedBig{1} << bit);
        if (y * y <= v) x = y;
    }
    return x;
}

// The components i < j that the solution works with (the first pair whose cross product term
// is not 0), the cross product and its shortest whole multiple, as for skew exercises.
void takeDirections(WorkedExercise& e)
{
    e.n = cross(e.u, e.w);
    if (e.n.x3 != 0) {
        e.i = 0, e.j = 1;
    } else if (e.n.x2 != 0) {
        e.i = 0, e.j = 2;
    } else {
        e.i = 1, e.j = 2;
    }
    const Big g = gcdOf(gcdOf(e.n.x1, e.n.x2), e.n.x3);
    e.nFactor = g == 0 ? 1 : static_cast<std::int64_t>(g);
    e.nShort = {e.n.x1 / e.nFactor, e.n.x2 / e.nFactor, e.n.x3 / e.nFactor};
    e.ba = {e.b.x1 - e.a.x1, e.b.x2 - e.a.x2, e.b.x3 - e.a.x3};
}

// The system a + r*u = b + s*w of directions that are not multiples.
void solveSystem(WorkedExercise& e)
{
    LageSteps& l = e.lage;
    l.multiples = false;
    l.k = 3 - e.i - e.j;
    const Big ui = component(e.u, e.i), uj = component(e.u, e.j), uk = component(e.u, l.k);
    const Big wi = component(e.w, e.i), wj = component(e.w, e.j), wk = component(e.w, l.k);
    const Big bi = component(e.ba, e.i), bj = component(e.ba, e.j);
    l.c = uj * wi - ui * wj;
    l.f = ui * bj - uj * bi;
    l.s = fraction(l.f, l.c);
    l.rTimesUi = plus(fraction(bi, 1), times(wi, l.s));
    l.r = fraction(l.rTimesUi.p, l.rTimesUi.q * ui);
    l.third = plus(times(uk, l.r), times(-wk, l.s));
    l.meets = equal(l.third, fraction(component(e.ba, l.k), 1));
    if (l.meets) {
        // r is whole for the exercises of the program: a = S + kg*u with S whole.
        const auto at = [&](std::int64_t a, std::int64_t u) {
            return static_cast<std::int64_t>(a + Big{u} * l.r.p / l.r.q);
        };
        l.point = {at(e.a.x1, e.u.x1), at(e.a.x2, e.u.x2), at(e.a.x3, e.u.x3)};
    }
}

}  // namespace

Fraction fraction(Big p, Big q)
{
    if (q < 0) p = -p, q = -q;
    const Big g = gcdOf(p, q);
    if (g > 1) p /= g, q /= g;
    return {p, q};
}

std::string rootDecimalText(const Fraction& square, int decimals)
{
    // With scale = 10^decimals, round(scale * sqrt(p/q)) = floor(sqrt(scale^2 * p/q) + 1/2):
    // x = floor(sqrt(scale^2 p / q)), then one more when (x + 1/2)^2 * q <= scale^2 * p, that is
    // (2x + 1)^2 * q <= 4 * scale^2 * p.
    UnsignedBig scale = 1;
    for (int k = 0; k < decimals; ++k) scale *= 10;
    const UnsignedBig p = magnitude(square.p), q = magnitude(square.q);
    UnsignedBig x = rootFloor(scale * scale * p / q);
    while (x * x * q > scale * scale * p) --x;
    while ((x + 1) * (x + 1) * q <= scale * scale * p) ++x;
    // Half of the last place exactly is rounded up.
    if ((2 * x + 1) * (2 * x + 1) * q <= 4 * scale * scale * p) ++x;
    const auto whole = static_cast<std::uint64_t>(x / scale);
    const auto part = static_cast<std::uint64_t>(x % scale);
    if (decimals == 0) return fmt::format("{}", whole);
    return fmt::format("{}.{:0{}}", whole, part, decimals);
}

void addLageSteps(WorkedExercise& e)
{
    e.lage.shown = true;
    solveSystem(e);
}

WorkedExercise workKindExercise(std::size_t position, std::uint64_t number, const KindPair& pair)
{
    WorkedExercise e;
    e.position = position;
    e.number = number;
    e.kind = pair.kind;
    e.a = wholeOf(pair.a);
    e.u = wholeOf(pair.u);
    e.b = wholeOf(pair.b);
    e.w = wholeOf(pair.w);
    takeDirections(e);
    LageSteps& l = e.lage;
    l.shown = true;
    if (e.n.x1 != 0 || e.n.x2 != 0 || e.n.x3 != 0) {
        solveSystem(e);
        if (l.meets) {
            // The picture's two points are S itself.
            e.footG = e.footH = l.point;
            e.r = static_cast<std::int64_t>(l.r.p);
            e.s = static_cast<std::int64_t>(l.s.p);
        }
        return e;
    }
    l.multiples = true;
    l.m = fraction(e.w.x1, e.u.x1);
    for (int i = 0; i < 3; ++i) l.t[static_cast<std::size_t>(i)] =
        fraction(component(e.ba, i), component(e.u, i));
    l.onLine = equal(l.t[0], l.t[1]) && equal(l.t[1], l.t[2]);
    if (l.onLine) return e;
    l.baCrossU = cross(e.ba, e.u);
    l.crossSquared = static_cast<std::uint64_t>(dot(l.baCrossU, l.baCrossU));
    l.uSquared = static_cast<std::uint64_t>(dot(e.u, e.u));
    l.quotient = fraction(l.crossSquared, l.uSquared);
    // sqrt(p/q) = sqrt(p*q)/q = o*sqrt(inside)/q.
    const SimpleRoot root = simplifyRoot(static_cast<std::uint64_t>(l.quotient.p * l.quotient.q));
    l.outside = fraction(root.outside, l.quotient.q);
    l.inside = root.inside;
    e.distanceText = rootDecimalText(l.quotient);
    return e;
}

}  // namespace windschief

#include "sheet/model/kind_steps.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace windschief {

namespace {

Fraction times(Big k, const Fraction& x)
{
    return fraction(k * x.p, x.q);
}

// |v| as a signed number.
Big sizeOf(Big v)
{
    return v < 0 ? -v : v;
}

// One way of solving two of the equations u_m*r - w_m*s = b_m - a_m.
struct Way {
    int i = 0, j = 1;
    bool eliminatesR = true;
    Big p = 1, q = 0, c = 0, f = 0;
    int from = 0;
    Fraction back, r, s;
};

// The way of eliminating r (or s) from the equations i and j; c = 0 when they do not fix r and s.
Way wayOf(const WorkedExercise& e, int i, int j, bool eliminatesR)
{
    const auto cx = [&](int m) -> Big {
        return eliminatesR ? component(e.u, m) : -Big{component(e.w, m)};
    };
    const auto cy = [&](int m) -> Big {
        return eliminatesR ? -Big{component(e.w, m)} : component(e.u, m);
    };
    const auto ba = [&](int m) -> Big { return component(e.ba, m); };
    Way way;
    way.i = i;
    way.j = j;
    way.eliminatesR = eliminatesR;
    const Big g = gcdOf(cx(i), cx(j));
    way.p = cx(i) / g;
    way.q = -cx(j) / g;
    if (way.p < 0) way.p = -way.p, way.q = -way.q;
    way.c = way.p * cy(j) + way.q * cy(i);
    way.f = way.p * ba(j) + way.q * ba(i);
    if (way.c == 0) return way;
    const Fraction y = fraction(way.f, way.c);
    way.from = sizeOf(cx(j)) < sizeOf(cx(i)) ? j : i;
    way.back = add(fraction(ba(way.from), 1), times(-cy(way.from), y));
    const Fraction x = fraction(way.back.p, way.back.q * cx(way.from));
    way.r = eliminatesR ? x : y;
    way.s = eliminatesR ? y : x;
    return way;
}

// What makes a way longer to write: the multipliers first, then the size of r and s.
std::array<Big, 3> lengthOf(const Way& way)
{
    const Big most = std::max(sizeOf(way.p), sizeOf(way.q));
    const Big values = sizeOf(way.r.p) + way.r.q + sizeOf(way.s.p) + way.s.q;
    return {most, sizeOf(way.p) + sizeOf(way.q), values};
}

// The system a + r*u = b + s*w of directions that are not multiples, by the shortest way.
void solveSystem(WorkedExercise& e)
{
    KindSteps& l = e.kindSteps;
    l.multiples = false;
    std::optional<Way> best;
    for (const auto& [i, j] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
        for (const bool eliminatesR : {true, false}) {
            const Way way = wayOf(e, i, j, eliminatesR);
            if (way.c == 0) continue;
            if (!best || lengthOf(way) < lengthOf(*best)) best = way;
        }
    }
    const Way& way = *best;
    l.i = way.i;
    l.j = way.j;
    l.k = 3 - way.i - way.j;
    l.eliminatesR = way.eliminatesR;
    l.p = way.p;
    l.q = way.q;
    l.c = way.c;
    l.f = way.f;
    l.from = way.from;
    l.back = way.back;
    l.r = way.r;
    l.s = way.s;
    const Big uk = component(e.u, l.k), wk = component(e.w, l.k);
    l.third = add(times(uk, l.r), times(-wk, l.s));
    l.meets = l.third == fraction(component(e.ba, l.k), 1);
    if (l.meets) {
        // r is whole for the exercises of the program: a = S + kg*u with S whole.
        const auto at = [&](std::int64_t a, std::int64_t u) {
            return static_cast<std::int64_t>(a + Big{u} * l.r.p / l.r.q);
        };
        l.point = {at(e.a.x1, e.u.x1), at(e.a.x2, e.u.x2), at(e.a.x3, e.u.x3)};
    }
}

}  // namespace

void addKindSteps(WorkedExercise& e)
{
    e.kindSteps.shown = true;
    solveSystem(e);
}

WorkedExercise workKindExercise(std::size_t position, std::uint64_t number, const KindPair& pair)
{
    WorkedExercise e;
    e.position = position;
    e.number = number;
    e.kind = pair.kind;
    e.a = pair.a;
    e.u = pair.u;
    e.b = pair.b;
    e.w = pair.w;
    takeDirections(e);
    KindSteps& l = e.kindSteps;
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
    l.onLine = l.t[0] == l.t[1] && l.t[1] == l.t[2];
    if (l.onLine) return e;
    l.baCrossU = cross(e.ba, e.u);
    l.crossSquared = static_cast<std::uint64_t>(dot(l.baCrossU, l.baCrossU));
    l.uSquared = static_cast<std::uint64_t>(dot(e.u, e.u));
    l.quotient = fraction(l.crossSquared, l.uSquared);
    // sqrt(p/q) = sqrt(p*q)/q = o*sqrt(inside)/q.
    const SimpleRoot root = simplifyRoot(static_cast<std::uint64_t>(l.quotient.p * l.quotient.q));
    l.outside = fraction(root.outside, l.quotient.q);
    l.inside = root.inside;
    l.footT = fraction(dot(e.ba, e.u), dot(e.u, e.u));
    for (int c = 0; c < 3; ++c) {
        l.foot[static_cast<std::size_t>(c)] =
            add({component(e.a, c), 1}, times(component(e.u, c), l.footT));
    }
    e.distanceText = rootDecimalText(l.quotient);
    return e;
}

}  // namespace windschief

#include "sheet/model/kind_steps.hpp"

#include <fmt/format.h>

namespace windschief {

namespace {

Fraction times(Big k, const Fraction& x)
{
    return fraction(k * x.p, x.q);
}

// The system a + r*u = b + s*w of directions that are not multiples.
void solveSystem(WorkedExercise& e)
{
    KindSteps& l = e.kindSteps;
    l.multiples = false;
    l.k = 3 - e.i - e.j;
    const Big ui = component(e.u, e.i), uj = component(e.u, e.j), uk = component(e.u, l.k);
    const Big wi = component(e.w, e.i), wj = component(e.w, e.j), wk = component(e.w, l.k);
    const Big bi = component(e.ba, e.i), bj = component(e.ba, e.j);
    l.c = uj * wi - ui * wj;
    l.f = ui * bj - uj * bi;
    l.s = fraction(l.f, l.c);
    l.rTimesUi = add(fraction(bi, 1), times(wi, l.s));
    l.r = fraction(l.rTimesUi.p, l.rTimesUi.q * ui);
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

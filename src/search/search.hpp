// The exhaustive search for exercises.
//
// Conceptually it walks twelve nested loops, outermost first d1, d2, d3, u2, u3, w2, w3, kg, kh,
// p1, p2, p3, each from the lower to the upper bound, and hands every candidate whose line pair
// passes isNiceExercise to the action, in that lexicographic order. That is 11^12 candidates for
// the bounds -5..5, so the walk below decides each condition at the outermost loop it depends on:
//
//   - d1, d2, d3, u2, u3, w2, w3, kg and kh must be nonzero (the acceptance test rejects a zero
//     in any of them), so their zero passes are skipped, the whole slab d1 = 0 among them;
//   - u1 = -(d2*u2 + d3*u3)/d1 must be a nonzero whole number within the bounds. For each level
//     of d the values d2*u2 + d3*u3 can take form an interval, so a d1, d2 or d3 that leaves no
//     room for any direction is skipped (with bounds of one sign that is every d1: u1 always
//     has the wrong sign). For fixed d and u2 the u3 that put u1 within the bounds form an
//     interval, and those that make u1 whole a residue class modulo |d1|/gcd(d1, d3); only
//     those are tried, and each is still computed and checked in double arithmetic exactly as
//     the line pair computes it. The same holds for w;
//   - parallelism depends only on u and w;
//   - a = p + kg*u and b = p + d + kh*w lie within the bounds and are nonzero exactly when each
//     component p_i lies in an interval given by kg and kh, minus at most two values. The p loops
//     run over those intervals only, and kg and kh over the values that leave them nonempty.
//
// The result is the same sequence of pairs as the literal walk, at a cost close to one step per
// exercise. The levels above the feet are shared with the count (count.hpp), which takes the
// number of exercises of each (d, u, w, kg, kh) as the product of the three foot ranges.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "search/geometry.hpp"
#include "search/steps.hpp"

namespace windschief {

// Called once per accepted pair, in search order; the pair is valid for the duration of the call.
template <class F>
concept ExerciseAction = std::invocable<F&, const LinePair&>;

namespace detail {

using I = std::int64_t;

inline double toDouble(I v)
{
    return static_cast<double>(v);
}

__extension__ using Wide = __int128;

// The whole numbers lo..hi; empty when lo > hi.
struct Range {
    I lo;
    I hi;
};

// An interval of products or sums, which may not fit 64 bits.
struct WideRange {
    Wide lo;
    Wide hi;
};

inline Range intersect(Range a, Range b)
{
    return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

// The smallest interval that holds the nonzero numbers of r (empty when there are none).
inline Range nonzeroHull(Range r)
{
    return {r.lo == 0 ? 1 : r.lo, r.hi == 0 ? -1 : r.hi};
}

inline WideRange times(Range r, I c)
{
    const Wide x = Wide{r.lo} * c;
    const Wide y = Wide{r.hi} * c;
    return {std::min(x, y), std::max(x, y)};
}

// The products x*y of x and y within r.
inline WideRange times(Range r, Range s)
{
    const WideRange a = times(s, r.lo);
    const WideRange b = times(s, r.hi);
    return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

inline WideRange minus(WideRange r)
{
    return {-r.hi, -r.lo};
}

inline WideRange operator+(WideRange a, WideRange b)
{
    return {a.lo + b.lo, a.hi + b.hi};
}

inline WideRange operator-(WideRange a, WideRange b)
{
    return {a.lo - b.hi, a.hi - b.lo};
}

inline WideRange operator-(WideRange a, Wide b)
{
    return {a.lo - b, a.hi - b};
}

inline Wide floorDiv(Wide a, Wide b)
{
    const Wide q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

inline Wide ceilDiv(Wide a, Wide b)
{
    const Wide q = a / b;
    return (a % b != 0 && (a < 0) == (b < 0)) ? q + 1 : q;
}

// Far beyond every bound, and still far from the ends of I.
inline constexpr I unbounded = I{1} << 40;

inline Range clamped(Wide lo, Wide hi)
{
    return {static_cast<I>(std::clamp<Wide>(lo, -unbounded, unbounded)),
            static_cast<I>(std::clamp<Wide>(hi, -unbounded, unbounded))};
}

// The x with c*x within j; c is not 0.
inline Range quotients(WideRange j, I c)
{
    if (c > 0) return clamped(ceilDiv(j.lo, c), floorDiv(j.hi, c));
    return clamped(ceilDiv(j.hi, c), floorDiv(j.lo, c));
}

// The x with x*c <= b, and those with x*c >= a; c is not 0.
inline Range atMost(I c, Wide b)
{
    return c > 0 ? clamped(-unbounded, floorDiv(b, c)) : clamped(ceilDiv(b, c), unbounded);
}

inline Range atLeast(I c, Wide a)
{
    return c > 0 ? clamped(ceilDiv(a, c), unbounded) : clamped(-unbounded, floorDiv(a, c));
}

// The x of xs (numbers of one sign) for which some product x*v with v within n (a nonempty
// interval of nonzero ends) lies within j.
inline Range meeting(Range xs, Range n, WideRange j)
{
    if (xs.lo > xs.hi) return xs;
    // x*n runs from x*n.lo to x*n.hi for positive x, the other way round for negative x.
    const bool positive = xs.lo > 0;
    const I low = positive ? n.lo : n.hi;
    const I high = positive ? n.hi : n.lo;
    return intersect(xs, intersect(atMost(low, j.hi), atLeast(high, j.lo)));
}

// The v3 with d3*v3 + rest divisible by d1 form a residue class modulo |d1|/gcd(d1, d3), if
// gcd(d1, d3) divides rest, and are none otherwise.
struct Congruence {
    I g;        // gcd(|d1|, |d3|)
    I m;        // |d1| / g
    I inverse;  // of d3/g modulo m
};

inline Congruence congruence(I d1, I d3)
{
    const I a1 = d1 < 0 ? -d1 : d1;
    const I a3 = d3 < 0 ? -d3 : d3;
    I x = a1, y = a3;
    while (y != 0) {
        const I r = x % y;
        x = y;
        y = r;
    }
    const I g = x;
    const I m = a1 / g;
    // The inverse of d3/g modulo m by the extended Euclidean algorithm.
    I r0 = m, r1 = ((d3 / g) % m + m) % m;
    I s0 = 0, s1 = 1;
    while (r1 != 0) {
        const I q = r0 / r1;
        const I r2 = r0 - q * r1;
        r0 = r1;
        r1 = r2;
        const I s2 = s0 - q * s1;
        s0 = s1;
        s1 = s2;
    }
    return {g, m, m == 1 ? 0 : (s0 % m + m) % m};
}

// The v3 with d3*v3 + rest divisible by d1: those congruent to first modulo step.
inline bool solve(const Congruence& c, Wide rest, I& first, I& step)
{
    if (rest % c.g != 0) return false;
    const Wide r = ((-(rest / c.g)) % c.m + c.m) % c.m;
    first = static_cast<I>(r * c.inverse % c.m);
    step = c.m;
    return true;
}

// The smallest number from lo on that is congruent to first modulo step.
inline I firstAtLeast(I lo, I first, I step)
{
    return lo + ((first - lo) % step + step) % step;
}

// The shifts k within the bounds for which every |k*v_i + offset_i| is at most span.
inline Range shiftRange(Range all, const I (&v)[3], const I (&offset)[3], Wide span)
{
    Range r = all;
    for (int i = 0; i < 3; ++i) {
        r = intersect(r, quotients({-span - offset[i], span - offset[i]}, v[i]));
    }
    return r;
}

// Sets the common perpendicular d and the distance |d| of the pair.
inline void setPerpendicular(LinePair& t, const I (&d)[3])
{
    t.d = {toDouble(d[0]), toDouble(d[1]), toDouble(d[2])};
    t.distance = std::sqrt((t.d.x1 * t.d.x1 + t.d.x2 * t.d.x2) + t.d.x3 * t.d.x3);
}

inline constexpr double Vec3::*component[3] = {&Vec3::x1, &Vec3::x2, &Vec3::x3};

// The values of one component p_i that keep a_i and b_i within the bounds and nonzero.
struct FootRange {
    I lo;
    I hi;
    I zeroA;  // the p_i that makes a_i zero
    I zeroB;  // the p_i that makes b_i zero
};

// The integer form of the outer values of one pair: s_a = kg*u_i and s_b = kh*w_i + d_i, so
// that a_i = s_a + p_i and b_i = s_b + p_i.
struct Shifts {
    I d[3];
    I sa[3];
    I sb[3];
};

// The first direction component that makes d*v = 0, if it is a nonzero whole number within the
// bounds. It is computed exactly as the line pair computes it.
inline bool firstComponent(const Vec3& d, double v2, double v3, const SearchBounds& bounds,
                           Vec3& v)
{
    v = {((-d.x2) * v2 - d.x3 * v3) / d.x1, v2, v3};
    return withinBounds(v.x1, bounds) && isWhole(v.x1) && v.x1 != 0 &&
           isExactlyPerpendicular(d, v);
}

template <int i>
inline void setFoot(LinePair& t, const Shifts& s, I p)
{
    constexpr double Vec3::*c = component[i];
    t.p.*c = toDouble(p);
    t.q.*c = toDouble(s.d[i] + p);
    t.a.*c = toDouble(s.sa[i] + p);
    t.b.*c = toDouble(s.sb[i] + p);
}

inline bool isExcluded(const FootRange& r, I p)
{
    return p == r.zeroA || p == r.zeroB;
}

// One value of p_i that passes, with the four coordinates i it gives: p_i, q_i, a_i and b_i.
struct Foot {
    double p;
    double q;
    double a;
    double b;
};

// The most values of a component listed; wider ranges come only with wide bounds.
inline constexpr I footCapacity = 64;

// Lists the values of component i that pass, in increasing order; returns how many. The range
// must hold at most footCapacity values. The four coordinates step by one with p_i; whole
// numbers this small are exact in double arithmetic, so adding 1 gives the same doubles as
// converting each value (-1 + 1 is +0, as converting 0 gives).
inline std::size_t listFeet(const Shifts& s, const FootRange& r, int i, Foot* list)
{
    Foot f{toDouble(r.lo), toDouble(s.d[i] + r.lo), toDouble(s.sa[i] + r.lo),
           toDouble(s.sb[i] + r.lo)};
    std::size_t n = 0;
    for (I p = r.lo; p <= r.hi; ++p) {
        list[n] = f;
        n += isExcluded(r, p) ? 0u : 1u;
        f = {f.p + 1, f.q + 1, f.a + 1, f.b + 1};
    }
    return n;
}

template <int i>
inline void putFoot(LinePair& t, const Foot& f)
{
    constexpr double Vec3::*c = component[i];
    t.p.*c = f.p;
    t.q.*c = f.q;
    t.a.*c = f.a;
    t.b.*c = f.b;
}

inline bool fitsList(const FootRange& r)
{
    return r.hi - r.lo < footCapacity;
}

// The three innermost loops, over the feet p that pass. The values of each component are the
// same for every value of the outer ones, so they are listed once; wide bounds may give ranges
// too long for the lists, which take the plain loops. Everything the action calls is inlined
// here (where the compiler can), so that an action called for hundreds of millions of pairs
// costs no calls.
template <class Action>
#if defined(__GNUC__)
__attribute__((flatten))
#endif
void walkFeet(LinePair& t, const Shifts& s, const FootRange (&r)[3], Action& action)
{
    if (fitsList(r[0]) && fitsList(r[1]) && fitsList(r[2])) {
        Foot first[footCapacity];
        Foot second[footCapacity];
        Foot third[footCapacity];
        const Foot* const firstEnd = first + listFeet(s, r[0], 0, first);
        const Foot* const secondEnd = second + listFeet(s, r[1], 1, second);
        const Foot* const thirdEnd = third + listFeet(s, r[2], 2, third);
        for (const Foot* f1 = first; f1 != firstEnd; ++f1) {
            putFoot<0>(t, *f1);
            for (const Foot* f2 = second; f2 != secondEnd; ++f2) {
                putFoot<1>(t, *f2);
                for (const Foot* f3 = third; f3 != thirdEnd; ++f3) {
                    putFoot<2>(t, *f3);
                    action(static_cast<const LinePair&>(t));
                }
            }
        }
        return;
    }
    for (I p1 = r[0].lo; p1 <= r[0].hi; ++p1) {
        if (isExcluded(r[0], p1)) continue;
        setFoot<0>(t, s, p1);
        for (I p2 = r[1].lo; p2 <= r[1].hi; ++p2) {
            if (isExcluded(r[1], p2)) continue;
            setFoot<1>(t, s, p2);
            for (I p3 = r[2].lo; p3 <= r[2].hi; ++p3) {
                if (isExcluded(r[2], p3)) continue;
                setFoot<2>(t, s, p3);
                action(static_cast<const LinePair&>(t));
            }
        }
    }
}

// The loops take a tally of each step they take (LoopSteps, in steps.hpp); NoTally, what the
// search and the count pass, does nothing, so that their loops compile as if it were not there.
using StepKind = std::uint64_t LoopSteps::*;

struct NoTally {
    void operator()(StepKind) const {}
};

struct Tally {
    LoopSteps* steps;
    void operator()(StepKind kind) const { ++(steps->*kind); }
};

// The loops over kg and kh, for fixed d, u and w: calls leaf(s, r) for every pair of shifts
// whose foot ranges r are all nonempty, with t.kg and t.kh set.
//
// a_i = kg*u_i + p_i and p_i both lie within the bounds, so |kg*u_i| is at most hi - lo; the
// same holds for kh*w_i + d_i. Shifts outside these intervals leave some foot range empty.
template <class Leaf, class Steps = NoTally>
void forEachShift(LinePair& t, const SearchBounds& bounds, const I (&d)[3], const I (&u)[3],
                  const I (&w)[3], Leaf&& leaf, Steps tally = {})
{
    const I lo = bounds.lower;
    const I hi = bounds.upper;
    const Wide span = Wide{hi} - lo;
    Range kgs = shiftRange({lo, hi}, u, {0, 0, 0}, span);
    Range khs = shiftRange({lo, hi}, w, d, span);
    Shifts s{{d[0], d[1], d[2]}, {}, {}};
    for (I kg = kgs.lo; kg <= kgs.hi; ++kg) {
        tally(&LoopSteps::kgs);
        if (kg == 0) continue;
        // a_i = kg*u_i + p_i, with lo <= p_i <= hi as well.
        FootRange ra[3];
        bool empty = false;
        for (int i = 0; i < 3; ++i) {
            s.sa[i] = kg * u[i];
            ra[i] = {std::max(lo, lo - s.sa[i]), std::min(hi, hi - s.sa[i]), -s.sa[i], -s.sa[i]};
            empty = empty || ra[i].lo > ra[i].hi;
        }
        if (empty) continue;
        t.kg = toDouble(kg);

        for (I kh = khs.lo; kh <= khs.hi; ++kh) {
            tally(&LoopSteps::khs);
            if (kh == 0) continue;
            // b_i = kh*w_i + d_i + p_i.
            FootRange r[3];
            bool none = false;
            for (int i = 0; i < 3; ++i) {
                s.sb[i] = kh * w[i] + d[i];
                r[i] = {std::max(ra[i].lo, lo - s.sb[i]), std::min(ra[i].hi, hi - s.sb[i]),
                        ra[i].zeroA, -s.sb[i]};
                none = none || r[i].lo > r[i].hi;
            }
            if (none) continue;
            t.kh = toDouble(kh);
            tally(&LoopSteps::leaves);
            leaf(static_cast<const Shifts&>(s), static_cast<const FootRange(&)[3]>(r));
        }
    }
}

// The directions v = (v1, v2, v3) of a line perpendicular to d whose components are nonzero
// whole numbers within the bounds, in increasing order of (v2, v3): calls visit(vd, vi) with
// the direction as doubles (computed exactly as the line pair computes it) and as integers.
//
// d1*v1 = -(d2*v2 + d3*v3) with v1 within the bounds: for each v2 the v3 that qualify form an
// interval, and the whole-numbered v1 a residue class of v3 modulo |d1|/gcd(d1, d3). Only those
// v3 are tried; each is still checked the way the acceptance test checks it.
template <class Visit, class Steps = NoTally>
void forEachDirection(const I (&d)[3], const Vec3& dd, const SearchBounds& bounds, Visit&& visit,
                      Steps tally = {})
{
    const Range all{bounds.lower, bounds.upper};
    const Range n = nonzeroHull(all);
    if (n.lo > n.hi) return;
    const WideRange firstTimesD1 = times(n, d[0]);  // d1*v1
    // v2: d2*v2 = -d1*v1 - d3*v3 for some v1 and v3 within the bounds.
    const Range v2s = intersect(all, quotients(minus(firstTimesD1) - times(n, d[2]), d[1]));
    const Congruence c = congruence(d[0], d[2]);
    for (I v2 = v2s.lo; v2 <= v2s.hi; ++v2) {
        tally(&LoopSteps::seconds);
        if (v2 == 0) continue;
        const Wide rest = Wide{d[1]} * v2;  // d3*v3 = -d1*v1 - d2*v2
        I first = 0;
        I step = 1;
        if (!solve(c, rest, first, step)) continue;
        const Range v3s = intersect(all, quotients(minus(firstTimesD1) - rest, d[2]));
        for (I v3 = firstAtLeast(v3s.lo, first, step); v3 <= v3s.hi; v3 += step) {
            tally(&LoopSteps::thirds);
            if (v3 == 0) continue;
            Vec3 v;
            if (!firstComponent(dd, toDouble(v2), toDouble(v3), bounds, v)) continue;
            const I vi[3] = {static_cast<I>(v.x1), v2, v3};
            visit(static_cast<const Vec3&>(v), vi);
        }
    }
}

// The loops over u2, u3, w2 and w3 for fixed d (t.d set): calls leaf(s, r) as forEachShift
// does, with t.u and t.w set, for every pair of directions that are not parallel.
template <class Leaf, class Steps = NoTally>
void forEachPairOfDirections(LinePair& t, const SearchBounds& bounds, const I (&d)[3], Leaf&& leaf,
                             Steps tally = {})
{
    forEachDirection(
        d, t.d, bounds,
        [&](const Vec3& uv, const I (&u)[3]) {
            t.u = uv;
            forEachDirection(
                d, t.d, bounds,
                [&](const Vec3& wv, const I (&w)[3]) {
                    tally(&LoopSteps::directions);
                    if (!notParallel(t.u, wv)) return;
                    t.w = wv;
                    forEachShift(t, bounds, d, u, w, leaf, tally);
                },
                tally);
        },
        tally);
}

// The common perpendiculars d, in search order, that leave room for a direction at all: calls
// visit(d) with every d whose components are nonzero and within the bounds and for which some
// v2, v3 and v1 within the bounds give d1*v1 + d2*v2 + d3*v3 = 0. Each level is an interval
// (for each sign), so bounds without any exercise are recognised at the outermost loops.
// progress(done, total) is told after each value of d1. When visit returns false, the walk
// ends there (and progress is told that it is done).
template <class Visit, class Progress>
void forEachPerpendicular(const SearchBounds& bounds, Visit&& visit, Progress&& progress)
{
    const Range all{bounds.lower, bounds.upper};
    const Range n = nonzeroHull(all);
    if (n.lo > n.hi) return;
    const WideRange products = times(n, n);  // d_i*v_i
    const Range halves[2] = {intersect(all, {all.lo, -1}), intersect(all, {1, all.hi})};
    Range d1s[2];
    std::uint64_t total = 0;
    for (int h = 0; h < 2; ++h) {
        d1s[h] = meeting(halves[h], n, minus(products + products));
        if (d1s[h].lo <= d1s[h].hi) total += static_cast<std::uint64_t>(d1s[h].hi - d1s[h].lo) + 1;
    }
    std::uint64_t done = 0;
    for (const Range& r1 : d1s) {
        for (I d1 = r1.lo; d1 <= r1.hi; ++d1) {
            const WideRange sums = minus(times(n, d1));  // d2*v2 + d3*v3 = -d1*v1
            for (const Range& h2 : halves) {
                const Range d2s = meeting(h2, n, sums - products);
                for (I d2 = d2s.lo; d2 <= d2s.hi; ++d2) {
                    for (const Range& h3 : halves) {
                        const Range d3s = meeting(h3, n, sums - times(n, d2));
                        for (I d3 = d3s.lo; d3 <= d3s.hi; ++d3) {
                            const I d[3] = {d1, d2, d3};
                            if (!visit(d)) return progress(total, total);
                        }
                    }
                }
            }
            progress(++done, total);
        }
    }
}

}  // namespace detail

// Runs the whole search on the calling thread and calls the action once per accepted pair, in
// search order. A lower bound above the upper one visits no candidate.
template <ExerciseAction Action>
void searchExercises(const SearchBounds& bounds, Action&& action)
{
    LinePair t;
    detail::forEachPerpendicular(
        bounds,
        [&](const detail::I (&d)[3]) {
            detail::setPerpendicular(t, d);
            detail::forEachPairOfDirections(
                t, bounds, d, [&](const detail::Shifts& s, const detail::FootRange (&r)[3]) {
                    detail::walkFeet(t, s, r, action);
                });
            return true;
        },
        [](std::uint64_t, std::uint64_t) {});
}

}  // namespace windschief

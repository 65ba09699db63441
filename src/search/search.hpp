// The exhaustive search for exercises.
//
// Conceptually it walks twelve nested loops, outermost first d1, d2, d3, u2, u3, w2, w3, kg, kh,
// p1, p2, p3, each from the lower to the upper bound, and hands every candidate whose line pair
// passes isNiceExercise to the action, in that lexicographic order. That is 11^12 candidates for
// the bounds -5..5, so the walk below decides each condition at the outermost loop it depends on:
//
//   - d1, d2, d3, u2, u3, w2, w3, kg and kh must be nonzero (the acceptance test rejects a zero
//     in any of them), so their zero passes are skipped, the whole slab d1 = 0 among them;
//   - u1 and w1 depend only on d and the direction's other two components, and are computed in
//     double arithmetic exactly as the line pair computes them;
//   - parallelism depends only on u and w;
//   - a = p + kg*u and b = p + d + kh*w lie within the bounds and are nonzero exactly when each
//     component p_i lies in an interval given by kg and kh, minus at most two values. The p loops
//     run over those intervals only.
//
// The result is the same sequence of pairs as the literal walk, at a cost close to one step per
// exercise.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "search/geometry.hpp"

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

// The loops over kg and kh, for fixed d, u and w.
template <class Action>
void walkShifts(LinePair& t, const SearchBounds& bounds, const I (&d)[3], const I (&u)[3],
                const I (&w)[3], Action& action)
{
    const I lo = bounds.lower;
    const I hi = bounds.upper;
    Shifts s{{d[0], d[1], d[2]}, {}, {}};
    for (I kg = lo; kg <= hi; ++kg) {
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

        for (I kh = lo; kh <= hi; ++kh) {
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
            walkFeet(t, s, r, action);
        }
    }
}

// The loops over u2, u3, w2 and w3, for fixed d.
template <class Action>
void walkDirections(LinePair& t, const SearchBounds& bounds, const I (&d)[3], Action& action)
{
    const I lo = bounds.lower;
    const I hi = bounds.upper;
    for (I u2 = lo; u2 <= hi; ++u2) {
        if (u2 == 0) continue;
        for (I u3 = lo; u3 <= hi; ++u3) {
            if (u3 == 0) continue;
            if (!firstComponent(t.d, toDouble(u2), toDouble(u3), bounds, t.u)) continue;
            const I u[3] = {static_cast<I>(t.u.x1), u2, u3};
            for (I w2 = lo; w2 <= hi; ++w2) {
                if (w2 == 0) continue;
                for (I w3 = lo; w3 <= hi; ++w3) {
                    if (w3 == 0) continue;
                    if (!firstComponent(t.d, toDouble(w2), toDouble(w3), bounds, t.w)) continue;
                    if (!notParallel(t.u, t.w)) continue;
                    const I w[3] = {static_cast<I>(t.w.x1), w2, w3};
                    walkShifts(t, bounds, d, u, w, action);
                }
            }
        }
    }
}

}  // namespace detail

// Runs the whole search on the calling thread and calls the action once per accepted pair, in
// search order. A lower bound above the upper one visits no candidate.
template <ExerciseAction Action>
void searchExercises(const SearchBounds& bounds, Action&& action)
{
    using detail::I;
    LinePair t;
    for (I d1 = bounds.lower; d1 <= bounds.upper; ++d1) {
        if (d1 == 0) continue;
        for (I d2 = bounds.lower; d2 <= bounds.upper; ++d2) {
            if (d2 == 0) continue;
            for (I d3 = bounds.lower; d3 <= bounds.upper; ++d3) {
                if (d3 == 0) continue;
                const I d[3] = {d1, d2, d3};
                t.d = {detail::toDouble(d1), detail::toDouble(d2), detail::toDouble(d3)};
                t.distance = std::sqrt((t.d.x1 * t.d.x1 + t.d.x2 * t.d.x2) + t.d.x3 * t.d.x3);
                detail::walkDirections(t, bounds, d, action);
            }
        }
    }
}

}  // namespace windschief

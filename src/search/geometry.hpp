// The geometry of one exercise: two skew lines g and h in space, built from twelve whole numbers.
//
// Both lines are perpendicular to a chosen vector d, and d joins the point p of g to the point
// q = p + d of h. When the directions u and w are not parallel, g and h therefore never meet and
// lie at the distance |d|. An exercise shows g as a + r*u and h as b + s*w.
#pragma once

#include <cstddef>
#include <cstdint>

namespace windschief {

// The bounds of every printed number (except the distance).
struct SearchBounds {
    std::int32_t lower = -5;
    std::int32_t upper = 5;
};

// A point or vector; printed as x1, x2, x3.
struct Vec3 {
    double x1 = 0;
    double x2 = 0;
    double x3 = 0;
};

// A point or vector of whole numbers, printed as x1, x2, x3; also by index, [0] to [2] (for the
// loops over the components).
struct Whole3 {
    std::int64_t x1 = 0;
    std::int64_t x2 = 0;
    std::int64_t x3 = 0;

    constexpr std::int64_t& operator[](std::size_t k) { return k == 0 ? x1 : k == 1 ? x2 : x3; }
    constexpr const std::int64_t& operator[](std::size_t k) const
    {
        return k == 0 ? x1 : k == 1 ? x2 : x3;
    }
    bool operator==(const Whole3&) const = default;
};

// The twelve whole numbers of one combination, in the order the search walks them.
struct Candidate {
    double d1 = 0, d2 = 0, d3 = 0;  // common perpendicular d
    double u2 = 0, u3 = 0;          // direction of g, without its first component
    double w2 = 0, w3 = 0;          // direction of h, without its first component
    double kg = 0;                  // shift of the shown point of g along g
    double kh = 0;                  // shift of the shown point of h along h
    double p1 = 0, p2 = 0, p3 = 0;  // foot of the common perpendicular on g
};

// Two lines with their common perpendicular, its feet, the shown points and the distance.
struct LinePair {
    Vec3 d;   // common perpendicular, from p to q
    Vec3 u;   // direction of g
    Vec3 w;   // direction of h
    Vec3 p;   // foot of the perpendicular on g
    Vec3 q;   // foot of the perpendicular on h: p + d
    double kg = 0;
    double kh = 0;
    Vec3 a;   // shown point of g: p + kg*u
    Vec3 b;   // shown point of h: q + kh*w
    double distance = 0;  // |d|
};

// The pieces of the acceptance test that the search also decides on their own.

// x != y, where a comparison with NaN counts as equal.
bool differs(double x, double y);
// The directions are not parallel: u2/w2 != u1/w1 or, when those are equal, u3/w3 != u2/w2.
bool notParallel(const Vec3& u, const Vec3& w);
// lower <= v <= upper.
bool withinBounds(double v, const SearchBounds& bounds);
bool isWhole(double v);
// d*v = 0 in exact integer arithmetic; false unless all six components are whole numbers.
bool isExactlyPerpendicular(const Vec3& d, const Vec3& v);

// Builds the pair of one candidate in double arithmetic. Requires c.d1 != 0.
LinePair buildLinePair(const Candidate& c);

// True when the pair makes a presentable exercise: kg and kh nonzero, the directions not
// parallel, every printed number whole, nonzero and within the bounds.
bool isNiceExercise(const LinePair& pair, const SearchBounds& bounds);

}  // namespace windschief

// A line and a plane (Lage von Gerade und Ebene): g: x = a + r*u and E: n1 x1 + n2 x2 + n3 x3 = c,
// ten nonzero whole numbers between the bounds, the plane's equation in lowest terms
// (gcd(n1, n2, n3, c) = 1). Of each kind:
// - cutting (schneidend): n*u != 0, g meets E in one point;
// - parallel: n*u = 0 and n*a != c, g runs beside E;
// - contained (enthalten): n*u = 0 and n*a = c, g lies in E.
//
// Numbered per kind, from 1, in the order of nested loops over a1, a2, a3, u1, u2, u3, n1, n2, n3
// and c (outermost first, each ascending). The count factors through n: with Z(n) the directions
// u with n*u = 0, A(n) the points a with n*a a printable value and C(g) the printable c prime to
// g = gcd(n1, n2, n3), the kinds of one n number
//   cutting (N^3 - Z(n)) * N^3 * C(g),  parallel Z(n) * (N^3 * C(g) - [g = 1] A(n)),
//   contained [g = 1] Z(n) * A(n)
// (N printable values; n*a = c needs g | c, so only g = 1 is contained). Finding by number
// descends the ten loops with the same sums, the values already chosen fixed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "search/count.hpp"
#include "search/geometry.hpp"

namespace windschief {

enum class PlaneKind { Cutting, Parallel, Contained };

// In the order the programs list them.
inline constexpr PlaneKind planeKinds[] = {PlaneKind::Cutting, PlaneKind::Parallel,
                                           PlaneKind::Contained};

// The ten printed numbers of an exercise, with its kind.
struct LinePlane {
    PlaneKind kind = PlaneKind::Cutting;
    Whole3 a{}, u{}, n{};
    std::int64_t c = 0;
    bool operator==(const LinePlane&) const = default;
};

// The kind of g: x = a + r*u and E: n*x = c, from n*u and n*a (exact for any 32-bit numbers).
// Lowest terms and printable numbers are not checked.
PlaneKind planeKindOf(const Whole3& a, const Whole3& u, const Whole3& n, std::int64_t c);

// The number of exercises of the kind, exactly; nothing when it does not fit 64 bits. A count
// takes a step for each n1 of its loop over (n1, n2). Bounds of one sign have only cutting
// exercises (n*u has terms of one sign); bounds so wide that the count is proven to leave 64
// bits end at once.
std::optional<std::uint64_t> countLinePlane(const SearchBounds& bounds, PlaneKind kind,
                                            const CountProgress& progress = {});

// The exercises of the kind with the numbers ks (1-based, repeats allowed), in the order of ks,
// found in one descent through the ten loops; nothing when a number lies outside 1..count or
// the count does not fit 64 bits. The steps: the count's, then one for each n1 of the first loop.
std::optional<std::vector<LinePlane>> linePlanesAt(const SearchBounds& bounds, PlaneKind kind,
                                                   std::span<const std::uint64_t> ks,
                                                   const CountProgress& progress = {});

// Every exercise of the kind in the order of its numbers, by the ten plain loops: for the tests
// and small bounds. The action returns false to stop the walk.
void walkLinePlane(const SearchBounds& bounds, PlaneKind kind,
                   const std::function<bool(const LinePlane&)>& action);

// Seconds a count of the kind would take, estimated without counting.
double linePlaneSeconds(const SearchBounds& bounds, PlaneKind kind);

// The same for one kind, with the signatures of a row of the table of kinds (kinds.hpp):
// count(bounds, progress), at(bounds, ks, progress), seconds(bounds); the walk beside them.
template <PlaneKind kind>
std::optional<std::uint64_t> countLinePlaneOf(const SearchBounds& bounds,
                                              const CountProgress& progress)
{
    return countLinePlane(bounds, kind, progress);
}
template <PlaneKind kind>
std::optional<std::vector<LinePlane>> linePlanesOfAt(const SearchBounds& bounds,
                                                     std::span<const std::uint64_t> ks,
                                                     const CountProgress& progress)
{
    return linePlanesAt(bounds, kind, ks, progress);
}
template <PlaneKind kind>
void walkLinePlaneOf(const SearchBounds& bounds,
                     const std::function<bool(const LinePlane&)>& action)
{
    walkLinePlane(bounds, kind, action);
}
template <PlaneKind kind>
double linePlaneSecondsOf(const SearchBounds& bounds)
{
    return linePlaneSeconds(bounds, kind);
}

}  // namespace windschief

// Exact arithmetic of the worked solutions: whole vectors in 128 bits, fractions in lowest
// terms, square roots simplified. No floating point: every number a solution prints comes from
// here; numbers.hpp rounds them and writes them with decimals.
#pragma once

#include <cstdint>
#include <string>

#include "search/geometry.hpp"

namespace windschief {

__extension__ using Big = __int128;
__extension__ using UnsignedBig = unsigned __int128;

// sqrt(value) = outside * sqrt(inside), with inside free of square factors.
struct SimpleRoot {
    std::uint64_t outside = 1;
    std::uint64_t inside = 1;
};

// p/q in lowest terms, q > 0.
struct Fraction {
    Big p = 0;
    Big q = 1;

    bool operator==(const Fraction&) const = default;
};

// |v|, for every v (also the most negative).
UnsignedBig magnitude(Big v);
// The greatest common divisor of |x| and |y| (0 for x = y = 0), for |x|, |y| < 2^127.
Big gcdOf(Big x, Big y);

// p/q in lowest terms with q > 0 (q != 0).
Fraction fraction(Big p, Big q);
Fraction add(const Fraction& x, const Fraction& y);
Fraction multiply(const Fraction& x, const Fraction& y);
bool isWhole(const Fraction& x);

// Component i (0, 1 or 2) of v, for the solutions' int indices i, j and k.
std::int64_t component(const Whole3& v, int i);
Big dot(const Whole3& s, const Whole3& t);
// s x t, each component worked in 128 bits and then taken as 64 bits.
Whole3 cross(const Whole3& s, const Whole3& t);

SimpleRoot simplifyRoot(std::uint64_t value);
// floor(sqrt(v)), exactly, for v < 2^128.
UnsignedBig rootFloor(UnsignedBig v);

}  // namespace windschief

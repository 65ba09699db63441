// Exact arithmetic of the worked solutions: whole vectors, fractions in lowest terms, roots.
#include "sheet/model/exact.hpp"

namespace windschief {

UnsignedBig magnitude(Big v)
{
    // Negating after the cast wraps modulo 2^128, so −2^127, whose signed negation overflows,
    // still gives 2^127.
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

Fraction fraction(Big p, Big q)
{
    // The sign moves into p before reducing. For example, fraction(4, −6) becomes −4/6, g = 2,
    // result −2/3.
    if (q < 0) p = -p, q = -q;
    const Big g = gcdOf(p, q);
    // g is at least 1 whenever q ≠ 0, so the test only skips the no-op division by 1.
    if (g > 1) p /= g, q /= g;
    return {p, q};
}

Fraction add(const Fraction& x, const Fraction& y)
{
    // The result is cross-multiplied unreduced and left to fraction to bring into lowest terms.
    return fraction(x.p * y.q + y.p * x.q, x.q * y.q);
}

Fraction multiply(const Fraction& x, const Fraction& y)
{
    return fraction(x.p * y.p, x.q * y.q);
}

bool isWhole(const Fraction& x)
{
    return x.q == 1;
}

Big dot(const Whole3& s, const Whole3& t)
{
    return Big{s.x1} * t.x1 + Big{s.x2} * t.x2 + Big{s.x3} * t.x3;
}

Whole3 cross(const Whole3& s, const Whole3& t)
{
    const auto c = [](std::int64_t s1, std::int64_t s2, std::int64_t t1, std::int64_t t2) {
        // Both products are taken in 128 bits, and only the difference is narrowed to 64.
        return static_cast<std::int64_t>(Big{s1} * t2 - Big{s2} * t1);
    };
    return {c(s.x2, s.x3, t.x2, t.x3), c(s.x3, s.x1, t.x3, t.x1), c(s.x1, s.x2, t.x1, t.x2)};
}

UnsignedBig rootFloor(UnsignedBig v)
{
    UnsignedBig x = 0;
    // Sets bits from high to low, keeping each one whose square still fits. Starting at bit 63
    // suffices, since y < 2^64 keeps y·y from overflowing. For example, v = 10 keeps bits 1 and 0,
    // giving 3.
    for (int bit = 63; bit >= 0; --bit) {
        const UnsignedBig y = x | (UnsignedBig{1} << bit);
        if (y * y <= v) x = y;
    }
    return x;
}

std::int64_t component(const Whole3& v, int i)
{
    return i == 0 ? v.x1 : i == 1 ? v.x2 : v.x3;
}

SimpleRoot simplifyRoot(std::uint64_t value)
{
    SimpleRoot root{1, 1};
    if (value == 0) return {0, 1};
    std::uint64_t m = value;
    // Trial division up to the cube root of the shrinking m splits off squared factors (outside)
    // and single ones (inside). For example, 72 gives outside 2, inside 2 and m = 9, and the step
    // below makes outside 6: √72 = 6√2.
    for (std::uint64_t p = 2; p * p * p <= m; ++p) {
        while (m % (p * p) == 0) {
            root.outside *= p;
            m /= p * p;
        }
        if (m % p == 0) {
            root.inside *= p;
            m /= p;
        }
    }
    // What is left has at most two prime factors: a square, or free of squares.
    const auto t = static_cast<std::uint64_t>(rootFloor(m));
    if (t * t == m) {
        root.outside *= t;
    } else {
        root.inside *= m;
    }
    return root;
}

}  // namespace windschief

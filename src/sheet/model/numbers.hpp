// Numbers as people type them, and exact values written with decimals: the one reader and the
// one rounder of the program. Everything here is exact (128-bit whole numbers, no floating
// point), total (every input gives a value or an error, never undefined behaviour) and free of
// locale: the decimal separator of a text written here is always a point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "search/geometry.hpp"
#include "sheet/model/exact.hpp"

namespace windschief {

// The exact value sign·√(square), square = p/q >= 0 in lowest terms, sign +1 or -1 (+1 for 0).
// Every number of a solution has this form: a rational x is the root of x² (3 is √9, -5/3 is
// -√(25/9)), a distance √(p/q) is itself. Two values are equal exactly when their records are.
struct ExactNumber {
    int sign = 1;
    Fraction square;

    bool operator==(const ExactNumber&) const = default;
};

// √square, for square >= 0 in lowest terms.
ExactNumber rootOf(const Fraction& square);
// x itself as sign·√(x²); nothing when x² does not fit 128 bits (|p| or q at 2^63 or above).
std::optional<ExactNumber> exactOf(const Fraction& x);
// x as a fraction when it is one (p and q of its square both squares), else nothing.
std::optional<Fraction> rationalOf(const ExactNumber& x);

// ---- Reading -----------------------------------------------------------------------------------

// A whole number as a command line gives it: an optional + or -, then decimal digits and nothing
// else (no spaces). A value beyond ±10^30 is held at ±10^30, which is outside every range the
// program asks for; all its digits are read. Nothing for any other text, the empty one included.
std::optional<Big> readWhole(std::string_view text);

// Why a text is no number.
enum class NumberError {
    None,        // read
    Empty,       // nothing but spaces
    Unreadable,  // not a number of the forms below (or the root of a negative number, or a
                 // fourth root that is no square root)
    ZeroDivisor, // a number of those forms, but divided by 0
    TooLarge,    // a number of those forms, but one that 128 bits cannot hold (a whole number or
                 // the whole part of a decimal of 2^63 or more, a product or root beyond 2^126)
};

// A number as typed.
struct TypedNumber {
    NumberError error = NumberError::None;
    // The value, exactly; for a decimal whose square does not fit 128 bits (more than about 18
    // significant digits) it is the decimal cut off to as many decimals as fit. 0 unless read.
    ExactNumber value;
    // A decimal (a whole number too, "3" has 0 decimals): the number of decimals typed, all of
    // them, however many. -1 for every other form (a fraction, a root, a power).
    int places = -1;
    // A decimal: its value, the decimals beyond the 18th dropped (cut off). 0 otherwise.
    Fraction decimal;
};

// Reads a number as a student types it, into its exact value:
// - whole numbers and decimals with a comma or a point: 3, 03, 3,5, 3.5, 8,660254;
// - fractions: 23/3, 6/2, -5/3; the vulgar fractions ½ ⅓ ⅔ ¼ ¾ ⅕ ... ⅞ ⅑ ⅒ as factors (½√14),
//   though not right after digits (3½ is no product);
// - roots: √14, 2√2, 2·√2, 2*√2, 2⋅√2, 2×√2, √(7/2), √14/2, 14/√14, √3,5 (the root of 3,5),
//   sqrt(14), Wurzel(14) (any case), 14^0,5, 14^0.5, 14^(1/2), 14^½, and products of these
//   (√2·√8 is 4);
// - with - or − before it (also inside parentheses), or +;
// - as an answer: "d =", "d ≈", "≈" or "=" before it and the unit "LE" after it (any case).
// Spaces anywhere are ignored (also no-break and thin ones), so "2 3" is 23. One division per
// level: √75/2/2 is unreadable, √(75/2)/2 is not. Sums are no numbers here; at most 64
// parentheses and roots stand inside one another.
// Never fails otherwise: any text, however long, gives a value or an error.
TypedNumber readNumber(std::string_view text);

// A rational number in the forms of readNumber without the answer's "d =" and "LE" (a whole
// number, a decimal, a fraction such as -5/3 or 170/9, also a root that is rational): its value,
// or nothing.
std::optional<Fraction> readFraction(std::string_view text);

// A point with rational coordinates.
struct ExactPoint {
    Fraction x1;
    Fraction x2;
    Fraction x3;

    bool operator==(const ExactPoint&) const = default;
};

// Three rational numbers (readFraction's forms): separated by vertical bars or semicolons, or
// else by commas, or else by spaces and commas, optionally in parentheses or brackets, with - or
// − as the minus sign: "(1, -2, 3)", "1 -2 3", "1; −2; 3", "(1/2 | -3 | 7/3)", "1,5 | 2 | 3";
// optionally named as the point is in class: "F(2|-5|-3)", "Fg(2|-5|-3)", "F_h = (0, 1, 2)",
// "S(0|-1|0)", "S = (0|-1|0)", "S: 0, 1, 2".
std::optional<ExactPoint> readExactPoint(std::string_view text);

// The same with whole coordinates (each within 64 bits); nothing when one is no whole number.
std::optional<Whole3> readPoint(std::string_view text);

// ---- Rounding ----------------------------------------------------------------------------------

// |x|·10^decimals rounded to a whole number, a half away from 0, exactly (decimals >= 0). Nothing
// when the work does not fit 128 bits: for a root when 4·p·10^(2·decimals) >= 2^128 and x is not
// rational, for a fraction when |p|·10^decimals >= 2^126. Every number of the program's exercises
// fits with 9 decimals and more.
std::optional<UnsignedBig> roundedScaled(const ExactNumber& x, int decimals);
std::optional<UnsignedBig> roundedScaled(const Fraction& x, int decimals);

// x rounded to that many decimals, a half away from 0, as digits with a decimal point and every
// decimal: "8.660" (√75, 3), "-1.50" (-3/2, 2), "3" (√9, 0), "-3" (-5/2, 0); no sign where it
// rounds to 0 ("0.00" for -1/1000). Empty where roundedScaled gives nothing.
std::string roundedText(const ExactNumber& x, int decimals);
std::string roundedText(const Fraction& x, int decimals);

// value·10^-decimals with a decimal point and every decimal: "1.414" (1414, 3), "0.05" (5, 2),
// "7" (7, 0).
std::string scaledText(UnsignedBig value, int decimals);

// A decimal text without the zeros at the end of its decimals, and without its point when no
// decimal is left: "7.550" is "7.55", "3.000" is "3"; a text without a point stays as it is.
std::string withoutTrailingZeros(std::string text);

// √square·10^decimals rounded as roundedScaled (a half up), for square >= 0; 0 where roundedScaled
// gives nothing.
UnsignedBig roundedRoot(const Fraction& square, int decimals);
// √square rounded to six (or the given number of) decimals, as roundedText.
std::string rootDecimalText(const Fraction& square, int decimals = 6);

// The angle α in degrees with sin²α = sineSquared (0 <= sineSquared <= 1), rounded to the given
// number of decimals a half away from 0, with a decimal point: "35.26". An angle is not a
// fraction or a root: it is computed in double, whose error (about 1e-13 degrees) lies far
// below the decimals shown (at most six).
std::string angleDecimalText(const Fraction& sineSquared, int decimals);

// ---- Checking ----------------------------------------------------------------------------------

// How a typed number reads against the right value.
enum class NumberCheck {
    Right,           // an exact form of the value, or a decimal as below
    TooFewDecimals,  // a decimal rounded or cut off right, but with fewer than two decimals
    CutOff,          // a decimal of two or more decimals cut off where it should be rounded
    Wrong,
    Empty,
    Unreadable,
};

// Decimals of a typed number beyond this many are not compared (the first ones may then be cut
// off as well as rounded).
inline constexpr int comparedPlaces = 9;

// Checks a typed number (readNumber's forms) against the right value:
// - every exact form of the value is right (23/3, 46/6, √(529/9) for 23/3; 14/√14 for √14);
// - a decimal is right when it is the value rounded (a half away from 0) to as many decimals as
//   it has, at least two: 8,66 or 8,6603 for √75 = 8,660254..., not 8,6602 (cut off); with any
//   number of decimals when it is exactly the value (3 or 3,00 for √9, 3,5 for 7/2); of its
//   decimals the first comparedPlaces are compared, the rest not;
// - a number divided by 0 or too large for 128 bits is wrong.
// Exact for right values with p < 2^64 (all of the program's); for larger ones fewer decimals
// are compared, as many as 128 bits allow (none for p >= 2^126: a decimal is wrong).
NumberCheck checkNumber(const TypedNumber& typed, const ExactNumber& right);
NumberCheck checkNumber(std::string_view typed, const ExactNumber& right);

}  // namespace windschief

/*
 * Formats whole numbers, fractions, vector rows and simplified roots as text; the minus sign,
 * brackets and root marks come from a Notation.
 */
#include "sheet/model/notation.hpp"

#include <fmt/format.h>

namespace windschief {

std::string number(const Notation& t, Big v)
{
    // The sign comes from t.minus and the digits from wholeText of the magnitude.
    if (v < 0) return t.minus + wholeText(-v);
    return wholeText(v);
}

std::string factor(const Notation& t, Big v)
{
    // A negative number is put in t's brackets so that it can stand as a factor.
    if (v < 0) return fmt::format("{}{}{}", t.open, number(t, v), t.close);
    return number(t, v);
}

std::string slashFraction(const Notation& t, const Fraction& x)
{
    if (x.q == 1) return number(t, x.p);
    return fmt::format("{}/{}", number(t, x.p), wholeText(x.q));
}

std::string slashFractionFactor(const Notation& t, const Fraction& x)
{
    if (x.q == 1) return factor(t, x.p);
    // A true fraction used as a factor always gets plain parentheses, not t.open and t.close.
    return "(" + slashFraction(t, x) + ")";
}

std::string row(const Notation& t, const Whole3& v)
{
    return fmt::format("({}, {}, {})", number(t, v.x1), number(t, v.x2), number(t, v.x3));
}

std::string simplifiedRoot(const Notation& t, const SimpleRoot& r)
{
    // Text that follows a root: a perfect square shows only its value, and a root with outside 1
    // adds nothing.
    if (r.inside == 1) return fmt::format(" = {}", r.outside);
    if (r.outside == 1) return {};
    return fmt::format(" = {}{}{}{}", r.outside, t.rootOpen, r.inside, t.rootClose);
}

std::string distanceComma(const WorkedExercise& e)
{
    return decimalComma(e.distanceText);
}

}  // namespace windschief

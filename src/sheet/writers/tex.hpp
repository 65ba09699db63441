// TeX that the LaTeX sheet and Moodle's questions share: the notation of their formulas, fractions,
// and the system that sets the two lines equal.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "sheet/model/notation.hpp"
#include "sheet/model/sheet.hpp"

namespace windschief {

// Products with \cdot, roots with \sqrt{...}.
inline constexpr Notation texMath{"\\cdot ", "-", "(", ")", "\\sqrt{", "}"};

// p/q with the fraction command frac (\frac, or \tfrac in running text); p alone when q = 1.
std::string texFraction(const Fraction& x, std::string_view frac);
// The same as a factor: in parentheses when negative.
std::string texFractionFactor(const Fraction& x, std::string_view frac);

// a + r·u = b + s·w component by component, as the rows of an array{ll}: the equations (I), (II)
// and (III), s from two of them, r from the first of those two, each row ending in "\\" (the
// third with a gap after it); then the third equation with r and s put in, up to its left
// side's value, which the writer finishes: "stimmt", or "\neq" and the right side.
struct TexSystem {
    std::array<std::string, 5> rows;
    std::string test;
};
TexSystem texSystem(const WorkedExercise& e, std::string_view frac);

}  // namespace windschief

// TeX that the LaTeX sheet and Moodle's questions share: the notation of their formulas and
// fractions, and the worked solutions laid out in TeX.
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


}  // namespace windschief

#include "sheet/solution/solution.hpp"

namespace windschief {

// The mathematics of a solution in TeX: quotients with \tfrac (small, for a sheet) or \frac.
std::string texOf(const Math& math, bool small);

// The parts of a solution in TeX, for a LaTeX sheet or for MathJax in Moodle's HTML: a paragraph
// as words with inline mathematics (delimited by open and close, "$"), displayed lines as an
// array between display delimiters. Each returns the TeX of one part, without escaping for
// HTML (the caller's).
std::string texProse(const Part& part, bool small, const char* open, const char* close);
std::string texRows(const Part& part, bool small);
// Lines that may stand side by side, each as inline mathematics (delimited by open and close)
// with its label, separated by sep, so that a line of text breaks between them.
std::string texSideBySide(const Part& part, bool small, const char* open, const char* close,
                          const char* sep);

}  // namespace windschief

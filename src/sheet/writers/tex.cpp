/*
 * Turns solutions into TeX for the LaTeX sheet and Moodle. texFraction sets the fractions, and the
 * anonymous-namespace texStyle table plugs them into writeMath together with names, points and
 * columns. texStyle<true> uses \tfrac and texStyle<false> uses \frac. texOf picks the table and
 * trims the result, and texProse, texSideBySide and texRows lay out a Part's spans or rows through
 * texOf.
 */
#include "sheet/writers/tex.hpp"

#include <fmt/format.h>

#include "sheet/writers/math_writer.hpp"

namespace windschief {

std::string texFraction(const Fraction& x, std::string_view frac)
{
    if (x.q == 1) return number(texMath, x.p);
    // The sign stands before the fraction command and only the magnitudes go inside, so -3/4 with
    // \frac gives "-\frac{3}{4}".
    return fmt::format("{}{}{{{}}}{{{}}}", x.p < 0 ? "-" : "", frac,
                       wholeText(x.p < 0 ? -x.p : x.p), wholeText(x.q));
}

std::string texFractionFactor(const Fraction& x, std::string_view frac)
{
    // A negative fraction is bracketed so that, after a \cdot, its minus sign does not read as a
    // subtraction.
    if (x.p < 0) return "\\left(" + texFraction(x, frac) + "\\right)";
    return texFraction(x, frac);
}

namespace {

std::string texName(const Token& t)
{
    const bool arrow = t.atom == Atom::Vector;
    // A name of several letters gets one stretched arrow over all of them; a single letter uses
    // \vec.
    if (arrow && t.text.size() > 1) return "\\overrightarrow{" + t.text + "}";
    std::string out = (arrow ? "\\vec " : "") + t.text;
    if (t.index == "*") return out + "^{*}";
    // An index longer than one character needs braces, or only its first character would be
    // lowered: "12" gives _{12}, "1" gives _1.
    if (!t.index.empty()) out += "_" + (t.index.size() > 1 ? "{" + t.index + "}" : t.index);
    return out;
}

template <bool small>
std::string texFractionOf(const Fraction& x)
{
    return texFraction(x, small ? "\\tfrac" : "\\frac");
}

template <bool small>
std::string texPoint(const Token& t)
{
    std::string out = texName(t) + "(";
    for (std::size_t k = 0; k < 3; ++k) {
        // Coordinates are separated by \mid, for example P(1 \mid \frac{1}{2} \mid 0).
        out += (k == 0 ? "" : " \\mid ") + texFractionOf<small>(t.vector[k]);
    }
    return out + ")";
}

template <bool small>
std::string texColumn(const Token& t)
{
    // A column's fractions at full size: a small one there would be set smaller again.
    (void)small;
    return fmt::format("\\begin{{pmatrix}}{}\\\\{}\\\\{}\\end{{pmatrix}}",
                       texFractionOf<false>(t.vector[0]), texFractionOf<false>(t.vector[1]),
                       texFractionOf<false>(t.vector[2]));
}

template <bool small>
const MathStyle texStyle{
    [](Big v) { return number(texMath, v); },
    [](const Fraction& x, bool denominator) {
        if (denominator && x.q == 1) return number(texMath, x.p);
        if (x.q == 1) return factor(texMath, x.p);
        return texFractionFactor(x, small ? "\\tfrac" : "\\frac");
    },
    [](const Fraction& x) {
        if (x.q == 1) return factor(texMath, x.p);
        // This entry always brackets a true fraction, even a positive one, unlike the previous
        // entry, which brackets only negatives.
        return "\\left(" + texFraction(x, small ? "\\tfrac" : "\\frac") + "\\right)";
    },
    [](const Fraction& x) { return texFractionOf<small>(x); },
    [](const std::string& p) {
        const std::size_t dot = p.find('.');
        // The braces keep TeX from adding space after the comma in math mode. Only the first dot
        // is replaced, so "2.5" becomes "2{,}5".
        return dot == std::string::npos ? p : p.substr(0, dot) + "{,}" + p.substr(dot + 1);
    },
    [](const Token& t) { return texName(t); },
    [](const Token& t, bool) {
        // The index comes before the text under one arrow: index "A" and text "B" give
        // \overrightarrow{AB}. The bool is ignored.
        return "\\overrightarrow{" + t.index + t.text + "}";
    },
    [](const Token& t) { return texColumn<small>(t); },
    [](const Token& t) { return texPoint<small>(t); },
    [](const Token& t) { return "\\text{(" + t.text + ")}"; },
    [](const Token& t) { return "\\text{" + t.text + "}"; },
    {" + ", " - ", " = ", " \\approx ", " \\neq ", " \\cdot ", " \\times ", ",\\ ", "{:}\\ "},
    "-",
    "\\sqrt{",
    "}",
    "\\sqrt{",
    "}",
    "\\left|",
    "\\right|",
    "(",
    ")",
    "^2",
    "\\ ",
    [](const std::string& n, const std::string& d, bool, bool) {
        return std::string(small ? "\\tfrac" : "\\frac") + "{" + n + "}{" + d + "}";
    },
};

}  // namespace

std::string texOf(const Math& math, bool small)
{
    // Trailing spaces are dropped so that a closing delimiter follows the last symbol directly.
    std::string out = writeMath(math, small ? texStyle<true> : texStyle<false>);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string texProse(const Part& part, bool small, const char* open, const char* close)
{
    std::string out;
    for (const Span& span : part.prose) {
        out += span.words;
        // A span without mathematics adds only its words, never an empty pair of delimiters.
        if (!span.math.empty()) out += open + texOf(span.math, small) + close;
    }
    return out;
}

std::string texSideBySide(const Part& part, bool small, const char* open, const char* close,
                          const char* sep)
{
    std::string out;
    for (const Row& row : part.rows) {
        if (!out.empty()) out += sep;
        // The label is copied and the body appended, so that each row becomes a single inline
        // formula.
        Math line = row.label;
        line.insert(line.end(), row.body.begin(), row.body.end());
        out += open + texOf(line, small) + close;
    }
    return out;
}

std::string texRows(const Part& part, bool small)
{
    bool labelled = false;
    // One labelled row switches the whole array to two columns. Unlabelled rows then get an empty
    // first cell.
    for (const Row& row : part.rows) labelled = labelled || !row.label.empty();
    std::string out = labelled ? "\\begin{array}{@{}ll@{}}\n" : "\\begin{array}{@{}l@{}}\n";
    for (std::size_t k = 0; k < part.rows.size(); ++k) {
        const Row& row = part.rows[k];
        if (labelled) out += texOf(row.label, small) + " & ";
        out += texOf(row.body, small);
        // The last row gets no "\\", which would add an empty line at the end of the array.
        out += k + 1 == part.rows.size() ? "\n" : " \\\\\n";
    }
    return out + "\\end{array}";
}

}  // namespace windschief

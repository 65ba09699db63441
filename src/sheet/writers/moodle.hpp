// The pieces of a Moodle quiz that every family's questions are made of: TeX for MathJax, the
// embedded numerical and multiple-choice answers (Cloze) with their marks and widths, the
// categories and the questions themselves. The family of two lines writes its quiz with them
// (writeLinesMoodle); another family's quiz uses the same.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sheet/model/sheet.hpp"
#include "sheet/solution/mistakes.hpp"

namespace windschief {

// TeX for MathJax inside HTML: inline and displayed.
std::string inlineMath(const std::string& tex);
std::string displayMath(const std::string& tex);

struct NumericalAlternative {
    int percent = 100;
    std::string value;      // written as Moodle keeps it: no trailing zeros after the point
    std::string tolerance;  // "0" for exactly the value
    std::string feedback;   // plain text, shown when a response lands here
};

// The width of each kind of field, the same in every question of a sheet, and the decimal
// separator its students type (and its feedback writes).
struct FieldWidths {
    std::size_t coordinate = 0;  // a whole coordinate of a foot
    std::size_t distance = 0;    // the distance to three decimals
    bool decimalPoint = false;   // a point, for a site in English; else a comma
};

// One embedded numerical answer worth marks, its alternatives in order, then the alternative
// that holds the field's width.
std::string numericalField(std::vector<NumericalAlternative> alternatives, std::size_t width,
                           int marks = 1);

// The typical wrong answers of the catalogue after the right ones, each with its feedback.
void addExtra(std::vector<NumericalAlternative>& alternatives, const std::vector<ExtraAnswer>& extra);

// The widths of the fields of questions of several kinds: every field as wide as the longest
// number any exercise of the bounds can ask for.
FieldWidths kindFieldWidths(const SearchBounds& bounds);

// The kind as a drop-down list of the kinds of its family, in the order of the table of kinds;
// each wrong choice with the feedback of its mistake.
std::string kindField(PairKind kind, const std::vector<Mistake>& mistakes);

// A number to three decimals: full marks around its three-decimal rounding, half around its
// two-decimal one, then the extra answers given.
std::string decimalField(const Fraction& x, const FieldWidths& widths, int marks,
                         const std::vector<ExtraAnswer>& extra = {});

// The category of a kind below the bounds (and the group) of a sheet of several kinds.
void appendKindCategory(std::string& out, const Sheet& sheet, const std::string& group,
                        PairKind kind);

// A Cloze question with its text, general feedback (HTML; the feedback may be empty) and hints
// (HTML, one shown after each wrong try of an interactive quiz).
void appendQuestion(std::string& out, const std::string& name, const std::string& text,
                    const std::string& feedback, const std::vector<std::string>& hints);

}  // namespace windschief

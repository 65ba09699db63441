// The writers of a sheet, one per format. Each returns the whole document.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheet/model/sheet.hpp"

namespace windschief {

std::string renderText(const Sheet& sheet);   // for the terminal, 80 columns
std::string renderLatex(const Sheet& sheet);  // a complete A4 document for pdflatex
std::string renderHtml(const Sheet& sheet);   // one self-contained HTML5 file with MathML
std::string renderJson(const Sheet& sheet);   // one object per exercise and line
// A Moodle XML quiz file: one cloze question ("embedded answers") per exercise.
std::string renderMoodle(const Sheet& sheet);

std::string renderSheet(const Sheet& sheet, SheetFormat format);

// The escapes of the Moodle file, each for one layer of it.
std::string xmlEscaped(std::string_view text);    // & < > " ' as entities (XML and HTML)
std::string cdataSection(std::string_view text);  // a CDATA section, split where text has "]]>"
std::string clozeEscaped(std::string_view text);  // } # ~ / " \ each after a backslash
// The path of a category of the course's question bank, each "/" in a name written twice.
std::string categoryPath(const std::vector<std::string>& names);

// Pieces of the HTML sheet, for a page that shows an exercise and its solution step by step.
std::string htmlLines(const WorkedExercise& e);          // the lines g and h in MathML
std::string htmlNotMultiples(const WorkedExercise& e);   // u, w not multiples
// u, w not multiples; on a sheet of several kinds the system a + r·u = b + s·w without a
// solution; n = u × w
std::string htmlNormalStep(const WorkedExercise& e);
// The system a + r·u = b + s·w of directions that are not multiples: S, or no solution.
std::string htmlSystemOfLines(const WorkedExercise& e);
// Whether u and w are multiples (u_i·w_j against u_j·w_i, or w_i/u_i for each component).
std::string htmlDirectionStep(const WorkedExercise& e);
std::string htmlPointTest(const WorkedExercise& e);         // b = a + t·u? identical or parallel
std::string htmlParallelDistance(const WorkedExercise& e);  // d = |(b − a) × u| / |u|
std::string htmlSystemStep(const WorkedExercise& e);     // the system (I), (II) for r and s
std::string htmlSolutionSteps(const WorkedExercise& e);  // the whole worked solution:
std::string htmlFirstSteps(const WorkedExercise& e);     // up to r and s,
std::string htmlLastSteps(const WorkedExercise& e);      // and the feet and the distance
std::string htmlFormulaCheck(const WorkedExercise& e);   // the check by the distance formula

}  // namespace windschief

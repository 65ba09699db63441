// The writers of a sheet, one per format. Each returns the whole document.
#pragma once

#include <string>

#include "sheet/sheet.hpp"

namespace windschief {

std::string renderText(const Sheet& sheet);   // for the terminal, 80 columns
std::string renderLatex(const Sheet& sheet);  // a complete A4 document for pdflatex
std::string renderHtml(const Sheet& sheet);   // one self-contained HTML5 file with MathML
std::string renderJson(const Sheet& sheet);   // one object per exercise and line

std::string renderSheet(const Sheet& sheet, SheetFormat format);

// Pieces of the HTML sheet, for a page that shows an exercise and its solution step by step.
std::string htmlLines(const WorkedExercise& e);          // the lines g and h in MathML
std::string htmlNormalStep(const WorkedExercise& e);     // u, w not multiples; n = u × w
std::string htmlSystemStep(const WorkedExercise& e);     // the system (I), (II) for r and s
std::string htmlSolutionSteps(const WorkedExercise& e);  // the whole worked solution

}  // namespace windschief

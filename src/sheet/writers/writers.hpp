// The writers of a sheet, one per format. Each returns the whole document.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/model/sheet.hpp"
#include "sheet/solution/solution.hpp"

namespace windschief {

std::string writeText(const Sheet& sheet);   // for the terminal, 80 columns
std::string writeLatex(const Sheet& sheet);  // a complete A4 document for pdflatex
std::string writeHtml(const Sheet& sheet);   // one self-contained HTML5 file with MathML
std::string writeJson(const Sheet& sheet);   // one object per exercise and line
// A Moodle XML quiz file: one cloze question ("embedded answers") per exercise.
std::string writeMoodle(const Sheet& sheet);

// A row of mathematics inline as the text sheet and the HTML sheet write it (LaTeX and Moodle:
// texOf of tex.hpp).
std::string plainMath(const Math& m);
std::string htmlMath(const Math& m);

// The writer of the format.
std::string writeSheet(const Sheet& sheet, SheetFormat format);

// The path of a category of the course's question bank, each "/" in a name written twice.
std::string categoryPath(const std::vector<std::string>& names);

// How the sheet is made again, in HTML: the command as code, or the page's address as a link
// with its note, in a span of class "nochmal".
std::string repeatHtml(const Sheet& sheet);

// The Moodle quiz of a sheet of two lines (the family's).
std::string writeLinesMoodle(const Sheet& sheet);

// A task or other text of a family with the names in its braces ({g}, {F_g}) written by name,
// which gets the letter and the index ("F", "g"; "g", "").
std::string namedText(std::string_view text,
                      std::string (*name)(const std::string& letter, const std::string& index));

// A name of the family's texts in plain text: F_g.
std::string plainNamed(const std::string& letter, const std::string& index);

// Pieces of the HTML sheet, for a page that shows an exercise and its solution step by step.
std::string htmlGivens(const WorkedExercise& e);  // the given lines (in MathML) and planes
// A name of the family's texts in HTML: <var>g</var>, <var>F<sub>g</sub></var>.
std::string htmlNamed(const std::string& letter, const std::string& index);
// The steps from..to of a solution: paragraphs, and tables of displayed lines; a check in a
// block of class "probe".
std::string htmlSteps(const Solution& solution, std::size_t from, std::size_t to);

}  // namespace windschief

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

}  // namespace windschief

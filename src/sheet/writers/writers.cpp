#include "sheet/writers/writers.hpp"

namespace windschief {

std::string writeSheet(const Sheet& sheet, SheetFormat format)
{
    switch (format) {
    case SheetFormat::Latex:
        return writeLatex(sheet);
    case SheetFormat::Html:
        return writeHtml(sheet);
    case SheetFormat::Json:
        return writeJson(sheet);
    case SheetFormat::Moodle:
        return writeMoodle(sheet);
    case SheetFormat::Text:
        break;
    }
    return writeText(sheet);
}

}  // namespace windschief

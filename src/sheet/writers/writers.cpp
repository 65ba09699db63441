/*
 * Dispatches a sheet to the writer of its format and expands the braced names in a family's texts.
 * namedText scans for {...}, splits each name at its underscore and passes letter and index to a
 * naming function such as plainNamed.
 */
#include "sheet/writers/writers.hpp"

#include <algorithm>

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
        // Text leaves the switch, as does any value not listed, so both end in writeText.
        break;
    }
    return writeText(sheet);
}

std::string plainNamed(const std::string& letter, const std::string& index)
{
    return letter + (index.empty() ? "" : "_" + index);
}

std::string namedText(std::string_view text,
                      std::string (*name)(const std::string& letter, const std::string& index))
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        // Without a '{', or without a '}' after it, the loop stops and the rest is copied as it
        // stands: "{F_g} and {x" names F_g and keeps "{x".
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        out += text.substr(at, open - at);
        const std::string named(text.substr(open + 1, close - open - 1));
        const std::size_t under = named.find('_');
        // The split is at the first underscore: "F_g" gives ("F", "g"), and "g" gives ("g", "").
        out += under == std::string::npos ? name(named, {})
                                          : name(named.substr(0, under), named.substr(under + 1));
        at = close + 1;
    }
    return out + std::string(text.substr(std::min(at, text.size())));
}

}  // namespace windschief

// One JSON object per exercise and line, always with the solution: its kind, its number within
// the kind, the bounds, the seed, the given numbers, then what its kind's row adds.
#include <fmt/format.h>

#include "sheet/kinds/kinds.hpp"
#include "sheet/writers/writers.hpp"

namespace windschief {

namespace {

// A JSON string: quotes and backslashes escaped, the rest as UTF-8 (a name holds no control
// characters).
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

}  // namespace

std::string writeJson(const Sheet& sheet)
{
    const std::string seed = sheet.seed ? fmt::format("\"{}\"", *sheet.seed) : "null";
    std::string out;
    for (const SheetPart& part : sheetParts(sheet)) {
        // With groups each object begins with its group, with names with its name; without,
        // nothing is added.
        std::string group =
            part.group.empty() ? std::string() : fmt::format("\"gruppe\":\"{}\",", part.group);
        if (!part.name.empty()) group = fmt::format("\"name\":{},", jsonString(part.name));
        for (const WorkedExercise& e : part.exercises) {
            out += fmt::format(
                "{{{}\"lage\":\"{}\",\"nummer\":{},\"untere\":{},\"obere\":{},\"startwert\":{}"
                "{}{}}}\n",
                group, kindName(e.kind), e.number, sheet.bounds.lower, sheet.bounds.upper, seed,
                familyOf(e).json(e), kindRow(e.kind).json(e));
        }
    }
    return out;
}

}  // namespace windschief

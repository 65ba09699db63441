// The sheet for the terminal: 80 columns, vectors as columns in parentheses.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

#include "sheet/kinds/kinds.hpp"
#include "sheet/model/names.hpp"
#include "sheet/model/notation.hpp"
#include "sheet/writers/overview.hpp"
#include "sheet/writers/math_writer.hpp"
#include "sheet/writers/writers.hpp"
#include "sheet/solution/solution.hpp"

namespace windschief {

namespace {

constexpr Notation plain{"·", "-", "(", ")", "√", ""};

std::array<std::string, 3> entries(const Whole3& v)
{
    return {number(plain, v.x1), number(plain, v.x2), number(plain, v.x3)};
}

// Appends the three rows of a column vector, right-aligned in a common width.
void appendColumn(std::array<std::string, 3>& rows, const Whole3& v)
{
    const auto e = entries(v);
    const std::size_t width = std::max({e[0].size(), e[1].size(), e[2].size()});
    for (std::size_t k = 0; k < 3; ++k) rows[k] += fmt::format("( {:>{}} )", e[k], width);
}

// "g: x = a + r·u" with a and u as columns, over three rows.
void appendLine(std::array<std::string, 3>& rows, const char* name, const char* parameter,
                const Whole3& point, const Whole3& direction)
{
    rows[0] += "       ";
    rows[1] += fmt::format("{}: x = ", name);
    rows[2] += "       ";
    appendColumn(rows, point);
    rows[0] += "     ";
    rows[1] += fmt::format(" + {}·", parameter);
    rows[2] += "     ";
    appendColumn(rows, direction);
}

// The title of an exercise: with its number, but not on a sheet of several kinds, where the
// number (counted within its kind) could tell the kind.
std::string exerciseTitle(const WorkedExercise& e, bool numbered = true)
{
    if (!numbered) return fmt::format("Aufgabe {}", e.position);
    return fmt::format("Aufgabe {} (Nr. {})", e.position, groupedText(e.number, " "));
}

// The title of a solution: on a sheet of several kinds with the kind, under whose numbering
// the number counts.
std::string solutionTitle(const WorkedExercise& e)
{
    if (!e.kindSteps.shown) return exerciseTitle(e);
    return fmt::format("Aufgabe {} ({}, Nr. {})", e.position, kindName(e.kind),
                       groupedText(e.number, " "));
}

std::string mathText(const Math& m);

// The givens side by side over three rows: a line as x = a + r·u with columns, an equation on
// the middle row.
void appendExercise(std::string& out, const WorkedExercise& e, bool numbered)
{
    std::array<std::string, 3> rows{"  ", "  ", "  "};
    bool first = true;
    for (const Given& given : familyOf(e).givens(e)) {
        if (!first) {
            for (auto& row : rows) row += "    ";
        }
        first = false;
        if (!given.parameter.empty()) {
            appendLine(rows, given.name.c_str(), given.parameter.c_str(), given.point,
                       given.direction);
            continue;
        }
        const std::string equation = given.name + ": " + mathText(given.equation);
        rows[1] += equation;
        const std::string blank(characterCount(equation), ' ');
        rows[0] += blank;
        rows[2] += blank;
    }
    for (auto& row : rows) {
        while (!row.empty() && row.back() == ' ') row.pop_back();
    }
    out += fmt::format("{}\n\n{}\n{}\n{}\n\n", exerciseTitle(e, numbered), rows[0], rows[1], rows[2]);
}

// The text as lines of at most 80 columns (a word longer than that stands alone), each begun
// with the indent and ended with a line break. Words are what lies between two separators; a
// line ends with what the separator has before its spaces. The first line may have an indent of
// its own.
std::string wrapped(const std::string& text, const std::string& indent = "  ",
                    const std::string& sep = " ", const std::string* firstIndent = nullptr)
{
    const auto width = [](const std::string& line) {
        std::size_t n = 0;
        for (const char ch : line) n += (static_cast<unsigned char>(ch) & 0xc0) != 0x80;
        return n;
    };
    const std::string lineEnd = sep.substr(0, sep.find_last_not_of(' ') + 1);
    std::string out;
    std::string start = firstIndent != nullptr ? *firstIndent : indent;
    std::string line = start;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(sep, at), text.size());
        const std::string word = text.substr(at, end - at);
        at = end + sep.size();
        if (line != start && width(line) + width(sep) + width(word) > 80) {
            out += line + lineEnd + "\n";
            line = start = indent;
        }
        line += (line == start ? "" : sep) + word;
    }
    return out + line + "\n";
}

// Points and columns are kept on one line: inside them this stands for a space until the
// lines are wrapped.
constexpr char keep = '\x01';

std::string kept(std::string text)
{
    for (char& ch : text) {
        if (ch == keep) ch = ' ';
    }
    return text;
}

std::string indexed(const Token& t)
{
    if (t.index.empty()) return t.text;
    if (t.index == "0") return t.text + "₀";
    if (t.index == "*") return t.text + "*";
    if (t.index.size() == 1 && t.index[0] >= '1' && t.index[0] <= '9') return t.text + t.index;
    return t.text + "_" + t.index;
}

std::string coordinates(const std::array<Fraction, 3>& v, const char* between)
{
    return slashFraction(plain, v[0]) + between + slashFraction(plain, v[1]) + between +
           slashFraction(plain, v[2]);
}

const MathStyle plainStyle{
    [](Big v) { return number(plain, v); },
    [](const Fraction& x, bool) { return slashFractionFactor(plain, x); },
    [](const Fraction& x) { return slashFractionFactor(plain, x); },
    [](const Fraction& x) { return slashFraction(plain, x); },
    [](const std::string& p) { return decimalComma(p); },
    [](const Token& t) { return indexed(t); },
    [](const Token& t, bool asFactor) {
        const std::string d = t.text + " - " + t.index;
        return asFactor ? "(" + d + ")" : d;
    },
    [](const Token& t) { return "(" + coordinates(t.vector, ",\x01") + ")"; },
    [](const Token& t) {
        return indexed(t) + "(" + coordinates(t.vector, "\x01|\x01") + ")";
    },
    [](const Token& t) { return "(" + t.text + ")"; },
    [](const Token& t) { return t.text; },
    {" + ", " - ", " = ", " ≈ ", " ≠ ", "·", " × ", ", ", ": "},
    "-",
    "√",
    "",
    "√(",
    ")",
    "|",
    "|",
    "(",
    ")",
    "²",
    " ",
    inLineQuotient,
};

std::string mathText(const Math& m)
{
    return writeMath(m, plainStyle);
}

// The steps of a solution: paragraphs wrapped at 80 columns, displayed lines below them indented,
// the labels of a system in a column of their own.
void appendSteps(std::string& out, const Solution& solution)
{
    for (const Step& step : solution.steps) {
        for (const Part& part : step.parts) {
            if (part.kind == PartKind::Prose) {
                std::string text;
                // Mathematics in a sentence stays on one line.
                for (const Span& span : part.prose) {
                    std::string math = mathText(span.math);
                    for (char& ch : math) {
                        if (ch == ' ') ch = keep;
                    }
                    text += span.words + math;
                }
                out += kept(wrapped(text));
                continue;
            }
            std::vector<std::string> labels;
            std::size_t widest = 0;
            for (const Row& row : part.rows) {
                labels.push_back(mathText(row.label));
                while (!labels.back().empty() && labels.back().back() == ' ') labels.back().pop_back();
                widest = std::max(widest, characterCount(labels.back()));
            }
            for (std::size_t k = 0; k < part.rows.size(); ++k) {
                std::string first = "    ";
                if (widest != 0) {
                    first += labels[k] + std::string(widest - characterCount(labels[k]) + 2, ' ');
                }
                out += kept(wrapped(mathText(part.rows[k].body), std::string(first.size(), ' '),
                                    " ", &first));
            }
        }
    }
}

void appendSolution(std::string& out, const WorkedExercise& e)
{
    out += solutionTitle(e) + "\n";
    appendSteps(out, solutionOf(e));
    out += "\n";
}

// ", Gruppe A", " für NAME" or nothing, after the title of a part's sheet.
std::string partSuffix(const SheetPart& part, const char* groupWord)
{
    if (!part.group.empty()) return fmt::format("{} Gruppe {}", groupWord, part.group);
    if (!part.name.empty()) return " für " + part.name;
    return {};
}

// The Lösungsübersicht: a table for each part, its columns aligned across all of them.
void appendOverview(std::string& out, const Sheet& sheet, const std::vector<SheetPart>& parts)
{
    const OverviewStyle style{plain, " ", "", "", plainNamed, "*", " | "};
    const std::vector<OverviewColumn> columns = overviewColumnsOf(sheet);
    const ExerciseKeys shared = sharedNumbers(parts);
    std::vector<std::string> headings;
    for (const OverviewColumn& column : columns) {
        headings.push_back(overviewHeading(column, style));
    }
    std::vector<std::vector<std::vector<std::string>>> blocks;
    std::vector<std::size_t> widths(headings.size());
    for (std::size_t c = 0; c < headings.size(); ++c) widths[c] = characterCount(headings[c]);
    for (const SheetPart& part : parts) {
        auto& rows = blocks.emplace_back();
        for (const WorkedExercise& e : part.exercises) {
            rows.push_back(overviewCells(e, style, isShared(shared, e), columns));
            for (std::size_t c = 0; c < widths.size(); ++c) {
                widths[c] = std::max(widths[c], characterCount(rows.back()[c]));
            }
        }
    }
    // Padded by characters: "–" is one character of three bytes.
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string pad(widths[c] - characterCount(cells[c]), ' ');
            text += overviewRightAligned(columns[c]) ? "  " + pad + cells[c] : "  " + cells[c] + pad;
        }
        while (text.back() == ' ') text.pop_back();
        return text + "\n";
    };
    out += fmt::format("Lösungsübersicht (Blattcode {})\n\n", sheetCode(sheet));
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::string title = overviewBlockTitle(parts[k]);
        if (!title.empty()) out += title + "\n";
        out += line(headings);
        for (const auto& cells : blocks[k]) out += line(cells);
        out += "\n";
    }
    const std::string note = sharedNote(shared, style);
    if (!note.empty()) out += note + "\n\n";
}

}  // namespace

std::string plainMath(const Math& m)
{
    return mathText(m);
}

std::string writeText(const Sheet& sheet)
{
    const std::vector<SheetPart> parts = sheetParts(sheet);
    std::string out;
    const bool mixed = mixedSheet(sheet);
    for (const SheetPart& part : parts) {
        out += fmt::format("{}{}\n\n",
                           sheetTitle(sheet) + " – Arbeitsblatt",
                           partSuffix(part, ","));
        if (!sheet.solutions) {
            // For students: nothing that makes the solutions (see numberedExercises).
            out += fmt::format("Grenzen: {} bis {}\nBlattcode: {}\n\n", sheet.bounds.lower,
                               sheet.bounds.upper, sheetCode(sheet));
        } else {
            out += fmt::format("Grenzen: {} bis {}, insgesamt {} Aufgaben{}\n", sheet.bounds.lower,
                               sheet.bounds.upper, groupedText(sheet.total, " "),
                               sheet.wholeDistance ? " mit ganzzahligem Abstand" : "");
            if (mixed) out += wrapped(kindCounts(sheet, " "), "", ", ");
            if (sheet.seed) {
                out += fmt::format("Startwert: {}\n", *sheet.seed);
            } else {
                out += "Aufgaben nach Nummer gewählt\n";
            }
            if (sheet.repeatAddress) {
                // The address on a line of its own, however long: so it can be copied whole.
                const RepeatAddress& again = *sheet.repeatAddress;
                out += fmt::format("Dasselbe Blatt noch einmal:\n  {}\n{}\n", again.address,
                                   again.note.empty() ? std::string() : wrapped(again.note));
            } else {
                out += fmt::format("Dasselbe Blatt noch einmal:\n  {}\n\n", sheet.command);
            }
        }
        out += wrapped(namedText(sheetTask(sheet), plainNamed), "") + "\n";
        for (const WorkedExercise& e : part.exercises) {
            appendExercise(out, e, numberedExercises(sheet));
        }
    }
    if (sheet.solutions) {
        appendOverview(out, sheet, parts);
        for (const SheetPart& part : parts) {
            out += fmt::format("Lösungen{}\n\n", partSuffix(part, ""));
            for (const WorkedExercise& e : part.exercises) appendSolution(out, e);
        }
    }
    return out;
}

}  // namespace windschief

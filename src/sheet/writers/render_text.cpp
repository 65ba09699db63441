// The sheet for the terminal: 80 columns, vectors as columns in parentheses.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

#include "sheet/model/notation.hpp"
#include "sheet/writers/overview.hpp"
#include "sheet/writers/render.hpp"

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

std::string exerciseTitle(const WorkedExercise& e)
{
    return fmt::format("Aufgabe {} (Nr. {})", e.position, groupedText(e.number, " "));
}

void appendExercise(std::string& out, const WorkedExercise& e)
{
    std::array<std::string, 3> rows{"  ", "  ", "  "};
    appendLine(rows, "g", "r", e.a, e.u);
    for (auto& row : rows) row += "    ";
    appendLine(rows, "h", "s", e.b, e.w);
    out += fmt::format("{}\n\n{}\n{}\n{}\n\n", exerciseTitle(e), rows[0], rows[1], rows[2]);
}

const char* componentName(int i)
{
    return i == 0 ? "1" : i == 1 ? "2" : "3";
}

// The check by the distance formula, the way it is taught with the Hesse normal form.
void appendFormulaCheck(std::string& out, const WorkedExercise& e)
{
    const Notation& t = plain;
    out +=
        "  Probe mit der Abstandsformel d = |(b - a)·n₀| / |n₀|; n₀ ist das kürzeste\n"
        "  ganzzahlige Vielfache von n:\n";
    out += fmt::format("    n₀ = {}, b - a = {}\n", row(t, e.nShort), row(t, e.ba));
    out += fmt::format("    (b - a)·n₀ = {} = {}\n", dotTerms(t, e.ba, e.nShort),
                       number(t, e.dotN0));
    out += fmt::format("    |n₀| = √({}) = √{}{}\n", squareTerms(t, e.nShort, "²"),
                       e.n0Squared, simplifiedRoot(t, e.n0Root));
    out += fmt::format("    d = |{}| / √{} = √({} / {}) = √{}{}, wie oben\n", number(t, e.dotN0),
                       e.n0Squared, wholeText(e.dotN0 * e.dotN0), e.n0Squared,
                       e.distanceSquared, simplifiedRoot(t, e.root));
}

void appendSolution(std::string& out, const WorkedExercise& e)
{
    const Notation& t = plain;
    out += exerciseTitle(e) + "\n";
    const std::int64_t ui = component(e.u, e.i);
    const std::int64_t uj = component(e.u, e.j);
    const std::int64_t wi = component(e.w, e.i);
    const std::int64_t wj = component(e.w, e.j);
    out += fmt::format(
        "  u{0}·w{1} = {2} = {3} und u{1}·w{0} = {4} = {5} sind verschieden,\n"
        "  also sind u und w keine Vielfachen voneinander.\n",
        componentName(e.i), componentName(e.j), product(t, ui, wj), number(t, Big{ui} * wj),
        product(t, uj, wi), number(t, Big{uj} * wi));
    out += fmt::format("  n = u × w = {}", row(t, e.n));
    if (e.nFactor != 1) out += fmt::format(" = {}·{}", e.nFactor, row(t, e.nShort));
    out += "\n";
    out +=
        "  Lotfußpunkte F_g = a + r·u und F_h = b + s·w: F_h - F_g steht senkrecht auf u\n"
        "  und w, also (F_h - F_g)·u = 0 und (F_h - F_g)·w = 0:\n";
    out +=
        fmt::format("    (I)   {} = {}\n", linear(t, {{e.uu, "r"}, {-e.uw, "s"}}), number(t, e.e1));
    out +=
        fmt::format("    (II)  {} = {}\n", linear(t, {{e.uw, "r"}, {-e.ww, "s"}}), number(t, e.e2));
    if (e.uw == 0) {
        out += fmt::format("    aus (I):   {} = {}, also r = {}\n", linear(t, {{e.uu, "r"}}),
                           number(t, e.e1), number(t, e.r));
        out += fmt::format("    aus (II):  {} = {}, also s = {}\n", linear(t, {{-e.ww, "s"}}),
                           number(t, e.e2), number(t, e.s));
    } else {
        out += fmt::format("    {}:  {} = {}, also s = {}\n",
                           linear(t, {{e.uu, "(II)"}, {-e.uw, "(I)"}}), linear(t, {{e.c, "s"}}),
                           number(t, e.f), number(t, e.s));
        out += fmt::format("    in (I):  {} = {}{}·{} = {}, also r = {}\n",
                           linear(t, {{e.uu, "r"}}), number(t, e.e1), plusTerm(t, e.uw, ""),
                           factor(t, e.s), number(t, e.uu * e.r), number(t, e.r));
    }
    out += fmt::format("  F_g = a {} {}·u = {}\n", e.r < 0 ? "-" : "+", e.r < 0 ? -e.r : e.r,
                       row(t, e.footG));
    out += fmt::format("  F_h = b {} {}·w = {}\n", e.s < 0 ? "-" : "+", e.s < 0 ? -e.s : e.s,
                       row(t, e.footH));
    out += fmt::format("  F_h - F_g = {}\n", row(t, e.d));
    out += fmt::format("  Probe: (F_h - F_g)·u = {} = 0\n", dotTerms(t, e.d, e.u));
    out += fmt::format("         (F_h - F_g)·w = {} = 0\n", dotTerms(t, e.d, e.w));
    const std::string squares = squareTerms(t, e.d, "²");
    out += fmt::format("  Abstand: |F_h - F_g| = √({}) = √{}", squares, e.distanceSquared);
    out += simplifiedRoot(t, e.root);
    out += fmt::format(" ≈ {}\n", distanceComma(e));
    out +=
        "  Die Richtungen sind nicht parallel, der Abstand ist nicht 0: g und h sind\n"
        "  windschief.\n";
    appendFormulaCheck(out, e);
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
void appendOverview(std::string& out, const std::vector<SheetPart>& parts)
{
    const OverviewStyle style{plain, " ", "", "", "F_g", "F_h", "*"};
    const std::set<std::uint64_t> shared = sharedNumbers(parts);
    std::vector<std::string> headings;
    for (const OverviewColumn column : overviewColumns) {
        headings.push_back(overviewHeading(column, style));
    }
    std::vector<std::vector<std::vector<std::string>>> blocks;
    std::vector<std::size_t> widths(headings.size());
    for (std::size_t c = 0; c < headings.size(); ++c) widths[c] = headings[c].size();
    for (const SheetPart& part : parts) {
        auto& rows = blocks.emplace_back();
        for (const WorkedExercise& e : part.exercises) {
            rows.push_back(overviewCells(e, style, shared.contains(e.number)));
            for (std::size_t c = 0; c < widths.size(); ++c) {
                widths[c] = std::max(widths[c], rows.back()[c].size());
            }
        }
    }
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            text += overviewRightAligned(overviewColumns[c])
                        ? fmt::format("  {:>{}}", cells[c], widths[c])
                        : fmt::format("  {:<{}}", cells[c], widths[c]);
        }
        while (text.back() == ' ') text.pop_back();
        return text + "\n";
    };
    out += "Lösungsübersicht\n\n";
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

std::string renderText(const Sheet& sheet)
{
    const std::vector<SheetPart> parts = sheetParts(sheet);
    std::string out;
    for (const SheetPart& part : parts) {
        out += fmt::format("Windschiefe Geraden – Arbeitsblatt{}\n\n", partSuffix(part, ","));
        out += fmt::format("Grenzen: {} bis {}, insgesamt {} Aufgaben{}\n", sheet.bounds.lower,
                           sheet.bounds.upper, groupedText(sheet.total, " "),
                           sheet.wholeDistance ? " mit ganzzahligem Abstand" : "");
        if (sheet.seed) {
            out += fmt::format("Startwert: {}\n", *sheet.seed);
        } else {
            out += "Aufgaben nach Nummer gewählt\n";
        }
        out += fmt::format("Dasselbe Blatt noch einmal:\n  {}\n\n", sheet.command);
        out +=
            "Zeigen Sie jeweils, dass die Geraden g und h windschief sind. Berechnen Sie\n"
            "ihren Abstand und die Fußpunkte F_g auf g und F_h auf h ihres gemeinsamen Lots.\n\n";
        for (const WorkedExercise& e : part.exercises) appendExercise(out, e);
    }
    if (sheet.solutions) {
        appendOverview(out, parts);
        for (const SheetPart& part : parts) {
            out += fmt::format("Lösungen{}\n\n", partSuffix(part, ""));
            for (const WorkedExercise& e : part.exercises) appendSolution(out, e);
        }
    }
    return out;
}

}  // namespace windschief

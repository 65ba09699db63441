// The sheet as one self-contained HTML5 file: vectors in MathML, a print style sheet for A4 with
// the solutions on a new page and no exercise split across pages. No script, nothing loaded.
#include <fmt/format.h>

#include <set>
#include <vector>

#include "sheet/kinds/kinds.hpp"
#include "sheet/model/notation.hpp"
#include "sheet/pictures/picture.hpp"
#include "sheet/writers/escape.hpp"
#include "sheet/writers/overview.hpp"
#include "sheet/writers/math_writer.hpp"
#include "sheet/writers/writers.hpp"
#include "sheet/solution/solution.hpp"

namespace windschief {

namespace {

constexpr Notation html{"·", "−", "(", ")", "√", ""};

std::string columnMathMl(const Whole3& v)
{
    return fmt::format(
        "<mrow><mo>(</mo><mtable><mtr><mtd><mn>{}</mn></mtd></mtr><mtr><mtd><mn>{}</mn>"
        "</mtd></mtr><mtr><mtd><mn>{}</mn></mtd></mtr></mtable><mo>)</mo></mrow>",
        number(html, v.x1), number(html, v.x2), number(html, v.x3));
}

// A vector named by a letter with an arrow.
std::string arrowed(const char* name)
{
    return fmt::format("<mover><mi>{}</mi><mo>→</mo></mover>", name);
}

// The title of an exercise: with its number, but not on a sheet of several kinds, where the
// number (counted within its kind) could tell the kind.
std::string title(const WorkedExercise& e, bool numbered = true)
{
    if (!numbered) return fmt::format("<h3>Aufgabe {}</h3>\n", e.position);
    return fmt::format("<h3>Aufgabe {} <small>Nr.&#8239;{}</small></h3>\n", e.position,
                       groupedText(e.number, "&#8239;"));
}

// The title of a solution: on a sheet of several kinds with the kind, under whose numbering
// the number counts.
std::string solutionTitle(const WorkedExercise& e)
{
    if (!e.kindSteps.shown) return title(e);
    return fmt::format("<h3>Aufgabe {} <small>{}, Nr.&#8239;{}</small></h3>\n", e.position,
                       kindName(e.kind), groupedText(e.number, "&#8239;"));
}

void appendExercise(std::string& out, const WorkedExercise& e, bool numbered)
{
    out += "<section class=\"aufgabe\">\n" + title(e, numbered) + htmlGivens(e) + "</section>\n";
}


// A solution in two blocks, each kept on one printed page: its first steps (for skew lines up to
// r and s), with the picture floating at their right, and its last steps (for skew lines the
// feet, the distance and the check by the distance formula, so that the check stays with what
// it checks). The page may turn between the two, so that a page holds two solutions and more.
void appendSolution(std::string& out, const WorkedExercise& e, bool withPicture)
{
    const Solution solution = solutionOf(e);
    out += "<section class=\"loesung\">\n<div class=\"teil\">\n" + solutionTitle(e);
    if (withPicture) out += "<div class=\"bild\">\n" + svgPictureOf(e) + "</div>\n";
    out += htmlSteps(solution, 0, solution.firstBlock) + "</div>\n<div class=\"teil\">\n" +
           htmlSteps(solution, solution.firstBlock, solution.steps.size());
    out += "</div>\n</section>\n";
}

// ", Gruppe A", " für NAME" or nothing, after the title of a part's sheet.
std::string partSuffix(const SheetPart& part, const char* groupWord)
{
    if (!part.group.empty()) return fmt::format("{} Gruppe {}", groupWord, part.group);
    if (!part.name.empty()) return " für " + xmlEscaped(part.name);
    return {};
}

// The Lösungsübersicht: a table for each part.
void appendOverview(std::string& out, const Sheet& sheet, const std::vector<SheetPart>& parts)
{
    const OverviewStyle style{html, "&#8239;", "", "", htmlNamed, "*", " | "};
    const std::vector<OverviewColumn> columns = overviewColumnsOf(sheet);
    const ExerciseKeys shared = sharedNumbers(parts);
    std::string head = "<thead><tr>";
    for (const OverviewColumn& column : columns) {
        head += fmt::format("<th{}>{}</th>", overviewRightAligned(column) ? "" : " class=\"links\"",
                            overviewHeading(column, style));
    }
    head += "</tr></thead>\n";
    out += fmt::format("<h2>Lösungsübersicht <small>(Blattcode <code>{}</code>)</small></h2>\n",
                       sheetCode(sheet));
    for (const SheetPart& part : parts) {
        const std::string title = overviewBlockTitle(part);
        if (!title.empty()) out += fmt::format("<h3>{}</h3>\n", xmlEscaped(title));
        out += "<table class=\"uebersicht\">\n" + head + "<tbody>\n";
        for (const WorkedExercise& e : part.exercises) {
            const std::vector<std::string> cells =
                overviewCells(e, style, isShared(shared, e), columns);
            out += "<tr>";
            for (std::size_t c = 0; c < cells.size(); ++c) {
                out += fmt::format("<td{}>{}</td>",
                                   overviewRightAligned(columns[c]) ? "" : " class=\"links\"",
                                   cells[c]);
            }
            out += "</tr>\n";
        }
        out += "</tbody>\n</table>\n";
    }
    const std::string note = sharedNote(shared, style);
    if (!note.empty()) out += "<p>" + note + "</p>\n";
}

}  // namespace

namespace {

std::string htmlName(const Token& t)
{
    if (t.index.empty()) return "<var>" + t.text + "</var>";
    if (t.index.size() == 1 && t.index[0] >= '0' && t.index[0] <= '9') {
        return "<var>" + t.text + "</var><sub>" + t.index + "</sub>";
    }
    return "<var>" + t.text + "<sub>" + t.index + "</sub></var>";
}

// A vector with its arrow, as LaTeX sets it: one letter or two (OS, FB) under the arrow, the
// index beside it (n*).
std::string htmlVector(const std::string& letters, const std::string& index)
{
    std::string base;
    for (const char ch : letters) base += fmt::format("<mi>{}</mi>", ch);
    if (letters.size() > 1) base = "<mrow>" + base + "</mrow>";
    std::string out = "<mover accent=\"true\">" + base + "<mo>→</mo></mover>";
    if (index == "*") out = "<msup>" + out + "<mo>*</mo></msup>";
    else if (!index.empty()) out = "<msub>" + out + "<mn>" + index + "</mn></msub>";
    return "<math>" + out + "</math>";
}

// The vector from F_g to F_h, F_gF_h under one arrow.
std::string htmlDifference(const Token& t)
{
    const auto pointName = [](const std::string& name) {
        if (name.size() < 3) return "<mi>" + name + "</mi>";
        return "<msub><mi>" + name.substr(0, 1) + "</mi><mi>" + name.substr(2) + "</mi></msub>";
    };
    return "<math><mover accent=\"true\"><mrow>" + pointName(t.index) + pointName(t.text) +
           "</mrow><mo>→</mo></mover></math>";
}

std::string htmlEntry(const Fraction& x)
{
    if (x.q == 1) return "<mn>" + number(html, x.p) + "</mn>";
    return fmt::format("<mrow>{}<mfrac><mn>{}</mn><mn>{}</mn></mfrac></mrow>",
                       x.p < 0 ? "<mo>−</mo>" : "", wholeText(x.p < 0 ? -x.p : x.p),
                       wholeText(x.q));
}

const MathStyle htmlStyle{
    [](Big v) { return number(html, v); },
    [](const Fraction& x, bool) { return slashFractionFactor(html, x); },
    [](const Fraction& x) { return slashFractionFactor(html, x); },
    [](const Fraction& x) { return slashFraction(html, x); },
    [](const std::string& p) { return decimalComma(p); },
    [](const Token& t) {
        return t.atom == Atom::Vector ? htmlVector(t.text, t.index) : htmlName(t);
    },
    [](const Token& t, bool) { return htmlDifference(t); },
    [](const Token& t) {
        return fmt::format(
            "<math><mrow><mo>(</mo><mtable><mtr><mtd>{}</mtd></mtr><mtr><mtd>{}</mtd></mtr>"
            "<mtr><mtd>{}</mtd></mtr></mtable><mo>)</mo></mrow></math>",
            htmlEntry(t.vector[0]), htmlEntry(t.vector[1]), htmlEntry(t.vector[2]));
    },
    [](const Token& t) {
        return fmt::format("<span class=\"punkt\">{}({} | {} | {})</span>", htmlName(t),
                           slashFraction(html, t.vector[0]), slashFraction(html, t.vector[1]),
                           slashFraction(html, t.vector[2]));
    },
    [](const Token& t) { return "(" + t.text + ")"; },
    [](const Token& t) { return t.text; },
    {" + ", " − ", " = ", " ≈ ", " ≠ ", "·", " × ", ", ", ": "},
    "−",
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

}  // namespace

std::string htmlMath(const Math& m)
{
    std::string out = writeMath(m, htmlStyle);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The givens in a paragraph, one after the other: a line in MathML, x = a + r·u with its
// vectors as columns; an equation in the sheet's HTML.
std::string htmlGivens(const WorkedExercise& e)
{
    std::string out = "<p class=\"geraden\">";
    bool first = true;
    for (const Given& given : familyOf(e).givens(e)) {
        if (!first) out += "\n";
        first = false;
        if (given.parameter.empty()) {
            out += fmt::format("<span class=\"gleichung\">{}: {}</span>", htmlNamed(given.name, {}),
                               htmlMath(given.equation));
            continue;
        }
        out += fmt::format(
            "<math display=\"inline\"><mi>{}</mi><mo>:</mo>{}<mo>=</mo>{}<mo>+</mo><mi>{}</mi>"
            "<mo>·</mo>{}</math>",
            given.name, arrowed("x"), columnMathMl(given.point), given.parameter,
            columnMathMl(given.direction));
    }
    return out + "</p>\n";
}

std::string htmlNamed(const std::string& letter, const std::string& index)
{
    Token t;
    t.text = letter;
    t.index = index;
    return htmlName(t);
}

std::string htmlSteps(const Solution& solution, std::size_t from, std::size_t to)
{
    std::string out;
    for (std::size_t k = from; k < to; ++k) {
        const Step& step = solution.steps[k];
        if (step.check) out += "<div class=\"probe\">\n";
        for (const Part& part : step.parts) {
            if (part.kind == PartKind::Prose) {
                out += "<p>";
                for (const Span& span : part.prose) out += span.words + htmlMath(span.math);
                out += "</p>\n";
                continue;
            }
            if (part.sideBySide) {
                out += "<p>";
                for (std::size_t r = 0; r < part.rows.size(); ++r) {
                    if (r != 0) out += " &emsp; ";
                    const Row& row = part.rows[r];
                    if (!row.label.empty()) out += htmlMath(row.label) + " ";
                    out += htmlMath(row.body);
                }
                out += "</p>\n";
                continue;
            }
            out += "<table class=\"rechnung\">\n";
            bool labelled = false;
            for (const Row& row : part.rows) labelled = labelled || !row.label.empty();
            for (const Row& row : part.rows) {
                out += "<tr>";
                if (labelled) out += "<td>" + htmlMath(row.label) + "</td>";
                out += "<td>" + htmlMath(row.body) + "</td></tr>\n";
            }
            out += "</table>\n";
        }
        if (step.check) out += "</div>\n";
    }
    return out;
}

std::string repeatHtml(const Sheet& sheet)
{
    if (!sheet.repeatAddress) return "<code>" + xmlEscaped(sheet.command) + "</code>";
    const RepeatAddress& again = *sheet.repeatAddress;
    return fmt::format("<span class=\"nochmal\"><a href=\"{0}\">{0}</a>{1}{2}</span>",
                       xmlEscaped(again.address), again.note.empty() ? "" : " ",
                       xmlEscaped(again.note));
}

std::string writeHtml(const Sheet& sheet)
{
    const bool mixed = mixedSheet(sheet);
    const std::string heading = sheetTitle(sheet) + " – Arbeitsblatt";
    std::string out =
        "<!DOCTYPE html>\n"
        "<html lang=\"de\">\n"
        "<head>\n"
        "<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>" +
        std::string(heading) +
        "</title>\n"
        "<style>\n"
        "body { font-family: serif; max-width: 46em; margin: 2em auto; padding: 0 1em; "
        "line-height: 1.4; }\n"
        "math { font-size: 1.05em; }\n"
        // A vector's arrow about as small as LaTeX's \vec, so that it does not open the line.
        "mover > mo { font-size: 0.6em; }\n"
        "h3 { margin: 1em 0 0.3em; }\n"
        ".loesung p { margin: 0.4em 0; }\n"
        "table.rechnung { border-spacing: 0; }\n"
        "h3 small { font-weight: normal; }\n"
        "p.geraden { display: flex; flex-wrap: wrap; gap: 1em 3em; }\n"
        "table.rechnung td { padding: 0.1em 1em 0.1em 0; }\n"
        "code { font-size: 0.9em; }\n"
        ".aufgabe, .loesung .teil { break-inside: avoid; page-break-inside: avoid; }\n"
        ".loesungen { break-before: page; page-break-before: always; page: loesungen; }\n"
        ".loesung .teil { display: flow-root; }\n"
        ".loesung .bild { float: right; width: 4.2cm; margin: 0 0 0.4em 1em; }\n"
        ".loesung .bild svg.skizze { margin: 0 auto; }\n"
        ".probe p { margin: 0.4em 0; }\n"
        ".punkt { white-space: nowrap; }\n"
        "table.uebersicht { border-collapse: collapse; margin: 0.4em 0 1em; }\n"
        "table.uebersicht th, table.uebersicht td { padding: 0.1em 0.8em; text-align: right; "
        "white-space: nowrap; }\n"
        "table.uebersicht th { border-bottom: 1px solid; }\n"
        "table.uebersicht .links { text-align: left; }\n"
        "table.uebersicht tr { break-inside: avoid; page-break-inside: avoid; }\n"
        // Printed, the solutions and their overview close up, so that two solutions and more
        // share a page.
        "@media print { .loesung, table.uebersicht { font-size: 0.9em; line-height: 1.15; } "
        ".loesung mtd { padding-top: 0.15ex; padding-bottom: 0.15ex; } "
        ".loesungen h2 { margin: 0.4em 0; } .loesung h3 { font-size: 1.1em; margin: 0.4em 0 0.1em; } "
        ".loesung p, .probe p { margin: 0.25em 0; } }\n"
        "@page { size: A4; margin: 2cm; }\n"
        "@page loesungen { margin: 1.2cm 2cm 1.8cm; }\n"
        "@media print { body { max-width: none; margin: 0; padding: 0; font-size: 10.5pt; } }\n";
    // A heading with a long name wraps between its words, never hyphenated, and a word longer
    // than the line breaks anywhere rather than run off the page.
    if (!sheet.names.empty()) out += "h1, h2, h3 { hyphens: manual; overflow-wrap: anywhere; }\n";
    // Each group is a sheet of its own, beginning a new page.
    if (sheet.groups != 0 || !sheet.names.empty()) {
        out += "h1.gruppe { break-before: page; page-break-before: always; }\n";
    }
    // An address is longer than a line: it breaks anywhere rather than run off the page.
    if (sheet.repeatAddress && sheet.solutions) out += ".nochmal a { overflow-wrap: anywhere; }\n";
    if (sheet.solutions && sheet.pictures) out += svgPictureStyle;
    if (sheet.solutions && sheet.pictures && mixed) out += svgKindsStyle;
    out +=
        "</style>\n"
        "</head>\n"
        "<body>\n";
    const std::vector<SheetPart> parts = sheetParts(sheet);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        out += fmt::format("<h1{}>{}{}</h1>\n", k == 0 ? "" : " class=\"gruppe\"", heading,
                           partSuffix(parts[k], ","));
        if (!sheet.solutions) {
            // For students: nothing that makes the solutions (see numberedExercises).
            out += fmt::format("<p>Grenzen: {} bis {}<br>\nBlattcode: <code>{}</code></p>\n",
                               number(html, sheet.bounds.lower), number(html, sheet.bounds.upper),
                               sheetCode(sheet));
        } else {
            out += fmt::format("<p>Grenzen: {} bis {}, insgesamt {} Aufgaben{}<br>\n",
                               number(html, sheet.bounds.lower), number(html, sheet.bounds.upper),
                               groupedText(sheet.total, "&#8239;"),
                               sheet.wholeDistance ? " mit ganzzahligem Abstand" : "");
            if (mixed) out += kindCounts(sheet, "&#8239;") + "<br>\n";
            if (sheet.seed) {
                out += fmt::format("Startwert: {}<br>\n", *sheet.seed);
            } else {
                out += "Aufgaben nach Nummer gewählt<br>\n";
            }
            out += fmt::format("Dasselbe Blatt noch einmal: {}</p>\n", repeatHtml(sheet));
        }
        out += "<p>" + namedText(sheetTask(sheet), htmlNamed) + "</p>\n";
        for (const WorkedExercise& e : parts[k].exercises) {
            appendExercise(out, e, numberedExercises(sheet));
        }
    }
    // The overview heads the solutions; a sheet's solutions follow it on its page, those of
    // groups and names each begin a new page.
    if (sheet.solutions) {
        out += "<section class=\"loesungen\">\n";
        appendOverview(out, sheet, parts);
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (parts.size() > 1) out += k == 0 ? "</section>\n" : "";
            if (parts.size() > 1) out += "<section class=\"loesungen\">\n";
            out += fmt::format("<h2>Lösungen{}</h2>\n", partSuffix(parts[k], ""));
            for (const WorkedExercise& e : parts[k].exercises) {
                appendSolution(out, e, sheet.pictures);
            }
            out += "</section>\n";
        }
    }
    out += "</body>\n</html>\n";
    return out;
}

}  // namespace windschief

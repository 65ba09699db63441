// The sheet as one self-contained HTML5 file: vectors in MathML, a print style sheet for A4 with
// the solutions on a new page and no exercise split across pages. No script, nothing loaded.
#include <fmt/format.h>

#include <set>
#include <vector>

#include "sheet/model/notation.hpp"
#include "sheet/pictures/picture.hpp"
#include "sheet/writers/overview.hpp"
#include "sheet/writers/render.hpp"

namespace windschief {

namespace {

// The notation that every number, factor and term of the HTML sheet is written with.
constexpr Notation html{"·", "−", "(", ")", "√", ""};

// A column vector as a MathML table in parentheses, without its own math element, so that it can
// stand inside a larger formula; inlineColumn wraps it for running text.
std::string column(const Whole3& v)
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
    // Without its number only the position is shown.
    if (!numbered) return fmt::format("<h3>Aufgabe {}</h3>\n", e.position);
    // Digit groups and the gap after "Nr." use a narrow no-break space, so a long number never
    // breaks across lines.
    return fmt::format("<h3>Aufgabe {} <small>Nr.&#8239;{}</small></h3>\n", e.position,
                       groupedText(e.number, "&#8239;"));
}

// The title of a solution: on a sheet of several kinds with the kind, under whose numbering
// the number counts.
std::string solutionTitle(const WorkedExercise& e)
{
    // Only a solution whose lage steps are shown names its kind before the number; any other gets
    // the numbered exercise title.
    if (!e.lage.shown) return title(e);
    return fmt::format("<h3>Aufgabe {} <small>{}, Nr.&#8239;{}</small></h3>\n", e.position,
                       kindName(e.kind), groupedText(e.number, "&#8239;"));
}

void appendExercise(std::string& out, const WorkedExercise& e, bool numbered)
{
    // Each exercise is its own section, which the style sheet keeps from being split across pages.
    out += "<section class=\"aufgabe\">\n" + title(e, numbered) + htmlLines(e) + "</section>\n";
}

std::string inlineColumn(const Whole3& v)
{
    return "<math>" + column(v) + "</math>";
}

// (I) and (II): the rows of the system for r and s.
std::string systemRows(const WorkedExercise& e)
{
    // Each row writes the r term, then the s term with its coefficient negated, equal to the row's
    // right side.
    const Notation& t = html;
    return fmt::format("<tr><td>(I)</td><td>{} = {}</td></tr>\n",
                       linear(t, {{e.uu, "<var>r</var>"}, {-e.uw, "<var>s</var>"}}),
                       number(t, e.e1)) +
           fmt::format("<tr><td>(II)</td><td>{} = {}</td></tr>\n",
                       linear(t, {{e.uw, "<var>r</var>"}, {-e.ww, "<var>s</var>"}}),
                       number(t, e.e2));
}

// The reasoning that leads to (I) and (II); htmlSystemStep and the skew branch of htmlFirstSteps
// each put it before the rows.
const char* const systemIntro =
    "<p>Lotfußpunkte <var>F<sub>g</sub></var> = <var>a</var> + <var>r</var>·<var>u</var> und "
    "<var>F<sub>h</sub></var> = <var>b</var> + <var>s</var>·<var>w</var>: "
    "<var>F<sub>h</sub></var> − <var>F<sub>g</sub></var> steht senkrecht auf <var>u</var> "
    "und <var>w</var>, also (<var>F<sub>h</sub></var> − <var>F<sub>g</sub></var>)·<var>u</var> "
    "= 0 "
    "und (<var>F<sub>h</sub></var> − <var>F<sub>g</sub></var>)·<var>w</var> = 0:</p>\n";

// A solution in two blocks, each kept on one printed page: its first steps (for skew lines up to
// r and s), with the picture floating at their right, and its last steps (for skew lines the
// feet, the distance and the check by the distance formula, so that the check stays with what
// it checks). The page may turn between the two, so that a page holds two solutions and more.
void appendSolution(std::string& out, const WorkedExercise& e, bool withPicture)
{
    // The first block holds the title, the optional picture and the first steps; the second the
    // last steps.
    out += "<section class=\"loesung\">\n<div class=\"teil\">\n" + solutionTitle(e);
    if (withPicture) out += "<div class=\"bild\">\n" + svgPicture(pictureOf(e)) + "</div>\n";
    out += htmlFirstSteps(e) + "</div>\n<div class=\"teil\">\n" + htmlLastSteps(e);
    // Only skew lines get the formula check, inside the second block so that it stays with the
    // distance it checks.
    if (e.kind == PairKind::Skew) out += htmlFormulaCheck(e);
    out += "</div>\n</section>\n";
}

// The row names of the coordinate equations, indexed by coordinate 0 to 2.
const char* const roman[] = {"I", "II", "III"};

std::string fractionText(const Fraction& x)
{
    return slashFraction(html, x);
}

std::string fractionFactor(const Fraction& x)
{
    return slashFractionFactor(html, x);
}

std::string sub(const char* name, int k)
{
    // Indices are shown counted from 1: k = 0 gives x with subscript 1.
    return fmt::format("<var>{}</var><sub>{}</sub>", name, k + 1);
}

// ", Gruppe A", " für NAME" or nothing, after the title of a part's sheet.
std::string partSuffix(const SheetPart& part, const char* groupWord)
{
    // With "," the h1 reads "…, Gruppe A"; with "" the h2 reads "Lösungen Gruppe A". A name is
    // escaped, a group is not.
    if (!part.group.empty()) return fmt::format("{} Gruppe {}", groupWord, part.group);
    if (!part.name.empty()) return " für " + xmlEscaped(part.name);
    return {};
}

// The Lösungsübersicht: a table for each part.
void appendOverview(std::string& out, const Sheet& sheet, const std::vector<SheetPart>& parts)
{
    const OverviewStyle style{html, "&#8239;", "", "", "<var>F<sub>g</sub></var>",
                              "<var>F<sub>h</sub></var>", "<var>S</var>", "*"};
    const std::span<const OverviewColumn> columns = overviewColumnsOf(sheet);
    // Counted over all parts, so an exercise on several sheets is marked in every table that lists
    // it.
    const ExerciseKeys shared = sharedNumbers(parts);
    // The header row is built once and repeated in each part's table.
    std::string head = "<thead><tr>";
    for (const OverviewColumn column : columns) {
        head += fmt::format("<th{}>{}</th>", overviewRightAligned(column) ? "" : " class=\"links\"",
                            overviewHeading(column, style));
    }
    head += "</tr></thead>\n";
    out += "<h2>Lösungsübersicht</h2>\n";
    for (const SheetPart& part : parts) {
        const std::string title = overviewBlockTitle(part);
        // A single part with neither group nor name gets no heading above its table.
        if (!title.empty()) out += fmt::format("<h3>{}</h3>\n", xmlEscaped(title));
        out += "<table class=\"uebersicht\">\n" + head + "<tbody>\n";
        for (const WorkedExercise& e : part.exercises) {
            const std::vector<std::string> cells =
                overviewCells(e, style, isShared(shared, e), columns);
            out += "<tr>";
            // Cells are in the order of columns, so each cell takes the alignment of the column at
            // its index.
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
    // The explanation of the shared mark follows all tables, only when some exercise is shared.
    if (!note.empty()) out += "<p>" + note + "</p>\n";
}

}  // namespace

std::string htmlSystemOfLines(const WorkedExercise& e)
{
    const Notation& t = html;
    const LageSteps& l = e.lage;
    std::string out =
        "<p>Gleichsetzen <var>a</var> + <var>r</var>·<var>u</var> = <var>b</var> + "
        "<var>s</var>·<var>w</var>, Koordinate für Koordinate geordnet:</p>\n"
        "<table class=\"rechnung\">\n";
    // The three coordinate equations a_k + r·u_k = b_k + s·w_k, rearranged to u_k·r − w_k·s = (b −
    // a)_k.
    for (int k = 0; k < 3; ++k) {
        out += fmt::format(
            "<tr><td>({})</td><td>{} = {}</td></tr>\n", roman[k],
            linear(t, {{component(e.u, k), "<var>r</var>"}, {-component(e.w, k), "<var>s</var>"}}),
            number(t, component(e.ba, k)));
    }
    const std::int64_t ui = component(e.u, e.i);
    const std::int64_t uj = component(e.u, e.j);
    const std::string first = fmt::format("({})", roman[e.i]);
    const std::string second = fmt::format("({})", roman[e.j]);
    // u_i times row j minus u_j times row i cancels r, leaving a single equation in s, which is
    // solved.
    out += fmt::format("<tr><td>{}:</td><td>{} = {}, also <var>s</var> = {}</td></tr>\n",
                       linear(t, {{ui, second}, {-uj, first}}),
                       linear(t, {{l.c, "<var>s</var>"}}), number(t, l.f), fractionText(l.s));
    // Row i solved for r: u_i·r = (b − a)_i + w_i·s.
    out += fmt::format(
        "<tr><td>in {}:</td><td>{} = {}{} = {}, also <var>r</var> = {}</td></tr>\n", first,
        linear(t, {{ui, "<var>r</var>"}}), number(t, component(e.ba, e.i)),
        plusTerm(t, component(e.w, e.i), "·" + fractionFactor(l.s)), fractionText(l.rTimesUi),
        fractionText(l.r));
    const std::int64_t wk = component(e.w, l.k);
    const std::int64_t right = component(e.ba, l.k);
    // The remaining row l.k, evaluated with r and s, decides whether the system has a solution.
    out += fmt::format("<tr><td>in ({}):</td><td>{}·{}{} = {}", roman[l.k],
                       factor(t, component(e.u, l.k)), fractionFactor(l.r),
                       plusTerm(t, -wk, "·" + fractionFactor(l.s)), fractionText(l.third));
    // If the third row agrees, the lines meet; S is given from a along u and checked from b along
    // w.
    if (l.meets) {
        out += ", stimmt</td></tr>\n</table>\n";
        const auto along = [&](const char* point, std::int64_t p, const char* direction) {
            // Sign and magnitude are written apart, so p = −3 reads "a − 3·u" rather than "a +
            // -3·u".
            return fmt::format("<var>{}</var> {} {}·<var>{}</var>", point, p < 0 ? "−" : "+",
                               p < 0 ? -p : p, direction);
        };
        out += fmt::format(
            "<p>Das System hat eine Lösung: <var>g</var> und <var>h</var> schneiden sich im "
            "Punkt <var>S</var> = {} = {}; Probe: {} = {}.</p>\n",
            along("a", e.r, "u"), inlineColumn(l.point), along("b", e.s, "w"),
            inlineColumn(l.point));
    } else {
        // Otherwise the third row's value is shown unequal to its right side: a contradiction, so
        // the lines are skew.
        out += fmt::format(" ≠ {}</td></tr>\n</table>\n", number(t, right));
        out +=
            "<p>Widerspruch: das System hat keine Lösung, <var>g</var> und <var>h</var> "
            "schneiden sich nicht. Mit Richtungen, die keine Vielfachen sind, sind sie "
            "windschief.</p>\n";
    }
    return out;
}

std::string htmlDirectionStep(const WorkedExercise& e)
{
    // Directions that are not multiples get the product comparison instead of the quotients.
    if (!e.lage.multiples) return htmlNotMultiples(e);
    const Notation& t = html;
    const LageSteps& l = e.lage;
    std::string out = "<p>Richtungen:";
    for (int k = 0; k < 3; ++k) {
        // Each quotient w_k/u_k is shown equal to the same factor l.m, which then gives w = m·u.
        out += fmt::format("{} {}/{} = {}/{} = {}", k == 0 ? "" : ",", sub("w", k), sub("u", k),
                           number(t, component(e.w, k)), factor(t, component(e.u, k)),
                           fractionText(l.m));
    }
    out += fmt::format(
        ". Überall {}, also <var>w</var> = {}·<var>u</var>: <var>u</var> und <var>w</var> sind "
        "Vielfache voneinander, <var>g</var> und <var>h</var> sind parallel oder "
        "identisch.</p>\n",
        fractionText(l.m), fractionFactor(l.m));
    return out;
}

std::string htmlPointTest(const WorkedExercise& e)
{
    const Notation& t = html;
    const LageSteps& l = e.lage;
    std::string out =
        "<p>Punktprobe: Liegt <var>b</var> auf <var>g</var>, <var>b</var> = <var>a</var> + "
        "<var>t</var>·<var>u</var>?</p>\n<table class=\"rechnung\">\n";
    for (int k = 0; k < 3; ++k) {
        // The parameter t is solved from each coordinate of b = a + t·u on its own; equal values
        // put b on g.
        out += fmt::format(
            "<tr><td>aus <var>x</var><sub>{}</sub>:</td><td><var>t</var> = ({} − {}) / {} = "
            "{}/{} = {}</td></tr>\n",
            k + 1, sub("b", k), sub("a", k), sub("u", k), number(t, component(e.ba, k)),
            factor(t, component(e.u, k)), fractionText(l.t[static_cast<std::size_t>(k)]));
    }
    out += "</table>\n";
    // With b on g and parallel directions the lines are identical, stated with the common value
    // t[0]; otherwise they are truly parallel.
    if (l.onLine) {
        out += fmt::format(
            "<p>Überall <var>t</var> = {}: <var>b</var> = <var>a</var> + {}·<var>u</var> liegt "
            "auf <var>g</var>, und mit parallelen Richtungen ist <var>h</var> dieselbe Gerade: "
            "<var>g</var> und <var>h</var> sind identisch.</p>\n",
            fractionText(l.t[0]), fractionFactor(l.t[0]));
    } else {
        out +=
            "<p>Die Werte von <var>t</var> sind verschieden: <var>b</var> liegt nicht auf "
            "<var>g</var>. <var>g</var> und <var>h</var> sind echt parallel.</p>\n";
    }
    return out;
}

std::string htmlParallelDistance(const WorkedExercise& e)
{
    const Notation& t = html;
    const LageSteps& l = e.lage;
    const char* const ba = "(<var>b</var> − <var>a</var>)";
    // Indexed arguments let the text name (b − a) twice.
    std::string out = fmt::format(
        "<p>Abstand des Punktes <var>b</var> von <var>g</var>: <var>d</var> = |{0} × "
        "<var>u</var>| / |<var>u</var>|; <var>b</var> − <var>a</var> = {1}, {0} × <var>u</var> "
        "= {2}</p>\n<table class=\"rechnung\">\n",
        ba, inlineColumn(e.ba), inlineColumn(l.baCrossU));
    out += fmt::format("<tr><td>|{} × <var>u</var>| = √({}) = √{}</td></tr>\n", ba,
                       squareTerms(t, l.baCrossU, "²"), l.crossSquared);
    out += fmt::format("<tr><td>|<var>u</var>| = √({}) = √{}</td></tr>\n",
                       squareTerms(t, e.u, "²"), l.uSquared);
    // The root is written in up to three forms, each added only when its text differs from the one
    // before: the raw quotient, its lowest terms, then outside·√inside over the denominator. With
    // 8 and 2, quotient 4/1, inside 1 and outside 2/1 it reads "√(8/2) = √4 = 2".
    std::string chain = fmt::format("√({}/{})", l.crossSquared, l.uSquared);
    const std::string lowest =
        l.quotient.q == 1 ? fmt::format("√{}", wholeText(l.quotient.p))
                          : fmt::format("√({}/{})", wholeText(l.quotient.p),
                                        wholeText(l.quotient.q));
    if (lowest != chain) chain += " = " + lowest;
    const std::string root = l.inside == 1 ? std::string() : fmt::format("√{}", l.inside);
    // A coefficient of 1 before a root is left out ("√3", not "1√3"); with inside 1 there is no
    // root and the whole number stands alone.
    std::string simple =
        l.outside.p == 1 && !root.empty() ? root : wholeText(l.outside.p) + root;
    // A denominator other than 1 follows as "/q".
    if (l.outside.q != 1) simple += fmt::format("/{}", wholeText(l.outside.q));
    if (simple != lowest) chain += " = " + simple;
    out += fmt::format("<tr><td><var>d</var> = √{} / √{} = {} ≈ {}</td></tr>\n</table>\n",
                       l.crossSquared, l.uSquared, chain, distanceComma(e));
    return out;
}

// The check by the distance formula, the way it is taught with the Hesse normal form. It is a
// block of its own, which may begin a new page, so that two solutions with their checks still
// fit about one printed page.
std::string htmlFormulaCheck(const WorkedExercise& e)
{
    std::string out;
    const Notation& t = html;
    const char* const n0 = "<var>n</var><sub>0</sub>";
    const char* const ba = "(<var>b</var> − <var>a</var>)";
    // The check is written with the shortest whole multiple of n, not n itself.
    const std::string squares = squareTerms(t, e.nShort, "²");
    out += fmt::format(
        "<section class=\"probe\">\n"
        "<p>Probe zu Aufgabe {4} mit der Abstandsformel <var>d</var> = |{1}·{0}| / |{0}|; {0} ist "
        "das kürzeste ganzzahlige Vielfache von <var>n</var>: {0} = {2}, <var>b</var> − "
        "<var>a</var> = {3}</p>\n",
        n0, ba, inlineColumn(e.nShort), inlineColumn(e.ba), e.position);
    out += "<table class=\"rechnung\">\n";
    out += fmt::format("<tr><td>{}·{} = {} = {}</td></tr>\n", ba, n0,
                       dotTerms(t, e.ba, e.nShort), number(t, e.dotN0));
    out += fmt::format("<tr><td>|{}| = √({}) = √{}{}</td></tr>\n", n0, squares, e.n0Squared,
                       simplifiedRoot(t, e.n0Root));
    // The distance by the formula, squared under one root so that it reads like the root found
    // from the feet.
    out += fmt::format(
        "<tr><td><var>d</var> = |{}| / √{} = √({} / {}) = √{}{}, wie oben</td></tr>\n",
        number(t, e.dotN0), e.n0Squared, wholeText(e.dotN0 * e.dotN0), e.n0Squared,
        e.distanceSquared, simplifiedRoot(t, e.root));
    out += "</table>\n</section>\n";
    return out;
}

std::string htmlLines(const WorkedExercise& e)
{
    // Both lines as vector equations in MathML, in a paragraph the style sheet lets wrap.
    return fmt::format(
        "<p class=\"geraden\"><math display=\"inline\"><mi>g</mi><mo>:</mo>{}<mo>=</mo>{}"
        "<mo>+</mo><mi>r</mi><mo>·</mo>{}</math>\n"
        "<math display=\"inline\"><mi>h</mi><mo>:</mo>{}<mo>=</mo>{}<mo>+</mo><mi>s</mi>"
        "<mo>·</mo>{}</math></p>\n",
        arrowed("x"), column(e.a), column(e.u), arrowed("x"), column(e.b), column(e.w));
}

std::string htmlNotMultiples(const WorkedExercise& e)
{
    const Notation& t = html;
    std::string out;
    const std::int64_t ui = component(e.u, e.i);
    const std::int64_t uj = component(e.u, e.j);
    const std::int64_t wi = component(e.w, e.i);
    const std::int64_t wj = component(e.w, e.j);
    // Two components i and j whose cross products differ prove that u and w are not multiples.
    out += fmt::format(
        "<p><var>u</var><sub>{0}</sub>·<var>w</var><sub>{1}</sub> = {2} = {3} und "
        "<var>u</var><sub>{1}</sub>·<var>w</var><sub>{0}</sub> = {4} = {5} sind "
        "verschieden, also sind <var>u</var> und <var>w</var> keine Vielfachen "
        "voneinander.</p>\n",
        e.i + 1, e.j + 1, product(t, ui, wj), number(t, Big{ui} * wj), product(t, uj, wi),
        number(t, Big{uj} * wi));
    return out;
}

std::string htmlNormalStep(const WorkedExercise& e)
{
    std::string out = htmlNotMultiples(e);
    // Where the lage steps are shown, the system of lines first proves that they do not meet, then
    // the distance follows.
    if (e.lage.shown) out += htmlSystemOfLines(e) + "<p>Ihr Abstand:</p>\n";
    out += fmt::format("<p><var>n</var> = <var>u</var> × <var>w</var> = {}", inlineColumn(e.n));
    // n is also written as a whole factor times its shortest multiple when they differ.
    if (e.nFactor != 1) out += fmt::format(" = {}·{}", e.nFactor, inlineColumn(e.nShort));
    out += "</p>\n";
    return out;
}

std::string htmlSystemStep(const WorkedExercise& e)
{
    return systemIntro + ("<table class=\"rechnung\">\n" + systemRows(e)) + "</table>\n";
}

std::string htmlSolutionSteps(const WorkedExercise& e)
{
    return htmlFirstSteps(e) + htmlLastSteps(e);
}

std::string htmlFirstSteps(const WorkedExercise& e)
{
    // For kinds other than skew the first steps end with the direction test; the system or point
    // test follows in htmlLastSteps.
    if (e.kind != PairKind::Skew) {
        return e.lage.multiples ? htmlDirectionStep(e) : htmlNotMultiples(e);
    }
    const Notation& t = html;
    std::string out = htmlNormalStep(e) + systemIntro;
    out += "<table class=\"rechnung\">\n" + systemRows(e);
    // The s term of (I) and the r term of (II) share one coefficient; when it is 0 the system
    // separates and r and s come from one row each.
    if (e.uw == 0) {
        out += fmt::format("<tr><td>aus (I):</td><td>{} = {}, also <var>r</var> = {}</td></tr>\n",
                           linear(t, {{e.uu, "<var>r</var>"}}), number(t, e.e1), number(t, e.r));
        out += fmt::format("<tr><td>aus (II):</td><td>{} = {}, also <var>s</var> = {}</td></tr>\n",
                           linear(t, {{-e.ww, "<var>s</var>"}}), number(t, e.e2), number(t, e.s));
    } else {
        // Otherwise its first coefficient times (II) minus the shared one times (I) cancels r,
        // leaving an equation in s alone.
        out += fmt::format("<tr><td>{}:</td><td>{} = {}, also <var>s</var> = {}</td></tr>\n",
                           linear(t, {{e.uu, "(II)"}, {-e.uw, "(I)"}}),
                           linear(t, {{e.c, "<var>s</var>"}}), number(t, e.f), number(t, e.s));
        // s put back into (I) gives the r term, then r.
        out += fmt::format(
            "<tr><td>in (I):</td><td>{} = {}{}·{} = {}, also <var>r</var> = {}</td></tr>\n",
            linear(t, {{e.uu, "<var>r</var>"}}), number(t, e.e1), plusTerm(t, e.uw, ""),
            factor(t, e.s), number(t, e.uu * e.r), number(t, e.r));
    }
    out += "</table>\n";
    return out;
}

std::string htmlLastSteps(const WorkedExercise& e)
{
    if (e.kind != PairKind::Skew) {
        // Non-multiples end with the system of lines; multiples with the point test, and only
        // truly parallel lines add their distance.
        if (!e.lage.multiples) return htmlSystemOfLines(e);
        std::string out = htmlPointTest(e);
        if (!e.lage.onLine) out += htmlParallelDistance(e);
        return out;
    }
    const Notation& t = html;
    // Feet from each line's start along its direction, sign and magnitude apart as in
    // htmlSystemOfLines, then their difference.
    std::string out = fmt::format(
        "<p><var>F<sub>g</sub></var> = <var>a</var> {} {}·<var>u</var> = {}, "
        "<var>F<sub>h</sub></var> = <var>b</var> {} {}·<var>w</var> = {}, "
        "<var>F<sub>h</sub></var> − <var>F<sub>g</sub></var> = {}</p>\n",
        e.r < 0 ? "−" : "+", e.r < 0 ? -e.r : e.r, inlineColumn(e.footG), e.s < 0 ? "−" : "+",
        e.s < 0 ? -e.s : e.s, inlineColumn(e.footH), inlineColumn(e.d));
    const std::string squares = squareTerms(t, e.d, "²");
    out += fmt::format(
        "<p>Abstand: |<var>F<sub>h</sub></var> − <var>F<sub>g</sub></var>| = √({}) = √{}", squares,
        e.distanceSquared);
    // The simplified root follows the unsimplified one, then the decimal distance.
    out += simplifiedRoot(t, e.root);
    out += fmt::format(" ≈ {}</p>\n", distanceComma(e));
    out +=
        "<p>Die Richtungen sind nicht parallel, und der Abstand ist nicht 0: <var>g</var> und "
        "<var>h</var> sind windschief.</p>\n";
    return out;
}

std::string renderHtml(const Sheet& sheet)
{
    // A mixed sheet gets another heading and task: classify the lines rather than prove them skew.
    const bool mixed = mixedSheet(sheet);
    const char* const heading =
        mixed ? "Lage zweier Geraden – Arbeitsblatt" : "Windschiefe Geraden – Arbeitsblatt";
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
    // Each group is a sheet of its own, beginning a new page.
    if (sheet.groups != 0 || !sheet.names.empty()) {
        // Every later part's h1 begins a new page; the first h1 has no class, so no empty page
        // comes first.
        out += "h1.gruppe { break-before: page; page-break-before: always; }\n";
    }
    // Picture styles are written only when solutions with pictures are; the kinds' styles only on
    // a mixed sheet.
    if (sheet.solutions && sheet.pictures) out += svgPictureStyle;
    if (sheet.solutions && sheet.pictures && mixed) out += svgKindsStyle;
    out +=
        "</style>\n"
        "</head>\n"
        "<body>\n";
    const std::vector<SheetPart> parts = sheetParts(sheet);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // Each part repeats heading, bounds, counts and the command for the same sheet.
        out += fmt::format("<h1{}>{}{}</h1>\n", k == 0 ? "" : " class=\"gruppe\"", heading,
                           partSuffix(parts[k], ","));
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
        out += fmt::format("Dasselbe Blatt noch einmal: <code>{}</code></p>\n",
                           xmlEscaped(sheet.command));
        out += mixed
                   ? "<p>Untersuchen Sie die gegenseitige Lage der Geraden <var>g</var> und "
                     "<var>h</var>. Berechnen Sie gegebenenfalls den Schnittpunkt oder den "
                     "Abstand.</p>\n"
                   :
            "<p>Zeigen Sie jeweils, dass die Geraden <var>g</var> und <var>h</var> windschief "
            "sind. Berechnen Sie ihren Abstand und die Fußpunkte <var>F<sub>g</sub></var> auf "
            "<var>g</var> und <var>F<sub>h</sub></var> auf <var>h</var> ihres gemeinsamen "
            "Lots.</p>\n";
        for (const WorkedExercise& e : parts[k].exercises) {
            // Exercise numbers are left out when the sheet has several kinds.
            appendExercise(out, e, !severalKinds(sheet));
        }
    }
    // The overview heads the solutions; a sheet's solutions follow it on its page, those of
    // groups and names each begin a new page.
    if (sheet.solutions) {
        // The overview opens the first solutions section, which begins a new page.
        out += "<section class=\"loesungen\">\n";
        appendOverview(out, sheet, parts);
        for (std::size_t k = 0; k < parts.size(); ++k) {
            // With several parts the overview's section is closed, and each part opens its own, so
            // each part's solutions begin a new page; with one part overview and solutions share
            // one section. Either way every section opened is closed below.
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

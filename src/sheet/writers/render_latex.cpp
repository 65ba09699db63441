// The sheet as a complete A4 LaTeX document: vectors as pmatrix, the solutions on a new page.
// It needs only what Debian's texlive-latex-base, texlive-latex-recommended and
// texlive-lang-german provide, and compiles without warnings.
#include <fmt/format.h>

#include <set>
#include <vector>

#include "sheet/model/names.hpp"
#include "sheet/model/notation.hpp"
#include "sheet/pictures/picture.hpp"
#include "sheet/writers/overview.hpp"
#include "sheet/writers/render.hpp"
#include "sheet/writers/tex.hpp"

namespace windschief {

namespace {

const Notation& math = texMath;

std::string column(const Whole3& v)
{
    return fmt::format("\\begin{{pmatrix}}{}\\\\{}\\\\{}\\end{{pmatrix}}", number(math, v.x1),
                       number(math, v.x2), number(math, v.x3));
}

// The title of an exercise: with its number, but not on a sheet of several kinds, where the
// number (counted within its kind) could tell the kind.
std::string title(const WorkedExercise& e, bool numbered)
{
    if (!numbered) return fmt::format("\\subsection*{{Aufgabe {}}}\n", e.position);
    return fmt::format("\\subsection*{{Aufgabe {}\\quad{{\\normalfont\\small Nr.~{}}}}}\n",
                       e.position, groupedText(e.number, "\\,"));
}

// The title of a solution, which runs into the first line of its computation: on a sheet of
// several kinds with the kind, under whose numbering the number counts.
std::string solutionTitle(const WorkedExercise& e)
{
    if (!e.lage.shown) {
        return fmt::format("\\loesungstitel{{Aufgabe {}}}{{Nr.~{}}}\n", e.position,
                           groupedText(e.number, "\\,"));
    }
    return fmt::format("\\loesungstitel{{Aufgabe {}}}{{{}, Nr.~{}}}\n", e.position,
                       kindName(e.kind), groupedText(e.number, "\\,"));
}

void appendExercise(std::string& out, const WorkedExercise& e, bool numbered)
{
    out += title(e, numbered);
    out += fmt::format(
        "\\[ g\\colon\\ \\vec x = {} + r\\cdot {} \\qquad\\qquad "
        "h\\colon\\ \\vec x = {} + s\\cdot {} \\]\n\n",
        column(e.a), column(e.u), column(e.b), column(e.w));
}

// The check by the distance formula, the way it is taught with the Hesse normal form: n0 and
// b - a beside the three steps. It stays on the page of its solution.
void appendFormulaCheck(std::string& out, const WorkedExercise& e)
{
    const Notation& t = math;
    const std::string squares = squareTerms(t, e.nShort, "^2");
    out += fmt::format(
        "Probe zu Aufgabe {} mit der Abstandsformel "
        "$d = \\bigl|(\\vec b - \\vec a)\\cdot\\vec n_0\\bigr| \\,/\\, |\\vec n_0|$; "
        "$\\vec n_0$ ist das kürzeste ganzzahlige Vielfache von $\\vec n$:\n",
        e.position);
    out += fmt::format(
        "\\[ \\vec n_0 = {},\\quad \\vec b - \\vec a = {} \\qquad \\begin{{aligned}}\n",
        column(e.nShort), column(e.ba));
    out += fmt::format("(\\vec b - \\vec a)\\cdot\\vec n_0 &= {} = {} \\\\\n",
                       dotTerms(t, e.ba, e.nShort), number(t, e.dotN0));
    out += fmt::format("|\\vec n_0| &= \\sqrt{{{}}} = \\sqrt{{{}}}{} \\\\\n", squares,
                       e.n0Squared, simplifiedRoot(t, e.n0Root));
    out += fmt::format(
        "d &= \\frac{{\\lvert {}\\rvert}}{{\\sqrt{{{}}}}} = \\sqrt{{\\frac{{{}}}{{{}}}}} = "
        "\\sqrt{{{}}}{}"
        "\\quad\\text{{wie oben}}\n",
        number(t, e.dotN0), e.n0Squared, wholeText(e.dotN0 * e.dotN0), e.n0Squared,
        e.distanceSquared, simplifiedRoot(t, e.root));
    out += "\\end{aligned} \\]\n";
}

void appendNotMultiples(std::string& out, const WorkedExercise& e)
{
    const Notation& t = math;
    const std::int64_t ui = component(e.u, e.i);
    const std::int64_t uj = component(e.u, e.j);
    const std::int64_t wi = component(e.w, e.i);
    const std::int64_t wj = component(e.w, e.j);
    out += fmt::format(
        "$u_{0} w_{1} = {2} = {3}$ und $u_{1} w_{0} = {4} = {5}$ sind verschieden, "
        "also sind $\\vec u$ und $\\vec w$ keine Vielfachen voneinander.\n",
        e.i + 1, e.j + 1, product(t, ui, wj), number(t, Big{ui} * wj), product(t, uj, wi),
        number(t, Big{uj} * wi));
}

// p or p/q as a fraction in running text.
std::string fractionText(const Fraction& x)
{
    return texFraction(x, "\\tfrac");
}

// As a factor: in parentheses when negative.
std::string fractionFactor(const Fraction& x)
{
    return texFractionFactor(x, "\\tfrac");
}

// The system a + r u = b + s w, solved for r and s from two of its equations and tested in the
// third.
void appendSystem(std::string& out, const WorkedExercise& e)
{
    const LageSteps& l = e.lage;
    out +=
        "Gleichsetzen $\\vec a + r\\cdot\\vec u = \\vec b + s\\cdot\\vec w$, Koordinate für "
        "Koordinate geordnet:\n";
    out += "\\[ \\begin{array}{ll}\n";
    const TexSystem system = texSystem(e, "\\tfrac");
    for (const std::string& row : system.rows) out += row + "\n";
    out += system.test;
    if (l.meets) {
        out += "\\quad\\text{stimmt}\n\\end{array} \\]\n";
        const auto along = [&](const char* point, std::int64_t p, const char* direction) {
            return fmt::format("\\vec {} {} {}\\cdot\\vec {}", point, p < 0 ? "-" : "+",
                               p < 0 ? -p : p, direction);
        };
        out += fmt::format(
            "Das System hat eine Lösung: $g$ und $h$ schneiden sich im Punkt\n"
            "\\[ S = {} = {},\\qquad\\text{{Probe: }} {} = {} \\]\n",
            along("a", e.r, "u"), column(l.point), along("b", e.s, "w"), column(l.point));
    } else {
        out += fmt::format(" \\neq {}\n\\end{{array}} \\]\n",
                           number(math, component(e.ba, l.k)));
        out +=
            "Widerspruch: das System hat keine Lösung, $g$ und $h$ schneiden sich nicht. Mit "
            "Richtungen, die keine Vielfachen sind, sind sie windschief.\n";
    }
}

// u and w multiples of each other: w_i/u_i for each component.
void appendDirections(std::string& out, const WorkedExercise& e)
{
    const Notation& t = math;
    const LageSteps& l = e.lage;
    out += "Richtungen: $";
    for (int k = 0; k < 3; ++k) {
        out += fmt::format("{}\\frac{{w_{}}}{{u_{}}} = \\frac{{{}}}{{{}}} = {}",
                           k == 0 ? "" : ",\\quad ", k + 1, k + 1, number(t, component(e.w, k)),
                           number(t, component(e.u, k)), fractionText(l.m));
    }
    out += fmt::format(
        "$. Überall ${}$, also $\\vec w = {}\\cdot\\vec u$: $\\vec u$ und $\\vec w$ sind "
        "Vielfache voneinander, $g$ und $h$ sind parallel oder identisch.\n\n",
        fractionText(l.m), fractionFactor(l.m));
}

// The point test b = a + t u: identical or parallel.
void appendPointTest(std::string& out, const WorkedExercise& e)
{
    const Notation& t = math;
    const LageSteps& l = e.lage;
    out += "Punktprobe: Liegt $\\vec b$ auf $g$, $\\vec b = \\vec a + t\\cdot\\vec u$?\n\\[ ";
    for (int k = 0; k < 3; ++k) {
        out += fmt::format("{}t = \\frac{{b_{} - a_{}}}{{u_{}}} = \\frac{{{}}}{{{}}} = {}",
                           k == 0 ? "" : ",\\qquad ", k + 1, k + 1, k + 1,
                           number(t, component(e.ba, k)), number(t, component(e.u, k)),
                           fractionText(l.t[static_cast<std::size_t>(k)]));
    }
    out += " \\]\n";
    if (l.onLine) {
        out += fmt::format(
            "Überall $t = {}$: $\\vec b = \\vec a + {}\\cdot\\vec u$ liegt auf $g$, und mit "
            "parallelen Richtungen ist $h$ dieselbe Gerade: $g$ und $h$ sind identisch.\n",
            fractionText(l.t[0]), fractionFactor(l.t[0]));
        return;
    }
    out +=
        "Die Werte von $t$ sind verschieden: $\\vec b$ liegt nicht auf $g$. $g$ und $h$ sind "
        "echt parallel.\n";
}

// The distance of parallel lines: that of b from g.
void appendParallelDistance(std::string& out, const WorkedExercise& e)
{
    const Notation& t = math;
    const LageSteps& l = e.lage;
    out +=
        "Abstand des Punktes $\\vec b$ von $g$: "
        "$d = \\bigl|(\\vec b - \\vec a)\\times\\vec u\\bigr| \\,/\\, |\\vec u|$\n";
    // The vectors, then the lengths below them: side by side they would be too wide for the
    // fractions of wider bounds.
    out += fmt::format(
        "\\[ \\vec b - \\vec a = {},\\qquad (\\vec b - \\vec a)\\times\\vec u = {} \\]\n"
        "\\[ \\begin{{aligned}}\n",
        column(e.ba), column(l.baCrossU));
    out += fmt::format("\\bigl|(\\vec b - \\vec a)\\times\\vec u\\bigr| &= \\sqrt{{{}}} = "
                       "\\sqrt{{{}}} \\\\\n",
                       squareTerms(t, l.baCrossU, "^2"), l.crossSquared);
    out += fmt::format("|\\vec u| &= \\sqrt{{{}}} = \\sqrt{{{}}} \\\\\n", squareTerms(t, e.u, "^2"),
                       l.uSquared);
    std::string chain = fmt::format("\\sqrt{{\\frac{{{}}}{{{}}}}}", l.crossSquared, l.uSquared);
    const std::string lowest =
        l.quotient.q == 1
            ? fmt::format("\\sqrt{{{}}}", wholeText(l.quotient.p))
            : fmt::format("\\sqrt{{\\frac{{{}}}{{{}}}}}", wholeText(l.quotient.p),
                          wholeText(l.quotient.q));
    if (lowest != chain) chain += " = " + lowest;
    const std::string root = l.inside == 1 ? std::string() : fmt::format("\\sqrt{{{}}}", l.inside);
    std::string top = l.outside.p == 1 && !root.empty() ? root : wholeText(l.outside.p) + root;
    const std::string simple =
        l.outside.q == 1 ? top : fmt::format("\\frac{{{}}}{{{}}}", top, wholeText(l.outside.q));
    if (simple != lowest) chain += " = " + simple;
    out += fmt::format(
        "d &= \\frac{{\\sqrt{{{}}}}}{{\\sqrt{{{}}}}} = {} \\approx {}{{,}}{}\n"
        "\\end{{aligned}} \\]\n",
        l.crossSquared, l.uSquared, chain, e.distanceText.substr(0, e.distanceText.find('.')),
        e.distanceText.substr(e.distanceText.find('.') + 1));
}

// The first block of a solution, which the picture stands beside: for skew lines the steps up
// to r and s; for lines that meet or not the directions that are no multiples, for parallel or
// identical lines that are.
void appendFirstSteps(std::string& out, const WorkedExercise& e)
{
    if (e.kind != PairKind::Skew) {
        if (e.lage.multiples) {
            appendDirections(out, e);
        } else {
            appendNotMultiples(out, e);
        }
        return;
    }
    const Notation& t = math;
    appendNotMultiples(out, e);
    if (e.lage.shown) {
        appendSystem(out, e);
        out += "Ihr Abstand:\n";
    }
    out += fmt::format("\\[ \\vec n = \\vec u \\times \\vec w = {}", column(e.n));
    if (e.nFactor != 1) out += fmt::format(" = {}\\cdot {}", e.nFactor, column(e.nShort));
    out += " \\]\n";
    out +=
        "Lotfußpunkte $F_g = \\vec a + r\\cdot\\vec u$ und $F_h = \\vec b + s\\cdot\\vec w$: "
        "$\\overrightarrow{F_gF_h}$ steht senkrecht auf $\\vec u$ und $\\vec w$, also "
        "$\\overrightarrow{F_gF_h}\\cdot\\vec u = 0$ und "
        "$\\overrightarrow{F_gF_h}\\cdot\\vec w = 0$:\n";
    out += "\\[ \\begin{array}{ll}\n";
    out += fmt::format("\\text{{(I)}} & {} = {} \\\\\n", linear(t, {{e.uu, "r"}, {-e.uw, "s"}}),
                       number(t, e.e1));
    out += fmt::format("\\text{{(II)}} & {} = {} \\\\[1ex]\n",
                       linear(t, {{e.uw, "r"}, {-e.ww, "s"}}), number(t, e.e2));
    if (e.uw == 0) {
        out += fmt::format("\\text{{aus (I):}} & {} = {},\\ r = {} \\\\\n",
                           linear(t, {{e.uu, "r"}}), number(t, e.e1), number(t, e.r));
        out += fmt::format("\\text{{aus (II):}} & {} = {},\\ s = {}\n", linear(t, {{-e.ww, "s"}}),
                           number(t, e.e2), number(t, e.s));
    } else {
        out += fmt::format("{}: & {} = {},\\ s = {} \\\\\n",
                           linear(t, {{e.uu, "\\text{(II)}"}, {-e.uw, "\\text{(I)}"}}),
                           linear(t, {{e.c, "s"}}), number(t, e.f), number(t, e.s));
        out += fmt::format("\\text{{in (I):}} & {} = {}{}\\cdot {} = {},\\ r = {}\n",
                           linear(t, {{e.uu, "r"}}), number(t, e.e1), plusTerm(t, e.uw, ""),
                           factor(t, e.s), number(t, e.uu * e.r), number(t, e.r));
    }
    out += "\\end{array} \\]\n";
}

// The feet, the distance and the conclusion, across the whole width.
void appendFeet(std::string& out, const WorkedExercise& e)
{
    const Notation& t = math;
    out += fmt::format(
        "\\[ F_g = \\vec a {} {}\\cdot\\vec u = {},\\qquad F_h = \\vec b {} {}\\cdot\\vec w = {},"
        "\\qquad \\overrightarrow{{F_gF_h}} = {} \\]\n",
        e.r < 0 ? "-" : "+", e.r < 0 ? -e.r : e.r, column(e.footG), e.s < 0 ? "-" : "+",
        e.s < 0 ? -e.s : e.s, column(e.footH), column(e.d));
    const std::string squares = squareTerms(t, e.d, "^2");
    out += fmt::format(
        "Abstand: \\[ \\bigl|\\overrightarrow{{F_gF_h}}\\bigr| = \\sqrt{{{}}} = \\sqrt{{{}}}",
        squares, e.distanceSquared);
    out += simplifiedRoot(t, e.root);
    out +=
        fmt::format(" \\approx {}{{,}}{} \\]\n", e.distanceText.substr(0, e.distanceText.find('.')),
                    e.distanceText.substr(e.distanceText.find('.') + 1));
    out +=
        "Die Richtungen sind nicht parallel, und der Abstand ist nicht 0: "
        "$g$ und $h$ sind windschief.\n";
}

// The second block, across the whole width: for skew lines the feet, the distance and the
// check by the distance formula, so that the check stays with what it checks; for the other
// kinds the system a + r u = b + s w, or the point test with the distance of parallel lines.
void appendLastSteps(std::string& out, const WorkedExercise& e)
{
    if (e.kind != PairKind::Skew) {
        if (e.lage.multiples) {
            appendPointTest(out, e);
            if (!e.lage.onLine) {
                out += "\n";
                appendParallelDistance(out, e);
            }
        } else {
            appendSystem(out, e);
        }
        return;
    }
    appendFeet(out, e);
    out += "\n";
    appendFormulaCheck(out, e);
}

// A solution in two blocks (the environment loesungsteil of the preamble), each kept on one
// page: the first steps with the picture at their right, and the last steps. The page may turn
// between the two, so that a page holds two solutions and more.
void appendSolution(std::string& out, const WorkedExercise& e, bool withPicture)
{
    // The title runs into the first line of the computation.
    const std::string heading = solutionTitle(e);
    out += "\\begin{loesungsteil}\n";
    if (withPicture) {
        // The picture at four fifths of its size, at most 4.8 cm by 5.2 cm.
        out += "\\begin{minipage}[t]{\\dimexpr\\linewidth-5cm\\relax}\\vspace{0pt}\n";
        // Beside the picture the steps of several kinds, with their long numbers and inline
        // fractions, are set ragged right, so that no line of them is stretched.
        if (e.lage.shown) out += "\\raggedright\n";
        out += heading;
        appendFirstSteps(out, e);
        out += "\\end{minipage}\\hfill\n\\begin{minipage}[t]{4.8cm}\\vspace{0pt}\\centering\n";
        std::string picture = tikzPicture(pictureOf(e));
        if (picture.ends_with('\n')) picture.pop_back();  // no space beside it in the box
        out += "\\scalebox{0.8}{" + picture + "}\n";
        out += "\\end{minipage}\n";
    } else {
        out += heading;
        appendFirstSteps(out, e);
    }
    out += "\\end{loesungsteil}\n\\begin{loesungsteil}\n";
    appendLastSteps(out, e);
    out += "\\end{loesungsteil}\n\\smallskip\n\n";
}

// Text as LaTeX writes it: its special characters as commands. (A name's letters beyond those
// of inputenc's utf8 and the OT1 fonts cannot be set by pdflatex.)
std::string escaped(std::string_view text)
{
    std::string out;
    for (const char ch : text) {
        switch (ch) {
        case '\\': out += "\\textbackslash{}"; break;
        case '{': out += "\\{"; break;
        case '}': out += "\\}"; break;
        case '$': out += "\\$"; break;
        case '&': out += "\\&"; break;
        case '#': out += "\\#"; break;
        case '%': out += "\\%"; break;
        case '_': out += "\\_"; break;
        case '^': out += "\\^{}"; break;
        case '~': out += "\\~{}"; break;
        case '<': out += "\\textless{}"; break;
        case '>': out += "\\textgreater{}"; break;
        case '|': out += "\\textbar{}"; break;
        case '"': out += "''"; break;
        default: out += ch;
        }
    }
    return out;
}

// ", Gruppe A", " für NAME" or nothing, after the title of a part's sheet.
std::string partSuffix(const SheetPart& part, const char* groupWord)
{
    if (!part.group.empty()) return fmt::format("{} Gruppe {}", groupWord, part.group);
    if (!part.name.empty()) return " für " + escaped(part.name);
    return {};
}

constexpr std::size_t overviewRowsAtOnce = 30;  // rows of one tabular; pages break between them

// The Lösungsübersicht: a table for each part, its columns as wide as the widest cell of all.
void appendOverview(std::string& out, const Sheet& sheet, const std::vector<SheetPart>& parts)
{
    const OverviewStyle style{math, "\\,", "$", "$", "$F_g$", "$F_h$", "$S$", "\\textsuperscript{*}"};
    constexpr Notation plain{"*", "-", "(", ")", "", ""};
    const OverviewStyle measure{plain, " ", "", "", "F_g", "F_h", "S", "*"};
    const ExerciseKeys shared = sharedNumbers(parts);
    const std::span<const OverviewColumn> kinds = overviewColumnsOf(sheet);
    const std::size_t columns = kinds.size();
    // For each column the widest cell, by the length of its plain text.
    std::vector<std::string> widest(columns);
    std::vector<std::size_t> widestLength(columns, 0);
    for (const SheetPart& part : parts) {
        for (const WorkedExercise& e : part.exercises) {
            const bool mark = isShared(shared, e);
            const std::vector<std::string> plainCells = overviewCells(e, measure, mark, kinds);
            const std::vector<std::string> cells = overviewCells(e, style, mark, kinds);
            for (std::size_t c = 0; c < columns; ++c) {
                if (characterCount(plainCells[c]) > widestLength[c]) {
                    widestLength[c] = characterCount(plainCells[c]);
                    widest[c] = cells[c];
                }
            }
        }
    }
    std::string alignment = "@{}";
    std::string headings;
    for (std::size_t c = 0; c < columns; ++c) {
        const std::string heading = overviewHeading(kinds[c], style);
        const bool right = overviewRightAligned(kinds[c]);
        alignment += right ? "r" : "l";
        // The heading holds the room of the widest cell, so that every table is as wide.
        headings += fmt::format("{}\\ooalign{{{}\\cr\\hphantom{{{}}}\\cr}}", c == 0 ? "" : " & ",
                                right ? "\\hfil " + heading : heading + "\\hfil", widest[c]);
    }
    alignment += "@{}";
    out += "\\section*{Lösungsübersicht}\n{\\small\\setlength{\\tabcolsep}{0.8em}\n";
    for (const SheetPart& part : parts) {
        const std::string title = overviewBlockTitle(part);
        if (!title.empty()) out += fmt::format("\\subsection*{{{}}}\n", escaped(title));
        for (std::size_t first = 0; first < part.exercises.size(); first += overviewRowsAtOnce) {
            out += fmt::format("\\begin{{tabular}}{{{}}}\n{} \\\\ \\hline\n", alignment, headings);
            const std::size_t end = std::min(part.exercises.size(), first + overviewRowsAtOnce);
            for (std::size_t k = first; k < end; ++k) {
                const WorkedExercise& e = part.exercises[k];
                const std::vector<std::string> cells =
                    overviewCells(e, style, isShared(shared, e), kinds);
                for (std::size_t c = 0; c < columns; ++c) {
                    out += (c == 0 ? "" : " & ") + cells[c];
                }
                out += " \\\\\n";
            }
            out += "\\end{tabular}\n\n";
        }
    }
    const std::string note = sharedNote(shared, style);
    if (!note.empty()) out += note + "\n\n";
    out += "}\n";
}

}  // namespace

std::string renderLatex(const Sheet& sheet)
{
    std::string out =
        "\\documentclass[a4paper,11pt]{article}\n"
        "\\usepackage[utf8]{inputenc}\n"
        "\\usepackage[ngerman]{babel}\n"
        "\\usepackage{amsmath}\n"
        "\\usepackage[a4paper,margin=2cm]{geometry}\n";
    if (sheet.solutions && sheet.pictures) out += "\\usepackage{tikz}\n";
    out +=
        "\\setlength{\\parindent}{0pt}\n"
        "\\setlength{\\parskip}{0.5ex}\n"
        // A part of a worked solution: in one piece, a size smaller, with less room around its
        // displays.
        "\\newenvironment{loesungsteil}{\\par\\noindent\\begin{minipage}{\\linewidth}\\small\n"
        "  \\setlength{\\parskip}{0pt}\\renewcommand{\\arraystretch}{0.9}"
        "\\setlength{\\abovedisplayskip}{2pt plus 1pt}"
        "\\setlength{\\belowdisplayskip}{2pt plus 1pt}\n"
        "  \\setlength{\\abovedisplayshortskip}{0pt plus 1pt}"
        "\\setlength{\\belowdisplayshortskip}{2pt plus 1pt}}\n"
        "  {\\end{minipage}\\par}\n"
        "\\newcommand{\\loesungstitel}[2]{{\\bfseries #1}\\quad #2\\quad\\ignorespaces}\n"
        "\\begin{document}\n";
    // Each group is a sheet of its own: it begins a new page, numbered from 1 again.
    const std::vector<SheetPart> parts = sheetParts(sheet);
    const bool mixed = mixedSheet(sheet);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k != 0) out += "\\clearpage\n\\setcounter{page}{1}\n";
        out += fmt::format("\\section*{{{} -- Arbeitsblatt{}}}\n",
                           mixed ? "Lage zweier Geraden" : "Windschiefe Geraden",
                           partSuffix(parts[k], ","));
        // The counts of several kinds are long: the head of such a sheet is set ragged right.
        if (mixed) out += "{\\raggedright\n";
        out += fmt::format("Grenzen: ${}$ bis ${}$, insgesamt ${}$ Aufgaben{}\\\\\n",
                           sheet.bounds.lower, sheet.bounds.upper, groupedText(sheet.total, "\\,"),
                           sheet.wholeDistance ? " mit ganzzahligem Abstand" : "");
        if (mixed) out += kindCounts(sheet, "\\,") + "\\\\\n";
        if (sheet.seed) {
            out += fmt::format("Startwert: {}\\\\\n", *sheet.seed);
        } else {
            out += "Aufgaben nach Nummer gewählt\\\\\n";
        }
        // The command breaks between its words, a long path also after each of its slashes.
        std::string command;
        for (const char ch : escaped(sheet.command)) {
            command += ch;
            if (ch == '/') command += "\\allowbreak{}";
        }
        out += fmt::format(
            "{{\\raggedright Dasselbe Blatt noch einmal: {{\\small\\texttt{{{}}}}}\\par}}\n\n",
            command);
        if (mixed) out += "\\par}\n";
        out += "\\medskip\n";
        out += mixed ? "Untersuchen Sie die gegenseitige Lage der Geraden $g$ und $h$. Berechnen "
                       "Sie gegebenenfalls den Schnittpunkt oder den Abstand.\n\n"
                     :
            "Zeigen Sie jeweils, dass die Geraden $g$ und $h$ windschief sind. "
            "Berechnen Sie ihren Abstand und die Fußpunkte $F_g$ auf $g$ und $F_h$ auf $h$ "
            "ihres gemeinsamen Lots.\n\n";
        for (const WorkedExercise& e : parts[k].exercises) {
            appendExercise(out, e, !severalKinds(sheet));
        }
    }
    // The overview heads the solutions; a sheet's solutions follow it on its page, those of
    // groups and names each begin a new page, numbered from 1 again.
    if (sheet.solutions) {
        // The pages of the solutions have narrower margins at the top and bottom, and no room
        // between paragraphs but that of the solutions' own blocks.
        out += "\\clearpage\n\\newgeometry{margin=2cm,top=1.2cm,bottom=1.8cm}\n"
               "\\setlength{\\parskip}{0pt}\n";
        if (parts.size() > 1) out += "\\setcounter{page}{1}\n";
        appendOverview(out, sheet, parts);
        for (const SheetPart& part : parts) {
            if (parts.size() > 1) out += "\\clearpage\n\\setcounter{page}{1}\n";
            out += fmt::format("\\section*{{Lösungen{}}}\n", partSuffix(part, ""));
            for (const WorkedExercise& e : part.exercises) appendSolution(out, e, sheet.pictures);
        }
    }
    out += "\\end{document}\n";
    return out;
}

}  // namespace windschief

// The sheet as a complete A4 LaTeX document: vectors as pmatrix, the solutions on a new page.
// It needs only what Debian's texlive-latex-base, texlive-latex-recommended and
// texlive-lang-german provide, and compiles without warnings.
#include <fmt/format.h>

#include <vector>

#include "sheet/model/notation.hpp"
#include "sheet/pictures/picture.hpp"
#include "sheet/writers/render.hpp"

namespace windschief {

namespace {

constexpr Notation math{"\\cdot ", "-", "(", ")", "\\sqrt{", "}"};

std::string column(const Whole3& v)
{
    return fmt::format("\\begin{{pmatrix}}{}\\\\{}\\\\{}\\end{{pmatrix}}", number(math, v.x1),
                       number(math, v.x2), number(math, v.x3));
}

std::string title(const WorkedExercise& e)
{
    return fmt::format("\\subsection*{{Aufgabe {}\\quad{{\\normalfont\\small Nr.~{}}}}}\n",
                       e.position, groupedText(e.number, "\\,"));
}

// The title of a solution: on a sheet of several kinds with the kind, under whose numbering
// the number counts.
std::string solutionTitle(const WorkedExercise& e)
{
    if (!e.lage.shown) return title(e);
    return fmt::format(
        "\\subsection*{{Aufgabe {}\\quad{{\\normalfont\\small {}, Nr.~{}}}}}\n", e.position,
        kindName(e.kind), groupedText(e.number, "\\,"));
}

void appendExercise(std::string& out, const WorkedExercise& e)
{
    out += title(e);
    out += fmt::format(
        "\\[ g\\colon\\ \\vec x = {} + r\\cdot {} \\qquad\\qquad "
        "h\\colon\\ \\vec x = {} + s\\cdot {} \\]\n\n",
        column(e.a), column(e.u), column(e.b), column(e.w));
}

// The check by the distance formula, the way it is taught with the Hesse normal form: n0 and
// b - a beside the three steps. It is a block of its own, which may begin a new page, so that
// two solutions with their checks still fit about one page.
void appendFormulaCheck(std::string& out, const WorkedExercise& e)
{
    const Notation& t = math;
    const std::string squares = squareTerms(t, e.nShort, "^2");
    out += fmt::format(
        "\\begin{{minipage}}{{\\linewidth}}\n"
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
    out += "\\end{aligned} \\]\n\\end{minipage}\n";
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

const char* const roman[] = {"I", "II", "III"};

// p or p/q as a fraction.
std::string fractionText(const Fraction& x)
{
    if (x.q == 1) return number(math, x.p);
    return fmt::format("{}\\tfrac{{{}}}{{{}}}", x.p < 0 ? "-" : "", wholeText(x.p < 0 ? -x.p : x.p),
                       wholeText(x.q));
}

// As a factor: in parentheses when negative.
std::string fractionFactor(const Fraction& x)
{
    if (x.p < 0) return "\\left(" + fractionText(x) + "\\right)";
    return fractionText(x);
}

// The system a + r u = b + s w, solved for r and s from two of its equations and tested in the
// third.
void appendSystem(std::string& out, const WorkedExercise& e)
{
    const Notation& t = math;
    const LageSteps& l = e.lage;
    out +=
        "Gleichsetzen $\\vec a + r\\cdot\\vec u = \\vec b + s\\cdot\\vec w$, Koordinate für "
        "Koordinate geordnet:\n";
    out += "\\[ \\begin{array}{ll}\n";
    for (int k = 0; k < 3; ++k) {
        out += fmt::format("\\text{{({})}} & {} = {} \\\\{}\n", roman[k],
                           linear(t, {{component(e.u, k), "r"}, {-component(e.w, k), "s"}}),
                           number(t, component(e.ba, k)), k == 2 ? "[1ex]" : "");
    }
    const std::int64_t ui = component(e.u, e.i);
    const std::int64_t uj = component(e.u, e.j);
    const std::string first = fmt::format("\\text{{({})}}", roman[e.i]);
    const std::string second = fmt::format("\\text{{({})}}", roman[e.j]);
    out += fmt::format("{}: & {} = {},\\ s = {} \\\\\n", linear(t, {{ui, second}, {-uj, first}}),
                       linear(t, {{l.c, "s"}}), number(t, l.f), fractionText(l.s));
    out += fmt::format("\\text{{in ({}):}} & {} = {}{} = {},\\ r = {} \\\\\n", roman[e.i],
                       linear(t, {{ui, "r"}}), number(t, component(e.ba, e.i)),
                       plusTerm(t, component(e.w, e.i), "\\cdot " + fractionFactor(l.s)),
                       fractionText(l.rTimesUi), fractionText(l.r));
    const std::int64_t wk = component(e.w, l.k);
    const std::int64_t right = component(e.ba, l.k);
    out += fmt::format("\\text{{in ({}):}} & {}\\cdot {}{} = {}", roman[l.k],
                       factor(t, component(e.u, l.k)), fractionFactor(l.r),
                       plusTerm(t, -wk, "\\cdot " + fractionFactor(l.s)), fractionText(l.third));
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
        out += fmt::format(" \\neq {}\n\\end{{array}} \\]\n", number(t, right));
        out +=
            "Widerspruch: das System hat keine Lösung, $g$ und $h$ schneiden sich nicht. Mit "
            "Richtungen, die keine Vielfachen sind, sind sie windschief.\n";
    }
}

// u and w multiples of each other, the point test, and for parallel lines their distance.
void appendMultiples(std::string& out, const WorkedExercise& e)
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
        "echt parallel.\n\n"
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

void appendKindSolution(std::string& out, const WorkedExercise& e, bool withPicture)
{
    out += "\\begin{minipage}{\\linewidth}\n";
    out += solutionTitle(e);
    if (e.lage.multiples) {
        appendMultiples(out, e);
    } else {
        appendNotMultiples(out, e);
        appendSystem(out, e);
    }
    if (withPicture) out += "\n{\\centering\n" + tikzPicture(pictureOf(e)) + "\\par}\n";
    out += "\\end{minipage}\n\\bigskip\n\n";
}

void appendSolution(std::string& out, const WorkedExercise& e, bool withPicture)
{
    if (e.kind != PairKind::Skew) {
        appendKindSolution(out, e, withPicture);
        return;
    }
    const Notation& t = math;
    out += "\\begin{minipage}{\\linewidth}\n";
    out += solutionTitle(e);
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
    if (withPicture) out += "\n{\\centering\n" + tikzPicture(pictureOf(e)) + "\\par}\n";
    out += "\\end{minipage}\n\\par\\smallskip\n";
    appendFormulaCheck(out, e);
    out += "\\bigskip\n\n";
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
        "\\begin{document}\n";
    // Each group is a sheet of its own: it begins a new page, numbered from 1 again.
    const std::vector<SheetPart> parts = sheetParts(sheet);
    const bool mixed = mixedSheet(sheet);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k != 0) out += "\\clearpage\n\\setcounter{page}{1}\n";
        out += mixed ? "\\section*{Lage zweier Geraden -- Arbeitsblatt"
                     : "\\section*{Windschiefe Geraden -- Arbeitsblatt";
        out += parts[k].group.empty() ? "}\n" : fmt::format(", Gruppe {}}}\n", parts[k].group);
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
        out += fmt::format("Dasselbe Blatt noch einmal: {{\\small\\texttt{{{}}}}}\n\n",
                           sheet.command);
        if (mixed) out += "\\par}\n";
        out += "\\medskip\n";
        out += mixed ? "Untersuchen Sie die gegenseitige Lage der Geraden $g$ und $h$. Berechnen "
                       "Sie gegebenenfalls den Schnittpunkt oder den Abstand.\n\n"
                     :
            "Zeigen Sie jeweils, dass die Geraden $g$ und $h$ windschief sind. "
            "Berechnen Sie ihren Abstand und die Fußpunkte $F_g$ auf $g$ und $F_h$ auf $h$ "
            "ihres gemeinsamen Lots.\n\n";
        for (const WorkedExercise& e : parts[k].exercises) appendExercise(out, e);
    }
    if (sheet.solutions) {
        for (const SheetPart& part : parts) {
            out += "\\clearpage\n";
            if (part.group.empty()) {
                out += "\\section*{Lösungen}\n";
            } else {
                out += fmt::format("\\setcounter{{page}}{{1}}\n\\section*{{Lösungen Gruppe {}}}\n",
                                   part.group);
            }
            for (const WorkedExercise& e : part.exercises) appendSolution(out, e, sheet.pictures);
        }
    }
    out += "\\end{document}\n";
    return out;
}

}  // namespace windschief

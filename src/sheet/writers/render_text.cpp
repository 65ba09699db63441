// The sheet for the terminal: 80 columns, vectors as columns in parentheses.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

#include "sheet/model/names.hpp"
#include "sheet/model/notation.hpp"
#include "sheet/writers/overview.hpp"
#include "sheet/writers/render.hpp"

namespace windschief {

namespace {

// Renders a worksheet on intersecting, parallel and skew line pairs as terminal text, with every
// number written in the single plain notation defined here. renderText is the entry point: for
// each sheet part it writes a header and then the exercises, each exercise being two parametric
// lines whose vectors are stacked over three text rows. If solutions are requested, it then writes
// one overview table whose columns are aligned across all parts, followed by the worked solutions
// part by part. A skew pair gets the common-perpendicular computation plus a check by the distance
// formula. Any other pair branches on whether its directions are multiples: if they are, a point
// test and possibly a point-to-line distance; if not, a linear system.
constexpr Notation plain{"·", "-", "(", ")", "√", ""};

// Formats the three components in the order x1, x2, x3, so index k of the result is row k of a
// column vector.
std::array<std::string, 3> entries(const Whole3& v)
{
    return {number(plain, v.x1), number(plain, v.x2), number(plain, v.x3)};
}

// Appends the three rows of a column vector, right-aligned in a common width.
void appendColumn(std::array<std::string, 3>& rows, const Whole3& v)
{
    const auto e = entries(v);
    // The width is the byte length of the longest entry. For entries "3", "-12" and "7" it is 3,
    // which gives the rows "(   3 )", "( -12 )" and "(   7 )".
    const std::size_t width = std::max({e[0].size(), e[1].size(), e[2].size()});
    for (std::size_t k = 0; k < 3; ++k) rows[k] += fmt::format("( {:>{}} )", e[k], width);
}

// "g: x = a + r·u" with a and u as columns, over three rows.
void appendLine(std::array<std::string, 3>& rows, const char* name, const char* parameter,
                const Whole3& point, const Whole3& direction)
{
    // The seven spaces match the seven characters of "g: x = ", and the five spaces below match "
    // + r·" (the "·" counts as one character), so all three rows reach the column at the same
    // screen position.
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
    // An unnumbered title carries only the position on the sheet.
    if (!numbered) return fmt::format("Aufgabe {}", e.position);
    return fmt::format("Aufgabe {} (Nr. {})", e.position, groupedText(e.number, " "));
}

// The title of a solution: on a sheet of several kinds with the kind, under whose numbering
// the number counts.
std::string solutionTitle(const WorkedExercise& e)
{
    // When the classification steps are not shown, the kind is left out and the numbered exercise
    // title is used instead.
    if (!e.lage.shown) return exerciseTitle(e);
    return fmt::format("Aufgabe {} ({}, Nr. {})", e.position, kindName(e.kind),
                       groupedText(e.number, " "));
}

void appendExercise(std::string& out, const WorkedExercise& e, bool numbered)
{
    // Each row starts with the same two-space indent, and the four spaces after g go into all
    // three rows, so h's columns also line up.
    std::array<std::string, 3> rows{"  ", "  ", "  "};
    appendLine(rows, "g", "r", e.a, e.u);
    for (auto& row : rows) row += "    ";
    appendLine(rows, "h", "s", e.b, e.w);
    out += fmt::format("{}\n\n{}\n{}\n{}\n\n", exerciseTitle(e, numbered), rows[0], rows[1], rows[2]);
}

const char* componentName(int i)
{
    // Maps a coordinate index 0, 1 or 2 to its printed subscript; any other value also gives "3".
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
    // Shows |dot|/√|n₀|² rewritten as a root of dot² over |n₀|², followed by the stored
    // distanceSquared and its simplified root. These values are only printed here, and their
    // agreement rests on the exercise's fields.
    out += fmt::format("    d = |{}| / √{} = √({} / {}) = √{}{}, wie oben\n", number(t, e.dotN0),
                       e.n0Squared, wholeText(e.dotN0 * e.dotN0), e.n0Squared,
                       e.distanceSquared, simplifiedRoot(t, e.root));
}

void appendNotMultiples(std::string& out, const WorkedExercise& e)
{
    const Notation& t = plain;
    const std::int64_t ui = component(e.u, e.i);
    const std::int64_t uj = component(e.u, e.j);
    const std::int64_t wi = component(e.w, e.i);
    const std::int64_t wj = component(e.w, e.j);
    // The positional arguments swap i and j. With i = 0 and j = 2 the text reads "u1·w3 = … und
    // u3·w1 = …". The products are formed as Big rather than in std::int64_t. Two unequal cross
    // products of one coordinate pair are enough to show the directions are not proportional.
    out += fmt::format(
        "  u{0}·w{1} = {2} = {3} und u{1}·w{0} = {4} = {5} sind verschieden,\n"
        "  also sind u und w keine Vielfachen voneinander.\n",
        componentName(e.i), componentName(e.j), product(t, ui, wj), number(t, Big{ui} * wj),
        product(t, uj, wi), number(t, Big{uj} * wi));
}

// Labels of the coordinate equations, indexed by coordinate 0 to 2.
const char* const roman[] = {"I", "II", "III"};

// The text as lines of at most 80 columns (a word longer than that stands alone), each begun
// with the indent and ended with a line break. Words are what lies between two separators; a
// line ends with what the separator has before its spaces.
std::string wrapped(const std::string& text, const std::string& indent = "  ",
                    const std::string& sep = " ")
{
    // Counts UTF-8 code points by skipping continuation bytes, whose top two bits are 10. For
    // example, "·" is two bytes but counts as one column.
    const auto width = [](const std::string& line) {
        std::size_t n = 0;
        for (const char ch : line) n += (static_cast<unsigned char>(ch) & 0xc0) != 0x80;
        return n;
    };
    // The separator with its trailing spaces removed: ", " gives ",", and " " gives "", because
    // find_last_not_of returns npos and npos + 1 wraps to 0.
    const std::string lineEnd = sep.substr(0, sep.find_last_not_of(' ') + 1);
    std::string out;
    std::string line = indent;
    std::size_t at = 0;
    while (at < text.size()) {
        // When no separator is left, find returns npos and the clamp takes the rest of the text as
        // the last word. An empty text skips the loop and yields just the indent and a line break.
        const std::size_t end = std::min(text.find(sep, at), text.size());
        const std::string word = text.substr(at, end - at);
        at = end + sep.size();
        // The line != indent test keeps a word wider than 80 columns from emitting an empty line
        // first; such a word then stands alone on its line.
        if (line != indent && width(line) + width(sep) + width(word) > 80) {
            // A broken line keeps the visible part of the separator. With ", ", "A, B" split
            // between the words gives "  A," and then "  B".
            out += line + lineEnd + "\n";
            line = indent;
        }
        line += (line == indent ? "" : sep) + word;
    }
    return out + line + "\n";
}

std::string fractionText(const Fraction& x)
{
    return slashFraction(plain, x);
}

// The factor form is the one the callers place right after a "·".
std::string fractionFactor(const Fraction& x)
{
    return slashFractionFactor(plain, x);
}

// The system a + r·u = b + s·w, solved for r and s from two of its equations and tested in the
// third.
void appendSystem(std::string& out, const WorkedExercise& e)
{
    const Notation& t = plain;
    const LageSteps& l = e.lage;
    out += "  Gleichsetzen a + r·u = b + s·w, Koordinate für Koordinate geordnet:\n";
    // Rearranging a + r·u = b + s·w gives u_k·r − w_k·s = (b − a)_k for each coordinate k. The
    // label is left-aligned in five columns so "(III)" and "(I)" line up.
    for (int k = 0; k < 3; ++k) {
        out += fmt::format("    {:<5}  {} = {}\n", fmt::format("({})", roman[k]),
                           linear(t, {{component(e.u, k), "r"}, {-component(e.w, k), "s"}}),
                           number(t, component(e.ba, k)));
    }
    const std::int64_t ui = component(e.u, e.i);
    const std::int64_t uj = component(e.u, e.j);
    const std::string first = fmt::format("({})", roman[e.i]);
    const std::string second = fmt::format("({})", roman[e.j]);
    // The combination u_i·(j-th equation) − u_j·(i-th equation) cancels r, because both r terms
    // are u_i·u_j, which leaves c·s = f.
    out += fmt::format("    {}:  {} = {}, also s = {}\n",
                       linear(t, {{ui, second}, {-uj, first}}), linear(t, {{l.c, "s"}}),
                       number(t, l.f), fractionText(l.s));
    // Back-substituting s into equation i gives u_i·r = (b−a)_i + w_i·s.
    out += fmt::format("    in {}:  {} = {}{} = {}, also r = {}\n", first,
                       linear(t, {{ui, "r"}}), number(t, component(e.ba, e.i)),
                       plusTerm(t, component(e.w, e.i), "·" + fractionFactor(l.s)),
                       fractionText(l.rTimesUi), fractionText(l.r));
    const std::int64_t wk = component(e.w, l.k);
    const std::int64_t right = component(e.ba, l.k);
    // Tests the third coordinate at the found r and s. The line is left open so that the branch
    // below can end it with ", stimmt" or " ≠ value".
    out += fmt::format("    in ({}):  {}·{}{} = {}", roman[l.k], factor(t, component(e.u, l.k)),
                       fractionFactor(l.r), plusTerm(t, -wk, "·" + fractionFactor(l.s)),
                       fractionText(l.third));
    if (l.meets) {
        out += ", stimmt\n";
        // Moves the sign outside the product, so p = −2 gives "a - 2·u". This uses the whole
        // numbers e.r and e.s, not the fractions l.r and l.s.
        const auto along = [&](const char* point, std::int64_t p, const char* direction) {
            return fmt::format("{} {} {}·{}", point, p < 0 ? "-" : "+", p < 0 ? -p : p,
                               direction);
        };
        out += wrapped(fmt::format(
            "Das System hat eine Lösung: g und h schneiden sich im Punkt S = {} = {}; Probe: {} "
            "= {}.",
            along("a", e.r, "u"), row(t, l.point), along("b", e.s, "w"), row(t, l.point)));
    } else {
        // Both callers print appendNotMultiples before this function, so the conclusion
        // "windschief" rests on the directions already shown to be non-multiples.
        out += fmt::format(" ≠ {}\n", number(t, right));
        out +=
            "  Widerspruch: das System hat keine Lösung, g und h schneiden sich nicht.\n"
            "  Mit Richtungen, die keine Vielfachen sind, sind sie windschief.\n";
    }
}

// u and w multiples of each other, the point test, and for parallel lines their distance.
void appendMultiples(std::string& out, const WorkedExercise& e)
{
    const Notation& t = plain;
    const LageSteps& l = e.lage;
    out += "  Richtungen:\n";
    // Every ratio w_k/u_k is printed with the same value l.m, and the sentence below relies on all
    // three being equal.
    for (int k = 0; k < 3; ++k) {
        out += fmt::format("    w{}/u{} = {}/{} = {}\n", componentName(k), componentName(k),
                           number(t, component(e.w, k)), factor(t, component(e.u, k)),
                           fractionText(l.m));
    }
    out += wrapped(fmt::format(
        "Überall {}, also w = {}·u: u und w sind Vielfache voneinander, g und h sind parallel "
        "oder identisch.",
        fractionText(l.m), fractionFactor(l.m)));
    out += "  Punktprobe: liegt b auf g, b = a + t·u?\n";
    for (int k = 0; k < 3; ++k) {
        out += fmt::format("    aus x{}: t = (b{} - a{}) / u{} = {}/{} = {}\n", componentName(k),
                           componentName(k), componentName(k), componentName(k),
                           number(t, component(e.ba, k)), factor(t, component(e.u, k)),
                           fractionText(l.t[static_cast<std::size_t>(k)]));
    }
    // Because all three t values are equal in this case, t[0] stands for the common value.
    // Identical lines end here, with no distance.
    if (l.onLine) {
        out += wrapped(fmt::format(
            "Überall t = {}: b = a + {}·u liegt auf g, und mit parallelen Richtungen ist h "
            "dieselbe Gerade: g und h sind identisch.",
            fractionText(l.t[0]), fractionFactor(l.t[0])));
        return;
    }
    out +=
        "  Die Werte von t sind verschieden: b liegt nicht auf g. g und h sind echt\n"
        "  parallel.\n";
    // The distance from point b to line g uses the cross product, since any point of h is as far
    // from g as b is.
    out += "  Abstand des Punktes b von g: d = |(b - a) × u| / |u|\n";
    out += fmt::format("    b - a = {}, (b - a) × u = {}\n", row(t, e.ba), row(t, l.baCrossU));
    out += fmt::format("    |(b - a) × u| = √({}) = √{}\n", squareTerms(t, l.baCrossU, "²"),
                       l.crossSquared);
    out += fmt::format("    |u| = √({}) = √{}\n", squareTerms(t, e.u, "²"), l.uSquared);
    // Builds a chain of equal forms and skips repeats. For example, 20/4 reduces to "√5", which is
    // appended. If the simplified form is also "√5", it is not repeated.
    std::string chain = fmt::format("√({}/{})", l.crossSquared, l.uSquared);
    const std::string lowest =
        l.quotient.q == 1 ? fmt::format("√{}", wholeText(l.quotient.p))
                          : fmt::format("√({}/{})", wholeText(l.quotient.p),
                                        wholeText(l.quotient.q));
    if (lowest != chain) chain += " = " + lowest;
    std::string root = l.inside == 1 ? std::string() : fmt::format("√{}", l.inside);
    // A coefficient of 1 in front of a root is dropped. If inside is 1 there is no root, so an
    // outside value of 3/2 prints as "3/2".
    std::string simple = l.outside.p == 1 && !root.empty() ? root
                                                            : wholeText(l.outside.p) + root;
    if (l.outside.q != 1) simple += fmt::format("/{}", wholeText(l.outside.q));
    if (simple != lowest) chain += " = " + simple;
    // Wrapped at spaces with a four-space indent, since the chain can run past 80 columns.
    out += wrapped(fmt::format("d = √{} / √{} = {} ≈ {}", l.crossSquared, l.uSquared, chain,
                               distanceComma(e)),
                   "    ");
}

void appendKindSolution(std::string& out, const WorkedExercise& e)
{
    out += solutionTitle(e) + "\n";
    // Directions that are multiples lead to the parallel-or-identical path. Otherwise the system
    // decides between intersecting and skew.
    if (e.lage.multiples) {
        appendMultiples(out, e);
    } else {
        appendNotMultiples(out, e);
        appendSystem(out, e);
    }
    out += "\n";
}

void appendSolution(std::string& out, const WorkedExercise& e)
{
    // Only skew pairs take the perpendicular-foot route below.
    if (e.kind != PairKind::Skew) {
        appendKindSolution(out, e);
        return;
    }
    const Notation& t = plain;
    out += solutionTitle(e) + "\n";
    appendNotMultiples(out, e);
    // When the classification is shown, the system's contradiction is printed before the distance
    // part.
    if (e.lage.shown) {
        appendSystem(out, e);
        out += "  Ihr Abstand:\n";
    }
    out += fmt::format("  n = u × w = {}", row(t, e.n));
    // The short normal nShort is shown as a factor of n only when the two differ.
    if (e.nFactor != 1) out += fmt::format(" = {}·{}", e.nFactor, row(t, e.nShort));
    out += "\n";
    out +=
        "  Lotfußpunkte F_g = a + r·u und F_h = b + s·w: F_h - F_g steht senkrecht auf u\n"
        "  und w, also (F_h - F_g)·u = 0 und (F_h - F_g)·w = 0:\n";
    // Expanding (b − a + s·w − r·u)·u = 0 and the same with w gives the coefficients u·u, u·w and
    // w·w for r and s.
    out +=
        fmt::format("    (I)   {} = {}\n", linear(t, {{e.uu, "r"}, {-e.uw, "s"}}), number(t, e.e1));
    out +=
        fmt::format("    (II)  {} = {}\n", linear(t, {{e.uw, "r"}, {-e.ww, "s"}}), number(t, e.e2));
    // With u·w = 0 the two equations separate, and each unknown follows from one equation alone.
    if (e.uw == 0) {
        out += fmt::format("    aus (I):   {} = {}, also r = {}\n", linear(t, {{e.uu, "r"}}),
                           number(t, e.e1), number(t, e.r));
        out += fmt::format("    aus (II):  {} = {}, also s = {}\n", linear(t, {{-e.ww, "s"}}),
                           number(t, e.e2), number(t, e.s));
    } else {
        // The combination u·u·(II) − u·w·(I) cancels r and leaves c·s = f.
        out += fmt::format("    {}:  {} = {}, also s = {}\n",
                           linear(t, {{e.uu, "(II)"}, {-e.uw, "(I)"}}), linear(t, {{e.c, "s"}}),
                           number(t, e.f), number(t, e.s));
        // Back-substitution into (I): u·u·r = e1 + u·w·s.
        out += fmt::format("    in (I):  {} = {}{}·{} = {}, also r = {}\n",
                           linear(t, {{e.uu, "r"}}), number(t, e.e1), plusTerm(t, e.uw, ""),
                           factor(t, e.s), number(t, e.uu * e.r), number(t, e.r));
    }
    // As in the system's point line, the sign of r or s is moved in front of the multiple.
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
    // A group wins over a name. With groupWord "," the worksheet title ends in ", Gruppe A", and
    // with "" the solutions heading ends in " Gruppe A".
    if (!part.group.empty()) return fmt::format("{} Gruppe {}", groupWord, part.group);
    if (!part.name.empty()) return " für " + part.name;
    return {};
}

// The Lösungsübersicht: a table for each part, its columns aligned across all of them.
void appendOverview(std::string& out, const Sheet& sheet, const std::vector<SheetPart>& parts)
{
    const OverviewStyle style{plain, " ", "", "", "F_g", "F_h", "S", "*"};
    const std::span<const OverviewColumn> columns = overviewColumnsOf(sheet);
    // Exercise numbers occurring in more than one part, marked in the cells and explained by the
    // note at the end.
    const ExerciseKeys shared = sharedNumbers(parts);
    std::vector<std::string> headings;
    for (const OverviewColumn column : columns) {
        headings.push_back(overviewHeading(column, style));
    }
    std::vector<std::vector<std::vector<std::string>>> blocks;
    std::vector<std::size_t> widths(headings.size());
    // Widths start at the headings and grow to the widest cell in any part, in characters rather
    // than bytes, so every block uses the same column positions.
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
            // Cannot go negative, because each width is the maximum over all headings and cells of
            // that column.
            const std::string pad(widths[c] - characterCount(cells[c]), ' ');
            text += overviewRightAligned(columns[c]) ? "  " + pad + cells[c] : "  " + cells[c] + pad;
        }
        while (text.back() == ' ') text.pop_back();
        return text + "\n";
    };
    out += "Lösungsübersicht\n\n";
    // blocks[k] belongs to parts[k], since both were filled in the same order.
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
    // The parts are computed once and shared by the sheets, the overview and the solutions, so
    // they appear in the same order in each.
    const std::vector<SheetPart> parts = sheetParts(sheet);
    std::string out;
    const bool mixed = mixedSheet(sheet);
    for (const SheetPart& part : parts) {
        out += fmt::format("{}{}\n\n",
                           mixed ? "Lage zweier Geraden – Arbeitsblatt"
                                 : "Windschiefe Geraden – Arbeitsblatt",
                           partSuffix(part, ","));
        out += fmt::format("Grenzen: {} bis {}, insgesamt {} Aufgaben{}\n", sheet.bounds.lower,
                           sheet.bounds.upper, groupedText(sheet.total, " "),
                           sheet.wholeDistance ? " mit ganzzahligem Abstand" : "");
        // With ", " as separator, a wrapped list of kind counts breaks only after commas.
        if (mixed) out += wrapped(kindCounts(sheet, " "), "", ", ");
        // Without a seed the header states that the exercises were chosen by number.
        if (sheet.seed) {
            out += fmt::format("Startwert: {}\n", *sheet.seed);
        } else {
            out += "Aufgaben nach Nummer gewählt\n";
        }
        out += fmt::format("Dasselbe Blatt noch einmal:\n  {}\n\n", sheet.command);
        out += mixed ? "Untersuchen Sie die gegenseitige Lage der Geraden g und h. Berechnen Sie\n"
                       "gegebenenfalls den Schnittpunkt oder den Abstand.\n\n"
                     : "Zeigen Sie jeweils, dass die Geraden g und h windschief sind. Berechnen "
                       "Sie\n"
                       "ihren Abstand und die Fußpunkte F_g auf g und F_h auf h ihres gemeinsamen "
                       "Lots.\n\n";
        for (const WorkedExercise& e : part.exercises) {
            // Exercise numbers are printed only on sheets of a single kind; this uses
            // severalKinds, a different test from the mixed flag above.
            appendExercise(out, e, !severalKinds(sheet));
        }
    }
    // Solutions follow all exercise sheets: the overview comes first, then the solutions part by
    // part.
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

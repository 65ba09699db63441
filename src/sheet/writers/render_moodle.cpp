// The exercises as a Moodle XML quiz file, for the import into a course's question bank: a
// category named by the bounds (one below it per group), then one cloze question ("embedded
// answers") per exercise. The question shows the two lines in TeX for Moodle's MathJax filter and
// asks for the six coordinates of the feet and the distance, which Moodle checks; its general
// feedback, shown after the attempt, is the worked solution.
//
// Every text passes three layers, escaped for each from the inside out: HTML (the question text
// is HTML), the cloze syntax (inside an embedded answer), and XML (a CDATA section or entities).
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <vector>

#include "sheet/model/lage.hpp"
#include "sheet/model/notation.hpp"
#include "sheet/writers/render.hpp"
#include "sheet/writers/tex.hpp"

namespace windschief {

std::string xmlEscaped(std::string_view text)
{
    std::string out;
    for (const char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

std::string cdataSection(std::string_view text)
{
    // "]]>" would end the section: it is split between two sections.
    std::string out = "<![CDATA[";
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find("]]>", at);
        if (end == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, end - at);
        out += "]]]]><![CDATA[>";
        at = end + 3;
    }
    return out + "]]>";
}

std::string clozeEscaped(std::string_view text)
{
    std::string out;
    for (const char ch : text) {
        if (std::string_view("}#~/\"\\").find(ch) != std::string_view::npos) out += '\\';
        out += ch;
    }
    return out;
}

std::string categoryPath(const std::vector<std::string>& names)
{
    // A "/" in a name is written twice; a single one separates the levels.
    std::string path = "$course$/top";
    for (const std::string& name : names) {
        path += '/';
        for (const char ch : name) path += ch == '/' ? std::string("//") : std::string(1, ch);
    }
    return path;
}

namespace {

const Notation& math = texMath;

std::string column(const Whole3& v)
{
    return fmt::format("\\begin{{pmatrix}}{}\\\\{}\\\\{}\\end{{pmatrix}}", number(math, v.x1),
                       number(math, v.x2), number(math, v.x3));
}

// TeX for MathJax inside HTML: inline and displayed.
std::string inlineMath(const std::string& tex)
{
    return xmlEscaped("\\(" + tex + "\\)");
}

std::string displayMath(const std::string& tex)
{
    return xmlEscaped("\\[ " + tex + " \\]");
}

// The blank fields. Moodle reads each embedded numerical answer as alternatives, each a value
// and a tolerance, and gives a response the fraction of the first alternative whose interval
// value - tolerance to value + tolerance holds it, both ends included (and a hair beyond, 1e-14
// times the larger of value and tolerance, against the rounding of the floating-point numbers).
// A response in no interval gets nothing.
//
// Moodle draws each blank as wide as the longest value among the field's alternatives, counted in
// the characters it keeps of the number after the import: PHP's shortest writing, so 3.000 becomes
// "3" and 2.450 "2.45". (From 7 characters on it adds a random 0 to 15% against guessing.) Left
// alone, the widths would give answers away: a negative coordinate would get a wider blank than a
// positive one, a whole distance a narrower one than the others. So every field ends with an
// alternative worth 0% that only holds its width: a number of exactly that many characters that
// is no answer of any field, -0.5, -0.55, -0.555, ... (coordinates are whole, distances not
// negative). Coming last, it cannot take a mark from a response that an alternative before it
// holds. Every field of a kind is then as wide as the longest answer any exercise of the bounds
// can have, whatever its own answer.

struct NumericalAlternative {
    int percent = 100;
    std::string value;      // written as Moodle keeps it: no trailing zeros after the point
    std::string tolerance;  // "0" for exactly the value
    std::string feedback;   // plain text, shown when a response lands here
};

// The width of each kind of field, the same in every question of a sheet.
struct FieldWidths {
    std::size_t coordinate = 0;  // a whole coordinate of a foot
    std::size_t distance = 0;    // the distance to three decimals
};

// The number of characters of the whole number v in decimal, with its sign.
std::size_t wholeWidth(Big v)
{
    return wholeText(v).size();
}

// value / 10^decimals in decimal, without trailing zeros after the point (nor the point itself).
std::string decimalText(UnsignedBig value, int decimals)
{
    std::string digits = wholeText(static_cast<Big>(value));
    if (digits.size() <= static_cast<std::size_t>(decimals)) {
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    }
    std::string text = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals)) + "." +
                       digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// The feet lie within [2 * lower, 2 * upper]: F_g is the point p of the search, F_h = p + d, and
// p and d are between the bounds. The distance |d| is at most sqrt(3) * max(|lower|, |upper|).
// At least 4 and 6 characters: the same widths for all bounds within -57..57 (the feet then lie
// within -114..114, the distances below 100), and below the 7 characters from which Moodle adds
// its random share.
FieldWidths fieldWidths(const SearchBounds& bounds)
{
    const Big lower = bounds.lower;
    const Big upper = bounds.upper;
    const auto most = static_cast<std::uint64_t>(std::max(lower < 0 ? -lower : lower,
                                                          upper < 0 ? -upper : upper));
    const UnsignedBig longest = roundedRoot({3 * Big{most} * most, 1}, 3);
    return FieldWidths{
        std::max<std::size_t>({4, wholeWidth(2 * lower), wholeWidth(2 * upper)}),
        std::max<std::size_t>(6, wholeWidth(static_cast<Big>(longest / 1000)) + 4)};
}

// The alternative that only holds the width: "-0.5", "-0.55", ... of width characters (at least
// 4).
NumericalAlternative widthKeeper(std::size_t width)
{
    return NumericalAlternative{0, "-0." + std::string(width - 3, '5'), "0", ""};
}

// One embedded numerical answer worth one mark, its alternatives in order, then the width keeper.
std::string numericalField(std::vector<NumericalAlternative> alternatives, std::size_t width,
                           int marks = 1)
{
    alternatives.push_back(widthKeeper(width));
    std::string out = fmt::format("{{{}:NUMERICAL:", marks);
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        const NumericalAlternative& a = alternatives[k];
        if (k != 0) out += '~';
        out += a.percent == 100 ? std::string("=") : fmt::format("%{}%", a.percent);
        out += clozeEscaped(a.value) + ":" + clozeEscaped(a.tolerance);
        if (!a.feedback.empty()) out += "#" + clozeEscaped(xmlEscaped(a.feedback));
    }
    return out + "}";
}

// A whole coordinate: exact.
std::string coordinateField(std::int64_t value, const FieldWidths& widths, int marks = 1)
{
    return numericalField({{100, wholeText(value), "0", ""}}, widths.coordinate, marks);
}

// The distance. Full marks for every response that rounds to the distance correctly rounded to
// three decimals, R3: the interval R3 - 0.0005 to R3 + 0.0005. It holds R3 itself and no other
// number of three decimals, and every correct rounding to more decimals (its ends are the
// correct four-decimal roundings of distances just inside it). Half marks likewise around the
// distance rounded to two decimals, R2: R2 - 0.005 to R2 + 0.005, which holds R3's interval. A
// whole distance typed as a whole number is R3 itself. Where R3 ends in 0 (7.550 for sqrt(57)),
// the two-decimal rounding 7.55 is the same number as R3 and has full marks too: Moodle compares
// numbers, and 7.55 is the right answer written without its last zero.
std::string distanceField(const Fraction& squared, const FieldWidths& widths, int marks = 1)
{
    return numericalField(
        {{100, decimalText(roundedRoot(squared, 3), 3), "0.0005", ""},
         {50, decimalText(roundedRoot(squared, 2), 2), "0.005",
          "Auf zwei Nachkommastellen genau; gefragt sind drei."}},
        widths.distance, marks);
}

std::string distanceField(const WorkedExercise& e, const FieldWidths& widths)
{
    return distanceField(Fraction{static_cast<Big>(e.distanceSquared), 1}, widths);
}

std::string point(const char* name, const Whole3& v, const FieldWidths& widths)
{
    return fmt::format("<p>{}( {} | {} | {} )</p>\n", inlineMath(name),
                       coordinateField(v.x1, widths), coordinateField(v.x2, widths),
                       coordinateField(v.x3, widths));
}

// The two lines of the exercise.
std::string givenLinesText(const WorkedExercise& e)
{
    return "<p>Gegeben sind die Geraden</p>\n<p>" +
           displayMath(fmt::format("g\\colon\\ \\vec x = {} + r\\cdot {} \\qquad "
                                   "h\\colon\\ \\vec x = {} + s\\cdot {}",
                                   column(e.a), column(e.u), column(e.b), column(e.w))) +
           "</p>\n";
}

std::string questionText(const WorkedExercise& e, const FieldWidths& widths)
{
    std::string out = givenLinesText(e);
    out += fmt::format(
        "<p>Zeigen Sie, dass {} und {} windschief sind. Berechnen Sie die Fußpunkte {} auf {} "
        "und {} auf {} ihres gemeinsamen Lots und den Abstand der Geraden, auf drei "
        "Nachkommastellen gerundet.</p>\n",
        inlineMath("g"), inlineMath("h"), inlineMath("F_g"), inlineMath("g"), inlineMath("F_h"),
        inlineMath("h"));
    out += point("F_g", e.footG, widths);
    out += point("F_h", e.footH, widths);
    out += fmt::format("<p>Abstand {} {} (Dezimalkomma oder -punkt, wie in Ihrem Moodle "
                       "üblich)</p>\n",
                       inlineMath("d(g, h) \\approx"), distanceField(e, widths));
    return out;
}

// u and w are not multiples of each other: two products that differ.
std::string notMultiplesText(const WorkedExercise& e)
{
    const Notation& t = math;
    const std::int64_t ui = component(e.u, e.i);
    const std::int64_t uj = component(e.u, e.j);
    const std::int64_t wi = component(e.w, e.i);
    const std::int64_t wj = component(e.w, e.j);
    return fmt::format(
        "<p>{} und {} sind verschieden, also sind {} und {} keine Vielfachen voneinander.</p>\n",
        inlineMath(fmt::format("u_{} w_{} = {} = {}", e.i + 1, e.j + 1, product(t, ui, wj),
                               number(t, Big{ui} * wj))),
        inlineMath(fmt::format("u_{} w_{} = {} = {}", e.j + 1, e.i + 1, product(t, uj, wi),
                               number(t, Big{uj} * wi))),
        inlineMath("\\vec u"), inlineMath("\\vec w"));
}

// The distance of skew lines from their common perpendicular, and its check by the distance
// formula.
std::string skewDistanceText(const WorkedExercise& e)
{
    const Notation& t = math;
    std::string out;
    std::string normal = "\\vec n = \\vec u \\times \\vec w = " + column(e.n);
    if (e.nFactor != 1) normal += fmt::format(" = {}\\cdot {}", e.nFactor, column(e.nShort));
    out += "<p>" + displayMath(normal) + "</p>\n";
    out += fmt::format(
        "<p>Lotfußpunkte {} und {}: {} steht senkrecht auf {} und {}, also {} und {}:</p>\n",
        inlineMath("F_g = \\vec a + r\\cdot\\vec u"), inlineMath("F_h = \\vec b + s\\cdot\\vec w"),
        inlineMath("\\overrightarrow{F_gF_h}"), inlineMath("\\vec u"), inlineMath("\\vec w"),
        inlineMath("\\overrightarrow{F_gF_h}\\cdot\\vec u = 0"),
        inlineMath("\\overrightarrow{F_gF_h}\\cdot\\vec w = 0"));
    std::string system = "\\begin{array}{ll} ";
    system += fmt::format("\\text{{(I)}} & {} = {} \\\\ ", linear(t, {{e.uu, "r"}, {-e.uw, "s"}}),
                          number(t, e.e1));
    system += fmt::format("\\text{{(II)}} & {} = {} \\\\[1ex] ",
                          linear(t, {{e.uw, "r"}, {-e.ww, "s"}}), number(t, e.e2));
    if (e.uw == 0) {
        system += fmt::format("\\text{{aus (I):}} & {} = {},\\ r = {} \\\\ ",
                              linear(t, {{e.uu, "r"}}), number(t, e.e1), number(t, e.r));
        system += fmt::format("\\text{{aus (II):}} & {} = {},\\ s = {} ",
                              linear(t, {{-e.ww, "s"}}), number(t, e.e2), number(t, e.s));
    } else {
        system += fmt::format("{}: & {} = {},\\ s = {} \\\\ ",
                              linear(t, {{e.uu, "\\text{(II)}"}, {-e.uw, "\\text{(I)}"}}),
                              linear(t, {{e.c, "s"}}), number(t, e.f), number(t, e.s));
        system += fmt::format("\\text{{in (I):}} & {} = {}{}\\cdot {} = {},\\ r = {} ",
                              linear(t, {{e.uu, "r"}}), number(t, e.e1), plusTerm(t, e.uw, ""),
                              factor(t, e.s), number(t, e.uu * e.r), number(t, e.r));
    }
    system += "\\end{array}";
    out += "<p>" + displayMath(system) + "</p>\n";
    out += "<p>" +
           displayMath(fmt::format(
               "F_g = \\vec a {} {}\\cdot\\vec u = {},\\qquad F_h = \\vec b {} {}\\cdot\\vec w = "
               "{},\\qquad \\overrightarrow{{F_gF_h}} = {}",
               e.r < 0 ? "-" : "+", e.r < 0 ? -e.r : e.r, column(e.footG), e.s < 0 ? "-" : "+",
               e.s < 0 ? -e.s : e.s, column(e.footH), column(e.d))) +
           "</p>\n";
    const std::string squares = squareTerms(t, e.d, "^2");
    const std::size_t point = e.distanceText.find('.');
    out += "<p>Abstand: " +
           displayMath(fmt::format(
               "\\bigl|\\overrightarrow{{F_gF_h}}\\bigr| = \\sqrt{{{}}} = \\sqrt{{{}}}{} "
               "\\approx {}{{,}}{}",
               squares, e.distanceSquared, simplifiedRoot(t, e.root),
               e.distanceText.substr(0, point), e.distanceText.substr(point + 1))) +
           "</p>\n";
    out += fmt::format(
        "<p>Die Richtungen sind nicht parallel, und der Abstand ist nicht 0: {} und {} sind "
        "windschief.</p>\n",
        inlineMath("g"), inlineMath("h"));
    // The check by the distance formula, as the sheets end each solution.
    const std::string n0Squares = squareTerms(t, e.nShort, "^2");
    out += fmt::format(
        "<p>Probe mit der Abstandsformel {}; {} ist das kürzeste ganzzahlige Vielfache von {}:"
        "</p>\n",
        inlineMath("d = \\bigl|(\\vec b - \\vec a)\\cdot\\vec n_0\\bigr| \\,/\\, "
                   "|\\vec n_0|"),
        inlineMath("\\vec n_0"), inlineMath("\\vec n"));
    out += "<p>" +
           displayMath(fmt::format(
               "\\vec n_0 = {},\\quad \\vec b - \\vec a = {} \\qquad \\begin{{aligned}} "
               "(\\vec b - \\vec a)\\cdot\\vec n_0 &= {} = {} \\\\ "
               "|\\vec n_0| &= \\sqrt{{{}}} = \\sqrt{{{}}}{} \\\\ "
               "d &= \\frac{{\\lvert {}\\rvert}}{{\\sqrt{{{}}}}} = "
               "\\sqrt{{\\frac{{{}}}{{{}}}}} = \\sqrt{{{}}}{}\\quad\\text{{wie oben}} "
               "\\end{{aligned}}",
               column(e.nShort), column(e.ba), dotTerms(t, e.ba, e.nShort), number(t, e.dotN0),
               n0Squares, e.n0Squared, simplifiedRoot(t, e.n0Root), number(t, e.dotN0),
               e.n0Squared, wholeText(e.dotN0 * e.dotN0), e.n0Squared, e.distanceSquared,
               simplifiedRoot(t, e.root))) +
           "</p>\n";
    return out;
}

// The worked solution as on the sheet, in HTML with TeX.
std::string feedbackText(const WorkedExercise& e)
{
    return notMultiplesText(e) + skewDistanceText(e);
}

// Questions of several kinds (Lage zweier Geraden). Every question has the same fields, so that
// none gives its kind away: the kind chosen from a list in a fixed order, then three numbers P
// and a number z that have to be computed in every kind (said in the question for each):
//   windschief  P = F_g, the foot on g of the common perpendicular   z = d(g, h)
//   schneidend  P = S, where the lines meet                            z = r with S = a + r*u
//   parallel    P = F, the foot of the perpendicular from B on g       z = d(g, h)
//   identisch   P = (m | t | s): w = m*u, b = a + t*u, a = b + s*w     z = t again
// No number is the same for a whole kind (the distance 0 of identical lines would be), so a
// constant answer earns little beyond the kind: mostly the coordinates that happen to be 0 or 1.
// Each number is asked to three decimals, full marks around its three-decimal rounding and half
// around its two-decimal one, as the distance of skew lines; the four fields are equally wide:
// as wide as the longest number any exercise of the bounds can ask for.
//
// How far the numbers reach, with M the larger of |lower| and |upper| and D = upper - lower:
// S lies within the bounds, F_g within twice them; F lies on the sphere with the diameter AB
// (the angle at F is right), so |F_i| <= M + sqrt(3)*D/2; r of S (one whole component of u is at
// least 1 in size) and r, s of identical lines are at most D, m at most M; a distance at most
// |b - a| <= sqrt(3)*D.
FieldWidths kindFieldWidths(const SearchBounds& bounds)
{
    const Big lower = bounds.lower;
    const Big upper = bounds.upper;
    const Big most = std::max(lower < 0 ? -lower : lower, upper < 0 ? -upper : upper);
    const Big span = upper - lower;
    const auto diagonal = static_cast<Big>(rootFloor(static_cast<UnsignedBig>(3 * span * span)));
    const Big signedMost = std::max({2 * most, most + diagonal / 2 + 1, span});
    // A sign, the whole part, the point and three decimals; a distance has no sign.
    const std::size_t width = std::max<std::size_t>(
        {6, wholeWidth(-signedMost) + 4, wholeWidth(diagonal + 1) + 4});
    return FieldWidths{width, width};
}

// The marks of the fields of a question of several kinds, 8 in all. Within small bounds many
// coordinates of S and F_g are 0, so P weighs no more than z, and the kind a quarter: the right
// kind with every number 0 earns about 0.4, a constant kind with every number 0 about 0.2.
constexpr int kindMarks = 2;
constexpr int pointMarks = 1;  // each number of P
constexpr int numberMarks = 3;

// The kind as a drop-down list, always in the order of pairKinds.
std::string kindField(PairKind kind)
{
    std::string out = fmt::format("{{{}:MULTICHOICE:", kindMarks);
    for (const PairKind k : pairKinds) {
        if (k != pairKinds[0]) out += '~';
        out += k == kind ? "=" : "%0%";
        out += kindName(k);
    }
    return out + "}";
}

// x * 10^decimals rounded to the nearest whole number, a half away from 0.
Big roundedFraction(const Fraction& x, int decimals)
{
    Big scale = 1;
    for (int k = 0; k < decimals; ++k) scale *= 10;
    const Big p = x.p < 0 ? -x.p : x.p;
    const Big rounded = (2 * p * scale + x.q) / (2 * x.q);
    return x.p < 0 ? -rounded : rounded;
}

// value / 10^decimals as Moodle keeps it: with its sign, without trailing zeros.
std::string signedDecimalText(Big value, int decimals)
{
    const std::string text =
        decimalText(static_cast<UnsignedBig>(value < 0 ? -value : value), decimals);
    return value < 0 && text != "0" ? "-" + text : text;
}

// A number to three decimals: full marks within the rounding interval of its three-decimal
// rounding R3 (R3 - 0.0005 to R3 + 0.0005, which holds the number itself), half within that of
// its two-decimal one, as for the distance above.
std::string decimalField(const Fraction& x, const FieldWidths& widths, int marks)
{
    return numericalField(
        {{100, signedDecimalText(roundedFraction(x, 3), 3), "0.0005", ""},
         {50, signedDecimalText(roundedFraction(x, 2), 2), "0.005",
          "Auf zwei Nachkommastellen genau; gefragt sind drei."}},
        widths.distance, marks);
}

// What a question of several kinds asks for: P and z, numbers or squared distances.
struct KindAnswers {
    std::array<Fraction, 3> p;
    Fraction z;
    bool zIsDistance = false;  // z holds the squared distance
};

KindAnswers kindAnswers(const WorkedExercise& e)
{
    const auto whole = [](const Whole3& v) {
        return std::array<Fraction, 3>{Fraction{v.x1, 1}, Fraction{v.x2, 1}, Fraction{v.x3, 1}};
    };
    const LageSteps& l = e.lage;
    switch (e.kind) {
    case PairKind::Skew:
        return {whole(e.footG), {static_cast<Big>(e.distanceSquared), 1}, true};
    case PairKind::Intersecting: return {whole(l.point), {e.r, 1}, false};
    case PairKind::Parallel: {
        // F = a + r*u with r = (b - a)*u / |u|^2.
        const Big uu = dot(e.u, e.u);
        const Big bau = dot(e.ba, e.u);
        std::array<Fraction, 3> foot;
        for (int i = 0; i < 3; ++i) {
            foot[static_cast<std::size_t>(i)] =
                fraction(component(e.a, i) * uu + bau * component(e.u, i), uu);
        }
        return {foot, l.quotient, true};
    }
    case PairKind::Identical: break;
    }
    // a - b = s*w = s*m*u and b - a = t*u, so s = -t/m.
    const Fraction& t = l.t[0];
    return {{l.m, t, fraction(-t.p * l.m.q, t.q * l.m.p)}, t, false};
}

std::string kindQuestionText(const WorkedExercise& e, const FieldWidths& widths)
{
    std::string out = givenLinesText(e);
    out += fmt::format(
        "<p>Untersuchen Sie die gegenseitige Lage der Geraden {} und {}. Berechnen Sie "
        "gegebenenfalls den Schnittpunkt oder den Abstand.</p>\n",
        inlineMath("g"), inlineMath("h"));
    out += fmt::format("<p>{} und {} sind {}.</p>\n", inlineMath("g"), inlineMath("h"),
                       kindField(e.kind));
    // What P and z are in each kind, in the order of the list.
    const auto m = [](const char* tex) { return inlineMath(tex); };
    out += "<p>Tragen Sie dann je nach Lage als " + m("P") + " drei Zahlen und als " + m("z") +
           " eine Zahl ein, jede auf drei Nachkommastellen gerundet (Dezimalkomma oder -punkt, "
           "wie in Ihrem Moodle üblich):</p>\n<ul>\n";
    out += "<li>windschief: als " + m("P") + " den Fußpunkt " + m("F_g") + " auf " + m("g") +
           " des gemeinsamen Lots von " + m("g") + " und " + m("h") + ", als " + m("z") +
           " ihren Abstand;</li>\n";
    out += "<li>schneidend: als " + m("P") + " den Schnittpunkt " + m("S") + ", als " + m("z") +
           " den Parameter " + m("r") + " mit " +
           m("\\overrightarrow{OS} = \\vec a + r\\cdot\\vec u") + ";</li>\n";
    out += "<li>parallel: als " + m("P") + " den Fußpunkt " + m("F") + " des Lots vom Punkt " +
           m("B") + " (Ortsvektor " + m("\\vec b") + ") auf " + m("g") + ", als " + m("z") +
           " den Abstand der Geraden;</li>\n";
    out += "<li>identisch: als " + m("P") + " die Zahlen " + m("m") + ", " + m("t") + " und " +
           m("s") + " mit " + m("\\vec w = m\\cdot\\vec u") + ", " +
           m("\\vec b = \\vec a + t\\cdot\\vec u") + " und " +
           m("\\vec a = \\vec b + s\\cdot\\vec w") + ", als " + m("z") + " noch einmal " + m("t") +
           ".</li>\n</ul>\n";
    const KindAnswers answers = kindAnswers(e);
    out += fmt::format("<p>{}( {} | {} | {} )</p>\n", inlineMath("P"),
                       decimalField(answers.p[0], widths, pointMarks),
                       decimalField(answers.p[1], widths, pointMarks),
                       decimalField(answers.p[2], widths, pointMarks));
    out += fmt::format("<p>{} {}</p>\n", inlineMath("z \\approx"),
                       answers.zIsDistance ? distanceField(answers.z, widths, numberMarks)
                                           : decimalField(answers.z, widths, numberMarks));
    return out;
}

// p/q in TeX: a whole number when q = 1.
std::string fractionTex(const Fraction& x)
{
    return texFraction(x, "\\frac");
}

std::string fractionFactorTex(const Fraction& x)
{
    return texFractionFactor(x, "\\frac");
}

// a + r*u = b + s*w component by component, solved from two equations and tested in the third.
std::string systemText(const WorkedExercise& e)
{
    const Notation& t = math;
    const LageSteps& l = e.lage;
    std::string out = fmt::format(
        "<p>Gleichsetzen {}, Koordinate für Koordinate:</p>\n",
        inlineMath("\\vec a + r\\cdot\\vec u = \\vec b + s\\cdot\\vec w"));
    const TexSystem rows = texSystem(e, "\\frac");
    std::string system = "\\begin{array}{ll} ";
    for (const std::string& row : rows.rows) system += row + " ";
    system += fmt::format("{} {} {}", rows.test, l.meets ? "=" : "\\neq",
                          number(t, component(e.ba, l.k)));
    if (l.meets) system += "\\quad\\text{stimmt}";
    system += "\\end{array}";
    out += "<p>" + displayMath(system) + "</p>\n";
    if (l.meets) {
        const auto along = [](const char* p, std::int64_t k, const char* v) {
            return fmt::format("\\vec {} {} {}\\cdot\\vec {}", p, k < 0 ? "-" : "+",
                               k < 0 ? -k : k, v);
        };
        out += fmt::format(
            "<p>Die dritte Gleichung stimmt: {} und {} schneiden sich im Punkt</p>\n<p>{}</p>\n",
            inlineMath("g"), inlineMath("h"),
            displayMath(fmt::format("S = {} = {},\\qquad\\text{{Probe: }} {} = {}",
                                    along("a", e.r, "u"), column(l.point), along("b", e.s, "w"),
                                    column(l.point))));
    } else {
        out += fmt::format(
            "<p>Widerspruch: Das System hat keine Lösung, {} und {} schneiden sich nicht. Da ihre "
            "Richtungen keine Vielfachen voneinander sind, sind sie windschief.</p>\n",
            inlineMath("g"), inlineMath("h"));
    }
    return out;
}

// u and w multiples of each other, the point test, and the distance of parallel lines.
std::string multiplesText(const WorkedExercise& e)
{
    const Notation& t = math;
    const LageSteps& l = e.lage;
    std::string ratios;
    std::string tests;
    // p/q, then its lowest terms where they are written otherwise.
    const auto quotient = [](std::int64_t p, std::int64_t q, const Fraction& lowest) {
        const std::string raw =
            fmt::format("\\frac{{{}}}{{{}}}", number(math, p), number(math, q));
        const std::string simple = fractionTex(lowest);
        return raw == simple ? raw : raw + " = " + simple;
    };
    for (int k = 0; k < 3; ++k) {
        ratios += fmt::format("{}\\frac{{w_{}}}{{u_{}}} = {}", k == 0 ? "" : ",\\quad ", k + 1,
                              k + 1, quotient(component(e.w, k), component(e.u, k), l.m));
        tests += fmt::format("{}t = \\frac{{b_{} - a_{}}}{{u_{}}} = {}", k == 0 ? "" : ",\\quad ",
                             k + 1, k + 1, k + 1,
                             quotient(component(e.ba, k), component(e.u, k),
                                      l.t[static_cast<std::size_t>(k)]));
    }
    std::string out = fmt::format(
        "<p>Richtungen: {}. Überall {}, also {}: {} und {} sind Vielfache voneinander, {} und "
        "{} sind parallel oder identisch.</p>\n",
        inlineMath(ratios), inlineMath(fractionTex(l.m)),
        inlineMath("\\vec w = " + fractionFactorTex(l.m) + "\\cdot\\vec u"),
        inlineMath("\\vec u"), inlineMath("\\vec w"), inlineMath("g"), inlineMath("h"));
    out += fmt::format("<p>Punktprobe: Liegt {} auf {}, {}?</p>\n<p>{}</p>\n",
                       inlineMath("\\vec b"), inlineMath("g"),
                       inlineMath("\\vec b = \\vec a + t\\cdot\\vec u"), displayMath(tests));
    if (l.onLine) {
        out += fmt::format(
            "<p>Überall {}: {} liegt auf {}, und da die Richtungen Vielfache voneinander sind, "
            "ist {} dieselbe Gerade: {} und {} sind identisch.</p>\n",
            inlineMath("t = " + fractionTex(l.t[0])),
            inlineMath("\\vec b = \\vec a + " + fractionFactorTex(l.t[0]) + "\\cdot\\vec u"),
            inlineMath("g"), inlineMath("h"), inlineMath("g"), inlineMath("h"));
        return out;
    }
    out += fmt::format(
        "<p>Die Werte von {} sind verschieden: {} liegt nicht auf {}. {} und {} sind echt "
        "parallel.</p>\n<p>Abstand des Punktes {} von {}: {}</p>\n",
        inlineMath("t"), inlineMath("\\vec b"), inlineMath("g"), inlineMath("g"),
        inlineMath("h"), inlineMath("\\vec b"), inlineMath("g"),
        inlineMath("d = \\bigl|(\\vec b - \\vec a)\\times\\vec u\\bigr| \\,/\\, |\\vec u|"));
    const std::string root = l.inside == 1 ? std::string() : fmt::format("\\sqrt{{{}}}", l.inside);
    const std::string top =
        l.outside.p == 1 && !root.empty() ? root : wholeText(l.outside.p) + root;
    const std::string simple =
        l.outside.q == 1 ? top : fmt::format("\\frac{{{}}}{{{}}}", top, wholeText(l.outside.q));
    // sqrt(cross/u^2), in lowest terms, simplified: each where it is written otherwise.
    std::string chain = fmt::format("\\sqrt{{\\frac{{{}}}{{{}}}}}", l.crossSquared, l.uSquared);
    const std::string lowest = l.quotient.q == 1
                                   ? fmt::format("\\sqrt{{{}}}", wholeText(l.quotient.p))
                                   : "\\sqrt{" + fractionTex(l.quotient) + "}";
    if (lowest != chain) chain += " = " + lowest;
    if (simple != lowest) chain += " = " + simple;
    const std::size_t point = e.distanceText.find('.');
    out += "<p>" +
           displayMath(fmt::format(
               "\\vec b - \\vec a = {},\\quad (\\vec b - \\vec a)\\times\\vec u = {} \\qquad "
               "\\begin{{aligned}} "
               "\\bigl|(\\vec b - \\vec a)\\times\\vec u\\bigr| "
               "&= \\sqrt{{{}}} = \\sqrt{{{}}} \\\\ "
               "|\\vec u| &= \\sqrt{{{}}} = \\sqrt{{{}}} \\\\ "
               "d &= {} \\approx {}{{,}}{} "
               "\\end{{aligned}}",
               column(e.ba), column(l.baCrossU), squareTerms(t, l.baCrossU, "^2"), l.crossSquared,
               squareTerms(t, e.u, "^2"), l.uSquared, chain, e.distanceText.substr(0, point),
               e.distanceText.substr(point + 1))) +
           "</p>\n";
    return out;
}

// The worked solution of a question of several kinds: the steps that decide the kind, then the
// intersection point or the distance.
std::string kindFeedbackText(const WorkedExercise& e)
{
    if (e.lage.multiples) return multiplesText(e);
    std::string out = notMultiplesText(e) + systemText(e);
    if (e.kind == PairKind::Skew) out += "<p>Ihr Abstand:</p>\n" + skewDistanceText(e);
    return out;
}

// The bounds, and whether only whole distances were drawn: questions of another kind go to a
// category of their own.
std::string boundsName(const Sheet& sheet)
{
    return fmt::format("{} bis {}{}", sheet.bounds.lower, sheet.bounds.upper,
                       sheet.wholeDistance ? ", ganzzahliger Abstand" : "");
}

void appendCategory(std::string& out, const Sheet& sheet, const std::string& group)
{
    std::vector<std::string> names = {"Windschiefe Geraden", boundsName(sheet)};
    if (!group.empty()) names.push_back("Gruppe " + group);
    const std::string about = fmt::format(
        "<p>Windschiefe Geraden zu den Grenzen {} bis {}{}, {} aus {} Aufgaben{}. "
        "Dieselben Fragen noch einmal: <code>{}</code></p>",
        sheet.bounds.lower, sheet.bounds.upper, group.empty() ? "" : ", Gruppe " + group,
        sheet.seed ? "gezogen" : "nach Nummer gewählt", groupedText(sheet.total, " "),
        sheet.wholeDistance ? " mit ganzzahligem Abstand" : "",
        xmlEscaped(sheet.command));
    out += fmt::format(
        "  <question type=\"category\">\n"
        "    <category><text>{}</text></category>\n"
        "    <info format=\"html\"><text>{}</text></info>\n"
        "  </question>\n",
        xmlEscaped(categoryPath(names)), cdataSection(about));
}

// One category for each kind below the bounds (and the group): a random question from the
// category of the bounds, subcategories included, mixes the kinds; from one kind's, it does not.
void appendKindCategory(std::string& out, const Sheet& sheet, const std::string& group,
                        PairKind kind)
{
    std::vector<std::string> names = {"Lage zweier Geraden", boundsName(sheet)};
    if (!group.empty()) names.push_back("Gruppe " + group);
    names.emplace_back(kindName(kind));
    std::uint64_t count = 0;
    for (const auto& [k, c] : sheet.kinds) {
        if (k == kind) count = c;
    }
    const std::string about = fmt::format(
        "<p>Lage zweier Geraden zu den Grenzen {} bis {}{}: {}, {} aus {} Aufgaben dieser Lage. "
        "Dieselben Fragen noch einmal: <code>{}</code></p>",
        sheet.bounds.lower, sheet.bounds.upper, group.empty() ? "" : ", Gruppe " + group,
        kindName(kind), sheet.seed ? "gezogen" : "nach Nummer gewählt", groupedText(count, " "),
        xmlEscaped(sheet.command));
    out += fmt::format(
        "  <question type=\"category\">\n"
        "    <category><text>{}</text></category>\n"
        "    <info format=\"html\"><text>{}</text></info>\n"
        "  </question>\n",
        xmlEscaped(categoryPath(names)), cdataSection(about));
}

void appendQuestion(std::string& out, const std::string& name, const std::string& text,
                    const std::string& feedback)
{
    out += fmt::format(
        "  <question type=\"cloze\">\n"
        "    <name><text>{}</text></name>\n"
        "    <questiontext format=\"html\"><text>{}</text></questiontext>\n"
        "    <generalfeedback format=\"html\"><text>{}</text></generalfeedback>\n"
        "    <penalty>0.3333333</penalty>\n"
        "    <hidden>0</hidden>\n"
        "  </question>\n",
        xmlEscaped(name), cdataSection(text), feedback.empty() ? feedback : cdataSection(feedback));
}

// A sheet of several kinds: in each part (group), the questions of each kind under its category.
std::string renderKindsMoodle(const Sheet& sheet)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    const FieldWidths widths = kindFieldWidths(sheet.bounds);
    std::set<std::pair<PairKind, std::uint64_t>> named;
    for (const SheetPart& part : sheetParts(sheet)) {
        for (const PairKind kind : pairKinds) {
            bool first = true;
            for (const WorkedExercise& e : part.exercises) {
                if (e.kind != kind) continue;
                if (first) appendKindCategory(out, sheet, part.group, kind);
                first = false;
                std::string name = fmt::format("Lage zweier Geraden, {} Nr. {}", kindName(kind),
                                               groupedText(e.number, " "));
                if (!named.insert({kind, e.number}).second) {
                    name += fmt::format(" (Aufgabe {})", e.position);
                }
                appendQuestion(out, name, kindQuestionText(e, widths),
                               sheet.solutions ? kindFeedbackText(e) : std::string());
            }
        }
    }
    out += "</quiz>\n";
    return out;
}

}  // namespace

std::string renderMoodle(const Sheet& sheet)
{
    if (mixedSheet(sheet)) return renderKindsMoodle(sheet);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    const FieldWidths widths = fieldWidths(sheet.bounds);
    std::set<std::uint64_t> named;  // a number chosen twice gets its position in the name
    for (const SheetPart& part : sheetParts(sheet)) {
        appendCategory(out, sheet, part.group);
        for (const WorkedExercise& e : part.exercises) {
            std::string name = "Windschiefe Geraden Nr. " + groupedText(e.number, " ");
            if (!named.insert(e.number).second) name += fmt::format(" (Aufgabe {})", e.position);
            appendQuestion(out, name, questionText(e, widths),
                           sheet.solutions ? feedbackText(e) : std::string());
        }
    }
    out += "</quiz>\n";
    return out;
}

}  // namespace windschief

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

#include "sheet/kinds/kinds.hpp"
#include "sheet/model/kind_steps.hpp"
#include "sheet/model/notation.hpp"
#include "sheet/solution/mistakes.hpp"
#include "sheet/writers/escape.hpp"
#include "sheet/writers/moodle.hpp"
#include "sheet/writers/writers.hpp"
#include "sheet/writers/tex.hpp"
#include "sheet/solution/solution.hpp"

namespace windschief {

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

std::string columnTex(const Whole3& v)
{
    return fmt::format("\\begin{{pmatrix}}{}\\\\{}\\\\{}\\end{{pmatrix}}", number(math, v.x1),
                       number(math, v.x2), number(math, v.x3));
}

}  // namespace

// TeX for MathJax inside HTML: inline and displayed.
std::string inlineMath(const std::string& tex)
{
    return xmlEscaped("\\(" + tex + "\\)");
}

std::string displayMath(const std::string& tex)
{
    return xmlEscaped("\\[ " + tex + " \\]");
}

namespace {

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

// The number of characters of the whole number v in decimal, with its sign.
std::size_t wholeWidth(Big v)
{
    return wholeText(v).size();
}

// value / 10^decimals in decimal, without trailing zeros after the point (nor the point itself).
std::string decimalText(UnsignedBig value, int decimals)
{
    return withoutTrailingZeros(scaledText(value, decimals));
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

}  // namespace

namespace {

// The feedback of an embedded answer as HTML: the plain text of the table of mistakes with every
// index a subscript (F_g, x₁, n₀ all alike), escaped for HTML and then for the cloze syntax.
std::string feedbackHtml(std::string_view plain)
{
    static constexpr std::pair<std::string_view, std::string_view> indices[] = {
        {"F_g", "F<sub>g</sub>"}, {"F_h", "F<sub>h</sub>"}, {"x₁", "x<sub>1</sub>"},
        {"x₂", "x<sub>2</sub>"},  {"x₃", "x<sub>3</sub>"},  {"n₀", "n<sub>0</sub>"}};
    std::string html = xmlEscaped(plain);
    for (const auto& [from, to] : indices) {
        for (std::size_t at = html.find(from); at != std::string::npos;
             at = html.find(from, at + to.size())) {
            html.replace(at, from.size(), to);
        }
    }
    return clozeFeedbackEscaped(html);
}

}  // namespace

// One embedded numerical answer worth one mark, its alternatives in order, then the width keeper.
std::string numericalField(std::vector<NumericalAlternative> alternatives, std::size_t width,
                           int marks)
{
    alternatives.push_back(widthKeeper(width));
    std::string out = fmt::format("{{{}:NUMERICAL:", marks);
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        const NumericalAlternative& a = alternatives[k];
        if (k != 0) out += '~';
        out += a.percent == 100 ? std::string("=") : fmt::format("%{}%", a.percent);
        out += clozeEscaped(a.value) + ":" + clozeEscaped(a.tolerance);
        if (!a.feedback.empty()) out += "#" + feedbackHtml(a.feedback);
    }
    return out + "}";
}


// The typical wrong answers of the catalogue after the right ones, each with its feedback.
void addExtra(std::vector<NumericalAlternative>& alternatives, const std::vector<ExtraAnswer>& extra)
{
    for (const ExtraAnswer& a : extra) {
        alternatives.push_back({a.percent, a.value, a.tolerance, a.feedback});
    }
}

namespace {

// A whole coordinate: exact; then the typical wrong values of this coordinate of the point.
std::string coordinateField(std::int64_t value, const FieldWidths& widths, int marks = 1,
                            const std::vector<ExtraAnswer>& extra = {})
{
    std::vector<NumericalAlternative> alternatives{{100, wholeText(value), "0", ""}};
    addExtra(alternatives, extra);
    return numericalField(std::move(alternatives), widths.coordinate, marks);
}

// The distance. Full marks for every response that rounds to the distance correctly rounded to
// three decimals, R3: the interval R3 - 0.0005 to R3 + 0.0005. It holds R3 itself and no other
// number of three decimals, and every correct rounding to more decimals (its ends are the
// correct four-decimal roundings of distances just inside it). Half marks likewise around the
// distance rounded to two decimals, R2: R2 - 0.005 to R2 + 0.005, which holds R3's interval. A
// whole distance typed as a whole number is R3 itself. Where R3 ends in 0 (7.550 for sqrt(57)),
// the two-decimal rounding 7.55 is the same number as R3 and has full marks: Moodle compares
// numbers, and 7.55 is the right answer written without its last zero. After these come the
// distance cut off to two decimals and the catalogue's wrong distances (distanceAnswers). A
// question of skew lines alone keeps the two-decimal rounding as the distance's second answer,
// where tools that read its answers back (the three-decimal and the two-decimal distance) find
// it; in one of several kinds the distance cut off to three decimals has its own answer before it.
std::string distanceField(const Fraction& squared, const FieldWidths& widths,
                          const std::vector<Mistake>& mistakes, int marks = 1,
                          bool cutOffApart = false)
{
    std::vector<NumericalAlternative> alternatives{
        {100, decimalText(roundedRoot(squared, 3), 3), "0.0005", ""}};
    addExtra(alternatives, distanceAnswers(mistakes, squared, widths.distance, cutOffApart));
    return numericalField(std::move(alternatives), widths.distance, marks);
}

std::string distanceField(const WorkedExercise& e, const FieldWidths& widths,
                          const std::vector<Mistake>& mistakes)
{
    return distanceField(Fraction{static_cast<Big>(e.distanceSquared), 1}, widths, mistakes);
}

std::string point(const char* name, const Whole3& v, const FieldWidths& widths,
                  const std::vector<Mistake>& mistakes, AnswerId answer)
{
    const auto field = [&](int c) {
        return coordinateField(component(v, c), widths, 1,
                               coordinateAnswers(mistakes, answer, c, component(v, c),
                                                 widths.coordinate));
    };
    return fmt::format("<p>{}( {} | {} | {} )</p>\n", inlineMath(name), field(0), field(1),
                       field(2));
}

// The two lines of the exercise, one above the other: side by side they would be wider than a
// phone's screen.
std::string givenLinesText(const WorkedExercise& e)
{
    return "<p>Gegeben sind die Geraden</p>\n<p>" +
           displayMath(fmt::format("g\\colon\\ \\vec x = {} + r\\cdot {}", columnTex(e.a),
                                   columnTex(e.u))) +
           "</p>\n<p>" +
           displayMath(fmt::format("h\\colon\\ \\vec x = {} + s\\cdot {}", columnTex(e.b),
                                   columnTex(e.w))) +
           "</p>\n";
}

// Which decimal separator to type. Moodle reads a number by the separators of the site's
// language: a German site a comma (and a point as well), an English one only a point, taking a
// comma for a thousands separator ("3,464" is 3464). The file is made for one of them.
std::string decimalSaid(bool decimalPoint)
{
    return decimalPoint ? "mit Dezimalpunkt, etwa 2.449" : "mit Dezimalkomma, etwa 2,449";
}

// The feedback's numbers with a decimal point, for a file whose students type one: in the
// mistakes' messages "4,123" (a digit on both sides of the comma; the coordinates of a point are
// separated by a comma and a space), in TeX "4{,}123".
std::string withDecimalPoint(std::string text)
{
    for (std::size_t at = text.find("{,}"); at != std::string::npos; at = text.find("{,}", at)) {
        text.replace(at, 3, ".");
    }
    const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
    for (std::size_t at = 1; at + 1 < text.size(); ++at) {
        if (text[at] == ',' && digit(text[at - 1]) && digit(text[at + 1])) text[at] = '.';
    }
    return text;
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
    const std::vector<Mistake> mistakes = mistakesOf(e);
    out += point("F_g", e.footG, widths, mistakes, AnswerId::FootG);
    out += point("F_h", e.footH, widths, mistakes, AnswerId::FootH);
    out += fmt::format("<p>Abstand {} {} ({})</p>\n", inlineMath("d(g, h) \\approx"),
                       distanceField(e, widths, mistakes), decimalSaid(widths.decimalPoint));
    return widths.decimalPoint ? withDecimalPoint(out) : out;
}

// The worked solution as on the sheet, in HTML with TeX for MathJax.
std::string feedbackText(const WorkedExercise& e, const FieldWidths& widths)
{
    std::string out;
    for (const Step& step : solutionOf(e).steps) {
        for (const Part& part : step.parts) {
            if (part.kind == PartKind::Prose) {
                out += "<p>" + xmlEscaped(texProse(part, false, "\\(", "\\)")) + "</p>\n";
            } else if (part.sideBySide) {
                // The separator as HTML, after the escaping of the mathematics.
                std::string lines = xmlEscaped(texSideBySide(part, false, "\\(", "\\)", "\x02"));
                for (std::size_t at = lines.find('\x02'); at != std::string::npos;
                     at = lines.find('\x02', at)) {
                    lines.replace(at, 1, " &emsp; ");
                }
                out += "<p>" + lines + "</p>\n";
            } else {
                out += "<p>" + displayMath(texRows(part, false)) + "</p>\n";
            }
        }
    }
    return widths.decimalPoint ? withDecimalPoint(out) : out;
}

// The hints of a question, shown one after each wrong try of an interactive quiz: the first steps
// of the solution with the question's vectors, never a result.
std::string vectorTex(const char* name, const Whole3& v)
{
    return inlineMath(fmt::format("\\vec {} = {}", name, columnTex(v)));
}

std::vector<std::string> skewHints(const WorkedExercise& e)
{
    const Whole3 ba{e.b.x1 - e.a.x1, e.b.x2 - e.a.x2, e.b.x3 - e.a.x3};
    return {
        "<p>Die Lotfußpunkte liegen auf den Geraden: " +
            inlineMath("F_g = \\vec a + r\\cdot\\vec u") + " und " +
            inlineMath("F_h = \\vec b + s\\cdot\\vec w") + ". Der Vektor " +
            inlineMath("\\overrightarrow{F_gF_h} = \\vec b - \\vec a + s\\cdot\\vec w - "
                       "r\\cdot\\vec u") +
            " mit " + vectorTex("b - \\vec a", ba) + " steht senkrecht auf " + vectorTex("u", e.u) +
            " und " + vectorTex("w", e.w) + ": " +
            inlineMath("\\overrightarrow{F_gF_h}\\cdot\\vec u = 0") + " und " +
            inlineMath("\\overrightarrow{F_gF_h}\\cdot\\vec w = 0") +
            " sind zwei Gleichungen für " + inlineMath("r") + " und " + inlineMath("s") + ".</p>",
        "<p>Mit " + inlineMath("r") + " und " + inlineMath("s") + " folgen " + inlineMath("F_g") +
            " und " + inlineMath("F_h") + ", der Abstand ist " +
            inlineMath("d = \\left|\\overrightarrow{F_gF_h}\\right|") +
            ". Zur Probe: " +
            inlineMath("d = \\frac{|(\\vec b - \\vec a)\\cdot\\vec n|}{|\\vec n|}") + " mit " +
            inlineMath("\\vec n = \\vec u \\times \\vec w") +
            "; erst das Ergebnis auf drei Nachkommastellen runden.</p>"};
}

// The hints of a question of several kinds: what decides the kind, then how each kind's numbers
// are found; the same for every kind, so that they give none away.
std::vector<std::string> kindHints(const WorkedExercise& e)
{
    return {
        "<p>Vergleichen Sie zuerst die Richtungsvektoren " + vectorTex("u", e.u) + " und " +
            vectorTex("w", e.w) + ": Gibt es ein " + inlineMath("k") + " mit " +
            inlineMath("\\vec w = k\\cdot\\vec u") +
            "? Wenn ja, entscheidet die Punktprobe, ob " + inlineMath("B") + " auf " +
            inlineMath("g") + " liegt (" + inlineMath("\\vec b = \\vec a + t\\cdot\\vec u") +
            "), zwischen parallel und identisch. Wenn nein, entscheidet das Gleichsetzen " +
            inlineMath("\\vec a + r\\cdot\\vec u = \\vec b + s\\cdot\\vec w") +
            ": Erfüllen " + inlineMath("r") + " und " + inlineMath("s") +
            " aus zwei Gleichungen auch die dritte, schneiden sich die Geraden, sonst sind sie "
            "windschief.</p>",
        "<p>Dann die Zahlen: Den Schnittpunkt gibt " + inlineMath("r") + " in " + inlineMath("g") +
            " eingesetzt. Bei windschiefen Geraden stehen " +
            inlineMath("\\overrightarrow{F_gF_h}") + " mit " +
            inlineMath("F_g = \\vec a + r\\cdot\\vec u") + " und " +
            inlineMath("F_h = \\vec b + s\\cdot\\vec w") + " senkrecht auf " +
            inlineMath("\\vec u") + " und " + inlineMath("\\vec w") + ", der Abstand ist " +
            inlineMath("\\left|\\overrightarrow{F_gF_h}\\right|") +
            ". Bei parallelen Geraden steht " + inlineMath("\\overrightarrow{FB}") + " mit " +
            inlineMath("F = \\vec a + r\\cdot\\vec u") + " senkrecht auf " +
            inlineMath("\\vec u") + ", der Abstand ist " +
            inlineMath("\\left|\\overrightarrow{FB}\\right|") + ".</p>"};
}

// What the description of a category says of the tries: one hint after each wrong try, each
// further try at a third of the marks less.
std::string triesSaid(std::size_t hints)
{
    return fmt::format(
        "Im Verhalten „Interaktiv mit mehreren Versuchen“ hat jede Frage {} Versuche, mit einem "
        "Hinweis nach jedem falschen; jeder weitere Versuch kostet ein Drittel der Punkte der "
        "Frage (Abzug 33,3 %). Der Lösungsweg erscheint, wenn die Frage beendet ist.",
        hints + 1);
}

constexpr std::size_t hintCount = 2;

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
}  // namespace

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

namespace {

// The marks of the fields of a question of several kinds, 8 in all. Within small bounds many
// coordinates of S and F_g are 0, so P weighs no more than z, and the kind a quarter: the right
// kind with every number 0 earns about 0.4, a constant kind with every number 0 about 0.2.
constexpr int kindMarks = 2;
constexpr int pointMarks = 1;  // each number of P
constexpr int numberMarks = 3;

}  // namespace

// The kind as a drop-down list, always in the order of the table of kinds; each wrong choice
// with the feedback of its mistake.
std::string kindField(PairKind kind, const std::vector<Mistake>& mistakes)
{
    std::string out = fmt::format("{{{}:MULTICHOICE:", kindMarks);
    bool first = true;
    for (const KindRow& row : kindTable()) {
        if (row.family != kindRow(kind).family) continue;
        if (!first) out += '~';
        first = false;
        out += row.kind == kind ? "=" : "%0%";
        out += row.search->name;
        const std::string feedback = kindFeedback(mistakes, row.kind);
        if (!feedback.empty()) out += "#" + feedbackHtml(feedback);
    }
    return out + "}";
}

namespace {

// x rounded to that many decimals, a half away from 0, as Moodle keeps it: with its sign,
// without trailing zeros.
std::string roundedDecimal(const Fraction& x, int decimals)
{
    return withoutTrailingZeros(roundedText(x, decimals));
}

}  // namespace

// A number to three decimals: full marks within the rounding interval of its three-decimal
// rounding R3 (R3 - 0.0005 to R3 + 0.0005, which holds the number itself), half within that of
// its two-decimal one, as for the distance above.
// After them come the extra answers given: typical wrong values.
std::string decimalField(const Fraction& x, const FieldWidths& widths, int marks,
                         const std::vector<ExtraAnswer>& extra)
{
    std::vector<NumericalAlternative> alternatives{
        {100, roundedDecimal(x, 3), "0.0005", ""},
        {50, roundedDecimal(x, 2), "0.005",
         "Auf zwei Nachkommastellen richtig; gefragt ist die Zahl auf drei Nachkommastellen "
         "gerundet."}};
    addExtra(alternatives, extra);
    return numericalField(std::move(alternatives), widths.distance, marks);
}

namespace {

// What a question of several kinds asks for: P and z, numbers or squared distances, as the
// kind's row names them among its answers.
struct KindAnswers {
    std::array<Fraction, 3> p;
    Fraction z;
    bool zIsDistance = false;  // z holds the squared distance
};

KindAnswers kindAnswers(const WorkedExercise& e)
{
    const KindRow& row = kindRow(e.kind);
    const std::vector<Answer> answers = answersOf(e);
    KindAnswers out;
    if (row.moodleP.size() == 1) {
        out.p = findAnswer(answers, row.moodleP[0])->point;
    } else {
        for (std::size_t c = 0; c < 3; ++c) out.p[c] = findAnswer(answers, row.moodleP[c])->number;
    }
    const Answer& z = *findAnswer(answers, row.moodleZ);
    out.z = z.number;
    out.zIsDistance = z.type == ValueType::Root;
    return out;
}

std::string kindQuestionText(const WorkedExercise& e, const FieldWidths& widths)
{
    const std::vector<Mistake> mistakes = mistakesOf(e);
    std::string out = givenLinesText(e);
    out += fmt::format(
        "<p>Untersuchen Sie die gegenseitige Lage der Geraden {} und {}. Berechnen Sie "
        "gegebenenfalls den Schnittpunkt oder den Abstand.</p>\n",
        inlineMath("g"), inlineMath("h"));
    out += fmt::format("<p>{} und {} sind {}.</p>\n", inlineMath("g"), inlineMath("h"),
                       kindField(e.kind, mistakes));
    // What P and z are in each kind, in the order of the list.
    const auto m = [](const char* tex) { return inlineMath(tex); };
    out += "<p>Tragen Sie dann je nach Lage als " + m("P") + " drei Zahlen und als " + m("z") +
           " eine Zahl ein, jede auf drei Nachkommastellen gerundet (" +
           decimalSaid(widths.decimalPoint) + "):</p>\n<ul>\n";
    std::vector<const KindRow*> rows;
    for (const KindRow& row : kindTable()) {
        if (row.family == kindRow(e.kind).family) rows.push_back(&row);
    }
    for (const KindRow* row : rows) {
        out += fmt::format("<li>{}: {}{}</li>\n", row->search->name, row->moodleAsked,
                           row == rows.back() ? "." : ";");
    }
    out += "</ul>\n";
    const KindAnswers answers = kindAnswers(e);
    // The typical wrong values of S (intersecting) and F_g (skew) follow the right ones of P.
    const auto pField = [&](int c) {
        const Fraction& v = answers.p[static_cast<std::size_t>(c)];
        std::vector<ExtraAnswer> extra;
        const AnswerId p = kindRow(e.kind).moodleP.front();
        if (v.q == 1 && (p == AnswerId::Point || p == AnswerId::FootG)) {
            extra = coordinateAnswers(mistakes, p, c, static_cast<std::int64_t>(v.p),
                                      widths.distance);
        }
        return decimalField(v, widths, pointMarks, extra);
    };
    out += fmt::format("<p>{}( {} | {} | {} )</p>\n", inlineMath("P"), pField(0), pField(1),
                       pField(2));
    out += fmt::format("<p>{} {}</p>\n", inlineMath("z \\approx"),
                       answers.zIsDistance
                           ? distanceField(answers.z, widths, mistakes, numberMarks, true)
                           : decimalField(answers.z, widths, numberMarks));
    return widths.decimalPoint ? withDecimalPoint(out) : out;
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
        "<p>Windschiefe Geraden zu den Grenzen {} bis {}{}, {} aus {} Aufgaben{}. {} "
        "Dieselben Fragen noch einmal: {}</p>",
        sheet.bounds.lower, sheet.bounds.upper, group.empty() ? "" : ", Gruppe " + group,
        sheet.seed ? "gezogen" : "nach Nummer gewählt", groupedText(sheet.total, " "),
        sheet.wholeDistance ? " mit ganzzahligem Abstand" : "", triesSaid(hintCount),
        repeatHtml(sheet));
    out += fmt::format(
        "  <question type=\"category\">\n"
        "    <category><text>{}</text></category>\n"
        "    <info format=\"html\"><text>{}</text></info>\n"
        "  </question>\n",
        xmlEscaped(categoryPath(names)), cdataSection(about));
}

}  // namespace

// One category for each kind below the bounds (and the group): a random question from the
// category of the bounds, subcategories included, mixes the kinds; from one kind's, it does not.
void appendKindCategory(std::string& out, const Sheet& sheet, const std::string& group,
                        PairKind kind)
{
    const char* title = kindRow(kind).family->title;
    std::vector<std::string> names = {title, boundsName(sheet)};
    if (!group.empty()) names.push_back("Gruppe " + group);
    names.emplace_back(kindName(kind));
    std::uint64_t count = 0;
    for (const auto& [k, c] : sheet.kinds) {
        if (k == kind) count = c;
    }
    const std::string about = fmt::format(
        "<p>{} zu den Grenzen {} bis {}{}: {}, {} aus {} Aufgaben dieser Lage. {} "
        "Dieselben Fragen noch einmal: {}</p>",
        title, sheet.bounds.lower, sheet.bounds.upper, group.empty() ? "" : ", Gruppe " + group,
        kindName(kind), sheet.seed ? "gezogen" : "nach Nummer gewählt", groupedText(count, " "),
        triesSaid(hintCount), repeatHtml(sheet));
    out += fmt::format(
        "  <question type=\"category\">\n"
        "    <category><text>{}</text></category>\n"
        "    <info format=\"html\"><text>{}</text></info>\n"
        "  </question>\n",
        xmlEscaped(categoryPath(names)), cdataSection(about));
}

void appendQuestion(std::string& out, const std::string& name, const std::string& text,
                    const std::string& feedback, const std::vector<std::string>& hints)
{
    out += fmt::format(
        "  <question type=\"cloze\">\n"
        "    <name><text>{}</text></name>\n"
        "    <questiontext format=\"html\"><text>{}</text></questiontext>\n"
        "    <generalfeedback format=\"html\"><text>{}</text></generalfeedback>\n"
        "    <penalty>0.3333333</penalty>\n"
        "    <hidden>0</hidden>\n",
        xmlEscaped(name), cdataSection(text), feedback.empty() ? feedback : cdataSection(feedback));
    // Each hint also says how many of the blanks are right.
    for (const std::string& hint : hints) {
        out += fmt::format(
            "    <hint format=\"html\">\n"
            "      <text>{}</text>\n"
            "      <shownumcorrect/>\n"
            "    </hint>\n",
            cdataSection(hint));
    }
    out += "  </question>\n";
}

namespace {

// A sheet of several kinds: in each part (group), the questions of each kind under its category.
std::string writeKindsMoodle(const Sheet& sheet)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    FieldWidths widths = kindFieldWidths(sheet.bounds);
    widths.decimalPoint = sheet.decimalPoint;
    for (const SheetPart& part : sheetParts(sheet)) {
        for (const KindRow& row : kindTable()) {
            const PairKind kind = row.kind;
            bool first = true;
            for (const WorkedExercise& e : part.exercises) {
                if (e.kind != kind) continue;
                if (first) appendKindCategory(out, sheet, part.group, kind);
                first = false;
                // Named by its place on the sheet (and its group): its number counts within
                // its kind and would tell the kind, as the kind itself would in a theme that
                // shows names.
                const std::string name =
                    fmt::format("{} Nr. {}{}", row.family->title, e.position,
                                part.group.empty() ? "" : " (Gruppe " + part.group + ")");
                appendQuestion(out, name, kindQuestionText(e, widths),
                               sheet.solutions ? feedbackText(e, widths) : std::string(),
                               kindHints(e));
            }
        }
    }
    out += "</quiz>\n";
    return out;
}

}  // namespace

std::string writeMoodle(const Sheet& sheet)
{
    return familyOf(sheet).moodle(sheet);
}

std::string writeLinesMoodle(const Sheet& sheet)
{
    if (mixedSheet(sheet)) return writeKindsMoodle(sheet);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    FieldWidths widths = fieldWidths(sheet.bounds);
    widths.decimalPoint = sheet.decimalPoint;
    std::set<std::uint64_t> named;  // a number chosen twice gets its position in the name
    for (const SheetPart& part : sheetParts(sheet)) {
        appendCategory(out, sheet, part.group);
        for (const WorkedExercise& e : part.exercises) {
            // A neutral name, as in a quiz of several kinds: the kind is in the category.
            std::string name = std::string(familyOf(sheet).title) + " Nr. " +
                               groupedText(e.number, " ");
            if (!named.insert(e.number).second) name += fmt::format(" (Aufgabe {})", e.position);
            appendQuestion(out, name, questionText(e, widths),
                           sheet.solutions ? feedbackText(e, widths) : std::string(),
                           skewHints(e));
        }
    }
    out += "</quiz>\n";
    return out;
}

}  // namespace windschief

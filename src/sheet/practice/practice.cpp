/*
 * Checks a student's typed answers to one exercise and builds the practice page's HTML. Both
 * checks first normalise or read each part of the answer. An empty or unreadable part returns an
 * uncounted check asking for it. Otherwise the answer is compared exactly with the worked
 * exercise, and any typical mistakes that mistakeNote finds are named after a wrong part. The hint
 * and solution functions each recompute solutionOf(e) and slice its steps by solution.hints.
 */
#include "sheet/practice/practice.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "sheet/kinds/kinds.hpp"
#include "sheet/model/notation.hpp"
#include "sheet/model/kind_steps.hpp"
#include "sheet/solution/mistakes.hpp"
#include "sheet/pictures/picture.hpp"
#include "sheet/writers/writers.hpp"

namespace windschief {

namespace {

// A kind's name or a field as typed, for comparing and for telling it empty: without spaces
// (no-break and thin ones too), ASCII letters in lower case.
std::string normalised(std::string_view text)
{
    std::string out;
    std::string_view rest = text;
    // Each pass either drops one blank, as its whole UTF-8 byte sequence, or copies one byte.
    // Multi-byte letters such as umlauts therefore pass through unchanged, and only A–Z are
    // lowered: "Wind Schief" gives "windschief".
    while (!rest.empty()) {
        bool space = false;
        for (const std::string_view blank : {" ", "\t", "\u00a0", "\u202f", "\u2009"}) {
            if (rest.starts_with(blank)) {
                rest.remove_prefix(blank.size());
                space = true;
                break;
            }
        }
        if (space) continue;
        const char ch = rest.front();
        out += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
        rest.remove_prefix(1);
    }
    return out;
}

// Reads an answer for a distance and checks it against the right one. A distance is never
// negative: a number with a minus sign is none.
DistanceAnswer checkDistanceAgainst(std::string_view answer, const ExactNumber& right)
{
    const TypedNumber typed = readNumber(answer);
    // A number read without error is refused here if its value has a negative sign, or if it was
    // read with decimal places (places not negative) and decimal.p is negative. Every other
    // reading, read errors included, is left to checkNumber.
    if (typed.error == NumberError::None &&
        (typed.value.sign < 0 || (typed.places >= 0 && typed.decimal.p < 0))) {
        return DistanceAnswer::Unreadable;
    }
    return checkNumber(typed, right);
}

// The feedback on an answer that is no number.
std::string unreadable(std::string_view answer)
{
    return fmt::format("„{}“ ist als Abstand nicht lesbar. Möglich sind exakte Werte wie 5√3, "
                       "sqrt(75) oder 23/3. {}",
                       answer, practiceDecimalRule());
}

// The distance as the feedback names it: "√75 = 5√3 ≈ 8,660254", "√3 ≈ 1,732051", or "3"
// when it is a whole number.
std::string distanceSaid(const WorkedExercise& e)
{
    // A root whose remaining radicand is 1 is a whole number, so it is said as root.outside alone.
    // Otherwise √ of the whole square comes first, then simplifiedRoot's text, then ≈ and
    // distanceComma's decimal.
    if (e.root.inside == 1) return fmt::format("{}", e.root.outside);
    static constexpr Notation plain{"·", "−", "(", ")", "√", ""};
    return fmt::format("√{}{} ≈ {}", e.distanceSquared, simplifiedRoot(plain, e.root),
                       distanceComma(e));
}

// The typical mistakes (mistakes.hpp) that the answer typed is, as sentences to follow the plain
// feedback, with a space before them; empty when it is none of them.
std::string mistakeNote(const WorkedExercise& e, AnswerId answer, std::string_view typed)
{
    // Only point answers (the feet or S) are read as a point. For a distance or a kind p stays
    // empty, so the default case below can never match them.
    const std::optional<Whole3> p =
        answer == AnswerId::Distance || answer == AnswerId::Kind ? std::nullopt
                                                                       : readPoint(typed);
    const std::string said = normalised(typed);
    const std::string named = namedMistakes(mistakesOf(e), answer, [&](const Mistake& m) {
        switch (m.answer) {
        case AnswerId::Distance:
            // A rounding of the right distance is no mistake here: the check says whether it is
            // cut off or has too few decimals, with the practice's rule.
            if (m.decimal) return false;
            // A mistaken distance matches when the typed text checks as Right against the root of
            // its square. Any exact form or correct rounding of that wrong value is therefore
            // recognised.
            return checkDistanceAgainst(typed, rootOf(m.square)) == DistanceAnswer::Right;
        case AnswerId::Kind:
            return said == kindName(m.kind);
        default:
            return p && p->x1 == m.point.x1 && p->x2 == m.point.x2 && p->x3 == m.point.x3;
        }
    });
    // The leading space lets callers append the note straight after a sentence's full stop.
    return named.empty() ? named : " " + named;
}

}  // namespace

DistanceAnswer checkDistance(std::string_view answer, std::uint64_t distanceSquared)
{
    // The square becomes the fraction distanceSquared/1, so whole squares and fractional ones
    // (checkDistanceOfSquare) share checkDistanceAgainst.
    return checkDistanceAgainst(answer, rootOf({static_cast<Big>(distanceSquared), 1}));
}

std::string practiceDecimalRule()
{
    return "Dezimalzahlen bitte auf mindestens zwei Nachkommastellen runden, nicht abschneiden: "
           "etwa 8,66 oder 8,6603 für √75 = 8,660254…";
}

PracticeCheck checkPractice(const PracticeAnswer& answer, const WorkedExercise& e)
{
    const DistanceAnswer distance = checkDistance(answer.distance, e.distanceSquared);
    if (distance == DistanceAnswer::Empty) return {false, false, "Bitte den Abstand eingeben."};
    if (distance == DistanceAnswer::Unreadable) return {false, false, unreadable(answer.distance)};
    struct Foot {
        const char* name;
        const std::string& given;
        const Whole3& expected;
    };
    const Foot feet[] = {{"g", answer.footG, e.footG}, {"h", answer.footH, e.footH}};
    std::vector<std::string> footNotes;
    bool feetRight = true;
    for (const Foot& f : feet) {
        const AnswerId footKind = f.name[0] == 'g' ? AnswerId::FootG : AnswerId::FootH;
        // A foot that is empty after normalising, including one of spaces only, counts as not
        // given: it adds no note and cannot make the answer wrong.
        if (normalised(f.given).empty()) continue;
        const std::optional<Whole3> p = readPoint(f.given);
        // An unreadable foot stops the check uncounted, even when the distance was right.
        if (!p) {
            return {false, false,
                    fmt::format("Der Lotfußpunkt auf {} „{}“ ist nicht lesbar: bitte drei ganze "
                                "Zahlen, etwa 1, −2, 3.",
                                f.name, f.given)};
        }
        const bool right = p->x1 == f.expected.x1 && p->x2 == f.expected.x2 &&
                           p->x3 == f.expected.x3;
        feetRight = feetRight && right;
        footNotes.push_back(fmt::format("Der Lotfußpunkt auf {} stimmt{}.{}", f.name,
                                        right ? "" : " nicht",
                                        right ? "" : mistakeNote(e, footKind, f.given)));
    }
    PracticeCheck check;
    check.counted = true;
    // Right needs the distance to be exactly Right and every given foot to be right.
    // TooFewDecimals and CutOff also make the answer wrong.
    check.right = distance == DistanceAnswer::Right && feetRight;
    if (check.right) {
        check.feedback = fmt::format("Richtig! Der Abstand ist {}.", distanceSaid(e));
        // Two notes mean both feet were given and right, so they are joined into one sentence.
        // With no feet given, only the distance is praised.
        if (footNotes.size() == 2) check.feedback += " Beide Lotfußpunkte stimmen.";
        if (footNotes.size() == 1) check.feedback += " " + footNotes.front();
        return check;
    }
    check.feedback = "Noch nicht richtig. ";
    switch (distance) {
    case DistanceAnswer::Right:
        check.feedback += "Der Abstand stimmt.";
        break;
    case DistanceAnswer::TooFewDecimals:
        check.feedback += "Der Abstand stimmt so weit, hat aber zu wenige Nachkommastellen. " +
                          practiceDecimalRule();
        break;
    case DistanceAnswer::CutOff:
        check.feedback += "Der Abstand ist abgeschnitten statt gerundet. " + practiceDecimalRule();
        break;
    default:
        check.feedback +=
            "Der Abstand stimmt nicht." + mistakeNote(e, AnswerId::Distance, answer.distance);
        break;
    }
    // The same mistake in both feet (swapped) is named once.
    for (const std::string& note : footNotes) {
        // end lies just past the note's first full stop, so named is the mistake note after it. If
        // that text is already in the feedback, from the distance or the other foot, only the
        // first sentence is appended.
        const std::size_t end = note.find('.') + 1;
        const std::string named = note.substr(end);
        check.feedback += " " + (!named.empty() && check.feedback.find(named) != std::string::npos
                                     ? note.substr(0, end)
                                     : note);
    }
    return check;
}

DistanceAnswer checkDistanceOfSquare(std::string_view answer, const Fraction& square)
{
    return checkDistanceAgainst(answer, rootOf(square));
}

PracticeCheck checkKindPractice(const KindAnswer& answer, const WorkedExercise& e)
{
    // The kind is compared after normalising, so spaces and ASCII capitals in the chosen kind do
    // not matter. An empty choice is not counted.
    const std::string kind = normalised(answer.kind);
    if (kind.empty()) return {false, false, "Bitte die Lage der Geraden wählen."};
    // A wrong kind is counted and ends the check, so S or the distance is never looked at.
    if (kind != kindName(e.kind)) {
        const std::string named = mistakeNote(e, AnswerId::Kind, answer.kind);
        return {true, false,
                "Noch nicht richtig. Die Lage stimmt nicht" +
                    (named.empty() ? ": vergleichen Sie zuerst die Richtungsvektoren, dann prüfen "
                                     "Sie einen Punkt oder setzen die Geraden gleich."
                                   : "." + named)};
    }
    static constexpr Notation plain{"·", "−", "(", ")", "√", ""};
    switch (e.kind) {
    // Identical lines ask for nothing more, so the right kind alone is a right answer.
    case PairKind::Identical:
        return {true, true, "Richtig! g und h sind identisch."};
    case PairKind::Intersecting: {
        if (normalised(answer.point).empty()) {
            return {false, false, "Die Lage stimmt. Bitte noch den Schnittpunkt eingeben."};
        }
        const std::optional<Whole3> p = readPoint(answer.point);
        if (!p) {
            return {false, false,
                    fmt::format("Der Schnittpunkt „{}“ ist nicht lesbar: bitte drei ganze "
                                "Zahlen, etwa 1, −2, 3.",
                                answer.point)};
        }
        const Whole3& s = e.kindSteps.point;
        if (p->x1 != s.x1 || p->x2 != s.x2 || p->x3 != s.x3) {
            return {true, false,
                    "Noch nicht richtig. Die Lage stimmt, der Schnittpunkt nicht." +
                        mistakeNote(e, AnswerId::Point, answer.point)};
        }
        return {true, true,
                fmt::format("Richtig! g und h schneiden sich in S = {}.", row(plain, s))};
    }
    case PairKind::Parallel:
    case PairKind::Skew:
        break;
    }
    // Skew lines are checked against the whole square of the distance. Parallel ones are checked
    // against the fraction kindSteps.quotient, whose root need not be the root of a whole number.
    const DistanceAnswer distance = e.kind == PairKind::Skew
                                        ? checkDistance(answer.distance, e.distanceSquared)
                                        : checkDistanceOfSquare(answer.distance, e.kindSteps.quotient);
    // Empty and Unreadable return uncounted. TooFewDecimals and CutOff are counted as wrong with
    // the decimal rule, Wrong names any mistake, and only Right reaches the final return.
    if (distance == DistanceAnswer::Empty) {
        return {false, false, "Die Lage stimmt. Bitte noch den Abstand eingeben."};
    }
    if (distance == DistanceAnswer::Unreadable) return {false, false, unreadable(answer.distance)};
    if (distance == DistanceAnswer::TooFewDecimals) {
        return {true, false,
                "Noch nicht richtig. Die Lage stimmt, der Abstand stimmt so weit, hat aber zu "
                "wenige Nachkommastellen. " +
                    practiceDecimalRule()};
    }
    if (distance == DistanceAnswer::CutOff) {
        return {true, false,
                "Noch nicht richtig. Die Lage stimmt, der Abstand ist abgeschnitten statt "
                "gerundet. " +
                    practiceDecimalRule()};
    }
    if (distance == DistanceAnswer::Wrong) {
        return {true, false,
                "Noch nicht richtig. Die Lage stimmt, der Abstand nicht." +
                    mistakeNote(e, AnswerId::Distance, answer.distance)};
    }
    return {true, true,
            fmt::format("Richtig! g und h sind {}, ihr Abstand ist ≈ {}.",
                        kindName(e.kind), distanceComma(e))};
}

std::vector<std::string> practiceHints(const WorkedExercise& e)
{
    const Solution solution = solutionOf(e);
    std::vector<std::string> hints;
    std::size_t shown = 0;
    // solution.hints holds end indices into solution.steps, and each hint is the steps from the
    // previous end to this one. For example, hints {3, 5} give steps 0–2, then steps 3–4.
    for (const std::size_t end : solution.hints) {
        hints.push_back(htmlSteps(solution, shown, end));
        shown = end;
    }
    return hints;
}

std::vector<bool> practiceHintsShowResult(const WorkedExercise& e)
{
    const Solution solution = solutionOf(e);
    std::vector<bool> shows;
    std::size_t shown = 0;
    for (const std::size_t end : solution.hints) {
        bool result = false;
        // A hint shows the result when any of its steps tellsResult. The slicing matches
        // practiceHints, so the two vectors line up index by index.
        for (std::size_t k = shown; k < end; ++k) result = result || tellsResult(solution.steps[k].id);
        shows.push_back(result);
        shown = end;
    }
    return shows;
}

std::string practiceExerciseHtml(const WorkedExercise& e)
{
    const std::string task = "<p>" + namedText(practiceTask(e), htmlNamed) + "</p>\n";
    // On a sheet of several kinds the number counts within the kind: it is left out, so as not
    // to give the kind away.
    if (e.kindSteps.shown) {
        return "<section class=\"aufgabe\">\n<h3>Aufgabe</h3>\n" + task + htmlGivens(e) +
               "</section>\n";
    }
    // Outside a sheet of several kinds, the heading carries the exercise's number. Its digits are
    // grouped with &#8239;, which also separates the number from "Nr.".
    return fmt::format("<section class=\"aufgabe\">\n<h3>Nr.&#8239;{}</h3>\n{}{}</section>\n",
                       groupedText(e.number, "&#8239;"), task, htmlGivens(e));
}

std::string practiceSolutionHtml(const WorkedExercise& e)
{
    const Solution solution = solutionOf(e);
    // All steps from 0 to the end come first, then the exercise's picture as SVG, inside the
    // solution's section.
    return "<section class=\"loesung\">\n<h3>Lösung</h3>\n" +
           htmlSteps(solution, 0, solution.steps.size()) + svgPictureOf(e) +
           "</section>\n";
}

}  // namespace windschief

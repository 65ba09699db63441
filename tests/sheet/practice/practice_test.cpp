// The practice of the web page: how answers for the distance and the feet read, what a check
// tells the student, and that the hints and the solution are the sheet's own pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/count.hpp"
#include "sheet/options.hpp"
#include "sheet/practice/practice.hpp"
#include "sheet/program.hpp"
#include "sheet/writers/writers.hpp"
#include "sheet/model/sheet.hpp"

namespace windschief {
namespace {

// Maps each answer class to its name so that EXPECT_STREQ prints a readable name on a mismatch
// instead of an enum's integer value.
const char* name(DistanceAnswer a)
{
    switch (a) {
    case DistanceAnswer::Right:
        return "Right";
    case DistanceAnswer::TooFewDecimals:
        return "TooFewDecimals";
    case DistanceAnswer::CutOff:
        return "CutOff";
    case DistanceAnswer::Wrong:
        return "Wrong";
    case DistanceAnswer::Empty:
        return "Empty";
    case DistanceAnswer::Unreadable:
        return "Unreadable";
    }
    // Reached only by a value outside the six named cases, for example one cast from an integer.
    return "?";
}

// Each row names the square d of the distance, the typed text and the class checkDistance must
// give. The table shows several rules: comma and point both mark decimals, surrounding blanks are
// ignored, and a decimal needs at least two places. When an answer is both too short and cut off,
// the short decimals are reported first. Exact forms with √, sqrt or wurzel, a factor and one
// fraction are accepted, and a leading "d =", "≈" and the unit LE may surround the value.
TEST(PracticeAnswer, DistanceReadsAndChecks)
{
    using A = DistanceAnswer;
    // The distance is √d, so d = 2^64 − 1 tests the largest square the type holds. Its root ≈
    // 4294967295.99999999988 rounds to 4294967296,00 at two places, while 4294967295,99 is the
    // cut-off form.
    struct Case {
        std::uint64_t d;  // the distance is √d
        const char* answer;
        A expected;
    };
    // √75 = 5√3 = 8.66025403784438646..., √3 = 1.73205080756887729...,
    // √(2^64 - 1) = 4294967295.99999999988...
    const Case cases[] = {
        {75, "8,66", A::Right},
        {75, "8.66", A::Right},
        {75, "  8,66 ", A::Right},
        {75, "8,6603", A::Right},    // rounded
        {75, "8,6602", A::CutOff},   // cut off
        {75, "8,660", A::Right},
        {75, "8,6", A::TooFewDecimals},    // cut off, too few decimals: the decimals first
        {75, "8,660254", A::Right},
        {75, "8,660254037844386", A::Right},  // nine decimals compared, the rest not
        {75, "8,660254038", A::Right},        // nine, rounded
        {75, "8,660254037", A::CutOff},       // nine, cut off
        {75, "8,67", A::Wrong},
        {75, "8,65", A::Wrong},
        {75, "8,660255", A::Wrong},
        {75, "8,6604", A::Wrong},
        {75, "8,7", A::TooFewDecimals},
        {75, "9", A::TooFewDecimals},
        {75, "8", A::TooFewDecimals},
        {75, "7", A::Wrong},
        {75, "8,5", A::Wrong},
        {75, "√75", A::Right},
        {75, "√(75)", A::Right},
        {75, "5√3", A::Right},
        {75, "5 √ 3", A::Right},
        {75, "5·√3", A::Right},
        {75, "5*√3", A::Right},
        {75, "5*sqrt(3)", A::Right},
        {75, "5sqrt(3)", A::Right},
        {75, "sqrt(75)", A::Right},
        {75, "SQRT(75)", A::Right},
        {75, "wurzel(75)", A::Right},
        {75, "Wurzel(75)", A::Right},
        {75, "5*wurzel(3)", A::Right},
        {75, "√74", A::Wrong},
        {75, "3√5", A::Wrong},
        {75, "25√3", A::Wrong},
        {75, "99999999999999999999√3", A::Wrong},
        {75, "5√3)", A::Unreadable},
        {75, "√(75", A::Unreadable},
        {75, "5√", A::Unreadable},
        {75, "5*", A::Unreadable},
        {75, "*√75", A::Unreadable},
        {75, "", A::Empty},
        {75, "   ", A::Empty},
        {75, "abc", A::Unreadable},
        {75, "8,66 cm", A::Unreadable},
        // With the name of the distance, "≈" and the unit.
        {75, "d = 8,66", A::Right},
        {75, "d ≈ 8,66", A::Right},
        {75, "D≈8,66", A::Right},
        {75, "≈ 8,66", A::Right},
        {75, "= 8,66", A::Right},
        {75, "8,66 LE", A::Right},
        {75, "d ≈ 8,660 LE", A::Right},
        {75, "d = 5√3", A::Right},
        {75, "d = 8,65 LE", A::Wrong},
        {75, "d =", A::Unreadable},
        {75, "LE", A::Unreadable},
        {75, "d = = 8,66", A::Unreadable},
        {75, "x = 8,66", A::Unreadable},
        {75, "8,66 LE LE", A::Unreadable},
        // Exact with a fraction under the root or after it.
        {75, "√(75/1)", A::Right},
        {75, "√(300/4)", A::Right},
        {75, "√300/2", A::Right},
        {75, "10√3/2", A::Right},
        {75, "sqrt(300)/2", A::Right},
        {75, "√300/3", A::Wrong},
        {75, "√(75/0)", A::Wrong},
        {75, "√75/0", A::Wrong},
        {75, "√75/", A::Unreadable},
        {75, "√(75/)", A::Unreadable},
        {75, "√75/2/2", A::Unreadable},
        {75, "-8,66", A::Unreadable},
        {75, "8,,66", A::Unreadable},
        {75, "8,", A::Unreadable},
        {75, ",66", A::Unreadable},
        {75, "8.660.254", A::Unreadable},
        {9, "3", A::Right},
        {9, "3,00", A::Right},
        {9, "3,0", A::Right},
        {9, "03", A::Right},
        {9, "√9", A::Right},
        {9, "3√1", A::Right},
        {9, "3,01", A::Wrong},
        {9, "2,99", A::Wrong},
        {9, "4", A::Wrong},
        {3, "1,73", A::Right},
        {3, "1,732", A::Right},
        {3, "1,7320", A::CutOff},
        {3, "1,7321", A::Right},
        {3, "1,74", A::Wrong},
        {3, "1,7", A::TooFewDecimals},
        {3, "2", A::TooFewDecimals},
        {3, "√3", A::Right},
        {3, "1√3", A::Right},
        {18446744073709551615u, "4294967295,99", A::CutOff},
        {18446744073709551615u, "4294967296,00", A::Right},
        {18446744073709551615u, "4294967295,9999999998", A::Right},
        {18446744073709551615u, "4294967296", A::TooFewDecimals},
        {18446744073709551615u, "4294967297,00", A::Wrong},
        {18446744073709551615u, "√18446744073709551615", A::Right},
        {18446744073709551615u, "√18446744073709551616", A::Wrong},
    };
    // The names are compared rather than the enum values, so a failure shows both classes together
    // with d and the typed text.
    for (const Case& c : cases) {
        EXPECT_STREQ(name(checkDistance(c.answer, c.d)), name(c.expected))
            << "√" << c.d << " answered \"" << c.answer << "\"";
    }
}

// Three whole coordinates are read with any of comma, semicolon, blank or bar between them, with
// or without brackets. The Unicode minus U+2212 and a leading plus are accepted. A name F, Fg, Fh,
// F_g or S, in either case, may come first, followed by "=" or ":". Values beyond the signed
// 64-bit range, other counts of numbers, and other names are refused.
TEST(PracticeAnswer, PointReads)
{
    struct Case {
        const char* text;
        bool readable;
        // Only compared when readable is true; the unreadable rows leave it zeroed.
        Whole3 point;
    };
    const Case cases[] = {
        {"(1, -2, 3)", true, {1, -2, 3}},
        {"1,-2,3", true, {1, -2, 3}},
        {"1 -2 3", true, {1, -2, 3}},
        {"1; \u22122; 3", true, {1, -2, 3}},
        {"[1|2|3]", true, {1, 2, 3}},
        {" ( 0 , 0 , +7 ) ", true, {0, 0, 7}},
        {"-9223372036854775807, 0, 9223372036854775807", true,
         {-9223372036854775807, 0, 9223372036854775807}},
        {"9223372036854775808, 0, 0", false, {}},
        {"1, 2", false, {}},
        {"1, 2, 3, 4", false, {}},
        {"1-2-3", false, {}},
        {"1.5, 2, 3", false, {}},
        {"a, b, c", false, {}},
        {"(1, 2, 3", false, {}},
        {"", false, {}},
        // Named as in class.
        {"F(2|-5|-3)", true, {2, -5, -3}},
        {"Fg(2|-5|-3)", true, {2, -5, -3}},
        {"fh (2|\u22125|\u22123)", true, {2, -5, -3}},
        {"F_g = (1, 2, 3)", true, {1, 2, 3}},
        {"Fh: 1 2 3", true, {1, 2, 3}},
        {"F", false, {}},
        {"Fx(1|2|3)", false, {}},
        {"G(1|2|3)", false, {}},
        {"FF(1|2|3)", false, {}},
        {"S(0|-1|0)", true, {0, -1, 0}},
        {"S = (0|-1|0)", true, {0, -1, 0}},
        {"s: 0, \u22121, 0", true, {0, -1, 0}},
        {"S", false, {}},
        {"Sg(0|1|0)", false, {}},
    };
    // ASSERT_EQ ends the test at the first readability mismatch, so the coordinates are only
    // compared for points that were expected and found readable.
    for (const Case& c : cases) {
        const std::optional<Whole3> p = readPoint(c.text);
        ASSERT_EQ(p.has_value(), c.readable) << c.text;
        if (p) {
            EXPECT_EQ(p->x1, c.point.x1) << c.text;
            EXPECT_EQ(p->x2, c.point.x2) << c.text;
            EXPECT_EQ(p->x3, c.point.x3) << c.text;
        }
    }
}

// Exercise 1602 of -2..2: a = (-1, 2, 1), u = (1, -2, -1), b = (1, -2, 2), w = (1, 1, 2),
// F_g = (1, -2, -1), F_h = (0, -3, 0), distance √3.
WorkedExercise exercise1602()
{
    // Looks the exercise up by its number within the bounds −2..2; these values are listed in the
    // comment above.
    const std::optional<LinePair> pair = exerciseAt({-2, 2}, 1602);
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    EXPECT_TRUE(pair.has_value());
    // value_or keeps a failed lookup from throwing bad_optional_access, so the failure shows as
    // the expectation above.
    return workExercise(1, 1602, pair.value_or(LinePair{}));
}

// Checks the whole verdict for one exercise with distance √3, F_g = (1, −2, −1) and F_h = (0, −3,
// 0). The answer fields are the distance, then the foot on g, then the foot on h, and an empty
// foot is not judged. The verdict is right only when the distance and every foot given are right:
// "1,732" with the wrong foot (0, 3, 0) is counted but not right. Empty or unreadable input,
// whether in the distance or in a foot point, is not counted.
TEST(PracticeCheck, WhatTheStudentIsTold)
{
    const WorkedExercise e = exercise1602();
    // Every expected text below assumes √3, so the test stops here if the exercise differs.
    ASSERT_EQ(e.distanceSquared, 3u);
    struct Case {
        PracticeAnswer answer;
        bool counted;
        bool right;
        const char* feedback;
    };
    const Case cases[] = {
        {{"1,73", "", ""}, true, true, "Richtig! Der Abstand ist √3 ≈ 1,732051."},
        {{"√3", "(1, -2, -1)", "0 -3 0"}, true, true,
         "Richtig! Der Abstand ist √3 ≈ 1,732051. Beide Lotfußpunkte stimmen."},
        {{"√3", "", "0, -3, 0"}, true, true,
         "Richtig! Der Abstand ist √3 ≈ 1,732051. Der Lotfußpunkt auf h stimmt."},
        {{"1,74", "", ""}, true, false, "Noch nicht richtig. Der Abstand stimmt nicht."},
        {{"1,7", "", ""}, true, false,
         "Noch nicht richtig. Der Abstand stimmt so weit, hat aber zu wenige Nachkommastellen. "
         "Dezimalzahlen bitte auf mindestens zwei Nachkommastellen runden, nicht abschneiden: "
         "etwa 8,66 oder 8,6603 für √75 = 8,660254…"},
        {{"1,7320", "", "0, 3, 0"}, true, false,
         "Noch nicht richtig. Der Abstand ist abgeschnitten statt gerundet. Dezimalzahlen bitte "
         "auf mindestens zwei Nachkommastellen runden, nicht abschneiden: etwa 8,66 oder 8,6603 "
         "für √75 = 8,660254… Der Lotfußpunkt auf h stimmt nicht."},
        {{"3/√3", "", ""}, true, true, "Richtig! Der Abstand ist √3 ≈ 1,732051."},
        {{"1,732", "1, -2, -1", "0, 3, 0"}, true, false,
         "Noch nicht richtig. Der Abstand stimmt. Der Lotfußpunkt auf g stimmt. Der "
         "Lotfußpunkt auf h stimmt nicht."},
        {{"", "", ""}, false, false, "Bitte den Abstand eingeben."},
        {{"etwa 2", "", ""}, false, false,
         "„etwa 2“ ist als Abstand nicht lesbar. Möglich sind exakte Werte wie 5√3, sqrt(75) "
         "oder 23/3. Dezimalzahlen bitte auf mindestens zwei Nachkommastellen runden, nicht "
         "abschneiden: etwa 8,66 oder 8,6603 für √75 = 8,660254…"},
        {{"-1,73", "", ""}, false, false,
         "„-1,73“ ist als Abstand nicht lesbar. Möglich sind exakte Werte wie 5√3, sqrt(75) "
         "oder 23/3. Dezimalzahlen bitte auf mindestens zwei Nachkommastellen runden, nicht "
         "abschneiden: etwa 8,66 oder 8,6603 für √75 = 8,660254…"},
        {{"√3", "1, 2", ""}, false, false,
         "Der Lotfußpunkt auf g „1, 2“ ist nicht lesbar: bitte drei ganze Zahlen, etwa 1, "
         "−2, 3."},
    };
    // The feedback is compared as the whole string, so any change of wording shows here.
    for (const Case& c : cases) {
        const PracticeCheck check = checkPractice(c.answer, e);
        EXPECT_EQ(check.counted, c.counted) << c.answer.distance;
        EXPECT_EQ(check.right, c.right) << c.answer.distance;
        EXPECT_EQ(check.feedback, c.feedback);
    }
}

// The feedback is built from the exercise's fields distanceSquared, root and distanceText, not
// recomputed from the lines, so changing these three fields alone changes the message. The point
// in distanceText appears as a comma. A perfect square such as 9 or 16 is given without "≈", and
// the feet of 1602 still match because only the distance fields changed.
TEST(PracticeCheck, SimplifiedRootInTheFeedback)
{
    WorkedExercise e = exercise1602();
    e.distanceSquared = 75;
    e.root = simplifyRoot(75);
    e.distanceText = "8.660254";
    EXPECT_EQ(checkPractice({"5√3", "", ""}, e).feedback,
              "Richtig! Der Abstand ist √75 = 5√3 ≈ 8,660254.");
    e.distanceSquared = 9;
    e.root = simplifyRoot(9);
    e.distanceText = "3.000000";
    EXPECT_EQ(checkPractice({"3", "", ""}, e).feedback,
              "Richtig! Der Abstand ist 3.");
    e.distanceSquared = 16;
    e.root = simplifyRoot(16);
    e.distanceText = "4.000000";
    EXPECT_EQ(checkPractice({"4,00", "F(1|-2|-1)", "Fh(0|-3|0)"}, e).feedback,
              "Richtig! Der Abstand ist 4. Beide Lotfußpunkte stimmen.");
}

// The exercises of a sheet of these arguments (the program's name first).
std::vector<WorkedExercise> sheetExercises(std::vector<const char*> words)
{
    // parseCommand takes a char* array like main's argv, hence the copy of the words with
    // const_cast.
    std::vector<char*> argv;
    for (const char* w : words) argv.push_back(const_cast<char*>(w));
    const SheetOutcome outcome =
        runSheetCommand(parseCommand(static_cast<int>(argv.size()), argv.data()));
    // EXPECT, not ASSERT, since this helper returns a value; a failed run hands back its empty
    // exercise list.
    EXPECT_EQ(outcome.status, 0) << outcome.message;
    return outcome.exercises;
}

// The exact results as the text solution writes them, each accepted: every value of each line
// "d = ..." that is a number (√(35/6), √35/√6, 6/√6 from |6|/√6, the decimal after ≈), for 20
// skew and 20 parallel exercises of -4..4; the distance rounded to 2 to 6 decimals accepted,
// cut off to 2 to 6 decimals (where that is another number) refused with the rule.
TEST(PracticeAnswer, TheSolutionsOwnResultsAndTheirRoundings)
{
    // Both counters are checked at the end, so the test fails if parsing the text finds no values
    // at all.
    std::size_t exactForms = 0;
    std::size_t cutOff = 0;
    for (const char* kind : {"windschief", "parallel"}) {
        // Twenty exercises within −4..4 with seed 5, once for skew and once for parallel lines.
        const std::vector<WorkedExercise> drawn = sheetExercises(
            {"windschief-blatt", "-u", "-4", "-o", "4", "-n", "20", "-s", "5", "--lage", kind});
        ASSERT_EQ(drawn.size(), 20u);
        for (const WorkedExercise& e : drawn) {
            // A skew exercise is judged by checkPractice with the value as distance. A parallel
            // one is judged by checkKindPractice with "parallel" as the chosen kind and the value
            // in its third field.
            const bool skew = e.kind == PairKind::Skew;
            const auto check = [&](const std::string& typed) {
                return skew ? checkPractice({typed, "", ""}, e)
                            : checkKindPractice({"parallel", "", typed}, e);
            };
            // A sheet of only this exercise, so every "d = " line of its text belongs to e.
            Sheet sheet;
            sheet.bounds = {-4, 4};
            sheet.total = 1;
            sheet.exercises = {e};
            const std::string text = writeText(sheet);
            std::size_t at = 0;
            while ((at = text.find("d = ", at)) != std::string::npos) {
                // Takes the rest of the line after "d = ". If no newline follows, the length wraps
                // around and substr takes the text to its end.
                std::string line = text.substr(at + 4, text.find('\n', at) - at - 4);
                // Steps past the match so that the next find starts after it.
                at += 4;
                // Drops the 10 characters of ", wie oben" so the last value is a bare number.
                if (line.ends_with(", wie oben")) line.resize(line.size() - 10);
                // Each value of the line, between " = " and " ≈ ".
                for (std::size_t from = 0; from <= line.size();) {
                    std::size_t end = std::min(line.find(" = ", from), line.find(" ≈ ", from));
                    std::string value = line.substr(from, end == std::string::npos ? end : end - from);
                    from = end == std::string::npos ? line.size() + 1
                                                    : end + (line.compare(end, 3, " = ") == 0 ? 3 : 5);
                    // |x|/√m as the number it is.
                    if (value.starts_with("|") && value.find('|', 1) != std::string::npos) {
                        const std::size_t close = value.find('|', 1);
                        std::string inner = value.substr(1, close - 1);
                        if (inner.starts_with("-")) inner.erase(0, 1);
                        value = inner + value.substr(close + 1);
                    }
                    // Values holding any of these characters are terms of the computation, with
                    // variables, squares or sums, not results, and are skipped.
                    if (value.find_first_of("|_+abuFBn²:") != std::string::npos) continue;
                    const PracticeCheck c = check(value);
                    EXPECT_TRUE(c.right) << kind << " Nr. " << e.number << ": " << value << " | "
                                         << c.feedback;
                    ++exactForms;
                }
            }
            // The exact distance: √(d/1) for skew lines, or the root of the quotient from the
            // parallel steps.
            const ExactNumber right = rootOf(skew ? Fraction{static_cast<Big>(e.distanceSquared), 1}
                                                  : e.kindSteps.quotient);
            for (int places = 2; places <= 6; ++places) {
                const std::string rounded = decimalComma(roundedText(right, places));
                EXPECT_TRUE(check(rounded).right) << kind << " Nr. " << e.number << ": " << rounded;
                // The factor that scales a value to the integer of this many decimals. The cut is
                // then floor(√(p·scale²/q)), the truncated root. For √3 at four places this gives
                // floor(√300000000) = 17320, that is 1,7320, against the rounded 1,7321.
                const UnsignedBig scale = *roundedScaled(Fraction{1, 1}, places);
                const std::string cut = decimalComma(scaledText(
                    rootFloor(static_cast<UnsignedBig>(right.square.p) * scale * scale /
                              static_cast<UnsignedBig>(right.square.q)),
                    places));
                // When the next digit is below five, truncation and rounding agree, and that text
                // is a right answer.
                if (cut == rounded) continue;
                const PracticeCheck c = check(cut);
                EXPECT_FALSE(c.right) << cut;
                EXPECT_TRUE(c.counted) << cut;
                // The refusal must name the cut-off and then state the decimal rule from
                // practiceDecimalRule.
                EXPECT_NE(c.feedback.find("abgeschnitten statt gerundet. " + practiceDecimalRule()),
                          std::string::npos)
                    << cut << " | " << c.feedback;
                ++cutOff;
            }
        }
    }
    // Each line "d = " has the root and its decimal at least.
    EXPECT_GT(exactForms, 160u);
    EXPECT_GT(cutOff, 50u);
}

// The hints and the solution are pieces of the HTML sheet, in its order.
TEST(PracticeHints, ThePiecesOfTheSheet)
{
    // writeHtml needs the bounds, total, seed and command set to produce the sheet of this one
    // exercise.
    const WorkedExercise e = exercise1602();
    Sheet sheet;
    sheet.bounds = {-2, 2};
    sheet.total = 5952;
    sheet.seed = 1;
    sheet.command = "windschief-blatt -u -2 -o 2 -n 1 -s 1 -f html";
    sheet.exercises = {e};
    const std::string html = writeHtml(sheet);

    // Exactly two hints: the normal vector, then the system of equations.
    const std::vector<std::string> hints = practiceHints(e);
    ASSERT_EQ(hints.size(), 2u);
    // A MathML letter with an arrow accent, as the sheet writes vectors.
    const auto arrowed = [](const char* letter) {
        return std::string("<math><mover accent=\"true\"><mi>") + letter +
               "</mi><mo>→</mo></mover></math>";
    };
    // With u = (1, −2, −1) and w = (1, 1, 2), the first component is u2·w3 − u3·w2 = (−2)·2 −
    // (−1)·1 = −3.
    EXPECT_NE(hints[0].find(arrowed("n") + " = " + arrowed("u") + " × " + arrowed("w")),
              std::string::npos);
    EXPECT_NE(hints[0].find("<var>n</var><sub>1</sub> = (−2)·2 − (−1)·1 = −3"),
              std::string::npos);
    // The second hint shows equations (I) and (II) but stops before their result "also s".
    EXPECT_NE(hints[1].find("<td>(I)</td>"), std::string::npos);
    EXPECT_NE(hints[1].find("<td>(II)</td>"), std::string::npos);
    EXPECT_EQ(hints[1].find("also <var>s</var>"), std::string::npos);
    const std::string solution = practiceSolutionHtml(e);
    EXPECT_NE(solution.find("≈ 1,732051"), std::string::npos);
    // The hints are the first steps of the solution, which the sheet shows in its two blocks.
    const Solution model = lineSolution(e);
    const std::string steps = htmlSteps(model, 0, model.steps.size());
    // The sheet holds both blocks, joined by the closing and opening of a "teil" div.
    EXPECT_NE(html.find(htmlSteps(model, 0, model.firstBlock) +
                        "</div>\n<div class=\"teil\">\n" +
                        htmlSteps(model, model.firstBlock, model.steps.size())),
              std::string::npos);
    // The hints together are the opening steps of the solution, in order.
    EXPECT_EQ(steps.find(hints[0] + hints[1]), 0u);
    EXPECT_NE(solution.find(steps), std::string::npos);
    // The practice solution carries the steps without the sheet's "Aufgabe" heading.
    EXPECT_EQ(solution.find("Aufgabe"), std::string::npos);

    const std::string shown = practiceExerciseHtml(e);
    EXPECT_NE(shown.find("<p>Berechnen Sie den Abstand der windschiefen Geraden <var>g</var> und "
                         "<var>h</var>. Wenn Sie mögen, bestimmen Sie auch die Fußpunkte "
                         "<var>F<sub>g</sub></var> auf <var>g</var> und <var>F<sub>h</sub></var> "
                         "auf <var>h</var> ihres gemeinsamen Lots.</p>"),
              std::string::npos);
    // The exercise number is grouped by a narrow no-break space, &#8239;.
    EXPECT_NE(shown.find("Nr.&#8239;1&#8239;602"), std::string::npos);
    // The givens are the same markup in the sheet and in the practice page.
    EXPECT_NE(html.find(htmlGivens(e)), std::string::npos);
    EXPECT_NE(shown.find(htmlGivens(e)), std::string::npos);
}

// The practice takes its exercise from a sheet of one: runSheetCommand hands back the worked
// exercises of the sheet it made, and the number of all exercises of the bounds.
TEST(PracticeExercise, TheSheetsExercisesComeBack)
{
    // Three exercises within −2..2, seed 1, written as JSON.
    const char* words[] = {"windschief-blatt", "-u", "-2", "-o", "2", "-n", "3", "-s", "1",
                           "-f", "json"};
    std::vector<char*> argv;
    for (const char* w : words) argv.push_back(const_cast<char*>(w));
    const SheetOutcome outcome =
        runSheetCommand(parseCommand(static_cast<int>(argv.size()), argv.data()));
    ASSERT_EQ(outcome.status, 0) << outcome.message;
    // Counted for the bounds −2..2; the test above also uses this value as the sheet total.
    EXPECT_EQ(outcome.total, 5952u);
    ASSERT_EQ(outcome.exercises.size(), 3u);
    // The numbers of the golden sheet of these arguments, in its order.
    EXPECT_EQ(outcome.exercises[0].number, 1602u);
    EXPECT_EQ(outcome.exercises[1].number, 5480u);
    EXPECT_EQ(outcome.exercises[2].number, 4639u);
    EXPECT_EQ(outcome.exercises[0].distanceSquared, 3u);
    EXPECT_EQ(outcome.exercises[1].footH.x1, 3);

    // A total the caller has counted already is taken as it is, not counted again: the page's
    // count of the bounds serves its sheet.
    const ParsedCommand parsed = parseCommand(static_cast<int>(argv.size()), argv.data());
    // Passing the already counted total gives the same output, while another total gives a
    // different sheet. The total therefore feeds the drawing of the exercises and is not only
    // reported.
    const SheetOutcome known = runSheetCommand(parsed, {}, 5952);
    EXPECT_EQ(known.output, outcome.output);
    const SheetOutcome other = runSheetCommand(parsed, {}, 5953);
    EXPECT_EQ(other.total, 5953u);
    EXPECT_NE(other.output, outcome.output);

    // Bounds 1..2 are refused: status 1, no exercises and a total of zero.
    const char* wrong[] = {"windschief-blatt", "-u", "1", "-o", "2"};
    std::vector<char*> wrongArgv;
    for (const char* w : wrong) wrongArgv.push_back(const_cast<char*>(w));
    const SheetOutcome none =
        runSheetCommand(parseCommand(static_cast<int>(wrongArgv.size()), wrongArgv.data()));
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.exercises.empty());
    EXPECT_EQ(none.total, 0u);
}

}  // namespace
}  // namespace windschief

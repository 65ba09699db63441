// The typical mistakes of each exercise: named in the practice by their words, never for an
// answer that is none of them, and as Moodle answers that keep the blanks' widths.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "search/count.hpp"
#include "search/kinds.hpp"
#include "sheet/model/draw.hpp"
#include "sheet/model/kind_steps.hpp"
#include "sheet/solution/mistakes.hpp"
#include "sheet/practice/practice.hpp"

namespace windschief {
namespace {

// Exercises of each kind, drawn evenly, as a sheet of several kinds shows them.
std::vector<WorkedExercise> drawnOfKind(const SearchBounds& bounds, PairKind kind, std::size_t n)
{
    // Counts the exercises of this kind within the bounds. A missing count is recorded as a
    // failure, but the function goes on and returns no exercises, as it also does for a kind with
    // none.
    const std::optional<std::uint64_t> count = countOfKind(bounds, kind);
    EXPECT_TRUE(count.has_value());
    std::vector<WorkedExercise> out;
    if (!count || *count == 0) return out;
    // No more numbers are asked for than there are exercises, so a kind with fewer than n
    // exercises gives at most count numbers.
    const std::vector<std::uint64_t> ks =
        drawNumbers(32, *count, std::min<std::uint64_t>(n, *count));
    // Skew exercises are read as line pairs and worked by workExercise. The other kinds come as
    // kind pairs and are worked by workKindExercise.
    if (kind == PairKind::Skew) {
        const std::optional<std::vector<LinePair>> pairs = exercisesAt(bounds, ks);
        EXPECT_TRUE(pairs.has_value());
        for (std::size_t k = 0; k < ks.size(); ++k) {
            // Exercises are numbered from 1 in drawing order, and ks[k] goes with the exercise as
            // its drawn number. pairs is read at the same index k as ks.
            out.push_back(workExercise(k + 1, ks[k], (*pairs)[k]));
            // The kind steps are added to the element just pushed, so each skew exercise carries
            // them as on a sheet of several kinds. The first test counts three kind rows for skew
            // exercises just as for the others.
            addKindSteps(out.back());
        }
        return out;
    }
    const std::optional<std::vector<KindPair>> pairs = kindPairsAt(bounds, kind, ks);
    EXPECT_TRUE(pairs.has_value());
    for (std::size_t k = 0; k < ks.size(); ++k) {
        out.push_back(workKindExercise(k + 1, ks[k], (*pairs)[k]));
    }
    return out;
}

// Two symmetric bounds of different widths and one lopsided one.
const SearchBounds testBounds[] = {{-3, 3}, {-5, 5}, {-2, 4}};

// Gives the square of the right distance as an exact fraction. For skew lines that is the whole
// distanceSquared over 1, e.g. 3 for d = √3. For the other kinds it is the quotient from the kind
// steps.
Fraction rightSquare(const WorkedExercise& e)
{
    return e.kind == PairKind::Skew ? Fraction{static_cast<Big>(e.distanceSquared), 1}
                                    : e.kindSteps.quotient;
}

double valueOf(const Mistake& m)
{
    // A decimal mistake carries its value itself as p/q, e.g. 2645/1000. Any other mistake carries
    // a square, whose root is taken here, e.g. the square 3 gives about 1.7320508.
    if (m.decimal) return static_cast<double>(m.decimal->p) / static_cast<double>(m.decimal->q);
    return std::sqrt(static_cast<double>(m.square.p) / static_cast<double>(m.square.q));
}

// sqrt(square) to three decimals with a decimal comma, as a student types it.
std::string typed(const Fraction& square)
{
    // E.g. the square 3, with √3 ≈ 1.7320508, gives 1,732.
    return decimalComma(rootDecimalText(square, 3));
}

std::string typed(const Whole3& p)
{
    // Joins the coordinates with ", " in x₁, x₂, x₃ order, e.g. {1, -2, 3} gives "1, -2, 3".
    return fmt::format("{}, {}, {}", p.x1, p.x2, p.x3);
}

// The word each mistake's message must contain.
std::string wordOf(const Mistake& m, const WorkedExercise& e)
{
    // Indexed by m.coordinate, which the switch reads only for SignOfCoordinate, so there it must
    // lie in 0..2.
    static const char* const coordinate[] = {"x₁", "x₂", "x₃"};
    switch (m.id) {
    case MistakeId::PointsDistance: return "Stützpunkte A und B";
    case MistakeId::Squared: return "Wurzel";
    case MistakeId::NotDivided:
        // One mistake id, worded by the vector not divided by: the normal vector for skew lines,
        // the direction vector for every other kind.
        return e.kind == PairKind::Skew ? "Normalenvektor" : "Richtungsvektor";
    case MistakeId::NotDividedByN: return "n = u × w";
    case MistakeId::CutOffThree: return "abgeschnitten statt gerundet";
    case MistakeId::RoundedTwo: return "zwei Nachkommastellen";
    case MistakeId::CutOffTwo: return "abgeschnitten";
    case MistakeId::SignOfCoordinate:
        return fmt::format("Vorzeichen der {}-Koordinate", coordinate[m.coordinate]);
    case MistakeId::ParameterOfH: return "Parameter";
    case MistakeId::FeetSwapped: return "vertauscht";
    // Cases without a return fall through. ThirdEquation and SystemSolvable share one word, as do
    // the two point tests and the two multiples mistakes below.
    case MistakeId::ThirdEquation:
    case MistakeId::SystemSolvable: return "Gleichung";
    case MistakeId::PointTestParallel:
    case MistakeId::PointTestIdentical: return "Punktprobe";
    case MistakeId::NotMultiples:
    case MistakeId::Multiples: return "Vielfache";
    }
    // Reached only for a value outside the listed enumerators. The check at the call then looks
    // for "?" in the message.
    return "?";
}

// Each typical wrong answer, typed into the practice, is named with its words; the roundings,
// which the practice takes as right, are right there. Every kind has the rows of its mistakes.
TEST(Mistakes, ThePracticeNamesEachTypicalWrongAnswer)
{
    // Collects every mistake id met, per kind. At the end it is compared in full with the expected
    // table, so a kind that lost or gained a mistake fails there.
    std::map<PairKind, std::set<MistakeId>> seen;
    // Counts the rows whose wrong answer the practice named. RoundedTwo rows, which the practice
    // takes as right, are not counted.
    std::size_t named = 0;
    for (const SearchBounds& bounds : testBounds) {
        for (const PairKind kind : pairKinds) {
            for (const WorkedExercise& e : drawnOfKind(bounds, kind, 30)) {
                const std::vector<Mistake> rows = lineMistakes(e);
                std::size_t kindRows = 0;
                for (const Mistake& m : rows) {
                    seen[kind].insert(m.id);
                    // Failure label with the kind, the exercise number, the bounds and the
                    // message, so a failing row can be found again.
                    const std::string what = fmt::format("{} Nr. {} ({} bis {}): {}",
                                                         kindName(kind), e.number, bounds.lower,
                                                         bounds.upper, m.message);
                    EXPECT_NE(m.message.find(wordOf(m, e)), std::string::npos) << what;
                    PracticeCheck check;
                    // The practice form is filled as the mistake's answer demands.
                    // checkKindPractice takes kind, intersection point and distance; checkPractice
                    // takes the distance and the two feet. Every blank the mistake does not
                    // concern is left empty or filled with the right value.
                    switch (m.answer) {
                    case AnswerId::Kind:
                        // Kind rows are counted here and checked after the loop; below, the wrong
                        // kind is typed alone, with empty point and distance.
                        ++kindRows;
                        check = checkKindPractice({kindName(m.kind), "", ""}, e);
                        break;
                    case AnswerId::Point:
                        // A wrong intersection point, typed with the right kind so only the point
                        // can be at fault.
                        check = checkKindPractice({kindName(kind), typed(m.point), ""}, e);
                        break;
                    case AnswerId::FootG:
                    case AnswerId::FootH: {
                        // g tells which foot blank gets the wrong point. The distance blank holds
                        // the right distance, so the feedback can only concern the foot.
                        const bool g = m.answer == AnswerId::FootG;
                        check = checkPractice({typed(rightSquare(e)), g ? typed(m.point) : "",
                                               g ? "" : typed(m.point)},
                                              e);
                        break;
                    }
                    case AnswerId::Distance:
                        // Decimal mistakes are typed with the decimals they were made with: three
                        // for CutOffThree, two for the others. E.g. a decimal 2645/1000 typed with
                        // three decimals gives 2,645.
                        if (m.decimal) {
                            const std::string d = decimalComma(
                                fmt::format("{:.{}f}", valueOf(m),
                                            m.id == MistakeId::CutOffThree ? 3 : 2));
                            check = checkKindPractice({kindName(kind), "", d}, e);
                            // Rounded to two decimals the practice takes it; cut off instead of
                            // rounded is the mistake it names, with its own rule for decimals
                            // (not the Moodle question's three decimals).
                            if (m.id == MistakeId::RoundedTwo) {
                                EXPECT_TRUE(check.right) << what << " | " << d;
                                continue;
                            }
                            // A cut-off decimal counts and is wrong. Its feedback must be exactly
                            // this sentence, followed by the practice's own decimal rule.
                            EXPECT_TRUE(check.counted) << what << " | " << d;
                            EXPECT_FALSE(check.right) << what << " | " << d;
                            EXPECT_EQ(check.feedback,
                                      "Noch nicht richtig. Die Lage stimmt, der Abstand ist "
                                      "abgeschnitten statt gerundet. " +
                                          practiceDecimalRule())
                                << what << " | " << d;
                            // Counted as named here, because continue skips the generic checks
                            // after the switch.
                            ++named;
                            continue;
                        }
                        // Any other distance mistake is typed as the root of its square to three
                        // decimals.
                        check = checkKindPractice({kindName(kind), "", typed(m.square)}, e);
                        break;
                    // AnswerId values beyond the four the practice asks for are reported. continue
                    // skips the checks that would need a filled form.
                    default:
                        ADD_FAILURE() << "a mistake in an answer the practice does not ask: "
                                      << what;
                        continue;
                    }
                    // The common rule for every row that reaches here: the answer counts as an
                    // attempt, is not right, and the feedback contains the mistake's full message.
                    EXPECT_TRUE(check.counted) << what;
                    EXPECT_FALSE(check.right) << what;
                    EXPECT_NE(check.feedback.find(m.message), std::string::npos)
                        << what << "\n" << check.feedback;
                    ++named;
                }
                // Three kind rows per exercise, checked for every kind alike.
                EXPECT_EQ(kindRows, 3u) << kindName(kind) << " Nr. " << e.number;
                // A mistake of the value of the right answer is none.
                for (const Mistake& m : rows) {
                    // Only rows given as squares are compared here. A decimal row may hold a
                    // rounding of the right value, as RoundedTwo does.
                    if (m.answer == AnswerId::Distance && !m.decimal) {
                        EXPECT_NE(m.square, rightSquare(e)) << m.message;
                    }
                }
            }
        }
    }
    // A lower bound, so the test cannot pass by drawing almost no exercises or finding almost no
    // rows.
    EXPECT_GT(named, 500u);
    using enum MistakeId;
    // Equal maps mean each listed mistake occurs at least once for its kind and no mistake occurs
    // outside its kind's list. E.g. there is no Squared row for intersecting lines.
    const std::map<PairKind, std::set<MistakeId>> expected = {
        {PairKind::Skew,
         {PointsDistance, Squared, NotDivided, NotDividedByN, CutOffThree, RoundedTwo, CutOffTwo,
          FeetSwapped, ThirdEquation, NotMultiples}},
        {PairKind::Intersecting, {SignOfCoordinate, ParameterOfH, SystemSolvable, NotMultiples}},
        {PairKind::Parallel,
         {PointsDistance, Squared, NotDivided, CutOffThree, RoundedTwo, CutOffTwo,
          PointTestParallel, Multiples}},
        {PairKind::Identical, {PointTestIdentical, Multiples}},
    };
    EXPECT_EQ(seen, expected);
}

// Two different mistakes of one exercise have two different messages.
TEST(Mistakes, DifferentMistakesHaveDifferentMessages)
{
    for (const PairKind kind : pairKinds) {
        for (const WorkedExercise& e : drawnOfKind({-3, 3}, kind, 30)) {
            // Maps each message to the first mistake id that used it, within one exercise.
            std::map<std::string, MistakeId> byMessage;
            for (const Mistake& m : lineMistakes(e)) {
                // On a repeated message, emplace leaves the map unchanged and returns the entry
                // already there; its id is compared below.
                const auto [at, fresh] = byMessage.emplace(m.message, m.id);
                // The same message twice only for the same mistake (the feet, the directions).
                if (!fresh) {
                    EXPECT_EQ(at->second, m.id) << m.message;
                }
            }
        }
    }
}

// Wrong answers that are none of the mistakes keep the plain feedback: a distance off by 1.234,
// or by 0.5, a point one off in a coordinate.
TEST(Mistakes, OtherWrongAnswersAreNamedNone)
{
    // Counts the wrong answers checked against the plain feedback. The bound at the end keeps the
    // test from passing on skipped cases alone.
    std::size_t plain = 0;
    for (const SearchBounds& bounds : testBounds) {
        for (const PairKind kind : pairKinds) {
            for (const WorkedExercise& e : drawnOfKind(bounds, kind, 30)) {
                const std::vector<Mistake> rows = lineMistakes(e);
                // Only skew and parallel lines have a distance blank to fill with a wrong value.
                if (kind == PairKind::Skew || kind == PairKind::Parallel) {
                    const double d = std::sqrt(static_cast<double>(rightSquare(e).p) /
                                               static_cast<double>(rightSquare(e).q));
                    for (const double off : {1.234, 0.5, -0.321}) {
                        // A distance that would be zero or negative is skipped, e.g. d = 0.3 with
                        // off −0.321 gives −0.021.
                        if (d + off <= 0) continue;
                        // Formatted as a typed answer with three decimals, e.g. d = √3 with off
                        // 1.234 gives 2,966.
                        const std::string answer = decimalComma(fmt::format("{:.3f}", d + off));
                        // A true coincidence with a mistake's value is that mistake.
                        bool near = false;
                        // The tolerance 0.0011 is a little over one unit of the third decimal. An
                        // answer that three-decimal rounding could make equal to a mistake's value
                        // is therefore left out rather than expected to be plain.
                        for (const Mistake& m : rows) {
                            near = near || (m.answer == AnswerId::Distance &&
                                            std::abs(valueOf(m) - (d + off)) < 0.0011);
                        }
                        if (near) continue;
                        const PracticeCheck check =
                            checkKindPractice({kindName(kind), "", answer}, e);
                        // Exact equality: a plain wrong distance with the right kind gets feedback
                        // that names no mistake.
                        EXPECT_EQ(check.feedback,
                                  "Noch nicht richtig. Die Lage stimmt, der Abstand nicht.")
                            << kindName(kind) << " Nr. " << e.number << ": " << answer;
                        ++plain;
                    }
                }
                if (kind == PairKind::Intersecting) {
                    // The right intersection point, moved by one in x₂.
                    Whole3 p = e.kindSteps.point;
                    p.x2 += 1;
                    bool isRow = false;
                    for (const Mistake& m : rows) {
                        isRow = isRow || (m.answer == AnswerId::Point && m.point.x1 == p.x1 &&
                                          m.point.x2 == p.x2 && m.point.x3 == p.x3);
                    }
                    // If a point mistake row equals this point, plain feedback cannot be expected,
                    // so the exercise is left out.
                    if (isRow) continue;
                    const PracticeCheck check = checkKindPractice({"schneidend", typed(p), ""}, e);
                    EXPECT_EQ(check.feedback,
                              "Noch nicht richtig. Die Lage stimmt, der Schnittpunkt nicht.")
                        << e.number;
                    ++plain;
                }
            }
        }
    }
    // At least 300 plain cases across bounds and kinds, so the skips above cannot empty the test.
    EXPECT_GT(plain, 300u);
}

// Where two mistakes give one value, both are named; where a mistake gives the right value
// (d² = d for d = 1), it is none.
TEST(Mistakes, CoincidencesAreNamedTogetherOrNotAtAll)
{
    // -1..2, Nr. 1: d = √3, and |b − a| = d² = |(b − a)·n*| = 3.
    WorkedExercise e = workExercise(1, 1, exerciseAt({-1, 2}, 1).value());
    addKindSteps(e);
    // ASSERT stops the test here, because the feedback checked below rests on d² being 3.
    ASSERT_EQ(e.distanceSquared, 3u);
    // Typing 3 matches three mistakes at once, and each must show its word in the one feedback.
    const PracticeCheck check = checkKindPractice({"windschief", "", "3"}, e);
    for (const char* word : {"Stützpunkte", "Wurzel", "Normalenvektor"}) {
        EXPECT_NE(check.feedback.find(word), std::string::npos) << word << ": " << check.feedback;
    }
    // Parallel lines at distance 1: no "Wurzel" row, and 1 is right.
    bool found = false;
    // Up to 2000 parallel exercises are searched for those whose squared distance is exactly 1.
    for (const WorkedExercise& one : drawnOfKind({-3, 3}, PairKind::Parallel, 2000)) {
        if (one.kindSteps.quotient != Fraction{1, 1}) continue;
        found = true;
        // Squaring 1 gives 1, the right value, so a Squared row would name a right answer as a
        // mistake.
        for (const Mistake& m : lineMistakes(one)) EXPECT_NE(m.id, MistakeId::Squared);
        // "1", typed with the right kind, must count as right.
        EXPECT_TRUE(checkKindPractice({"parallel", "", "1"}, one).right);
    }
    // Fails if no exercise with distance 1 was found and nothing was checked.
    EXPECT_TRUE(found);
}

// The Moodle answers: within the width of their blank, never the right value, the roundings
// before the wrong distances, each coordinate's wrong values only where they differ from it.
TEST(Mistakes, MoodleAnswersKeepTheWidthAndNeverTheRightValue)
{
    for (const SearchBounds& bounds : testBounds) {
        for (const PairKind kind : pairKinds) {
            for (const WorkedExercise& e : drawnOfKind(bounds, kind, 30)) {
                const std::vector<Mistake> rows = lineMistakes(e);
                // The right distance as a three-decimal text, which every wrong value is compared
                // with as a number.
                const std::string right = rootDecimalText(rightSquare(e), 3);
                // Two blank widths, each checked on its own: six characters with apart set, four
                // without.
                for (const auto& [width, apart] : {std::pair{std::size_t{6}, true},
                                                   std::pair{std::size_t{4}, false}}) {
                    bool wrongSeen = false;
                    for (const ExtraAnswer& a :
                         distanceAnswers(rows, rightSquare(e), width, apart)) {
                        // No answer is longer than its blank, each carries a feedback, and each
                        // earns less than full marks.
                        EXPECT_LE(a.value.size(), width) << a.value;
                        EXPECT_FALSE(a.feedback.empty());
                        EXPECT_LT(a.percent, 100);
                        // Once an answer with 0 percent is met, no answer with marks may follow:
                        // the part-mark roundings lead the list.
                        if (a.percent == 0) wrongSeen = true;
                        if (a.percent > 0) {
                            EXPECT_FALSE(wrongSeen) << "rounding after a mistake";
                        }
                        if (a.percent == 0) {
                            // A wrong answer must not equal the right distance as a number.
                            // Comparing numbers, not texts, means a different number of decimals
                            // cannot hide an equal value.
                            EXPECT_NE(std::stod(a.value), std::stod(right)) << a.feedback;
                        }
                    }
                }
                // Only intersecting lines have intersection point coordinates, each asked in its
                // own blank.
                if (kind != PairKind::Intersecting) continue;
                for (int c = 0; c < 3; ++c) {
                    // s is the right value of coordinate c. No wrong answer for that coordinate
                    // may repeat it, and each earns 0 percent.
                    const std::int64_t s = component(e.kindSteps.point, c);
                    for (const ExtraAnswer& a :
                         coordinateAnswers(rows, AnswerId::Point, c, s, 4)) {
                        EXPECT_NE(a.value, fmt::format("{}", s));
                        EXPECT_LE(a.value.size(), 4u);
                        EXPECT_EQ(a.percent, 0);
                    }
                }
                // kindFeedback is empty exactly for the right kind.
                for (const PairKind chosen : pairKinds) {
                    EXPECT_EQ(kindFeedback(rows, chosen).empty(), chosen == kind);
                }
            }
        }
    }
}

// sqrt(square) in millionths, cut off.
UnsignedBig millionths(const Fraction& square)
{
    // The square is scaled by 10¹² before the integer root, so the floor root is √(p/q) in
    // millionths, cut off. E.g. the square 2 gives rootFloor(2·10¹²) = 1414213.
    return rootFloor(static_cast<UnsignedBig>(square.p) * 1000000000000u /
                     static_cast<UnsignedBig>(square.q));
}

// Whether sqrt(square) lies in the half-marks band of the right distance: its two-decimal
// rounding ± 0.005, in millionths.
bool inBand(const Fraction& square, const Fraction& right)
{
    // The right distance rounded to hundredths, as a whole number, e.g. √3 ≈ 1.732 gives 173.
    const auto r2 = static_cast<UnsignedBig>(
        std::llround(std::sqrt(static_cast<double>(right.p) / static_cast<double>(right.q)) * 100));
    const UnsignedBig v = millionths(square);
    // The band runs from r2·10000 − 5000 to r2·10000 + 5000 millionths, e.g. 1725000..1735000 for
    // 173. The 5000 is added on the left instead of subtracted on the right, so the unsigned
    // arithmetic does not wrap when r2 is 0.
    return v + 5000 >= r2 * 10000 && v <= r2 * 10000 + 5000;
}

// The answer's interval in units of 0.0001.
std::pair<double, double> intervalOf(const ExtraAnswer& a)
{
    // Value and tolerance in units of 0.0001, with rounded ends. E.g. value 1.732 with tolerance
    // 0.0005 gives the interval 17315..17325.
    const double v = std::stod(a.value) * 10000;
    const double t = std::stod(a.tolerance) * 10000;
    return {std::round(v - t), std::round(v + t)};
}

// The wrong distances of skew and parallel lines, worked out here: each one that a right
// rounding would not give has its row (the book's n = u × w as well as n₀ where they differ),
// each one that it would give has none; and in the Moodle blank no wrong answer lies in the
// half-marks band, nor is any answer's interval covered by an earlier one, so that every
// feedback can be reached. Prints how often a mistake was left out.
TEST(Mistakes, WrongDistancesOutsideTheBandsOfTheRightOnes)
{
    // Tallies keyed by description and printed at the end. Two of them are compared at the end, so
    // their keys must match the strings used below.
    std::map<std::string, std::size_t> count;
    for (const SearchBounds& bounds : testBounds) {
        for (const PairKind kind : pairKinds) {
            // A hundred exercises per kind here, more than in the other tests.
            for (const WorkedExercise& e : drawnOfKind(bounds, kind, 100)) {
                const Fraction right = rightSquare(e);
                const std::vector<Mistake> rows = lineMistakes(e);
                // Whether some distance row given as a square holds exactly this square; decimal
                // rows do not count.
                const auto hasRow = [&](const Fraction& square) {
                    return std::any_of(rows.begin(), rows.end(), [&](const Mistake& m) {
                        return m.answer == AnswerId::Distance && !m.decimal && m.square == square;
                    });
                };
                // For every kind, no square distance row may lie in the half-marks band of the
                // right distance.
                for (const Mistake& m : rows) {
                    if (m.answer == AnswerId::Distance && !m.decimal) {
                        EXPECT_FALSE(inBand(m.square, right)) << m.message;
                    }
                }
                // The wrong distances are worked out here only for skew and parallel lines.
                if (kind != PairKind::Skew && kind != PairKind::Parallel) continue;
                const Whole3 ba{e.b.x1 - e.a.x1, e.b.x2 - e.a.x2, e.b.x3 - e.a.x3};
                const auto cross = [](const Whole3& p, const Whole3& q) {
                    return Whole3{p.x2 * q.x3 - p.x3 * q.x2, p.x3 * q.x1 - p.x1 * q.x3,
                                  p.x1 * q.x2 - p.x2 * q.x1};
                };
                const auto dot3 = [](const Whole3& p, const Whole3& q) {
                    return Big{p.x1} * q.x1 + Big{p.x2} * q.x2 + Big{p.x3} * q.x3;
                };
                // Candidate squares of wrong distances. |b − a| squared is (b − a)·(b − a).
                // Writing d² instead of d turns the right square p/q into (p/q)².
                std::vector<std::pair<std::string, Fraction>> wrong = {
                    {"|b − a|", fraction(dot3(ba, ba), 1)},
                    {"d²", fraction(right.p * right.p, right.q * right.q)}};
                if (kind == PairKind::Skew) {
                    // n = u × w, as in the book. Dividing it by the gcd of its components gives
                    // n₀, e.g. (2, −4, 6) with gcd 2 gives (1, −2, 3).
                    const Whole3 n = cross(e.u, e.w);
                    Big g = gcdOf(gcdOf(n.x1, n.x2), n.x3);
                    const Whole3 n0{static_cast<std::int64_t>(n.x1 / g),
                                    static_cast<std::int64_t>(n.x2 / g),
                                    static_cast<std::int64_t>(n.x3 / g)};
                    wrong.push_back({"|(b − a)·n₀|", fraction(dot3(ba, n0) * dot3(ba, n0), 1)});
                    // |(b − a)·n| is a separate wrong distance only where n and n₀ differ. Each
                    // such exercise is tallied for the comparison at the end.
                    if (g != 1) {
                        ++count["skew, n ≠ n₀"];
                        wrong.push_back({"|(b − a)·n|", fraction(dot3(ba, n) * dot3(ba, n), 1)});
                    }
                } else {
                    // For parallel lines, the square of |(b − a) × u| is c·c.
                    const Whole3 c = cross(ba, e.u);
                    wrong.push_back({"|(b − a) × u|", fraction(dot3(c, c), 1)});
                }
                for (const auto& [what, square] : wrong) {
                    // A candidate equal to the right square is no mistake and is skipped.
                    if (square == right) continue;
                    const std::string where = fmt::format("{} Nr. {} ({} bis {}): {}",
                                                          kindName(kind), e.number, bounds.lower,
                                                          bounds.upper, what);
                    // A value whose root lies in the band would earn half marks as a rounding, so
                    // it must have no row and is only tallied. Outside the band, a row is
                    // demanded.
                    if (inBand(square, right)) {
                        ++count[fmt::format("{}, {} within the half-marks band", kindName(kind),
                                            what)];
                        EXPECT_FALSE(hasRow(square)) << where;
                    } else {
                        EXPECT_TRUE(hasRow(square)) << where;
                    }
                }
                // The right distance rounded to two decimals, scaled to units of 0.0001 like
                // intervalOf, so r2 ± 50 is the half-marks band.
                const auto r2 = static_cast<double>(roundedRoot(right, 2)) * 100;
                for (const bool apart : {true, false}) {
                    const std::vector<ExtraAnswer> answers =
                        distanceAnswers(rows, right, 7, apart);
                    // The right answer's band first, then each answer's interval in turn.
                    const double r3 = static_cast<double>(roundedRoot(right, 3)) * 10;
                    std::vector<std::pair<double, double>> taken = {{r3 - 5, r3 + 5}};
                    for (const ExtraAnswer& a : answers) {
                        const auto [lo, hi] = intervalOf(a);
                        const double v = std::round(std::stod(a.value) * 10000);
                        if (a.percent == 0) {
                            // A wrong answer's value must lie outside the half-marks band.
                            EXPECT_TRUE(v < r2 - 50 || v > r2 + 50) << a.value << " " << a.feedback;
                        }
                        // An interval wholly inside an earlier one, or inside the right answer's
                        // band, would have an unreachable feedback; such an answer fails here.
                        const bool covered =
                            std::any_of(taken.begin(), taken.end(), [&](const auto& t) {
                                return t.first <= lo && hi <= t.second;
                            });
                        EXPECT_FALSE(covered) << kindName(kind) << " Nr. " << e.number << ": "
                                              << a.value << " " << a.feedback;
                        taken.push_back({lo, hi});
                    }
                    // For skew lines with apart set, each NotDividedByN row's message must appear
                    // in some answer's feedback. The tally counts those found.
                    if (kind == PairKind::Skew && apart) {
                        ++count["skew"];
                        for (const Mistake& m : rows) {
                            if (m.id != MistakeId::NotDividedByN) continue;
                            const bool named = std::any_of(
                                answers.begin(), answers.end(), [&](const ExtraAnswer& a) {
                                    return a.feedback.find(m.message) != std::string::npos;
                                });
                            EXPECT_TRUE(named) << e.number << ": " << m.message;
                            count["skew, |(b − a)·n| with its feedback"] += named;
                        }
                    }
                }
            }
        }
    }
    // Prints every tally, including how often a wrong distance fell in the half-marks band and was
    // left out.
    for (const auto& [what, n] : count) std::cout << what << ": " << n << "\n";
    // In total, the exercises with n ≠ n₀ must equal the named |(b − a)·n| feedbacks.
    EXPECT_EQ(count["skew, n ≠ n₀"], count["skew, |(b − a)·n| with its feedback"]);
    // More than 100 skew exercises with n ≠ n₀, so the comparison above rests on enough cases.
    EXPECT_GT(count["skew, n ≠ n₀"], 100u);
}

}  // namespace
}  // namespace windschief

#include "sheet/solution/mistakes.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "sheet/model/kind_steps.hpp"

namespace windschief {

namespace {

const char* const coordinateName[] = {"x₁", "x₂", "x₃"};

UnsignedBig scaleOf(int decimals)
{
    UnsignedBig scale = 1;
    for (int k = 0; k < decimals; ++k) scale *= 10;
    return scale;
}

// value / 10^decimals with a decimal point (or comma), without trailing zeros after it.
std::string decimalText(UnsignedBig value, int decimals, char point)
{
    std::string text = withoutTrailingZeros(scaledText(value, decimals));
    std::replace(text.begin(), text.end(), '.', point);
    return text;
}

// sqrt(square) rounded to three decimals, with a decimal comma: "4,123", "75".
std::string said(const Fraction& square)
{
    return decimalText(roundedRoot(square, 3), 3, ',');
}

std::string said(const Fraction& decimal, int decimals)
{
    const UnsignedBig scale = scaleOf(decimals);
    return decimalText(static_cast<UnsignedBig>(decimal.p) * scale / static_cast<UnsignedBig>(decimal.q),
                       decimals, ',');
}

Fraction squareOf(const Fraction& x)
{
    return {x.p * x.p, x.q * x.q};
}

bool samePoint(const Whole3& p, const Whole3& q)
{
    return p.x1 == q.x1 && p.x2 == q.x2 && p.x3 == q.x3;
}

Whole3 withCoordinate(Whole3 p, int c, std::int64_t v)
{
    (c == 0 ? p.x1 : c == 1 ? p.x2 : p.x3) = v;
    return p;
}

// Whether sqrt(square) lies within the half-marks band of sqrt(right): its two-decimal
// rounding R2 ± 0.005, ends included. With R2 = k/100 the band is (2k − 1)/200 to
// (2k + 1)/200, compared in squares.
bool inHalfBand(const Fraction& square, const Fraction& right)
{
    const Big k = static_cast<Big>(roundedRoot(right, 2));
    const Big lo = std::max<Big>(2 * k - 1, 0);
    const Big hi = 2 * k + 1;
    return lo * lo * square.q <= 40000 * square.p && 40000 * square.p <= hi * hi * square.q;
}

// The rows of a wrong distance: |b − a|, d², the formula not divided, the roundings.
void addDistanceRows(std::vector<Mistake>& rows, const WorkedExercise& e, const Fraction& right)
{
    const bool skew = e.kind == PairKind::Skew;
    const auto add = [&](MistakeId id, const Fraction& square, StepId step, std::string message) {
        // The right answer is no mistake, nor is a value a right rounding would give.
        if (square == right || inHalfBand(square, right)) return;
        Mistake m;
        m.answer = AnswerId::Distance;
        m.id = id;
        m.square = square;
        m.step = step;
        m.message = std::move(message);
        rows.push_back(std::move(m));
    };
    const Whole3 ba{e.b.x1 - e.a.x1, e.b.x2 - e.a.x2, e.b.x3 - e.a.x3};
    const Fraction baSquare{dot(ba, ba), 1};
    add(MistakeId::PointsDistance, baSquare, skew ? StepId::Distance : StepId::ParallelDistance,
        fmt::format("{} ist der Abstand der Stützpunkte A und B, nicht der Abstand der Geraden: "
                    "{}",
                    said(baSquare),
                    skew ? "A und B liegen sich nicht gegenüber. Der Abstand ist die Länge des "
                           "gemeinsamen Lots, d = |F_h − F_g|, zwischen den Lotfußpunkten "
                           "F_g = a + r·u und F_h = b + s·w."
                         : "B liegt A nicht gegenüber. Der Abstand ist der von B zum Lotfußpunkt "
                           "F auf g, d = |FB|."));
    add(MistakeId::Squared, squareOf(right), skew ? StepId::Distance : StepId::ParallelDistance,
        fmt::format("{} ist d², das Quadrat des Abstands: Ziehen Sie noch die Wurzel.",
                    said(squareOf(right))));
    if (skew) {
        const Fraction dotSquare{e.dotN0 * e.dotN0, 1};
        add(MistakeId::NotDivided, dotSquare, StepId::FormulaCheck,
            fmt::format("{} ist |(b − a)·n*|, noch nicht geteilt durch die Länge des "
                        "Normalenvektors: d = |(b − a)·n*| / |n*|.",
                        said(dotSquare)));
        // The book's n = u × w, where it is a multiple of n*: a value of its own.
        const Big dotN = dot(ba, e.n);
        if (magnitude(dotN) != magnitude(e.dotN0)) {
            const Fraction nSquare{dotN * dotN, 1};
            add(MistakeId::NotDividedByN, nSquare, StepId::FormulaCheck,
                fmt::format("{} ist |(b − a)·n| mit n = u × w, noch nicht geteilt durch die "
                            "Länge des Normalenvektors: d = |(b − a)·n| / |n|.",
                            said(nSquare)));
        }
    } else {
        const Fraction crossSquare{static_cast<Big>(e.kindSteps.crossSquared), 1};
        add(MistakeId::NotDivided, crossSquare, StepId::ParallelCheck,
            fmt::format("{} ist |(b − a) × u|, noch nicht geteilt durch die Länge des "
                        "Richtungsvektors: d = |(b − a) × u| / |u|.",
                        said(crossSquare)));
    }
    // The roundings, as decimals: cut off to three, rounded to two, cut off to two.
    const auto p = static_cast<UnsignedBig>(right.p);
    const auto q = static_cast<UnsignedBig>(right.q);
    const auto rounded3 = fraction(static_cast<Big>(roundedRoot(right, 3)), 1000);
    const auto addDecimal = [&](MistakeId id, const Fraction& value, int decimals,
                                std::string message) {
        if (value == rounded3) return;  // the value asked for, to three decimals
        for (const Mistake& m : rows) {
            if (m.decimal && *m.decimal == value) return;
        }
        Mistake m;
        m.answer = AnswerId::Distance;
        m.id = id;
        m.square = {0, 1};
        m.decimal = value;
        m.step = skew ? StepId::Distance : StepId::ParallelDistance;
        m.message = fmt::format("{} {}", said(value, decimals), message);
        rows.push_back(std::move(m));
    };
    const auto cut = [&](int decimals) {
        const UnsignedBig scale = scaleOf(decimals);
        return fraction(static_cast<Big>(rootFloor(p * scale * scale / q)),
                        static_cast<Big>(scale));
    };
    addDecimal(MistakeId::CutOffThree, cut(3), 3,
               "ist abgeschnitten statt gerundet: Die vierte Nachkommastelle entscheidet, ob "
               "die dritte auf- oder abgerundet wird.");
    addDecimal(MistakeId::RoundedTwo, fraction(static_cast<Big>(roundedRoot(right, 2)), 100), 2,
               "ist auf zwei Nachkommastellen genau; gefragt sind drei.");
    addDecimal(MistakeId::CutOffTwo, cut(2), 2,
               "ist auf zwei Nachkommastellen abgeschnitten; gefragt ist der Abstand auf drei "
               "Nachkommastellen gerundet.");
}

// The rows of a wrong S: one coordinate's sign, h's parameter on g.
void addPointRows(std::vector<Mistake>& rows, const WorkedExercise& e)
{
    const Whole3& s = e.kindSteps.point;
    for (int c = 0; c < 3; ++c) {
        const std::int64_t v = component(s, c);
        if (v == 0) continue;
        Mistake m;
        m.answer = AnswerId::Point;
        m.id = MistakeId::SignOfCoordinate;
        m.point = withCoordinate(s, c, -v);
        m.coordinate = c;
        m.step = StepId::SetEqual;
        m.message = fmt::format(
            "Das Vorzeichen der {}-Koordinate von S stimmt nicht: Rechnen Sie OS = a + r·u in "
            "dieser Koordinate noch einmal nach, mit dem r aus dem Gleichsetzen.",
            coordinateName[c]);
        rows.push_back(std::move(m));
    }
    // a + s·u, where s is h's parameter of S: only where it is a whole point.
    const Fraction& sh = e.kindSteps.s;
    if (sh.q == 1) {
        const auto t = static_cast<std::int64_t>(sh.p);
        const Whole3 wrong{e.a.x1 + t * e.u.x1, e.a.x2 + t * e.u.x2, e.a.x3 + t * e.u.x3};
        if (!samePoint(wrong, s)) {
            Mistake m;
            m.answer = AnswerId::Point;
            m.id = MistakeId::ParameterOfH;
            m.point = wrong;
            m.step = StepId::SetEqual;
            m.message =
                "Gerechnet ist a + s·u, aber der Parameter s gehört zu h. Setzen Sie r in g ein, "
                "OS = a + r·u, oder s in h, OS = b + s·w.";
            rows.push_back(std::move(m));
        }
    }
}

void addFeetRows(std::vector<Mistake>& rows, const WorkedExercise& e)
{
    if (samePoint(e.footG, e.footH)) return;
    const char* message =
        "F_g und F_h sind vertauscht: F_g = a + r·u liegt auf g, F_h = b + s·w auf h.";
    for (const auto& [answer, point] : {std::pair{AnswerId::FootG, e.footH},
                                        std::pair{AnswerId::FootH, e.footG}}) {
        Mistake m;
        m.answer = answer;
        m.id = MistakeId::FeetSwapped;
        m.point = point;
        m.step = StepId::Feet;
        m.message = message;
        rows.push_back(std::move(m));
    }
}

// A wrong choice of the kind: what the check that decides it shows.
void addKindRows(std::vector<Mistake>& rows, const WorkedExercise& e)
{
    const bool multiples = e.kind == PairKind::Parallel || e.kind == PairKind::Identical;
    for (const PairKind chosen : pairKinds) {
        if (chosen == e.kind) continue;
        const bool chosenMultiples = chosen == PairKind::Parallel || chosen == PairKind::Identical;
        Mistake m;
        m.answer = AnswerId::Kind;
        m.kind = chosen;
        if (multiples != chosenMultiples) {
            m.id = multiples ? MistakeId::Multiples : MistakeId::NotMultiples;
            m.step = StepId::Directions;
            m.message = multiples
                            ? "Die Richtungsvektoren sind Vielfache voneinander, w = m·u: g und "
                              "h sind parallel oder identisch, sie können weder windschief sein "
                              "noch sich schneiden. Danach entscheidet die Punktprobe."
                            : "Die Richtungsvektoren sind keine Vielfachen voneinander: Ein k "
                              "mit w = m·u stimmt nicht in allen Koordinaten, also sind g und h "
                              "weder parallel noch identisch. Danach entscheidet das "
                              "Gleichsetzen.";
        } else if (e.kind == PairKind::Skew) {
            m.id = MistakeId::ThirdEquation;
            m.step = StepId::SetEqual;
            m.message = "g und h schneiden sich nicht: r und s aus zwei Gleichungen des "
                        "Gleichsetzens erfüllen die dritte Gleichung nicht. Prüfen Sie immer "
                        "die dritte Gleichung.";
        } else if (e.kind == PairKind::Intersecting) {
            m.id = MistakeId::SystemSolvable;
            m.step = StepId::SetEqual;
            m.message = "Das Gleichungssystem a + r·u = b + s·w hat eine Lösung: r und s aus "
                        "zwei Gleichungen erfüllen auch die dritte Gleichung, g und h haben "
                        "einen gemeinsamen Punkt.";
        } else if (e.kind == PairKind::Parallel) {
            m.id = MistakeId::PointTestParallel;
            m.step = StepId::PointTest;
            m.message = "B liegt nicht auf g: Die Punktprobe B = A + t·u ergibt in den "
                        "Koordinaten verschiedene t, also sind g und h nicht dieselbe Gerade.";
        } else {
            m.id = MistakeId::PointTestIdentical;
            m.step = StepId::PointTest;
            m.message = "B liegt auf g: Die Punktprobe B = A + t·u ergibt in allen Koordinaten "
                        "dasselbe t, also sind g und h dieselbe Gerade.";
        }
        rows.push_back(std::move(m));
    }
}

ExtraAnswer* sameAnswer(std::vector<ExtraAnswer>& answers, const ExtraAnswer& a)
{
    for (ExtraAnswer& b : answers) {
        if (b.value == a.value && b.tolerance == a.tolerance) return &b;
    }
    return nullptr;
}

// Adds a, or its feedback to an answer of the same value.
void addAnswer(std::vector<ExtraAnswer>& answers, ExtraAnswer a)
{
    if (ExtraAnswer* same = sameAnswer(answers, a)) {
        if (same->feedback.find(a.feedback) == std::string::npos) {
            same->feedback += " " + a.feedback;
        }
        return;
    }
    answers.push_back(std::move(a));
}

}  // namespace

std::vector<Mistake> lineMistakes(const WorkedExercise& e)
{
    std::vector<Mistake> rows;
    // Without its lines (only the results known) nothing can be said of its mistakes.
    if (e.u.x1 == 0 && e.u.x2 == 0 && e.u.x3 == 0) return rows;
    switch (e.kind) {
    case PairKind::Skew:
        addDistanceRows(rows, e, Fraction{static_cast<Big>(e.distanceSquared), 1});
        addFeetRows(rows, e);
        break;
    case PairKind::Parallel:
        addDistanceRows(rows, e, e.kindSteps.quotient);
        break;
    case PairKind::Intersecting:
        addPointRows(rows, e);
        break;
    case PairKind::Identical:
        break;
    }
    if (e.kindSteps.shown) addKindRows(rows, e);
    return rows;
}

std::string namedMistakes(const std::vector<Mistake>& rows, AnswerId answer,
                          const std::function<bool(const Mistake&)>& is)
{
    std::string out;
    for (const Mistake& m : rows) {
        if (m.answer != answer || !is(m) || out.find(m.message) != std::string::npos) continue;
        if (!out.empty()) out += ' ';
        out += m.message;
    }
    return out;
}

std::vector<ExtraAnswer> distanceAnswers(const std::vector<Mistake>& rows, const Fraction& square,
                                         std::size_t width, bool cutOffApart)
{
    std::vector<ExtraAnswer> answers;
    // The roundings first, each with the feedback of what it is. The two-decimal rounding is
    // right as far as it goes: half marks in its whole interval, also where it is the same number
    // as the three-decimal one (there it holds the near misses around it). The distance cut off
    // to three decimals lies within that interval: apart, it comes before it, exactly, with its
    // own feedback, and with both where it is the two-decimal rounding itself (2.42 for 2.4205).
    // The interval's feedback is true of every value in it, two decimals or three (cut off, or a
    // wrong distance close to the right one), and names no cut-off decimals that were not typed.
    const std::string two = "Auf zwei Nachkommastellen richtig; gefragt ist der Abstand auf drei "
                            "Nachkommastellen gerundet.";
    const UnsignedBig r2 = roundedRoot(square, 2);
    for (const Mistake& m : rows) {
        if (!cutOffApart || m.answer != AnswerId::Distance || m.id != MistakeId::CutOffThree ||
            !m.decimal) {
            continue;
        }
        const auto cut = static_cast<UnsignedBig>(m.decimal->p) * 1000 /
                         static_cast<UnsignedBig>(m.decimal->q);
        addAnswer(answers, {50, decimalText(cut, 3, '.'), "0",
                            cut == r2 * 10 ? two + " Oder: " + m.message : m.message});
    }
    addAnswer(answers, {50, decimalText(r2, 2, '.'), "0.005", two});
    for (const Mistake& m : rows) {
        if (m.answer != AnswerId::Distance || m.id != MistakeId::CutOffTwo || !m.decimal) {
            continue;
        }
        const std::string value = decimalText(
            static_cast<UnsignedBig>(m.decimal->p) * 100 / static_cast<UnsignedBig>(m.decimal->q),
            2, '.');
        if (value.size() <= width) addAnswer(answers, {25, value, "0", m.message});
    }
    // The wrong distances, each as exact as the width allows. Intervals in units of 0.0001: the
    // half-marks band is 100·R2 ± 50 (and holds the full marks' band); a wrong value v of k
    // decimals holds v ± 5·10^(3 − k). A wrong value within the band is typed by a student who
    // made the mistake and gets the band's marks: no feedback could tell the two apart.
    static constexpr const char* tolerances[] = {"0.5", "0.05", "0.005", "0.0005"};
    static constexpr UnsignedBig halfWidths[] = {5000, 500, 50, 5};
    const UnsignedBig right = roundedRoot(square, 3);
    const UnsignedBig bandLo = r2 * 100 >= 50 ? r2 * 100 - 50 : 0;
    const UnsignedBig bandHi = r2 * 100 + 50;
    struct Interval {
        UnsignedBig lo, hi;
        std::size_t answer;
    };
    std::vector<Interval> wrong;
    for (const Mistake& m : rows) {
        if (m.answer != AnswerId::Distance || m.decimal) continue;
        if (roundedRoot(m.square, 3) == right) continue;  // the right answer's writing
        for (int decimals = 3; decimals >= 1; --decimals) {
            const UnsignedBig v = roundedRoot(m.square, decimals);
            const std::string value = decimalText(v, decimals, '.');
            if (value.size() > width) continue;
            const auto d = static_cast<std::size_t>(decimals);
            UnsignedBig scaled = v;
            for (int k = decimals; k < 4; ++k) scaled *= 10;
            const UnsignedBig lo = scaled >= halfWidths[d] ? scaled - halfWidths[d] : 0;
            const UnsignedBig hi = scaled + halfWidths[d];
            if (scaled >= bandLo && scaled <= bandHi) break;  // as typed, a right rounding
            const ExtraAnswer a{0, value, tolerances[d], m.message};
            const auto within = std::find_if(wrong.begin(), wrong.end(), [&](const Interval& w) {
                return w.lo <= lo && hi <= w.hi;
            });
            if (within != wrong.end() && !sameAnswer(answers, a)) {
                ExtraAnswer& earlier = answers[within->answer];
                if (earlier.feedback.find(a.feedback) == std::string::npos) {
                    earlier.feedback += " " + a.feedback;
                }
                break;
            }
            if (!sameAnswer(answers, a)) wrong.push_back({lo, hi, answers.size()});
            addAnswer(answers, a);
            break;
        }
    }
    return answers;
}

std::vector<ExtraAnswer> coordinateAnswers(const std::vector<Mistake>& rows, AnswerId answer,
                                           int coordinate, std::int64_t right, std::size_t width)
{
    std::vector<ExtraAnswer> answers;
    for (const Mistake& m : rows) {
        if (m.answer != answer) continue;
        const std::int64_t v = component(m.point, coordinate);
        const std::string value = wholeText(v);
        if (v == right || value.size() > width) continue;
        addAnswer(answers, {0, value, "0", m.message});
    }
    return answers;
}

std::string kindFeedback(const std::vector<Mistake>& rows, PairKind chosen)
{
    return namedMistakes(rows, AnswerId::Kind,
                         [&](const Mistake& m) { return m.kind == chosen; });
}

}  // namespace windschief

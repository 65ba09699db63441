// The typical wrong answers of an exercise, computed from its worked solution: the value each
// mistake gives and a message that says what that value is and which step of the solution goes
// the right way. One table, used by the practice (after a wrong answer) and by the Moodle
// questions (as extra answers with feedback in the blanks).
//
// A mistake whose value is the right answer is no mistake and has no row; nor has a wrong
// distance within the half-marks band of the right one (its two-decimal rounding ± 0.005), which
// no check can tell from a right rounding. Where two mistakes give the same value, both rows
// stay; whoever names them names both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sheet/model/answers.hpp"
#include "sheet/model/sheet.hpp"
#include "sheet/solution/solution.hpp"

namespace windschief {

enum class MistakeId {
    PointsDistance,        // |b − a|: the distance of A and B
    Squared,               // d² instead of d
    NotDivided,            // |(b − a)·n*| (skew) or |(b − a) × u| (parallel), not divided
    NotDividedByN,         // |(b − a)·n| with n = u × w itself (skew, where n ≠ n*), not divided
    CutOffThree,           // cut off to three decimals instead of rounded
    RoundedTwo,            // rounded to two decimals where three are asked
    CutOffTwo,             // cut off to two decimals
    SignOfCoordinate,      // S with the sign of one coordinate wrong
    ParameterOfH,          // a + s·u: h's parameter on g
    FeetSwapped,           // F_g and F_h swapped
    ThirdEquation,         // skew taken as intersecting: the third equation not checked
    SystemSolvable,        // intersecting taken as skew: the system has a solution
    PointTestParallel,     // parallel taken as identical
    PointTestIdentical,    // identical taken as parallel
    NotMultiples,          // skew or intersecting taken as parallel or identical
    Multiples,             // parallel or identical taken as skew or intersecting
};

struct Mistake {
    AnswerId answer = AnswerId::Distance;  // Distance, Point, FootG, FootH or Kind
    MistakeId id = MistakeId::PointsDistance;
    // Distance: the wrong distance squared, exactly; or, for a wrong rounding, the decimal
    // typed itself (then square is 0).
    Fraction square;
    std::optional<Fraction> decimal;
    Whole3 point;        // Point, FootG, FootH: the wrong point
    int coordinate = -1; // SignOfCoordinate: the coordinate whose sign is wrong (0 to 2)
    PairKind kind = PairKind::Skew;  // Kind: the kind chosen
    StepId step = StepId::Directions;  // the step of the worked solution that goes the right way
    std::string message;  // German, plain text, a whole sentence or two
};

// The catalogue of the exercise (its kind as worked: with e.kindSteps.shown the kinds beside skew);
// empty for an exercise without its lines (u = 0).
std::vector<Mistake> lineMistakes(const WorkedExercise& e);

// The messages of the rows of this answer kind that `is` takes the answer for, each message
// once, joined by spaces; empty when it is none of them.
std::string namedMistakes(const std::vector<Mistake>& rows, AnswerId answer,
                          const std::function<bool(const Mistake&)>& is);

// One more answer of a Moodle blank: a value (as Moodle keeps it, no trailing zeros) with its
// tolerance, the share of the marks, and the feedback shown when a response lands there.
struct ExtraAnswer {
    int percent = 0;
    std::string value;
    std::string tolerance;
    std::string feedback;
};

// The answers that follow the right one (the distance rounded to three decimals, ± 0.0005) in
// the distance blank: with cutOffApart the distance cut off to three decimals (half marks, exactly
// that value, with its own feedback; without, the next interval takes it, with feedback true of
// both), the two-decimal rounding (half marks in its interval ± 0.005) and the
// distance cut off to two decimals (a quarter), then the catalogue's wrong distances (0%),
// each written in at most `width` characters (fewer decimals where needed, none left out that
// fits) so that the blank keeps its width. A wrong distance whose value, so written, lies in the
// half-marks band is left out (it could not be told from a right rounding); one whose interval
// lies within an earlier wrong one's adds its message there, as answers of equal value do.
// `square` is the right distance squared.
std::vector<ExtraAnswer> distanceAnswers(const std::vector<Mistake>& rows, const Fraction& square,
                                         std::size_t width, bool cutOffApart);

// The wrong answers (0%) of the blank of one coordinate (0 to 2) of S, F_g or F_h whose right
// value is `right`: the values of the catalogue's wrong points in that coordinate, where they
// differ from it and fit the width.
std::vector<ExtraAnswer> coordinateAnswers(const std::vector<Mistake>& rows, AnswerId answer,
                                           int coordinate, std::int64_t right, std::size_t width);

// The feedback on choosing `chosen` for the kind; empty for the right kind.
std::string kindFeedback(const std::vector<Mistake>& rows, PairKind chosen);

}  // namespace windschief

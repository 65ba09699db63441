// Practice with one exercise at a time: reading the student's answer (the distance, and the feet
// of the common perpendicular if given), checking it exactly, and the hints on the way to the
// worked solution.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/model/numbers.hpp"
#include "sheet/model/sheet.hpp"

namespace windschief {

// How an answer for a distance reads: NumberCheck of numbers.hpp (Right, TooFewDecimals, CutOff,
// Wrong, Empty, Unreadable).
using DistanceAnswer = NumberCheck;

// Reads and checks an answer for the distance sqrt(distanceSquared), as checkNumber checks a
// number (numbers.hpp): every exact form of the distance is right (√75, √(75), 5√3, 5·√3,
// 5*sqrt(3), sqrt(75), wurzel(75) in any case, √(75/4)·2, √300/2, 75/√75, 75^0,5, a whole number
// or a fraction for a rational distance), and a decimal with a comma or a point when it is the
// distance correctly rounded to as many decimals as given, at least two (8,66 or 8.6603 for
// √75 = 8,660254..., not 8,6602: cut off), any number of decimals when it is exactly the distance
// (3 or 3,00 for √9); beyond nine decimals the rest is not compared. Either with "d =", "d ≈",
// "≈" or "=" before it and the unit "LE" after it; spaces anywhere are ignored. A distance is
// never negative: a number with a minus sign is not read as one (Unreadable).
DistanceAnswer checkDistance(std::string_view answer, std::uint64_t distanceSquared);

// The practice's rule for decimals, one sentence, which every message about decimals repeats.
std::string practiceDecimalRule();

// readPoint (three whole numbers, optionally named as in class: "F(2|-5|-3)", "S = (0|-1|0)")
// is numbers.hpp's.

// The student's answer to one exercise: the distance, and optionally the two feet.
struct PracticeAnswer {
    std::string distance;
    std::string footG;  // empty: not given
    std::string footH;
};

// What a check of an answer tells the student.
struct PracticeCheck {
    bool counted = false;  // a real attempt (counts for the score); false when it did not read
    bool right = false;
    std::string feedback;  // plain text, German; begins with "Richtig" when right
};

PracticeCheck checkPractice(const PracticeAnswer& answer, const WorkedExercise& e);

// An answer for a distance sqrt(p/q) that need not be a root of a whole number (parallel lines),
// read as checkDistance reads one: √6, sqrt(6), √(170/9), √170/3, 2√2, 23/3, 46/6, √3,5, ½√14,
// or a decimal rounded.
DistanceAnswer checkDistanceOfSquare(std::string_view answer, const Fraction& square);

// The answer to an exercise of a sheet of several kinds: the kind chosen (windschief,
// schneidend, parallel, identisch), the point S for intersecting lines, the distance for
// parallel or skew ones.
struct KindAnswer {
    std::string kind;
    std::string point;
    std::string distance;
};

// Checks the kind first, then S or the distance the kind asks for; the feedback says which part
// is wrong.
PracticeCheck checkKindPractice(const KindAnswer& answer, const WorkedExercise& e);

// Whether each hint of practiceHints shows the result (the kind, S, the feet or the distance),
// so that the page says so before it is opened and an answer after it is not counted as found
// alone. The solution after the hints always shows it.
std::vector<bool> practiceHintsShowResult(const WorkedExercise& e);

// The exercise alone (its number, the task and the two lines), in the HTML sheet's notation.
std::string practiceExerciseHtml(const WorkedExercise& e);

// The hints before the solution, one at a time: the first steps of its worked solution, as
// solutionOf marks them (for skew lines alone the directions and n = u × w, then the system for
// r and s; with several kinds the directions, then the point test or setting the lines equal).
std::vector<std::string> practiceHints(const WorkedExercise& e);

// The whole worked solution as on the HTML sheet.
std::string practiceSolutionHtml(const WorkedExercise& e);

}  // namespace windschief

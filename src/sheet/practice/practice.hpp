// Practice with one exercise at a time: reading the student's answer (the distance, and the feet
// of the common perpendicular if given), checking it exactly, and the hints on the way to the
// worked solution.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/model/sheet.hpp"

namespace windschief {

// How an answer for the distance sqrt(D) reads.
enum class DistanceAnswer {
    Right,           // exact (k√m, √m, sqrt(m), wurzel(m), whole), or right to two decimals
    TooFewDecimals,  // a decimal right as far as it goes, but with fewer than two decimals
    Wrong,
    Empty,
    Unreadable,
};

// Reads and checks an answer for the distance sqrt(distanceSquared). Accepted are
// - decimals with a comma or a point, right to every decimal given (the last one rounded or
//   cut off) and to at least two: 8,66 or 8.6603 or 8,6602 for √75 = 8,660254...;
//   any number of decimals when it is exactly the distance (3 or 3,00 for √9);
// - an exact root: √75, √(75), 5√3, 5·√3, 5*sqrt(3), sqrt(75), wurzel(75) (any case), a whole
//   number for a whole distance.
// Spaces anywhere are ignored.
DistanceAnswer checkDistance(std::string_view answer, std::uint64_t distanceSquared);

// Three whole numbers: separated by commas, semicolons, vertical bars or spaces, optionally in
// parentheses or brackets, with - or − as the minus sign: "(1, -2, 3)", "1 -2 3", "1; −2; 3";
// optionally named as the point is in class: "F(2|-5|-3)", "Fg(2|-5|-3)", "F_h = (0, 1, 2)".
std::optional<Whole3> readPoint(std::string_view text);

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

// An answer for a distance sqrt(p/q) that need not be a root of a whole number (parallel lines):
// decimals only, right to every decimal given (the last rounded or cut off) and to at least two.
DistanceAnswer checkDistanceOfSquare(std::string_view answer, const Fraction& square);

// The answer to an exercise of a sheet of several kinds: the kind chosen (windschief,
// schneidend, parallel, identisch), the point S for intersecting lines, the distance for
// parallel or skew ones.
struct LageAnswer {
    std::string kind;
    std::string point;
    std::string distance;
};

// Checks the kind first, then S or the distance the kind asks for; the feedback says which part
// is wrong.
PracticeCheck checkLagePractice(const LageAnswer& answer, const WorkedExercise& e);

// The exercise alone (its number, the task and the two lines), in the HTML sheet's notation.
std::string practiceExerciseHtml(const WorkedExercise& e);

// The hints before the solution, one at a time: the first steps of its worked solution, as
// solutionOf marks them (for skew lines alone the directions and n = u × w, then the system for
// r and s; with several kinds the directions, then the point test or setting the lines equal).
std::vector<std::string> practiceHints(const WorkedExercise& e);

// The whole worked solution as on the HTML sheet.
std::string practiceSolutionHtml(const WorkedExercise& e);

}  // namespace windschief

// The Lösungsübersicht at the head of the solutions: one row for each exercise (Aufgabe, Nr.,
// then its answers: for skew lines the Abstand to three decimals, F_g and F_h), one block for
// each group or name, so that a teacher marks from one page. A sheet of several kinds has the
// columns of its family (for two lines Lage, Abstand, F_g bzw. S, F_h), and its rows show what
// each kind has: S where the lines meet in place of the feet, the distance alone of parallel
// lines, nothing of identical ones ("–"). The writers take the columns and the cells from here
// and only lay them out; a column added to a family's or kind's row appears in every format.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "sheet/model/notation.hpp"
#include "sheet/kinds/kinds.hpp"
#include "sheet/model/sheet.hpp"

namespace windschief {

// The columns of the sheet's overview: the exercise's position and number, then the answers
// that the family's columns (on a sheet of several kinds) or the kind's own columns name.
std::vector<OverviewColumn> overviewColumnsOf(const Sheet& sheet);

// How a writer writes the cells and headings.
struct OverviewStyle {
    const Notation& notation;
    const char* digitGroupSeparator;  // between groups of three digits of a number
    const char* mathOpen;             // around a point
    const char* mathClose;
    // A point's name in a heading: F_g, $F_g$, <var>F<sub>g</sub></var>.
    std::string (*name)(const std::string& letter, const std::string& index);
    const char* sharedMark;  // after the number of an exercise on more than one sheet
    const char* pointSeparator;  // between the coordinates of a point: " | "
};

// Numbers are right-aligned, points and kinds left-aligned.
bool overviewRightAligned(const OverviewColumn& column);

std::string overviewHeading(const OverviewColumn& column, const OverviewStyle& style);

// The cells of an exercise's row, in the order of columns; shared marks its number.
std::vector<std::string> overviewCells(const WorkedExercise& e, const OverviewStyle& style,
                                       bool shared, std::span<const OverviewColumn> columns);

// The distance to three decimals with a decimal comma: "1,732"; of parallel lines from their
// exact square, "–" for lines that meet or are identical.
std::string shortDistance(const WorkedExercise& e);

// The title of a part's block: "Gruppe A", the name, or nothing for a sheet of one part.
std::string overviewBlockTitle(const SheetPart& part);

// Exercises by their kind and their number within it.
using ExerciseKeys = std::set<std::pair<PairKind, std::uint64_t>>;

// The exercises that stand on the sheets of more than one part (students may share an exercise;
// groups never do).
ExerciseKeys sharedNumbers(const std::vector<SheetPart>& parts);

// Whether the exercise is among the shared ones.
bool isShared(const ExerciseKeys& shared, const WorkedExercise& e);

// The note below the overview that explains the shared mark, or nothing when none is shared.
std::string sharedNote(const ExerciseKeys& shared, const OverviewStyle& style);

}  // namespace windschief

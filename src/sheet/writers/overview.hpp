// The Lösungsübersicht at the head of the solutions: one row for each exercise (Aufgabe, Nr.,
// Abstand to three decimals, F_g and F_h), one block for each group or name, so that a teacher
// marks from one page. The writers take the columns and the cells from here and only lay them
// out; a column added to overviewColumns appears in every format.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sheet/model/notation.hpp"
#include "sheet/model/sheet.hpp"

namespace windschief {

enum class OverviewColumn { Position, Number, Distance, FootG, FootH };

inline constexpr OverviewColumn overviewColumns[] = {
    OverviewColumn::Position, OverviewColumn::Number, OverviewColumn::Distance,
    OverviewColumn::FootG, OverviewColumn::FootH};

// How a writer writes the cells and headings.
struct OverviewStyle {
    const Notation& notation;
    const char* digitGroupSeparator;  // between groups of three digits of a number
    const char* mathOpen;             // around a point
    const char* mathClose;
    const char* footG;  // the headings of the feet's columns
    const char* footH;
    const char* sharedMark;  // after the number of an exercise on more than one sheet
};

// Numbers are right-aligned, points left-aligned.
bool overviewRightAligned(OverviewColumn column);

std::string overviewHeading(OverviewColumn column, const OverviewStyle& style);

// The cells of an exercise's row, in the order of overviewColumns; shared marks its number.
std::vector<std::string> overviewCells(const WorkedExercise& e, const OverviewStyle& style,
                                       bool shared);

// The distance to three decimals with a decimal comma: "1,732".
std::string shortDistance(const WorkedExercise& e);

// The title of a part's block: "Gruppe A", the name, or nothing for a sheet of one part.
std::string overviewBlockTitle(const SheetPart& part);

// The numbers of the exercises that stand on the sheets of more than one part (students may
// share an exercise; groups never do).
std::set<std::uint64_t> sharedNumbers(const std::vector<SheetPart>& parts);

// The note below the overview that explains the shared mark, or nothing when none is shared.
std::string sharedNote(const std::set<std::uint64_t>& shared, const OverviewStyle& style);

}  // namespace windschief

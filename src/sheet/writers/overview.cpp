#include "sheet/writers/overview.hpp"

#include <fmt/format.h>

#include <cmath>
#include <map>

namespace windschief {

bool overviewRightAligned(OverviewColumn column)
{
    return column != OverviewColumn::FootG && column != OverviewColumn::FootH;
}

std::string overviewHeading(OverviewColumn column, const OverviewStyle& style)
{
    switch (column) {
    case OverviewColumn::Position:
        return "Aufgabe";
    case OverviewColumn::Number:
        return "Nr.";
    case OverviewColumn::Distance:
        return "Abstand";
    case OverviewColumn::FootG:
        return style.footG;
    case OverviewColumn::FootH:
        return style.footH;
    }
    return {};
}

std::string shortDistance(const WorkedExercise& e)
{
    // A root of a whole number is whole or irrational, never halfway between two thousandths.
    return decimalComma(fmt::format("{:.3f}", std::sqrt(static_cast<double>(e.distanceSquared))));
}

std::vector<std::string> overviewCells(const WorkedExercise& e, const OverviewStyle& style,
                                       bool shared)
{
    std::vector<std::string> cells;
    for (const OverviewColumn column : overviewColumns) {
        switch (column) {
        case OverviewColumn::Position:
            cells.push_back(fmt::format("{}", e.position));
            break;
        case OverviewColumn::Number:
            cells.push_back(groupedText(e.number, style.digitGroupSeparator) +
                            (shared ? style.sharedMark : ""));
            break;
        case OverviewColumn::Distance:
            cells.push_back(shortDistance(e));
            break;
        case OverviewColumn::FootG:
            cells.push_back(style.mathOpen + row(style.notation, e.footG) + style.mathClose);
            break;
        case OverviewColumn::FootH:
            cells.push_back(style.mathOpen + row(style.notation, e.footH) + style.mathClose);
            break;
        }
    }
    return cells;
}

std::string overviewBlockTitle(const SheetPart& part)
{
    if (!part.group.empty()) return "Gruppe " + part.group;
    return part.name;
}

std::set<std::uint64_t> sharedNumbers(const std::vector<SheetPart>& parts)
{
    std::map<std::uint64_t, std::size_t> partsOf;
    for (const SheetPart& part : parts) {
        std::set<std::uint64_t> own;
        for (const WorkedExercise& e : part.exercises) own.insert(e.number);
        for (const std::uint64_t k : own) ++partsOf[k];
    }
    std::set<std::uint64_t> shared;
    for (const auto& [k, count] : partsOf) {
        if (count > 1) shared.insert(k);
    }
    return shared;
}

std::string sharedNote(const std::set<std::uint64_t>& shared, const OverviewStyle& style)
{
    if (shared.empty()) return {};
    return fmt::format("{} steht auf mehr als einem Blatt.", style.sharedMark);
}

}  // namespace windschief

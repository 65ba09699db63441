#include "sheet/writers/overview.hpp"

#include <fmt/format.h>

#include <map>

#include "sheet/model/kind_steps.hpp"

namespace windschief {

namespace {

constexpr const char* none = "–";

}  // namespace

std::span<const OverviewColumn> overviewColumnsOf(const Sheet& sheet)
{
    if (mixedSheet(sheet)) return overviewKindColumns;
    return overviewColumns;
}

bool overviewRightAligned(OverviewColumn column)
{
    return column != OverviewColumn::FootG && column != OverviewColumn::FootOrPoint &&
           column != OverviewColumn::FootH && column != OverviewColumn::Kind;
}

std::string overviewHeading(OverviewColumn column, const OverviewStyle& style)
{
    switch (column) {
    case OverviewColumn::Position:
        return "Aufgabe";
    case OverviewColumn::Number:
        return "Nr.";
    case OverviewColumn::Kind:
        return "Lage";
    case OverviewColumn::Distance:
        return "Abstand";
    case OverviewColumn::FootG:
        return style.footG;
    case OverviewColumn::FootOrPoint:
        return fmt::format("{} bzw. {}", style.footG, style.point);
    case OverviewColumn::FootH:
        return style.footH;
    }
    return {};
}

std::string shortDistance(const WorkedExercise& e)
{
    if (e.kind == PairKind::Parallel) return decimalComma(rootDecimalText(e.kindSteps.quotient, 3));
    if (e.kind != PairKind::Skew) return none;
    return decimalComma(rootDecimalText({static_cast<Big>(e.distanceSquared), 1}, 3));
}

// A point's coordinates as German schools write them: (1 | -2 | 3).
std::string pointText(const OverviewStyle& style, const Whole3& v)
{
    return "(" + number(style.notation, v.x1) + style.pointSeparator +
           number(style.notation, v.x2) + style.pointSeparator + number(style.notation, v.x3) +
           ")";
}

std::vector<std::string> overviewCells(const WorkedExercise& e, const OverviewStyle& style,
                                       bool shared, std::span<const OverviewColumn> columns)
{
    const bool skew = e.kind == PairKind::Skew;
    std::vector<std::string> cells;
    for (const OverviewColumn column : columns) {
        switch (column) {
        case OverviewColumn::Position:
            cells.push_back(fmt::format("{}", e.position));
            break;
        case OverviewColumn::Number:
            cells.push_back(groupedText(e.number, style.digitGroupSeparator) +
                            (shared ? style.sharedMark : ""));
            break;
        case OverviewColumn::Kind:
            cells.push_back(kindName(e.kind));
            break;
        case OverviewColumn::Distance:
            cells.push_back(shortDistance(e));
            break;
        case OverviewColumn::FootG:
        case OverviewColumn::FootOrPoint:
            if (skew) {
                cells.push_back(style.mathOpen + pointText(style, e.footG) + style.mathClose);
            } else if (e.kind == PairKind::Intersecting) {
                cells.push_back(style.mathOpen + pointText(style, e.kindSteps.point) +
                                style.mathClose);
            } else {
                cells.push_back(none);
            }
            break;
        case OverviewColumn::FootH:
            cells.push_back(skew ? style.mathOpen + pointText(style, e.footH) + style.mathClose
                                 : std::string(none));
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

ExerciseKeys sharedNumbers(const std::vector<SheetPart>& parts)
{
    std::map<std::pair<PairKind, std::uint64_t>, std::size_t> partsOf;
    for (const SheetPart& part : parts) {
        ExerciseKeys own;
        for (const WorkedExercise& e : part.exercises) own.insert({e.kind, e.number});
        for (const auto& key : own) ++partsOf[key];
    }
    ExerciseKeys shared;
    for (const auto& [key, count] : partsOf) {
        if (count > 1) shared.insert(key);
    }
    return shared;
}

bool isShared(const ExerciseKeys& shared, const WorkedExercise& e)
{
    return shared.contains({e.kind, e.number});
}

std::string sharedNote(const ExerciseKeys& shared, const OverviewStyle& style)
{
    if (shared.empty()) return {};
    return fmt::format("{} steht auf mehr als einem Blatt.", style.sharedMark);
}

}  // namespace windschief

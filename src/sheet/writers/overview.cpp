#include "sheet/writers/overview.hpp"

#include <fmt/format.h>

#include <initializer_list>
#include <map>

#include "sheet/kinds/kinds.hpp"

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
    const std::vector<Answer> answers = answersOf(e);
    const Answer* d = findAnswer(answers, AnswerId::Distance);
    return d == nullptr ? none : decimalComma(rootDecimalText(d->number, 3));
}

// A point's coordinates as German schools write them: (1 | -2 | 3).
std::string pointText(const OverviewStyle& style, const std::array<Fraction, 3>& v)
{
    const auto coordinate = [&](const Fraction& x) { return slashFraction(style.notation, x); };
    return "(" + coordinate(v[0]) + style.pointSeparator + coordinate(v[1]) +
           style.pointSeparator + coordinate(v[2]) + ")";
}

std::vector<std::string> overviewCells(const WorkedExercise& e, const OverviewStyle& style,
                                       bool shared, std::span<const OverviewColumn> columns)
{
    const std::vector<Answer> answers = answersOf(e);
    // The cell of the first of these answers that the exercise has, or "–".
    const auto pointCell = [&](std::initializer_list<AnswerId> ids) {
        for (const AnswerId id : ids) {
            if (const Answer* a = findAnswer(answers, id)) {
                return style.mathOpen + pointText(style, a->point) + style.mathClose;
            }
        }
        return std::string(none);
    };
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
            cells.push_back(pointCell({AnswerId::FootG, AnswerId::Point}));
            break;
        case OverviewColumn::FootH:
            cells.push_back(pointCell({AnswerId::FootH}));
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

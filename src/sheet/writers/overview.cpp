/*
 * Builds the solution overview's columns, headings and cells, which each format's writer only lays
 * out. overviewColumnsOf fixes the column list once for a sheet; overviewHeading,
 * overviewRightAligned and overviewCells are each applied to that same list, so headings and cells
 * line up by index. sharedNumbers is counted once over all parts, then queried for each exercise
 * through isShared, whose answer overviewCells takes as its shared flag; sharedNote explains the
 * mark below the table. An answer the exercise lacks reads "–".
 */
#include "sheet/writers/overview.hpp"

#include <fmt/format.h>

#include <map>

#include "sheet/kinds/kinds.hpp"

namespace windschief {

namespace {

// The cell for an answer column whose answers the exercise lacks, and shortDistance's text when
// there is no distance.
constexpr const char* none = "–";

}  // namespace

std::vector<OverviewColumn> overviewColumnsOf(const Sheet& sheet)
{
    // Position and number lead every overview, whatever the family or kind.
    std::vector<OverviewColumn> columns{{OverviewColumn::Of::Position, {}, {}},
                                        {OverviewColumn::Of::Number, {}, {}}};
    const KindRow& first = sheetRow(sheet);
    // Only a sheet of one kind whose kind has columns of its own uses them; a mixed sheet, or a
    // kind with none, takes the columns of its family.
    const std::span<const OverviewColumn> own =
        !mixedSheet(sheet) && !first.ownOverview.empty() ? first.ownOverview
                                                         : first.family->overview;
    columns.insert(columns.end(), own.begin(), own.end());
    return columns;
}

bool overviewRightAligned(const OverviewColumn& column)
{
    // Position and number columns are right-aligned; among answer columns only points and kinds go
    // left.
    if (column.of != OverviewColumn::Of::Answer) return true;
    const ValueType type = answerField(column.answer).type;
    return type != ValueType::Point && type != ValueType::Kind;
}

std::string overviewHeading(const OverviewColumn& column, const OverviewStyle& style)
{
    if (column.of == OverviewColumn::Of::Position) return "Aufgabe";
    if (column.of == OverviewColumn::Of::Number) return "Nr.";
    const auto heading = [&](AnswerId id) {
        const AnswerField& field = answerField(id);
        // Non-point answers are headed by their spoken name; a point's label splits at its first
        // underscore into letter and index, so "F_g" gives name("F", "g"), and a label without one
        // passes whole with an empty index.
        if (field.type != ValueType::Point) return std::string(field.said);
        const std::string label = field.label;
        const std::size_t under = label.find('_');
        return under == std::string::npos ? style.name(label, {})
                                          : style.name(label.substr(0, under), label.substr(under + 1));
    };
    // A column of a single answer has orElse equal to answer and gets one heading; otherwise both
    // are joined: "F_g bzw. S".
    if (column.orElse == column.answer) return heading(column.answer);
    return fmt::format("{} bzw. {}", heading(column.answer), heading(column.orElse));
}

std::string shortDistance(const WorkedExercise& e)
{
    const std::vector<Answer> answers = answersOf(e);
    const Answer* d = findAnswer(answers, AnswerId::Distance);
    // Written like a Root cell of overviewCells: three decimals, decimal comma.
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
    std::vector<std::string> cells;
    for (const OverviewColumn& column : columns) {
        if (column.of == OverviewColumn::Of::Position) {
            cells.push_back(fmt::format("{}", e.position));
            continue;
        }
        if (column.of == OverviewColumn::Of::Number) {
            // The mark follows the grouped number only when the exercise also stands on another
            // part's sheet.
            cells.push_back(groupedText(e.number, style.digitGroupSeparator) +
                            (shared ? style.sharedMark : ""));
            continue;
        }
        // The first of the column's answers that the exercise has, or "–".
        const Answer* a = findAnswer(answers, column.answer);
        // The column's fallback answer, for a kind that has it in place of the first (S where the
        // lines meet instead of a foot).
        if (a == nullptr) a = findAnswer(answers, column.orElse);
        if (a == nullptr) {
            cells.emplace_back(none);
            continue;
        }
        // Roots are written to three decimals and angles to one with a degree sign, both with a
        // decimal comma; points are wrapped in the style's math delimiters.
        switch (a->type) {
        case ValueType::Kind:
            cells.emplace_back(kindName(a->kind));
            break;
        case ValueType::Point:
            cells.push_back(style.mathOpen + pointText(style, a->point) + style.mathClose);
            break;
        case ValueType::Number:
            cells.push_back(slashFraction(style.notation, a->number));
            break;
        case ValueType::Root:
            cells.push_back(decimalComma(rootDecimalText(a->number, 3)));
            break;
        case ValueType::Angle:
            cells.push_back(decimalComma(angleDecimalText(a->number, 1)) + "°");
            break;
        }
    }
    return cells;
}

std::string overviewBlockTitle(const SheetPart& part)
{
    // The group wins over the name; a part with neither gets its empty name, and the writer then
    // prints no title.
    if (!part.group.empty()) return "Gruppe " + part.group;
    return part.name;
}

ExerciseKeys sharedNumbers(const std::vector<SheetPart>& parts)
{
    // How many parts hold each exercise key.
    std::map<std::pair<PairKind, std::uint64_t>, std::size_t> partsOf;
    for (const SheetPart& part : parts) {
        // Keys are first collected into a set per part, so an exercise twice on one sheet counts
        // once: twice in A and once in B gives 2 and is shared, twice in A alone gives 1 and is
        // not.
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
    // No note when no exercise is shared, so the writer can leave the paragraph out.
    if (shared.empty()) return {};
    return fmt::format("{} steht auf mehr als einem Blatt.", style.sharedMark);
}

}  // namespace windschief

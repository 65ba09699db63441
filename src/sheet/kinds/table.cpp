/*
 * Joins the rows that the kinds define in their own files into one table and answers every
 * per-kind question by looking up a row: for an exercise by its kind, for a sheet by its first
 * kind. A row supplies the answers and JSON itself; its family supplies the solution, mistakes,
 * pictures and fallback texts. A row's own title and task win only on a sheet that is not mixed.
 * familyTable and familyRows are built from the same row order, so families appear in the order of
 * their first kind. It also holds the JSON writers the kinds' json functions share.
 */
#include "sheet/kinds/kinds.hpp"

#include <fmt/format.h>

#include "sheet/solution/mistakes.hpp"
#include "sheet/solution/solution.hpp"

namespace windschief {

// The rows of the kinds' own files.
extern const KindRow skewRow;
extern const KindRow intersectingRow;
extern const KindRow parallelRow;
extern const KindRow identicalRow;

namespace {

// In the order of pairKinds. A function's static: the rows are constants of other files, taken
// once they are made.
const std::vector<KindRow>& rows()
{
    static const std::vector<KindRow> table = {skewRow, intersectingRow, parallelRow,
                                               identicalRow};
    return table;
}

}  // namespace

std::span<const KindRow> kindTable()
{
    return rows();
}

const KindRow& kindRow(PairKind kind)
{
    for (const KindRow& row : rows()) {
        if (row.kind == kind) return row;
    }
    // A kind with no row falls back to the first row (skew), so callers always get a reference.
    return rows().front();
}

const KindRow& sheetRow(const Sheet& sheet)
{
    // An empty sheet is treated as a sheet of pairKinds[0].
    return kindRow(sheet.kinds.empty() ? pairKinds[0] : sheet.kinds.front().first);
}

std::string sheetTitle(const Sheet& sheet)
{
    const KindRow& first = sheetRow(sheet);
    if (!mixedSheet(sheet) && first.ownTitle != nullptr) return first.ownTitle;
    return first.family->title;
}

const char* sheetTask(const Sheet& sheet)
{
    const KindRow& first = sheetRow(sheet);
    if (!mixedSheet(sheet) && first.ownTask != nullptr) return first.ownTask;
    return first.family->task;
}

const char* practiceTask(const WorkedExercise& e)
{
    const KindRow& own = kindRow(e.kind);
    // An exercise whose kind steps are not shown uses the kind's own practice task, if it has one.
    if (!e.kindSteps.shown && own.ownPracticeTask != nullptr) return own.ownPracticeTask;
    return own.family->task;
}

const Family& familyOf(const Sheet& sheet)
{
    return *sheetRow(sheet).family;
}

const Family& familyOf(const WorkedExercise& e)
{
    return *kindRow(e.kind).family;
}

Solution solutionOf(const WorkedExercise& e)
{
    return familyOf(e).solution(e);
}

std::vector<Mistake> mistakesOf(const WorkedExercise& e)
{
    return familyOf(e).mistakes(e);
}

std::string svgPictureOf(const WorkedExercise& e)
{
    return familyOf(e).svg(e);
}

std::string tikzPictureOf(const WorkedExercise& e, std::string& caption)
{
    return familyOf(e).tikz(e, caption);
}

std::vector<Answer> answersOf(const WorkedExercise& e)
{
    return kindRow(e.kind).answers(e);
}

std::string jsonArray(const Whole3& v)
{
    return fmt::format("[{},{},{}]", v.x1, v.x2, v.x3);
}

std::string jsonFraction(const Fraction& x)
{
    // Whole values print bare: 3/1 gives "3", and −1/2 gives "-1/2", since fraction keeps the sign
    // in p.
    if (x.q == 1) return wholeText(x.p);
    return wholeText(x.p) + "/" + wholeText(x.q);
}

std::string jsonPoint(const std::array<Fraction, 3>& p)
{
    return fmt::format("[\"{}\",\"{}\",\"{}\"]", jsonFraction(p[0]), jsonFraction(p[1]),
                       jsonFraction(p[2]));
}

std::span<const Family* const> familyTable()
{
    // The list is built once, keeping each family at the place of its first row and skipping
    // repeats, so lineFamily, shared by several kinds, appears once.
    static const std::vector<const Family*> families = [] {
        std::vector<const Family*> all;
        for (const KindRow& row : rows()) {
            bool listed = false;
            for (const Family* family : all) listed = listed || family == row.family;
            if (!listed) all.push_back(row.family);
        }
        return all;
    }();
    return families;
}

const Family* familyNamed(std::string_view name)
{
    for (const Family* family : familyTable()) {
        if (name == family->name) return family;
    }
    // An unknown name gives nullptr, never a default family.
    return nullptr;
}

std::vector<const KindRow*> familyRows(const Family& family)
{
    std::vector<const KindRow*> own;
    for (const KindRow& row : rows()) {
        if (row.family == &family) own.push_back(&row);
    }
    return own;
}

}  // namespace windschief

// The family of two lines g: x = a + r·u and h: x = b + s·w (Lage zweier Geraden): what each
// layer does for its exercises, whatever their kind.
#include <fmt/format.h>

#include "sheet/kinds/kinds.hpp"
#include "sheet/pictures/picture.hpp"
#include "sheet/practice/fields.hpp"
#include "sheet/solution/mistakes.hpp"
#include "sheet/solution/solution.hpp"
#include "sheet/writers/writers.hpp"

namespace windschief {

namespace {

// The third column shows the foot on g or, for an exercise without one, the point S.
constexpr OverviewColumn overview[] = {
    {OverviewColumn::Of::Answer, AnswerId::Kind, AnswerId::Kind},
    {OverviewColumn::Of::Answer, AnswerId::Distance, AnswerId::Distance},
    {OverviewColumn::Of::Answer, AnswerId::FootG, AnswerId::Point},
    {OverviewColumn::Of::Answer, AnswerId::FootH, AnswerId::FootH}};

std::vector<Given> givens(const WorkedExercise& e)
{
    // g carries parameter r through a along u, h parameter s through b along w; the equation stays
    // empty for lines.
    return {{"g", "r", e.a, e.u, {}}, {"h", "s", e.b, e.w, {}}};
}

std::string json(const WorkedExercise& e)
{
    // Only the given numbers; the kind's own json appends its answers after these.
    return fmt::format(",\"a\":{},\"u\":{},\"b\":{},\"w\":{}", jsonArray(e.a), jsonArray(e.u),
                       jsonArray(e.b), jsonArray(e.w));
}

std::string svg(const WorkedExercise& e)
{
    return svgPicture(pictureOf(e));
}

std::string tikz(const WorkedExercise& e, std::string& caption)
{
    // One picture serves both the TikZ code and the caption, which stays empty for the textbooks'
    // view.
    const Picture pic = pictureOf(e);
    caption = pic.view.textbook() ? std::string() : tikzCaption(pic);
    return tikzPicture(pic);
}

}  // namespace

// The fields follow the order of Family; each format writes {g} and {h} in the task its own way.
const Family lineFamily{
    "geraden",
    "Lage zweier Geraden",
    "Lage der Geraden",
    "Untersuchen Sie die gegenseitige Lage der Geraden {g} und {h}. Berechnen Sie "
    "gegebenenfalls den Schnittpunkt oder den Abstand.",
    overview,
    givens,
    json,
    lineSolution,
    lineMistakes,
    svg,
    tikz,
    writeLinesMoodle,
    checkLineFields,
};

}  // namespace windschief

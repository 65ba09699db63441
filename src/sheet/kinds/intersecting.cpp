// Intersecting lines (schneidend): the point S where they meet, and the parameters r and s of S
// on g and on h.
#include <fmt/format.h>

#include "sheet/kinds/kinds.hpp"
#include "sheet/model/kind_steps.hpp"

namespace windschief {

namespace {

std::vector<Answer> answers(const WorkedExercise& e)
{
    return {kindAnswer(PairKind::Intersecting), pointAnswer(AnswerId::Point, e.kindSteps.point),
            numberAnswer(AnswerId::R, {e.r, 1}), numberAnswer(AnswerId::S, {e.s, 1})};
}

std::string json(const WorkedExercise& e)
{
    return fmt::format(",\"n\":{},\"schnittpunkt\":{},\"r\":{},\"s\":{}", jsonArray(e.n),
                       jsonArray(e.kindSteps.point), e.r, e.s);
}

constexpr AnswerId practised[] = {AnswerId::Kind, AnswerId::Point};
constexpr AnswerId moodleP[] = {AnswerId::Point};

}  // namespace

extern const KindRow intersectingRow;
const KindRow intersectingRow{PairKind::Intersecting, &kindSearches[1], &lineFamily,
                              workKindExercise, answers, practised, {}, nullptr, nullptr, nullptr, {}, json, moodleP, AnswerId::R,
                              "als \\(P\\) den Schnittpunkt \\(S\\), als \\(z\\) den Parameter "
                              "\\(r\\) mit \\(\\overrightarrow{OS} = \\vec a + r\\cdot\\vec u\\)"};

}  // namespace windschief

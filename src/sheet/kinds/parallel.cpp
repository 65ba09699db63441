// Parallel lines: their distance d = |FB|, the foot F = a + t·u of B on g, and t.
#include <fmt/format.h>

#include "sheet/kinds/kinds.hpp"
#include "sheet/model/kind_steps.hpp"

namespace windschief {

namespace {

// The answers run kind, distance, foot, t. The distance is given as the root of l.quotient, which
// is |(b−a)×u|²/|u|² as workKindExercise computes it.
std::vector<Answer> answers(const WorkedExercise& e)
{
    const KindSteps& l = e.kindSteps;
    return {kindAnswer(PairKind::Parallel), rootAnswer(AnswerId::Distance, l.quotient),
            pointAnswer(AnswerId::Foot, l.foot), numberAnswer(AnswerId::T, l.footT)};
}

std::string json(const WorkedExercise& e)
{
    const KindSteps& l = e.kindSteps;
    // The text starts with a comma, so it continues a JSON object's member list rather than
    // forming an object. The distance text is e.distanceText, which workKindExercise writes from
    // l.quotient.
    return fmt::format(
        ",\"m\":\"{}\",\"b_minus_a_kreuz_u\":{},\"abstand_quadrat\":\"{}\",\"abstand\":\"{}\","
        "\"lotfusspunkt\":{},\"t\":\"{}\"",
        jsonFraction(l.m), jsonArray(l.baCrossU), jsonFraction(l.quotient), e.distanceText,
        jsonPoint(l.foot), jsonFraction(l.footT));
}

constexpr AnswerId practised[] = {AnswerId::Kind, AnswerId::Distance};
constexpr AnswerId moodleP[] = {AnswerId::Foot};

}  // namespace

extern const KindRow parallelRow;
// Index 2 matches Parallel's place in the table's order: skew, intersecting, parallel, identical.
// The empty practisedAlone and overview and the three null texts leave no title, task or practice
// task of its own, so sheetTitle, sheetTask and practiceTask fall back to lineFamily's.
const KindRow parallelRow{PairKind::Parallel, &kindSearches[2], &lineFamily, workKindExercise,
                          answers, practised, {}, nullptr, nullptr, nullptr, {}, json, moodleP, AnswerId::Distance,
                          "als \\(P\\) den Fußpunkt \\(F\\) des Lots vom Punkt \\(B\\) "
                          "(Ortsvektor \\(\\vec b\\)) auf \\(g\\), als \\(z\\) den Abstand der "
                          "Geraden"};

}  // namespace windschief

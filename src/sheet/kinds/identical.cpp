// Identical lines (identisch): w = m·u, b = a + t·u, and a = b + s·w with s = −t/m (from
// a − b = s·w = s·m·u and b − a = t·u).
#include <fmt/format.h>

#include "sheet/kinds/kinds.hpp"
#include "sheet/model/kind_steps.hpp"

namespace windschief {

namespace {

// s = -t/m as one fraction: with t = 3/2 and m = -2 it is fraction(-3, -4), that is 3/4.
Fraction sOf(const KindSteps& l)
{
    const Fraction& t = l.t[0];
    return fraction(-t.p * l.m.q, t.q * l.m.p);
}

std::vector<Answer> answers(const WorkedExercise& e)
{
    const KindSteps& l = e.kindSteps;
    // Kind, m, t, s: the order json below gives them too.
    return {kindAnswer(PairKind::Identical), numberAnswer(AnswerId::M, l.m),
            numberAnswer(AnswerId::T, l.t[0]), numberAnswer(AnswerId::S, sOf(l))};
}

std::string json(const WorkedExercise& e)
{
    const KindSteps& l = e.kindSteps;
    return fmt::format(",\"m\":\"{}\",\"t\":\"{}\",\"s\":\"{}\"", jsonFraction(l.m),
                       jsonFraction(l.t[0]), jsonFraction(sOf(l)));
}

// On a sheet of several kinds only the kind is asked of identical lines.
constexpr AnswerId practised[] = {AnswerId::Kind};
constexpr AnswerId moodleP[] = {AnswerId::M, AnswerId::T, AnswerId::S};

}  // namespace

// extern gives the const row external linkage, which a const at namespace scope otherwise lacks.
extern const KindRow identicalRow;
// The empty practisedAlone and null texts leave identical lines without a sheet of their own; P is
// m, t, s and z is t.
const KindRow identicalRow{PairKind::Identical, &kindSearches[3], &lineFamily, workKindExercise,
                           answers, practised, {}, nullptr, nullptr, nullptr, {}, json, moodleP, AnswerId::T,
                           "als \\(P\\) die Zahlen \\(m\\), \\(t\\) und \\(s\\) mit "
                           "\\(\\vec w = m\\cdot\\vec u\\), \\(\\vec b = \\vec a + t\\cdot\\vec u\\) "
                           "und \\(\\vec a = \\vec b + s\\cdot\\vec w\\), als \\(z\\) noch einmal "
                           "\\(t\\)"};

}  // namespace windschief

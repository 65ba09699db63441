// Skew lines (windschief): the distance and the feet F_g and F_h of the common perpendicular.
#include <fmt/format.h>

#include <cmath>

#include "sheet/kinds/kinds.hpp"

namespace windschief {

namespace {

// The pair as the search builds it, from its printed numbers: the feet F_g = a + r*u and
// F_h = b + s*w of the common perpendicular solve
//   (I)  uu*r - uw*s = e1,   (II)  uw*r - ww*s = e2,
// so (uw^2 - uu*ww)*s = uu*e2 - uw*e1 and r = (e1 + uw*s)/uu; whole for every exercise of the
// search, whose shown points are a = F_g + kg*u and b = F_h + kh*w.
LinePair linePairOf(const KindPair& k)
{
    const Whole3 ba{k.b.x1 - k.a.x1, k.b.x2 - k.a.x2, k.b.x3 - k.a.x3};
    const Big uu = dot(k.u, k.u), uw = dot(k.u, k.w), ww = dot(k.w, k.w);
    const Big e1 = dot(ba, k.u), e2 = dot(ba, k.w);
    const Big c = uw * uw - uu * ww;
    const Big s = c == 0 ? 0 : (uu * e2 - uw * e1) / c;
    const Big r = (e1 + uw * s) / uu;
    const auto real = [](const Whole3& v) {
        return Vec3{static_cast<double>(v.x1), static_cast<double>(v.x2),
                    static_cast<double>(v.x3)};
    };
    const auto at = [](const Whole3& p, Big t, const Whole3& v) {
        return Whole3{static_cast<std::int64_t>(p.x1 + t * v.x1),
                      static_cast<std::int64_t>(p.x2 + t * v.x2),
                      static_cast<std::int64_t>(p.x3 + t * v.x3)};
    };
    const Whole3 p = at(k.a, r, k.u);
    const Whole3 q = at(k.b, s, k.w);
    const Whole3 d{q.x1 - p.x1, q.x2 - p.x2, q.x3 - p.x3};
    LinePair pair;
    pair.a = real(k.a);
    pair.u = real(k.u);
    pair.b = real(k.b);
    pair.w = real(k.w);
    pair.p = real(p);
    pair.q = real(q);
    pair.d = real(d);
    pair.kg = static_cast<double>(-r);
    pair.kh = static_cast<double>(-s);
    pair.distance = std::sqrt((pair.d.x1 * pair.d.x1 + pair.d.x2 * pair.d.x2) + pair.d.x3 * pair.d.x3);
    return pair;
}

WorkedExercise work(std::size_t position, std::uint64_t number, const KindPair& pair)
{
    return workExercise(position, number, linePairOf(pair));
}

std::vector<Answer> answers(const WorkedExercise& e)
{
    return {kindAnswer(PairKind::Skew),
            rootAnswer(AnswerId::Distance, {static_cast<Big>(e.distanceSquared), 1}),
            pointAnswer(AnswerId::FootG, e.footG),
            numberAnswer(AnswerId::R, {e.r, 1}),
            pointAnswer(AnswerId::FootH, e.footH),
            numberAnswer(AnswerId::S, {e.s, 1})};
}

std::string json(const WorkedExercise& e)
{
    return fmt::format(
        ",\"n\":{},\"lotfusspunkt_g\":{},\"r\":{},\"lotfusspunkt_h\":{},\"s\":{},"
        "\"abstand_quadrat\":{},\"abstand\":\"{}\",\"n0\":{},\"b_minus_a_mal_n0\":{},"
        "\"n0_quadrat\":{}",
        jsonArray(e.n), jsonArray(e.footG), e.r, jsonArray(e.footH), e.s, e.distanceSquared,
        e.distanceText, jsonArray(e.nShort), wholeText(e.dotN0), e.n0Squared);
}

constexpr AnswerId practised[] = {AnswerId::Kind, AnswerId::Distance};
constexpr AnswerId practisedAlone[] = {AnswerId::Distance, AnswerId::FootG, AnswerId::FootH};
constexpr AnswerId moodleP[] = {AnswerId::FootG};
constexpr OverviewColumn overview[] = {{OverviewColumn::Of::Answer, AnswerId::Distance, AnswerId::Distance},
                                       {OverviewColumn::Of::Answer, AnswerId::FootG, AnswerId::FootG},
                                       {OverviewColumn::Of::Answer, AnswerId::FootH, AnswerId::FootH}};

}  // namespace

extern const KindRow skewRow;
// kindSearches lists the kinds in the order of pairKinds.
const KindRow skewRow{PairKind::Skew, &kindSearches[0], &lineFamily, work, answers, practised,
                      practisedAlone, "Windschiefe Geraden",
                      "Zeigen Sie jeweils, dass die Geraden {g} und {h} windschief sind. Berechnen "
                      "Sie ihren Abstand und die Fußpunkte {F_g} auf {g} und {F_h} auf {h} ihres "
                      "gemeinsamen Lots.",
                      "Berechnen Sie den Abstand der windschiefen Geraden {g} und {h}. Wenn Sie "
                      "mögen, bestimmen Sie auch die Fußpunkte {F_g} auf {g} und {F_h} auf {h} "
                      "ihres gemeinsamen Lots.",
                      overview, json, moodleP, AnswerId::Distance,
                      "als \\(P\\) den Fußpunkt \\(F_g\\) auf \\(g\\) des gemeinsamen Lots von "
                      "\\(g\\) und \\(h\\), als \\(z\\) ihren Abstand"};

}  // namespace windschief

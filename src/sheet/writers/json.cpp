// One JSON object per exercise and line, always with the solution.
#include <fmt/format.h>

#include "sheet/writers/writers.hpp"

namespace windschief {

namespace {

std::string array(const Whole3& v)
{
    return fmt::format("[{},{},{}]", v.x1, v.x2, v.x3);
}

std::string fractionText(const Fraction& x)
{
    if (x.q == 1) return wholeText(x.p);
    return wholeText(x.p) + "/" + wholeText(x.q);
}

// What an exercise of a kind beside skew pairs adds to its numbers: the point and parameters
// where intersecting lines meet, the distance of parallel ones, and t with b = a + t*u for
// identical ones.
std::string kindFields(const WorkedExercise& e)
{
    const KindSteps& l = e.kindSteps;
    switch (e.kind) {
    case PairKind::Intersecting:
        return fmt::format(",\"n\":{},\"schnittpunkt\":{},\"r\":{},\"s\":{}", array(e.n),
                           array(l.point), e.r, e.s);
    case PairKind::Parallel:
        return fmt::format(",\"m\":\"{}\",\"b_minus_a_kreuz_u\":{},\"abstand_quadrat\":\"{}\","
                           "\"abstand\":\"{}\"",
                           fractionText(l.m), array(l.baCrossU), fractionText(l.quotient),
                           e.distanceText);
    case PairKind::Identical:
        return fmt::format(",\"m\":\"{}\",\"t\":\"{}\"", fractionText(l.m), fractionText(l.t[0]));
    case PairKind::Skew:
        break;
    }
    return {};
}

// A JSON string: quotes and backslashes escaped, the rest as UTF-8 (a name holds no control
// characters).
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

}  // namespace

std::string writeJson(const Sheet& sheet)
{
    const std::string seed = sheet.seed ? fmt::format("\"{}\"", *sheet.seed) : "null";
    std::string out;
    for (const SheetPart& part : sheetParts(sheet)) {
        // With groups each object begins with its group, with names with its name; without,
        // nothing is added.
        std::string group =
            part.group.empty() ? std::string() : fmt::format("\"gruppe\":\"{}\",", part.group);
        if (!part.name.empty()) group = fmt::format("\"name\":{},", jsonString(part.name));
        for (const WorkedExercise& e : part.exercises) {
            // The kind, when the sheet was made with --lage.
            const std::string kind =
                sheet.kinds.empty() ? std::string()
                                    : fmt::format("\"lage\":\"{}\",", kindName(e.kind));
            if (e.kind != PairKind::Skew) {
                out += fmt::format(
                    "{{{}{}\"nummer\":{},\"untere\":{},\"obere\":{},\"startwert\":{},\"a\":{},"
                    "\"u\":{},\"b\":{},\"w\":{}{}}}\n",
                    group, kind, e.number, sheet.bounds.lower, sheet.bounds.upper, seed,
                    array(e.a), array(e.u), array(e.b), array(e.w), kindFields(e));
                continue;
            }
            out += fmt::format(
                "{{{}{}\"nummer\":{},\"untere\":{},\"obere\":{},\"startwert\":{},\"a\":{},\"u\":{},"
                "\"b\":{},\"w\":{},\"n\":{},\"lotfusspunkt_g\":{},\"r\":{},\"lotfusspunkt_h\":{},"
                "\"s\":{},\"abstand_quadrat\":{},\"abstand\":\"{}\",\"n0\":{},"
                "\"b_minus_a_mal_n0\":{},\"n0_quadrat\":{}}}\n",
                group, kind, e.number, sheet.bounds.lower, sheet.bounds.upper, seed, array(e.a),
                array(e.u), array(e.b), array(e.w), array(e.n), array(e.footG), e.r,
                array(e.footH), e.s, e.distanceSquared, e.distanceText, array(e.nShort),
                wholeText(e.dotN0), e.n0Squared);
        }
    }
    return out;
}

}  // namespace windschief

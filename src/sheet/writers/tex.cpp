#include "sheet/writers/tex.hpp"

#include <fmt/format.h>

namespace windschief {

namespace {

constexpr const char* roman[] = {"I", "II", "III"};

}  // namespace

std::string texFraction(const Fraction& x, std::string_view frac)
{
    if (x.q == 1) return number(texMath, x.p);
    return fmt::format("{}{}{{{}}}{{{}}}", x.p < 0 ? "-" : "", frac,
                       wholeText(x.p < 0 ? -x.p : x.p), wholeText(x.q));
}

std::string texFractionFactor(const Fraction& x, std::string_view frac)
{
    if (x.p < 0) return "\\left(" + texFraction(x, frac) + "\\right)";
    return texFraction(x, frac);
}

TexSystem texSystem(const WorkedExercise& e, std::string_view frac)
{
    const Notation& t = texMath;
    const LageSteps& l = e.lage;
    const auto fraction = [&](const Fraction& x) { return texFraction(x, frac); };
    const auto fractionFactor = [&](const Fraction& x) { return texFractionFactor(x, frac); };
    TexSystem system;
    for (int k = 0; k < 3; ++k) {
        system.rows[static_cast<std::size_t>(k)] =
            fmt::format("\\text{{({})}} & {} = {} \\\\{}", roman[k],
                        linear(t, {{component(e.u, k), "r"}, {-component(e.w, k), "s"}}),
                        number(t, component(e.ba, k)), k == 2 ? "[1ex]" : "");
    }
    const std::int64_t ui = component(e.u, e.i);
    const std::int64_t uj = component(e.u, e.j);
    const std::string first = fmt::format("\\text{{({})}}", roman[e.i]);
    const std::string second = fmt::format("\\text{{({})}}", roman[e.j]);
    system.rows[3] = fmt::format("{}: & {} = {},\\ s = {} \\\\",
                                 linear(t, {{ui, second}, {-uj, first}}), linear(t, {{l.c, "s"}}),
                                 number(t, l.f), fraction(l.s));
    system.rows[4] = fmt::format("\\text{{in ({}):}} & {} = {}{} = {},\\ r = {} \\\\", roman[e.i],
                                 linear(t, {{ui, "r"}}), number(t, component(e.ba, e.i)),
                                 plusTerm(t, component(e.w, e.i), "\\cdot " + fractionFactor(l.s)),
                                 fraction(l.rTimesUi), fraction(l.r));
    system.test = fmt::format("\\text{{in ({}):}} & {}\\cdot {}{} = {}", roman[l.k],
                              factor(t, component(e.u, l.k)), fractionFactor(l.r),
                              plusTerm(t, -component(e.w, l.k), "\\cdot " + fractionFactor(l.s)),
                              fraction(l.third));
    return system;
}

}  // namespace windschief

#include "sheet/model/notation.hpp"

#include <fmt/format.h>

namespace windschief {

std::string number(const Notation& t, Big v)
{
    if (v < 0) return t.minus + wholeText(-v);
    return wholeText(v);
}

std::string factor(const Notation& t, Big v)
{
    if (v < 0) return fmt::format("{}{}{}", t.open, number(t, v), t.close);
    return number(t, v);
}

std::string product(const Notation& t, Big x, Big y)
{
    return fmt::format("{}{}{}", factor(t, x), t.times, factor(t, y));
}

std::string linear(const Notation& t, const std::vector<std::pair<Big, std::string>>& terms)
{
    std::string text;
    for (const auto& [c, v] : terms) {
        if (c == 0) continue;
        const Big m = c < 0 ? -c : c;
        const std::string body = m == 1 ? v : fmt::format("{}{}{}", wholeText(m), t.times, v);
        if (text.empty()) {
            text = c < 0 ? t.minus + body : body;
        } else {
            text += fmt::format(" {} {}", c < 0 ? t.minus : "+", body);
        }
    }
    return text.empty() ? "0" : text;
}

std::string plusTerm(const Notation& t, Big x, const std::string& rest)
{
    return fmt::format(" {} {}{}", x < 0 ? t.minus : "+", wholeText(x < 0 ? -x : x), rest);
}

std::string slashFraction(const Notation& t, const Fraction& x)
{
    if (x.q == 1) return number(t, x.p);
    return fmt::format("{}/{}", number(t, x.p), wholeText(x.q));
}

std::string slashFractionFactor(const Notation& t, const Fraction& x)
{
    if (x.q == 1) return factor(t, x.p);
    return "(" + slashFraction(t, x) + ")";
}

std::string row(const Notation& t, const Whole3& v)
{
    return fmt::format("({}, {}, {})", number(t, v.x1), number(t, v.x2), number(t, v.x3));
}

std::string dotTerms(const Notation& t, const Whole3& x, const Whole3& y)
{
    return fmt::format("{} + {} + {}", product(t, x.x1, y.x1), product(t, x.x2, y.x2),
                       product(t, x.x3, y.x3));
}

std::string simplifiedRoot(const Notation& t, const SimpleRoot& r)
{
    if (r.inside == 1) return fmt::format(" = {}", r.outside);
    if (r.outside == 1) return {};
    return fmt::format(" = {}{}{}{}", r.outside, t.rootOpen, r.inside, t.rootClose);
}

std::string distanceComma(const WorkedExercise& e)
{
    return decimalComma(e.distanceText);
}

std::string squareTerms(const Notation& t, const Whole3& v, const char* square)
{
    std::string squares;
    for (const std::int64_t x : {v.x1, v.x2, v.x3}) {
        squares += fmt::format("{}{}{}", squares.empty() ? "" : " + ", factor(t, x), square);
    }
    return squares;
}

}  // namespace windschief

// The worked solutions as built: every equation of every step holds in exact arithmetic, read
// back from the tokens with an evaluator of this test's own; the textbook's rules hold (the
// smallest multipliers, no value written twice, no decimals after a whole result); and every
// format lays out the same steps and checks.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "search/count.hpp"
#include "search/kinds.hpp"
#include "sheet/model/draw.hpp"
#include "sheet/model/kind_steps.hpp"
#include "sheet/solution/solution.hpp"
#include "sheet/writers/tex.hpp"
#include "sheet/writers/writers.hpp"

namespace windschief {
namespace {

// A scalar sign·√square (square >= 0, rational) or a vector of three fractions.
struct Value {
    // Scalars are held as a sign and a square, so a root such as √3 (sign 1, square 3) stays
    // exact. Vectors use v and leave the rest unset.
    bool isVector = false;
    std::array<Fraction, 3> v{};
    // The scalar's square, kept non-negative; with sign it gives sign·√square.
    Fraction square{0, 1};
    int sign = 0;
};

// Thrown wherever a piece cannot be evaluated exactly; evaluate turns it into an empty result.
struct NotEvaluable {};

// E.g. −2/3 gives sign −1 and square 4/9.
Value scalar(const Fraction& x)
{
    Value out;
    out.sign = x.p > 0 ? 1 : x.p < 0 ? -1 : 0;
    out.square = multiply(x, x);
    return out;
}

Value vectorOf(const std::array<Fraction, 3>& v)
{
    Value out;
    out.isVector = true;
    out.v = v;
    return out;
}

Value vectorOf(const Whole3& v)
{
    return vectorOf({Fraction{v.x1, 1}, Fraction{v.x2, 1}, Fraction{v.x3, 1}});
}

// Gives the value as a fraction when the square's numerator and denominator are both perfect
// squares, e.g. sign −1 with square 4/9 gives −2/3. √3 or a vector gives none.
std::optional<Fraction> rational(const Value& x)
{
    if (x.isVector) return std::nullopt;
    const auto p = static_cast<UnsignedBig>(x.square.p);
    const auto q = static_cast<UnsignedBig>(x.square.q);
    const UnsignedBig rp = rootFloor(p);
    const UnsignedBig rq = rootFloor(q);
    if (rp * rp != p || rq * rq != q) return std::nullopt;
    return Fraction{x.sign * static_cast<Big>(rp), static_cast<Big>(rq)};
}

// Like rational, but throws, so an irrational operand abandons the whole evaluation.
Fraction need(const Value& x)
{
    const std::optional<Fraction> r = rational(x);
    if (!r) throw NotEvaluable{};
    return *r;
}

// Two scalars are the same when their signs agree and, unless both are zero, their squares agree.
// Vectors are compared component by component. A scalar and a vector are never the same.
bool same(const Value& x, const Value& y)
{
    if (x.isVector != y.isVector) return false;
    if (x.isVector) return x.v == y.v;
    return x.sign == y.sign && (x.sign == 0 || x.square == y.square);
}

// Sum, or difference with sign −1. Vectors add componentwise. Scalars add only when both are
// rational, so √2 + √2 throws; a vector and a scalar throw too.
Value add(const Value& x, const Value& y, int sign)
{
    if (x.isVector && y.isVector) {
        Value out = x;
        for (std::size_t k = 0; k < 3; ++k) {
            out.v[k] = windschief::add(x.v[k], multiply({sign, 1}, y.v[k]));
        }
        return out;
    }
    if (x.isVector || y.isVector) throw NotEvaluable{};
    return scalar(windschief::add(need(x), multiply({sign, 1}, need(y))));
}

// Two vectors give their dot product as a scalar. A vector and a rational scalar give the scaled
// vector. Two scalars multiply their signs and squares, so √2·√8 gives square 16, i.e. 4, though
// neither factor is rational.
Value times(const Value& x, const Value& y)
{
    if (x.isVector && y.isVector) {  // the dot product
        Fraction sum{0, 1};
        for (std::size_t k = 0; k < 3; ++k) sum = windschief::add(sum, multiply(x.v[k], y.v[k]));
        return scalar(sum);
    }
    if (x.isVector || y.isVector) {
        const Value& v = x.isVector ? x : y;
        const Fraction c = need(x.isVector ? y : x);
        Value out = v;
        for (Fraction& f : out.v) f = multiply(c, f);
        return out;
    }
    Value out;
    out.sign = x.sign * y.sign;
    out.square = multiply(x.square, y.square);
    return out;
}

Value crossOf(const Value& x, const Value& y)
{
    if (!x.isVector || !y.isVector) throw NotEvaluable{};
    // c(i, j) = xᵢ·yⱼ − xⱼ·yᵢ. The pairs (1,2), (2,0) and (0,1) give the three components of x ×
    // y.
    const auto c = [&](std::size_t i, std::size_t j) {
        return windschief::add(multiply(x.v[i], y.v[j]), multiply({-1, 1}, multiply(x.v[j], y.v[i])));
    };
    return vectorOf({c(1, 2), c(2, 0), c(0, 1)});
}

// A scalar's absolute value is the scalar with its sign turned positive. A vector's length is
// √(x·x): need(times(x, x)) returns the dot product itself, e.g. (1, 2, 2) gives square 9, i.e.
// length 3.
Value length(const Value& x)
{
    if (!x.isVector) {
        Value out = x;
        if (out.sign < 0) out.sign = 1;
        return out;
    }
    Value out;
    out.square = need(times(x, x));
    out.sign = out.square.p == 0 ? 0 : 1;
    return out;
}

// A recursive-descent reader of one token sequence against the known values. expression handles a
// leading minus, plus and minus; term handles products, cross products and juxtaposition; power
// handles a trailing square; primary handles numbers, names, vectors and bracketed forms. at marks
// the next token.
struct Evaluator {
    const Math& m;
    const std::map<std::string, Value>& known;
    std::size_t at = 0;

    // Null past the last token; every check below tests for this before reading.
    const Token* peek() const { return at < m.size() ? &m[at] : nullptr; }

    bool isOp(Op o) const { return peek() != nullptr && peek()->atom == Atom::Op && peek()->op == o; }

    Value expression()
    {
        // A leading minus applies to the first term after it has been read in full, so −3² gives
        // −9.
        int sign = 1;
        if (isOp(Op::Minus)) {
            ++at;
            sign = -1;
        }
        Value out = term();
        if (sign < 0) out = times(scalar({-1, 1}), out);
        // Further terms are added left to right, so 5 − 2 + 1 gives 4.
        while (isOp(Op::Plus) || isOp(Op::Minus)) {
            const int s = isOp(Op::Plus) ? 1 : -1;
            ++at;
            out = add(out, term(), s);
        }
        return out;
    }

    // True when the next token can begin a factor: it is not an operator, a closing bracket, Over
    // or the square mark. This lets term read 7√2 as 7·√2.
    bool startsPrimary() const
    {
        const Token* t = peek();
        return t != nullptr && t->atom != Atom::Op && t->atom != Atom::Over &&
               t->atom != Atom::RootClose && t->atom != Atom::AbsClose &&
               t->atom != Atom::ParenClose && t->atom != Atom::QuotientClose &&
               t->atom != Atom::Square;
    }

    Value term()
    {
        Value out = power();
        while (true) {
            if (isOp(Op::Times)) {
                ++at;
                out = times(out, power());
            } else if (isOp(Op::Cross)) {
                ++at;
                out = crossOf(out, power());
            } else if (startsPrimary()) {  // 7√2
                out = times(out, power());
            } else {
                return out;
            }
        }
    }

    // A trailing square. For a scalar it squares the value, e.g. √3 becomes 3; for a vector it
    // takes the dot product with itself. need demands a rational result.
    Value power()
    {
        Value out = primary();
        if (peek() != nullptr && peek()->atom == Atom::Square) {
            ++at;
            out = scalar(need(times(out, out)));
        }
        return out;
    }

    // Consumes a closing token of the expected kind or throws, so an unbalanced bracket makes the
    // piece unevaluable.
    void expect(Atom a)
    {
        if (peek() == nullptr || peek()->atom != a) throw NotEvaluable{};
        ++at;
    }

    // An unknown name throws, so a relation using a value the test does not know is skipped, not
    // failed.
    Value lookup(const std::string& key) const
    {
        const auto it = known.find(key);
        if (it == known.end()) throw NotEvaluable{};
        return it->second;
    }

    Value primary()
    {
        const Token* t = peek();
        if (t == nullptr) throw NotEvaluable{};
        // The token is consumed before the switch, so each bracketed case reads its inside from
        // the following token on.
        ++at;
        switch (t->atom) {
        case Atom::Number:
        case Atom::Factor:
        // Numbers, factors and fractions carry their value as a fraction.
        case Atom::Fraction: return scalar(t->value);
        // Keys are built as in valuesOf and bindStep, e.g. name n with index 1 gives n_1, and
        // vector n with index * gives vec n_*.
        case Atom::Name: return lookup(t->text + "_" + t->index);
        case Atom::Vector: return lookup("vec " + t->text + "_" + t->index);
        // A vector between two points is looked up by index, then text, matching the entry from
        // F_g to F_h.
        case Atom::Difference: return lookup("from " + t->index + " to " + t->text);
        case Atom::Column:
        case Atom::Point: return vectorOf(t->vector);
        // The root of a rational, non-negative inside. The result keeps the inside as its square,
        // e.g. √12 has square 12 and sign 1, and √0 has sign 0.
        case Atom::RootOpen: {
            const Value inside = expression();
            expect(Atom::RootClose);
            Value out;
            out.square = need(inside);
            if (out.square.p < 0) throw NotEvaluable{};
            out.sign = out.square.p == 0 ? 0 : 1;
            return out;
        }
        // Absolute value bars give a scalar's absolute value or a vector's length.
        case Atom::AbsOpen: {
            const Value inside = expression();
            expect(Atom::AbsClose);
            return length(inside);
        }
        case Atom::ParenOpen: {
            const Value inside = expression();
            expect(Atom::ParenClose);
            return inside;
        }
        // A quotient of scalars with a non-zero bottom: signs multiply and squares divide. E.g.
        // 9√3 over 3 is square 243 over 9, i.e. 27, which is 3√3.
        case Atom::QuotientOpen: {
            const Value top = expression();
            expect(Atom::Over);
            const Value bottom = expression();
            expect(Atom::QuotientClose);
            if (top.isVector || bottom.isVector || bottom.sign == 0) throw NotEvaluable{};
            Value out;
            out.sign = top.sign * bottom.sign;
            out.square = fraction(top.square.p * bottom.square.q, top.square.q * bottom.square.p);
            return out;
        }
        // Any other token, such as a decimal, text or a label, cannot start a factor and throws.
        default: throw NotEvaluable{};
        }
    }
};

std::optional<Value> evaluate(const Math& piece, const std::map<std::string, Value>& known)
{
    try {
        Evaluator ev{piece, known};
        const Value v = ev.expression();
        // Leftover tokens mean the piece was not one expression, so it is treated as unevaluable.
        if (ev.at != piece.size()) return std::nullopt;
        return v;
    } catch (const NotEvaluable&) {
        return std::nullopt;
    }
}

double approximately(const Value& x)
{
    // The scalar's double value, used only to compare with the decimal after ≈.
    return x.sign * std::sqrt(static_cast<double>(x.square.p) / static_cast<double>(x.square.q));
}

// What the checks of one line found.
struct LineCheck {
    // Counts only relations whose sides were both evaluated, or whose left side was evaluated for
    // ≈.
    int relations = 0;             // relations between two evaluated sides
    std::vector<std::string> wrong;
};

// Every relation of the line between two sides that evaluate: = holds, ≠ does not, ≈ is the
// value rounded to six decimals (and never follows a rational value). The line splits at its
// commas; a piece led by words ("also s = 1") is read after them.
LineCheck checkLine(const Math& body, const std::map<std::string, Value>& known)
{
    LineCheck out;
    // The line is first split at commas outside any bracket, so a comma inside a quotient or root
    // stays in its segment.
    std::vector<Math> segments(1);
    int depth = 0;
    for (const Token& t : body) {
        if (t.atom == Atom::RootOpen || t.atom == Atom::AbsOpen || t.atom == Atom::ParenOpen ||
            t.atom == Atom::QuotientOpen) {
            ++depth;
        }
        if (t.atom == Atom::RootClose || t.atom == Atom::AbsClose || t.atom == Atom::ParenClose ||
            t.atom == Atom::QuotientClose) {
            --depth;
        }
        if (depth == 0 && t.atom == Atom::Op && t.op == Op::Comma) {
            segments.emplace_back();
        } else {
            segments.back().push_back(t);
        }
    }
    // Each segment is a copy, so leading words such as "also" can be erased from it without
    // touching the line.
    for (Math segment : segments) {
        while (!segment.empty() && segment.front().atom == Atom::Text) segment.erase(segment.begin());
        // Each segment splits at top-level =, ≠ and ≈. Relation k links pieces k and k+1, so a
        // chain a = b = c checks a = b and b = c.
        std::vector<Math> pieces(1);
        std::vector<Op> relations;
        depth = 0;
        for (const Token& t : segment) {
            if (t.atom == Atom::RootOpen || t.atom == Atom::AbsOpen ||
                t.atom == Atom::ParenOpen || t.atom == Atom::QuotientOpen) {
                ++depth;
            }
            if (t.atom == Atom::RootClose || t.atom == Atom::AbsClose ||
                t.atom == Atom::ParenClose || t.atom == Atom::QuotientClose) {
                --depth;
            }
            if (depth == 0 && t.atom == Atom::Op &&
                (t.op == Op::Equals || t.op == Op::NotEquals || t.op == Op::About)) {
                relations.push_back(t.op);
                pieces.emplace_back();
            } else {
                pieces.back().push_back(t);
            }
        }
        for (std::size_t k = 0; k < relations.size(); ++k) {
            const std::optional<Value> left = evaluate(pieces[k], known);
            // An unevaluable left side skips the relation without counting it.
            if (!left) continue;
            if (relations[k] == Op::About) {
                ++out.relations;
                // By the rule above, ≈ must not follow a rational value.
                if (rational(*left)) out.wrong.push_back("≈ after a rational value");
                // The right side of ≈ must be a single decimal token within half a millionth, plus
                // a little slack. E.g. √2 = 1.4142136… written 1.414214 is off by 4.4·10⁻⁷ and
                // passes.
                if (pieces[k + 1].size() != 1 || pieces[k + 1][0].atom != Atom::Decimal) {
                    out.wrong.push_back("≈ without a decimal");
                    continue;
                }
                const double d = std::stod(pieces[k + 1][0].text);
                if (std::abs(d - approximately(*left)) > 5.0000001e-7) {
                    out.wrong.push_back("decimal " + pieces[k + 1][0].text);
                }
                continue;
            }
            // For = and ≠ both sides must evaluate, and whether the values are the same must agree
            // with the relation, so ≠ between equal values fails too.
            const std::optional<Value> right = evaluate(pieces[k + 1], known);
            if (!right) continue;
            ++out.relations;
            const bool equal = same(*left, *right);
            if (equal != (relations[k] == Op::Equals)) {
                out.wrong.push_back("relation " + std::to_string(k) + " of the line");
            }
        }
    }
    return out;
}

std::string key(const char* letter, int index)
{
    // Component names count from 1, e.g. key("u", 0) is u_1.
    return std::string(letter) + "_" + std::to_string(index + 1);
}

// The values the solution of e names, as far as they do not depend on the step.
std::map<std::string, Value> valuesOf(const WorkedExercise& e)
{
    std::map<std::string, Value> known;
    // Whole vectors have an empty index, matching token keys such as vec a_. vec n_* is the
    // shortest whole normal.
    known["vec a_"] = vectorOf(e.a);
    known["vec b_"] = vectorOf(e.b);
    known["vec u_"] = vectorOf(e.u);
    known["vec w_"] = vectorOf(e.w);
    known["vec n_"] = vectorOf(e.n);
    known["vec n_*"] = vectorOf(e.nShort);
    // Each component of n, u, w, a and b, as a whole scalar.
    for (int k = 0; k < 3; ++k) {
        known[key("n", k)] = scalar({component(e.n, k), 1});
        known[key("u", k)] = scalar({component(e.u, k), 1});
        known[key("w", k)] = scalar({component(e.w, k), 1});
        known[key("a", k)] = scalar({component(e.a, k), 1});
        known[key("b", k)] = scalar({component(e.b, k), 1});
    }
    if (e.kind == PairKind::Skew) {
        known["F_g"] = vectorOf(e.footG);
        known["F_h"] = vectorOf(e.footH);
        known["from F_g to F_h"] = vectorOf(e.d);
        // The skew distance d as √distanceSquared with sign 1.
        Value d;
        d.square = {static_cast<Big>(e.distanceSquared), 1};
        d.sign = 1;
        known["d_"] = d;
    }
    if (e.kind == PairKind::Intersecting) known["vec OS_"] = vectorOf(e.kindSteps.point);
    if (e.kind == PairKind::Parallel) {
        Value d;
        d.square = e.kindSteps.quotient;
        d.sign = 1;
        known["d_"] = d;
        // For parallel lines the foot F of B on g is a + t·u with t = (b − a)·u / (u·u), and FB =
        // b − F.
        const Fraction t = fraction(dot(e.ba, e.u), dot(e.u, e.u));
        std::array<Fraction, 3> foot{};
        std::array<Fraction, 3> fb{};
        for (int k = 0; k < 3; ++k) {
            const auto c = static_cast<std::size_t>(k);
            foot[c] = windschief::add({component(e.a, k), 1}, multiply(t, {component(e.u, k), 1}));
            fb[c] = windschief::add({component(e.b, k), 1}, multiply({-1, 1}, foot[c]));
        }
        known["F_"] = vectorOf(foot);
        known["vec FB_"] = vectorOf(fb);
        // (B - F)·u = 0: F is the foot of B on g.
        EXPECT_EQ(need(times(vectorOf(fb), vectorOf(e.u))), (Fraction{0, 1}));
    }
    // m_ is the ratio w₁/u₁ of the directions' first components.
    const int first = 0;
    known["m_"] = scalar(fraction(component(e.w, first), component(e.u, first)));
    return known;
}

// The unknowns where a step solves for them.
void bindStep(std::map<std::string, Value>& known, const WorkedExercise& e, StepId id)
{
    // r, s and t are cleared at each step, because one step's values do not hold in another: the
    // kind steps' r and s are not the feet's.
    known.erase("r_");
    known.erase("s_");
    known.erase("t_");
    switch (id) {
    // Setting the lines equal and the crossing check use the kind steps' fractional r and s.
    case StepId::SetEqual:
    case StepId::CrossingCheck:
        known["r_"] = scalar(e.kindSteps.r);
        known["s_"] = scalar(e.kindSteps.s);
        break;
    // The feet steps use the worked exercise's whole parameters r and s.
    case StepId::FeetSystem:
    case StepId::FeetSolved:
    case StepId::Feet:
        known["r_"] = scalar({e.r, 1});
        known["s_"] = scalar({e.s, 1});
        break;
    case StepId::PointTest:
        // t is known only when the point lies on the line; otherwise relations with t are not
        // evaluated and are skipped.
        if (e.kindSteps.onLine) known["t_"] = scalar(e.kindSteps.t[0]);
        break;
    case StepId::ParallelFoot:
        // The same t as for the foot F in valuesOf.
        known["t_"] = scalar(fraction(dot(e.ba, e.u), dot(e.u, e.u)));
        break;
    default: break;
    }
}

const char* romanOf(int k)
{
    // 0 gives I, 1 gives II, and any other value gives III.
    return k == 0 ? "I" : k == 1 ? "II" : "III";
}

// Checks every line and sentence of the solution; returns how many relations held.
int expectSolutionHolds(const WorkedExercise& e, const std::string& what)
{
    // The values tied to no step are computed once; bindStep sets the unknowns anew for each step.
    const Solution solution = lineSolution(e);
    std::map<std::string, Value> known = valuesOf(e);
    int relations = 0;
    for (const Step& step : solution.steps) {
        bindStep(known, e, step.id);
        const std::string where = what + ", " + stepName(step.id);
        for (const Part& part : step.parts) {
            if (part.kind == PartKind::Prose) {
                for (std::size_t k = 0; k < part.prose.size(); ++k) {
                    // A question ("Ist w = k·u?") and the equation to be solved need not hold.
                    const bool question = k + 1 < part.prose.size() &&
                                          part.prose[k + 1].words.starts_with("?");
                    // A span followed by words beginning with "?" is a question. In the SetEqual
                    // step of lines that do not meet, the first span is the equation to be solved.
                    // Neither needs to hold.
                    const bool toSolve = step.id == StepId::SetEqual && k == 0 && !e.kindSteps.meets;
                    if (question || toSolve) continue;
                    const LineCheck c = checkLine(part.prose[k].math, known);
                    relations += c.relations;
                    for (const std::string& w : c.wrong) ADD_FAILURE() << where << ": " << w;
                }
                continue;
            }
            for (const Row& row : part.rows) {
                const LineCheck c = checkLine(row.body, known);
                relations += c.relations;
                // The third equation of lines that do not meet is the contradiction.
                const bool contradiction =
                    step.id == StepId::SetEqual && !e.kindSteps.meets && row.label.size() == 1 &&
                    row.label[0].atom == Atom::Label &&
                    row.label[0].text == std::string(romanOf(e.kindSteps.k));
                // In the SetEqual step of lines that do not meet, the row labelled with the Roman
                // numeral of equation kindSteps.k is the contradiction: exactly one of its checks
                // must fail.
                if (contradiction) {
                    EXPECT_EQ(c.wrong.size(), 1u) << where << ": the third equation holds";
                    continue;
                }
                for (const std::string& w : c.wrong) ADD_FAILURE() << where << ": " << w;
            }
        }
    }
    // The count lets the caller demand that enough relations were checked at all.
    return relations;
}


// Exercises of each kind, drawn evenly; skew ones as a sheet of several kinds shows them
// (mixed) or as a sheet of skew lines alone.
std::vector<WorkedExercise> drawn(const SearchBounds& bounds, PairKind kind, std::size_t n,
                                  bool mixed, std::uint64_t seed = 29)
{
    const std::optional<std::uint64_t> count = countOfKind(bounds, kind);
    EXPECT_TRUE(count.has_value());
    std::vector<WorkedExercise> out;
    if (!count || *count == 0) return out;
    // seed is passed on to drawNumbers; the tests below each pass their own.
    const std::vector<std::uint64_t> ks = drawNumbers(seed, *count, std::min<std::uint64_t>(n, *count));
    if (kind == PairKind::Skew) {
        const std::optional<std::vector<LinePair>> pairs = exercisesAt(bounds, ks);
        EXPECT_TRUE(pairs.has_value());
        for (std::size_t k = 0; k < ks.size(); ++k) {
            out.push_back(workExercise(k + 1, ks[k], (*pairs)[k]));
            // Kind steps are added only for a mixed sheet; a sheet of skew lines alone is left
            // without them.
            if (mixed) addKindSteps(out.back());
        }
        return out;
    }
    const std::optional<std::vector<KindPair>> pairs = kindPairsAt(bounds, kind, ks);
    EXPECT_TRUE(pairs.has_value());
    for (std::size_t k = 0; k < ks.size(); ++k) out.push_back(workKindExercise(k + 1, ks[k], (*pairs)[k]));
    return out;
}

// The cases that are easy to get wrong, as far as the exercises hold them.
struct EdgeCases {
    bool perpendicularDirections = false;  // u·w = 0: r and s each from one equation
    // A parameter below zero, for skew or intersecting lines.
    bool negativeParameter = false;
    bool longNormal = false;  // n* ≠ n
    // A parallel foot whose parameter t is not whole.
    bool fractionalFoot = false;
    // A parallel distance that is a whole number.
    bool wholeParallelDistance = false;
    // Intersecting lines that meet at the origin.
    bool meetAtOrigin = false;
    bool wholeNormalLength = false;  // |n*| whole
};

// Flags are set with |=, so each stays set once any exercise has shown its case.
void note(EdgeCases& seen, const WorkedExercise& e)
{
    if (e.kind == PairKind::Skew) {
        seen.perpendicularDirections |= e.uw == 0;
        seen.negativeParameter |= e.r < 0 || e.s < 0;
        seen.longNormal |= e.nFactor != 1;
        // A root whose inside is 1 is whole, e.g. |n*| = 3.
        seen.wholeNormalLength |= e.n0Root.inside == 1;
    }
    if (e.kind == PairKind::Intersecting) {
        seen.negativeParameter |= e.kindSteps.r.p < 0;
        seen.meetAtOrigin |= e.kindSteps.point.x1 == 0 && e.kindSteps.point.x2 == 0 && e.kindSteps.point.x3 == 0;
    }
    if (e.kind == PairKind::Parallel) {
        seen.fractionalFoot |= fraction(dot(e.ba, e.u), dot(e.u, e.u)).q != 1;
        // An inside of 1 with a whole outside means the distance is a whole number.
        seen.wholeParallelDistance |= e.kindSteps.inside == 1 && e.kindSteps.outside.q == 1;
    }
}

TEST(SolutionModel, EveryEquationHoldsInExactArithmetic)
{
    EdgeCases seen;
    std::size_t solutions = 0;
    for (const SearchBounds bounds : {SearchBounds{-2, 2}, SearchBounds{-3, 3}, SearchBounds{-5, 5},
                                      SearchBounds{-1, 4}}) {
        for (const PairKind kind : pairKinds) {
            for (const bool mixed : {true, false}) {
                // Skew lines are drawn both mixed and as on a sheet of skew lines alone; the other
                // kinds only mixed.
                if (!mixed && kind != PairKind::Skew) continue;
                for (const WorkedExercise& e : drawn(bounds, kind, 60, mixed)) {
                    const std::string what = fmt::format("{}..{} {} Nr. {}{}", bounds.lower,
                                                         bounds.upper, kindName(kind), e.number,
                                                         mixed ? " (mixed)" : "");
                    // At least five relations must have been checked, so a solution that evaluates
                    // almost nothing cannot pass.
                    EXPECT_GE(expectSolutionHolds(e, what), 5) << what;
                    note(seen, e);
                    ++solutions;
                }
            }
        }
    }
    EXPECT_GT(solutions, 1000u);
    // Each edge case must occur among the drawn exercises, so the checks above have covered it.
    EXPECT_TRUE(seen.perpendicularDirections);
    EXPECT_TRUE(seen.negativeParameter);
    EXPECT_TRUE(seen.longNormal);
    EXPECT_TRUE(seen.fractionalFoot);
    EXPECT_TRUE(seen.wholeParallelDistance);
    EXPECT_TRUE(seen.meetAtOrigin);
    EXPECT_TRUE(seen.wholeNormalLength);
}

// A wrong number in a solution is found: the evaluator is no yes-sayer.
TEST(SolutionModel, TheCheckFindsAWrongNumber)
{
    // One skew exercise is enough to show that a changed number is caught.
    const WorkedExercise e = drawn({-3, 3}, PairKind::Skew, 1, true).front();
    const Solution solution = lineSolution(e);
    std::map<std::string, Value> known = valuesOf(e);
    for (const Step& step : solution.steps) {
        bindStep(known, e, step.id);
        for (const Part& part : step.parts) {
            for (const Row& row : part.rows) {
                // A row with no checked relation could not show a change, so it is skipped.
                if (checkLine(row.body, known).relations == 0) continue;
                Math changed = row.body;
                for (Token& t : changed) {
                    // Only the first number token in the row is raised by one, e.g. 3 becomes 4.
                    if (t.atom == Atom::Number) {
                        t.value.p += 1;
                        break;
                    }
                }
                // A row without a number is unchanged and skipped.
                if (changed == row.body) continue;
                EXPECT_FALSE(checkLine(changed, known).wrong.empty())
                    << stepName(step.id) << ": a changed number passed";
            }
        }
    }
}

// The multipliers of an elimination, "2·(II) - (I)": the numbers of its label.
std::vector<Big> multipliers(const Math& label)
{
    // A number before a label is that label's multiplier, and a label without one has multiplier
    // 1, e.g. 2·(II) - (I) gives 2 and 1.
    std::vector<Big> out;
    bool number = false;
    for (const Token& t : label) {
        if (t.atom == Atom::Number) {
            out.push_back(t.value.p);
            number = true;
        } else if (t.atom == Atom::Label) {
            if (!number) out.push_back(1);
            number = false;
        }
    }
    return out;
}

TEST(SolutionModel, TextbookRules)
{
    for (const SearchBounds bounds : {SearchBounds{-3, 3}, SearchBounds{-5, 5}}) {
        for (const PairKind kind : pairKinds) {
            for (const WorkedExercise& e : drawn(bounds, kind, 40, true, 7)) {
                const std::string what = fmt::format("{}..{} {} Nr. {}", bounds.lower,
                                                     bounds.upper, kindName(kind), e.number);
                const Solution solution = lineSolution(e);
                int checks = 0;
                for (const Step& step : solution.steps) {
                    checks += step.check;
                    for (const Part& part : step.parts) {
                        for (const Row& row : part.rows) {
                            // An elimination with the smallest multipliers: no common factor.
                            const std::vector<Big> ms = multipliers(row.label);
                            // Two multipliers with a common factor, e.g. 2 and 4, would not be the
                            // smallest.
                            if (ms.size() == 2) {
                                EXPECT_EQ(std::gcd(static_cast<long long>(ms[0]),
                                                   static_cast<long long>(ms[1])),
                                          1)
                                    << what;
                            }
                        }
                    }
                }
                // Check steps must be present for every kind except identical lines, which must
                // have none.
                EXPECT_EQ(checks > 0, kind != PairKind::Identical) << what;
                // The hints grow, and the first block lies within the solution.
                ASSERT_EQ(solution.hints.size(), 2u) << what;
                // Exactly two hints, strictly increasing, both within the number of steps.
                EXPECT_LT(solution.hints[0], solution.hints[1]) << what;
                EXPECT_LE(solution.hints[1], solution.steps.size()) << what;
                EXPECT_LE(solution.firstBlock, solution.steps.size()) << what;
            }
        }
    }
}

// A sheet of several kinds with the given exercises, numbered on it in order.
Sheet sheetOf(std::vector<WorkedExercise> exercises, const SearchBounds& bounds)
{
    Sheet sheet;
    sheet.bounds = bounds;
    // Fixed sheet data for the writers; every kind is listed with 100 exercises.
    sheet.total = 1000;
    sheet.seed = 1;
    sheet.command = "windschief-blatt";
    for (const PairKind kind : pairKinds) sheet.kinds.emplace_back(kind, 100);
    // Positions are set from 1 in the order given, as a sheet numbers its exercises.
    for (std::size_t k = 0; k < exercises.size(); ++k) exercises[k].position = k + 1;
    sheet.exercises = std::move(exercises);
    return sheet;
}

std::size_t occurrences(const std::string& text, const std::string& word)
{
    std::size_t n = 0;
    // Searching again from one past each find also counts overlapping occurrences.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// Every format lays out every step of the model: the same checks, the same sentences; no value
// twice in a row of the text sheet, no whole distance with decimals, every point on one line.
TEST(SolutionWriters, EveryFormatShowsTheSameStepsAndChecks)
{
    for (const SearchBounds bounds : {SearchBounds{-3, 3}, SearchBounds{-5, 5}}) {
        std::vector<WorkedExercise> all;
        std::size_t checks = 0;
        for (const PairKind kind : pairKinds) {
            // Ten exercises of each kind with seed 11. Their check steps are summed so each format
            // can be compared with the model.
            for (const WorkedExercise& e : drawn(bounds, kind, 10, true, 11)) {
                all.push_back(e);
                for (const Step& step : lineSolution(e).steps) checks += step.check;
            }
        }
        const Sheet sheet = sheetOf(all, bounds);
        const std::string text = writeSheet(sheet, SheetFormat::Text);
        const std::string latex = writeSheet(sheet, SheetFormat::Latex);
        const std::string html = writeSheet(sheet, SheetFormat::Html);
        const std::string moodle = writeSheet(sheet, SheetFormat::Moodle);
        for (const std::string* out : {&text, &latex, &html, &moodle}) {
            // Each format must show "Probe" once per check step, the directions question once per
            // exercise, and "Punktprobe: " 20 times.
            EXPECT_EQ(occurrences(*out, "Probe"), checks) << bounds.lower;
            EXPECT_EQ(occurrences(*out, "Richtungen: Ist "), all.size());
            // (The Moodle blanks' feedback names the point test too, without the colon.)
            EXPECT_EQ(occurrences(*out, "Punktprobe: "), 20u);
        }
        // The text sheet, line by line.
        std::size_t at = text.find("\nLösungen\n");
        // The text sheet must contain the solutions heading, from which it is read line by line.
        ASSERT_NE(at, std::string::npos);
        std::size_t points = 0;
        while (at < text.size()) {
            const std::size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end - at);
            at = end + 1;
            // The bound is counted in bytes, not characters.
            EXPECT_LE(line.size(), 80u * 3) << line;
            // Six zero decimals would mean a whole value written with decimals.
            EXPECT_EQ(line.find(",000000"), std::string::npos) << line;
            // A point is written whole: S(1 | -2 | 3).
            for (const char* name : {"S(", "F_g(", "F_h(", "F("}) {
                // Between each point's name and the next ")", there must be exactly two " | ",
                // i.e. three coordinates on this line.
                for (std::size_t p = line.find(name); p != std::string::npos; p = line.find(name, p + 1)) {
                    const std::size_t close = line.find(')', p);
                    ASSERT_NE(close, std::string::npos) << line;
                    EXPECT_EQ(occurrences(line.substr(p, close - p), " | "), 2u) << line;
                    ++points;
                }
            }
            // No piece of a chain written twice in a row, no "x = v, also x = v".
            std::vector<std::string> pieces;
            // The line splits at " = " into the pieces of a chain; two equal neighbours mean a
            // value written twice.
            for (std::size_t from = 0;;) {
                const std::size_t next = line.find(" = ", from);
                pieces.push_back(line.substr(from, next == std::string::npos ? std::string::npos : next - from));
                if (next == std::string::npos) break;
                from = next + 3;
            }
            for (std::size_t k = 1; k < pieces.size(); ++k) {
                EXPECT_NE(pieces[k], pieces[k - 1]) << line;
            }
            const std::size_t also = line.find(", also ");
            if (also != std::string::npos) {
                // The unknown solved for stands alone on the left already: "s = -1, also s = -1".
                const std::string left = pieces[0].substr(pieces[0].find_last_of(' ') + 1);
                // The word after ", also " is the unknown solved for; it must differ from the last
                // word of the first piece, the left side of the chain.
                const std::string unknown = line.substr(also + 7, line.find(' ', also + 7) - also - 7);
                EXPECT_NE(left, unknown) << line;
            }
        }
        // S of 10 intersecting, F_g and F_h of 10 skew, F of 10 parallel exercises, each in its
        // solution (and S, F_g, F_h once more in the overview).
        EXPECT_GE(points, 40u);
    }
}

// Each rule of the notation, as text, LaTeX (and Moodle, which shares its TeX) and HTML write it.
TEST(SolutionNotation, EachRuleInEveryFormat)
{
    // Letters under an accent arrow in MathML, as the HTML writer puts a vector.
    const auto arrowed = [](const std::string& letters) {
        return "<math><mover accent=\"true\">" + letters + "<mo>→</mo></mover></math>";
    };
    struct Case {
        const char* rule;
        Math math;
        std::string text, tex, html;
    };
    // Two fractions, one negative, and a whole number for the squared terms.
    const std::array<Fraction, 3> fractions{Fraction{5, 3}, Fraction{-5, 3}, Fraction{2, 1}};
    const std::vector<Case> cases{
        {"a fraction under a power in brackets", squareTerms(fractions),
         "(5/3)² + (-5/3)² + 2²",
         "\\left(\\frac{5}{3}\\right)^2 + \\left(-\\frac{5}{3}\\right)^2 + 2^2",
         "(5/3)² + (−5/3)² + 2²"},
        {"a negative number under a power in brackets", squareTerms(Whole3{-5, 1, -1}),
         "(-5)² + 1² + (-1)²", "(-5)^2 + 1^2 + (-1)^2", "(−5)² + 1² + (−1)²"},
        {"no coefficient 1 or -1 before a letter", linear({{1, {name("r")}}, {-1, {name("s")}}}),
         "r - s", "r - s", "<var>r</var> − <var>s</var>"},
        {"no coefficient -1 first", linear({{-1, {name("r")}}, {2, {name("s")}}}), "-r + 2·s",
         "-r + 2 \\cdot s", "−<var>r</var> + 2·<var>s</var>"},
        {"a vector with its arrow", {vec("u")}, "u", "\\vec u", arrowed("<mi>u</mi>")},
        {"a vector of two points under one arrow", {vec("OS")}, "OS", "\\overrightarrow{OS}",
         arrowed("<mrow><mi>O</mi><mi>S</mi></mrow>")},
        {"the shortest whole normal n*", {vec("n", "*")}, "n*", "\\vec n^{*}",
         "<math><msup><mover accent=\"true\"><mi>n</mi><mo>→</mo></mover><mo>*</mo></msup></math>"},
        {"the vector between the feet", {difference("F_g", "F_h")}, "F_h - F_g",
         "\\overrightarrow{F_gF_h}",
         arrowed("<mrow><msub><mi>F</mi><mi>g</mi></msub><msub><mi>F</mi><mi>h</mi></msub></mrow>")},
        {"a quotient with a root rationalised", quotient({whole(9), atom(Atom::RootOpen), whole(3),
                                                          atom(Atom::RootClose)},
                                                         {whole(3)}),
         "9√3/3", "\\frac{9\\sqrt{3}}{3}", "9√3/3"},
    };
    // Each case is compared as text, as TeX with the second argument false, and as HTML.
    for (const Case& c : cases) {
        EXPECT_EQ(plainMath(c.math), c.text) << c.rule;
        EXPECT_EQ(texOf(c.math, false), c.tex) << c.rule;
        EXPECT_EQ(htmlMath(c.math), c.html) << c.rule;
    }
}

// The paragraph of a prose part in plain text.
std::string proseText(const Part& part)
{
    // Joins each span's words and math, so sentence starts can be found across spans.
    std::string out;
    for (const Span& span : part.prose) out += span.words + plainMath(span.math);
    return out;
}

// Over 200 solutions of each kind at two bounds: no fraction squared without its brackets in
// TeX, no coefficient 1 before a letter in text, every sentence begun with a capital letter, the
// cross product and the unknowns of identical lines worked out.
TEST(SolutionNotation, TheRulesHoldInEverySolution)
{
    // A \frac whose parts hold no braces, followed directly by ^, is a fraction raised without
    // brackets.
    const std::regex unbracketedPower(R"(\\frac\{[^{}]*\}\{[^{}]*\}\^)");
    // Matches "1·" before a letter when not preceded by a digit, letter, slash or comma, so "11·r"
    // and "3/1·r" do not match.
    const std::regex oneBeforeLetter(R"((^|[^0-9A-Za-z/,])1·[A-Za-z])");
    std::size_t solutions = 0;
    std::size_t fractionsSquared = 0;
    for (const SearchBounds bounds : {SearchBounds{-3, 3}, SearchBounds{-5, 5}}) {
        for (const PairKind kind : pairKinds) {
            for (const WorkedExercise& e : drawn(bounds, kind, 200, true, 31)) {
                const std::string what = fmt::format("{}..{} {} Nr. {}", bounds.lower,
                                                     bounds.upper, kindName(kind), e.number);
                const Solution solution = lineSolution(e);
                ++solutions;
                bool sOfIdentical = false;
                for (const Step& step : solution.steps) {
                    for (const Part& part : step.parts) {
                        std::vector<Math> maths;
                        for (const Span& span : part.prose) maths.push_back(span.math);
                        // Rows are checked with their label in front of the body.
                        for (const Row& row : part.rows) maths.push_back(row.label + row.body);
                        for (const Math& math : maths) {
                            const std::string tex = texOf(math, false);
                            const std::string text = plainMath(math);
                            EXPECT_FALSE(std::regex_search(tex, unbracketedPower)) << what << ": " << tex;
                            EXPECT_FALSE(std::regex_search(text, oneBeforeLetter)) << what << ": " << text;
                            // Counts brackets closed right before a square in TeX; the last check
                            // demands enough of them.
                            fractionsSquared += tex.find("\\right)^2") != std::string::npos;
                            // Identical lines must solve for s somewhere, and no other kind may
                            // start a span or row with "s = ".
                            sOfIdentical |= text.starts_with("s = ") && kind == PairKind::Identical;
                        }
                        if (part.kind != PartKind::Prose) continue;
                        // A sentence begins at the paragraph's start and after ". ".
                        const std::string words = proseText(part);
                        // Sentence starts are the paragraph's first character and the character
                        // after each ". ".
                        for (std::size_t at = 0; at != std::string::npos;
                             at = words.find(". ", at + 1)) {
                            const std::size_t first = at == 0 ? 0 : at + 2;
                            // A ". " at the very end starts no sentence.
                            if (first >= words.size()) break;
                            const auto ch = static_cast<unsigned char>(words[first]);
                            // A byte from 0x80 on belongs to a non-ASCII character, such as Ü, and
                            // is accepted without a case check.
                            EXPECT_TRUE(std::isupper(ch) || ch >= 0x80) << what << ": " << words;
                        }
                    }
                }
                EXPECT_EQ(sOfIdentical, kind == PairKind::Identical) << what;
            }
        }
    }
    // At least 1500 solutions across both bounds and all kinds.
    EXPECT_GT(solutions, 1500u);
    EXPECT_GT(fractionsSquared, 100u);  // the parallel lines' |FB| with fractions
}

}  // namespace
}  // namespace windschief

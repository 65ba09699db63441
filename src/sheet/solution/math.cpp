/*
 * Builds the token sequences that describe formulas: each builder fills in one Token of a given
 * Atom kind, and Math values, which grow by push_back and insert, are joined with the + operators.
 * The composers (linear, dotTerms, squareTerms, root, absolute, quotient, chain) wrap or join
 * tokens, using the Atom open, close and Over markers to bracket nested parts. rootForm picks how
 * the square root of a fraction is written.
 */
#include "sheet/solution/math.hpp"

#include <utility>

#include "sheet/model/kind_steps.hpp"

namespace windschief {

namespace {

// Every builder starts from this token, which has only its atom set, and fills in just the fields
// its kind uses.
Token make(Atom a)
{
    Token t;
    t.atom = a;
    return t;
}

// Whole coordinates become fractions over 1, so the Whole3 overloads of column, point and
// squareTerms reuse the Fraction ones.
std::array<Fraction, 3> fractions(const Whole3& v)
{
    return {Fraction{v.x1, 1}, Fraction{v.x2, 1}, Fraction{v.x3, 1}};
}

// The characters of the shortest plain writing of a whole number.
std::size_t digits(Big v)
{
    return wholeText(v).size();
}

}  // namespace

Token whole(Big v)
{
    Token t = make(Atom::Number);
    t.value = {v, 1};
    return t;
}

Token factor(Big v)
{
    return factor(Fraction{v, 1});
}

Token factor(const Fraction& x)
{
    Token t = make(Atom::Factor);
    t.value = x;
    return t;
}

Token fractionToken(const Fraction& x)
{
    // A denominator of 1 gives a Number token, so 4/1 is shown as 4.
    if (x.q == 1) return whole(x.p);
    Token t = make(Atom::Fraction);
    t.value = x;
    return t;
}

Token decimalToken(const std::string& pointText)
{
    Token t = make(Atom::Decimal);
    t.text = pointText;
    return t;
}

Token name(const char* letter, std::string index)
{
    Token t = make(Atom::Name);
    t.text = letter;
    t.index = std::move(index);
    return t;
}

Token vec(const char* letter, std::string index)
{
    Token t = make(Atom::Vector);
    t.text = letter;
    t.index = std::move(index);
    return t;
}

// The order is crossed on purpose: from goes into index and to into text.
Token difference(const char* from, const char* to)
{
    Token t = make(Atom::Difference);
    t.index = from;
    t.text = to;
    return t;
}

Token column(const Whole3& v)
{
    return column(fractions(v));
}

Token column(const std::array<Fraction, 3>& v)
{
    Token t = make(Atom::Column);
    t.vector = v;
    return t;
}

Token point(const char* letter, std::string index, const Whole3& v)
{
    return point(letter, std::move(index), fractions(v));
}

Token point(const char* letter, std::string index, const std::array<Fraction, 3>& v)
{
    Token t = make(Atom::Point);
    t.text = letter;
    t.index = std::move(index);
    t.vector = v;
    return t;
}

Token label(const char* roman)
{
    Token t = make(Atom::Label);
    t.text = roman;
    return t;
}

Token op(Op o)
{
    Token t = make(Atom::Op);
    t.op = o;
    return t;
}

Token text(std::string words)
{
    Token t = make(Atom::Text);
    t.text = std::move(words);
    return t;
}

Token atom(Atom a)
{
    return make(a);
}

Math operator+(Math x, const Math& y)
{
    x.insert(x.end(), y.begin(), y.end());
    return x;
}

Math operator+(Math x, const Token& t)
{
    x.push_back(t);
    return x;
}

Math product(Big x, Big y)
{
    return {factor(x), op(Op::Times), factor(y)};
}

// Zero terms are dropped and a coefficient of 1 is left out. Only a negative first term gets a
// sign. If every term is zero the result is the single number 0. Example: {(-1, r), (3, s), (0,
// t)} gives − r + 3 × s.
Math linear(const std::vector<std::pair<Big, Math>>& terms)
{
    Math out;
    for (const auto& [c, v] : terms) {
        if (c == 0) continue;
        const Big m = c < 0 ? -c : c;
        if (out.empty()) {
            if (c < 0) out.push_back(op(Op::Minus));
        } else {
            out.push_back(op(c < 0 ? Op::Minus : Op::Plus));
        }
        if (m != 1) out = out + whole(m) + op(Op::Times);
        out = out + v;
    }
    if (out.empty()) out.push_back(whole(0));
    return out;
}

Math dotTerms(const Whole3& x, const Whole3& y)
{
    return product(x.x1, y.x1) + op(Op::Plus) + product(x.x2, y.x2) + op(Op::Plus) +
           product(x.x3, y.x3);
}

Math squareTerms(const std::array<Fraction, 3>& v)
{
    Math out;
    for (const Fraction& x : v) {
        if (!out.empty()) out.push_back(op(Op::Plus));
        out = out + factor(x) + atom(Atom::Square);
    }
    return out;
}

Math squareTerms(const Whole3& v)
{
    return squareTerms(fractions(v));
}

Math root(const Math& inside)
{
    return Math{atom(Atom::RootOpen)} + inside + atom(Atom::RootClose);
}

Math absolute(const Math& inside)
{
    return Math{atom(Atom::AbsOpen)} + inside + atom(Atom::AbsClose);
}

Math quotient(const Math& numerator, const Math& denominator)
{
    return Math{atom(Atom::QuotientOpen)} + numerator + atom(Atom::Over) + denominator +
           atom(Atom::QuotientClose);
}

// A piece is skipped when it is empty or equal to the piece last kept, so "a = a = b" becomes "a =
// b". Only neighbouring repeats are caught.
Math chain(const std::vector<Math>& pieces, Op between)
{
    Math out;
    const Math* last = nullptr;
    for (const Math& piece : pieces) {
        if (piece.empty() || (last != nullptr && piece == *last)) continue;
        if (last != nullptr) out.push_back(op(between));
        out = out + piece;
        last = &piece;
    }
    return out;
}

Math rootForm(const Fraction& square)
{
    // The casts need a square of at least zero with a positive denominator.
    const auto p = static_cast<std::uint64_t>(square.p);
    const auto q = static_cast<std::uint64_t>(square.q);
    const SimpleRoot top = simplifyRoot(p);
    const SimpleRoot bottom = simplifyRoot(q);
    // sqrt(p/q) = (a/b)·sqrt(p'/q') = a·sqrt(p'q') / (b·q'), with p = a²p', q = b²q'.
    const Fraction outside = fraction(top.outside, Big{bottom.outside} * bottom.inside);
    const Big inside = Big{top.inside} * bottom.inside;
    // Both parts are perfect squares, so a plain fraction results: 9/4 gives 3/2.
    if (inside == 1) return {fractionToken(fraction(top.outside, bottom.outside))};
    Math numerator;
    if (outside.p != 1) numerator.push_back(whole(outside.p));
    numerator = numerator + root({whole(inside)});
    const Math rationalised = outside.q == 1 ? numerator : quotient(numerator, {whole(outside.q)});
    // The denominator was already a square, so the only root is in the numerator and no other form
    // is compared.
    if (bottom.inside == 1) return rationalised;
    // k√m/n against √(p/q): the shorter, counted in digits.
    const std::size_t long1 = (outside.p != 1 ? digits(outside.p) : 0) + digits(inside) +
                              digits(outside.q);
    const std::size_t long2 = digits(square.p) + digits(square.q);
    // A tie keeps the rationalised form. For example, 1/2 gives √2/2 (2 digits against 2), while
    // 8/3 gives 2√6/3 (3 digits) and loses to √(8/3) (2 digits).
    if (long1 <= long2) return rationalised;
    return root({fractionToken(square)});
}

}  // namespace windschief

// The one reader and the one rounder of numbers: exact, in 128 bits, every overflow checked.
#include "sheet/model/numbers.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <limits>
#include <utility>
#include <vector>

namespace windschief {

namespace {

// Every intermediate value stays below this in magnitude, so that negating, doubling and taking
// the magnitude of one never overflows.
constexpr Big bound = Big{1} << 126;

// Decimals of a typed decimal kept in its value (10^18 < 2^63, so that its square fits).
constexpr int keptPlaces = 18;

// Parentheses and roots within one another.
constexpr int deepest = 64;

std::optional<Big> times(Big a, Big b)
{
    Big r = 0;
    if (__builtin_mul_overflow(a, b, &r) || r >= bound || r <= -bound) return std::nullopt;
    return r;
}

std::optional<UnsignedBig> timesUnsigned(UnsignedBig a, UnsignedBig b)
{
    UnsignedBig r = 0;
    if (__builtin_mul_overflow(a, b, &r)) return std::nullopt;
    return r;
}

std::optional<UnsignedBig> powerOfTen(int k)
{
    UnsignedBig v = 1;
    for (int i = 0; i < k; ++i) {
        const std::optional<UnsignedBig> next = timesUnsigned(v, 10);
        if (!next) return std::nullopt;
        v = *next;
    }
    return v;
}

// x·y for fractions in lowest terms, in lowest terms; nothing beyond the bound.
std::optional<Fraction> product(const Fraction& x, const Fraction& y)
{
    if (x.p == 0 || y.p == 0) return Fraction{0, 1};
    const Big g1 = gcdOf(x.p, y.q);
    const Big g2 = gcdOf(y.p, x.q);
    const std::optional<Big> p = times(x.p / g1, y.p / g2);
    const std::optional<Big> q = times(x.q / g2, y.q / g1);
    if (!p || !q) return std::nullopt;
    return Fraction{*p, *q};
}

// 1/x for x != 0.
Fraction inverse(const Fraction& x)
{
    return x.p < 0 ? Fraction{-x.q, -x.p} : Fraction{x.q, x.p};
}

// The root of a whole number v >= 0 when it is whole.
std::optional<Big> exactRoot(Big v)
{
    const auto r = static_cast<Big>(rootFloor(static_cast<UnsignedBig>(v)));
    if (r * r != v) return std::nullopt;
    return r;
}

// √x for a fraction x >= 0 when it is a fraction.
std::optional<Fraction> exactRoot(const Fraction& x)
{
    const std::optional<Big> p = exactRoot(x.p);
    const std::optional<Big> q = exactRoot(x.q);
    if (!p || !q) return std::nullopt;
    return Fraction{*p, *q};
}

// The number a text is, without the answer's words: its spaces dropped, ASCII letters in lower
// case, the root sign as '#' (so "sqrt" and "wurzel"), the signs of multiplication as '*', the
// minus sign as '-', "≈" as '~' and a vulgar fraction n/d as "{n/d}".
std::string normalised(std::string_view text)
{
    struct Replacement {
        std::string_view from;
        std::string_view to;
    };
    static constexpr Replacement replacements[] = {
        {"\u221a", "#"},      {"sqrt", "#"},        {"wurzel", "#"},      {"\u00b7", "*"},
        {"\u22c5", "*"},      {"\u00d7", "*"},      {"\u2212", "-"},      {"\u00a0", ""},
        {"\u202f", ""},       {"\u2009", ""},       {" ", ""},            {"\t", ""},
        {"\u2248", "~"},      {"\u00bd", "{1/2}"},  {"\u2153", "{1/3}"},  {"\u2154", "{2/3}"},
        {"\u00bc", "{1/4}"},  {"\u00be", "{3/4}"},  {"\u2155", "{1/5}"},  {"\u2156", "{2/5}"},
        {"\u2157", "{3/5}"},  {"\u2158", "{4/5}"},  {"\u2159", "{1/6}"},  {"\u215a", "{5/6}"},
        {"\u2150", "{1/7}"},  {"\u215b", "{1/8}"},  {"\u215c", "{3/8}"},  {"\u215d", "{5/8}"},
        {"\u215e", "{7/8}"},  {"\u2151", "{1/9}"},  {"\u2152", "{1/10}"},
    };
    std::string lower;
    lower.reserve(text.size());
    for (const char ch : text) {
        lower += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    std::string out;
    std::string_view rest = lower;
    while (!rest.empty()) {
        bool replaced = false;
        for (const Replacement& r : replacements) {
            if (rest.starts_with(r.from)) {
                out += r.to;
                rest.remove_prefix(r.from.size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += rest.front();
            rest.remove_prefix(1);
        }
    }
    return out;
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// A value factor·√radicand, radicand >= 0, while it is read: kept apart, so that √n and k/l
// need not be squared (√(2^64 - 1) and whole numbers up to 2^126 stay readable).
struct Term {
    Fraction factor{1, 1};
    Fraction radicand{1, 1};
};

// A decimal as typed: m·10^-kept with at most keptPlaces decimals kept (and m < 10^36), and how
// many decimals it had.
struct Literal {
    Big m = 0;
    int kept = 0;
    int places = 0;
};

Fraction valueOf(const Literal& l)
{
    Big q = 1;
    for (int k = 0; k < l.kept; ++k) q *= 10;
    return fraction(l.m, q);
}

// The recursive reading of readNumber's forms. Syntax errors end the reading (nothing); an error
// of arithmetic (division by 0, too large, a root of a negative number) is noted, the reading goes
// on with 0, so that a text that is no number at all is said to be unreadable first.
struct Reader {
    std::string_view s;
    std::size_t at = 0;
    int depth = 0;
    NumberError arithmetic = NumberError::None;

    char peek() const { return at < s.size() ? s[at] : '\0'; }
    bool take(char ch)
    {
        if (peek() != ch) return false;
        ++at;
        return true;
    }
    void fail(NumberError e)
    {
        if (arithmetic == NumberError::None) arithmetic = e;
    }
    Term zero() { return Term{{0, 1}, {1, 1}}; }

    // Digits, then optionally a comma or point and digits. Too large: a whole part of 10^36 or
    // more.
    std::optional<Literal> literal()
    {
        if (!isDigit(peek())) return std::nullopt;
        const Big most = static_cast<Big>(*powerOfTen(36));
        Literal l;
        bool large = false;
        while (isDigit(peek())) {
            const int digit = s[at++] - '0';
            if (!large) l.m = l.m * 10 + digit;
            large = large || l.m >= most;
        }
        if (peek() == ',' || peek() == '.') {
            ++at;
            if (!isDigit(peek())) return std::nullopt;
            while (isDigit(peek())) {
                const int digit = s[at++] - '0';
                if (l.places < std::numeric_limits<int>::max()) ++l.places;
                if (!large && l.kept < keptPlaces && l.m < most / 10) {
                    l.m = l.m * 10 + digit;
                    ++l.kept;
                }
            }
        }
        if (large) {
            fail(NumberError::TooLarge);
            l = Literal{};
        }
        return l;
    }

    // literal, √primary, (signed term), {term}; lastLiteral: whether it was a literal.
    std::optional<Term> primary(bool& isLiteral)
    {
        isLiteral = false;
        if (++depth > deepest) return std::nullopt;
        std::optional<Term> t;
        if (const std::optional<Literal> l = literal()) {
            isLiteral = true;
            t = Term{valueOf(*l), {1, 1}};
        } else if (take('#')) {
            bool inner = false;
            if (const std::optional<Term> x = primary(inner)) t = root(*x);
        } else if (take('(')) {
            t = signedTerm();
            if (t && !take(')')) t.reset();
        } else if (take('{')) {
            t = term();
            if (t && !take('}')) t.reset();
        }
        --depth;
        return t;
    }

    // √t, where it has the form factor·√radicand.
    Term root(const Term& t)
    {
        if (t.factor.p < 0) {
            fail(NumberError::Unreadable);
            return zero();
        }
        if (t.factor.p == 0 || t.radicand.p == 0) return zero();
        // f·√r with r a square is the fraction f·√r; its root is √(f·√r). Otherwise the root
        // is a fourth root, which is no number of this form.
        const std::optional<Fraction> r = exactRoot(t.radicand);
        if (!r) {
            fail(NumberError::Unreadable);
            return zero();
        }
        const std::optional<Fraction> inside = product(t.factor, *r);
        if (!inside) {
            fail(NumberError::TooLarge);
            return zero();
        }
        return Term{{1, 1}, *inside};
    }

    // primary, or primary^½ (the exponent any form of 1/2).
    std::optional<Term> factor(bool& isLiteral)
    {
        std::optional<Term> t = primary(isLiteral);
        if (!t || !take('^')) return t;
        isLiteral = false;
        bool exponentLiteral = false;
        const std::optional<Term> exponent = primary(exponentLiteral);
        if (!exponent) return std::nullopt;
        const bool half = exponent->factor.p != 0 && exponent->radicand.p != 0 &&
                          exactRoot(exponent->radicand) &&
                          product(exponent->factor, *exactRoot(exponent->radicand)) ==
                              Fraction{1, 2};
        if (!half) return std::nullopt;
        return root(*t);
    }

    // factor, then more factors, each after '*' or right after the one before (2√3, 5(√3),
    // √2√3), though a vulgar fraction not right after digits.
    std::optional<Term> productTerm()
    {
        bool isLiteral = false;
        std::optional<Term> t = factor(isLiteral);
        while (t) {
            const bool star = take('*');
            const char next = peek();
            if (!star && next != '#' && next != '(' && (next != '{' || isLiteral)) break;
            const std::optional<Term> f = factor(isLiteral);
            if (!f) return std::nullopt;
            const std::optional<Fraction> factorProduct = product(t->factor, f->factor);
            const std::optional<Fraction> radicandProduct = product(t->radicand, f->radicand);
            if (!factorProduct || !radicandProduct) {
                fail(NumberError::TooLarge);
                t = zero();
            } else {
                t = Term{*factorProduct, *radicandProduct};
            }
        }
        return t;
    }

    // product, or product/product.
    std::optional<Term> term()
    {
        std::optional<Term> t = productTerm();
        if (!t || !take('/')) return t;
        const std::optional<Term> below = productTerm();
        if (!below) return std::nullopt;
        if (below->factor.p == 0 || below->radicand.p == 0) {
            fail(NumberError::ZeroDivisor);
            return zero();
        }
        const std::optional<Fraction> f = product(t->factor, inverse(below->factor));
        const std::optional<Fraction> r = product(t->radicand, inverse(below->radicand));
        if (!f || !r) {
            fail(NumberError::TooLarge);
            return zero();
        }
        return Term{*f, *r};
    }

    // An optional sign, then a term.
    std::optional<Term> signedTerm()
    {
        const bool negative = peek() == '-';
        if (peek() == '-' || peek() == '+') ++at;
        std::optional<Term> t = term();
        if (t && negative) t->factor.p = -t->factor.p;
        return t;
    }
};

// The value factor·√radicand as sign·√(factor²·radicand).
std::optional<ExactNumber> exactOf(const Term& t)
{
    const Fraction f{t.factor.p < 0 ? -t.factor.p : t.factor.p, t.factor.q};
    const std::optional<Fraction> square = product(f, f);
    if (!square) return std::nullopt;
    const std::optional<Fraction> all = product(*square, t.radicand);
    if (!all) return std::nullopt;
    return ExactNumber{t.factor.p < 0 && all->p != 0 ? -1 : 1, *all};
}

// A normalised text read whole as a term: its value, or the error.
std::pair<std::optional<Term>, NumberError> readTerm(std::string_view text)
{
    Reader reader{text};
    std::optional<Term> t = reader.signedTerm();
    if (!t || reader.at != text.size()) return {std::nullopt, NumberError::Unreadable};
    if (reader.arithmetic != NumberError::None) return {std::nullopt, reader.arithmetic};
    return {t, NumberError::None};
}

// The name a point may be written with before its coordinates: a foot F(1|2|3), Fg(1|2|3),
// F_g = ..., or the point of intersection S(1|2|3), S = (1|2|3).
std::string_view withoutPointName(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return text;
    const char name = text[first];
    if (name != 'F' && name != 'f' && name != 'S' && name != 's') return text;
    std::string_view rest = text.substr(first + 1);
    if (name == 'F' || name == 'f') {
        if (rest.starts_with('_')) rest.remove_prefix(1);
        if (rest.starts_with('g') || rest.starts_with('h') || rest.starts_with('G') ||
            rest.starts_with('H')) {
            rest.remove_prefix(1);
        }
    }
    const std::size_t next = rest.find_first_not_of(' ');
    if (next != std::string_view::npos && (rest[next] == '=' || rest[next] == ':')) {
        rest.remove_prefix(next + 1);
    }
    return rest;
}

// text cut at each of the separators; with runs, runs of them count as one and the ends are
// dropped.
std::vector<std::string_view> pieces(std::string_view text, std::string_view separators, bool runs)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find_first_of(separators, start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!runs || !piece.empty()) out.push_back(piece);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace

ExactNumber rootOf(const Fraction& square)
{
    return ExactNumber{1, square};
}

std::optional<ExactNumber> exactOf(const Fraction& x)
{
    if (magnitude(x.p) >= UnsignedBig{1} << 63 || magnitude(x.q) >= UnsignedBig{1} << 63) {
        return std::nullopt;
    }
    return ExactNumber{x.p < 0 ? -1 : 1, Fraction{x.p * x.p, x.q * x.q}};
}

std::optional<Fraction> rationalOf(const ExactNumber& x)
{
    const std::optional<Fraction> r = exactRoot(x.square);
    if (!r) return std::nullopt;
    return Fraction{x.sign * r->p, r->q};
}

std::optional<Big> readWhole(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    const auto cap = static_cast<Big>(*powerOfTen(30));
    Big value = 0;
    for (const char ch : text) {
        if (!isDigit(ch)) return std::nullopt;
        if (value < cap) value = value * 10 + (ch - '0');
    }
    value = std::min(value, cap);
    return negative ? -value : value;
}

TypedNumber readNumber(std::string_view text)
{
    const std::string all = normalised(text);
    TypedNumber n;
    if (all.empty()) {
        n.error = NumberError::Empty;
        return n;
    }
    std::string_view rest = all;
    if (rest.starts_with("d=") || rest.starts_with("d~")) {
        rest.remove_prefix(2);
    } else if (rest.starts_with('=') || rest.starts_with('~')) {
        rest.remove_prefix(1);
    }
    if (rest.ends_with("le")) rest.remove_suffix(2);

    // A decimal: a sign, digits, optionally a comma or point and digits, nothing more.
    Reader reader{rest};
    const bool negative = reader.peek() == '-';
    if (reader.peek() == '-' || reader.peek() == '+') ++reader.at;
    if (const std::optional<Literal> l = reader.literal(); l && reader.at == rest.size()) {
        if (reader.arithmetic != NumberError::None) {
            n.error = reader.arithmetic;
            return n;
        }
        // Its value, with as many of its decimals as fit squared in 128 bits.
        Literal cut = *l;
        while (cut.kept > 0 && !exactOf(valueOf(cut))) {
            cut.m /= 10;
            --cut.kept;
        }
        const Fraction value = valueOf(cut);
        if (!exactOf(value)) {
            n.error = NumberError::TooLarge;
            return n;
        }
        n.places = l->places;
        n.decimal = valueOf(*l);
        if (negative) n.decimal.p = -n.decimal.p;
        n.value = *exactOf(Fraction{negative ? -value.p : value.p, value.q});
        return n;
    }

    const auto [t, error] = readTerm(rest);
    n.error = error;
    if (!t) return n;
    const std::optional<ExactNumber> value = exactOf(*t);
    if (!value) {
        n.error = NumberError::TooLarge;
        return n;
    }
    n.value = *value;
    return n;
}

std::optional<Fraction> readFraction(std::string_view text)
{
    const std::string all = normalised(text);
    const std::optional<Term> t = readTerm(all).first;
    if (!t) return std::nullopt;
    if (t->radicand == Fraction{1, 1}) return t->factor;
    const std::optional<Fraction> r = exactRoot(t->radicand);
    if (!r) return std::nullopt;
    return product(t->factor, *r);
}

std::optional<ExactPoint> readExactPoint(std::string_view text)
{
    // Spaces kept (they may separate the numbers), the minus sign as '-'.
    static constexpr std::pair<std::string_view, char> replacements[] = {
        {"\u2212", '-'}, {"\u00a0", ' '}, {"\u202f", ' '}, {"\u2009", ' '}, {"\t", ' '}};
    std::string spaced;
    std::string_view rest = withoutPointName(text);
    while (!rest.empty()) {
        bool replaced = false;
        for (const auto& [from, to] : replacements) {
            if (rest.starts_with(from)) {
                spaced += to;
                rest.remove_prefix(from.size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            spaced += rest.front();
            rest.remove_prefix(1);
        }
    }
    const std::size_t first = spaced.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    spaced = spaced.substr(first, spaced.find_last_not_of(' ') - first + 1);
    if (spaced.size() >= 2 && ((spaced.front() == '(' && spaced.back() == ')') ||
                               (spaced.front() == '[' && spaced.back() == ']'))) {
        spaced = spaced.substr(1, spaced.size() - 2);
    }
    // Bars or semicolons separate, else commas, else runs of spaces and commas.
    std::vector<std::string_view> numbers;
    if (spaced.find_first_of("|;") != std::string::npos) {
        numbers = pieces(spaced, "|;", false);
    } else {
        numbers = pieces(spaced, ",", false);
        if (numbers.size() != 3) numbers = pieces(spaced, " ,", true);
    }
    if (numbers.size() != 3) return std::nullopt;
    Fraction x[3];
    for (std::size_t k = 0; k < 3; ++k) {
        const std::optional<Fraction> v = readFraction(numbers[k]);
        if (!v) return std::nullopt;
        x[k] = *v;
    }
    return ExactPoint{x[0], x[1], x[2]};
}

std::optional<Whole3> readPoint(std::string_view text)
{
    const std::optional<ExactPoint> p = readExactPoint(text);
    if (!p) return std::nullopt;
    std::int64_t x[3];
    const Fraction* c[3] = {&p->x1, &p->x2, &p->x3};
    for (std::size_t k = 0; k < 3; ++k) {
        if (c[k]->q != 1 || c[k]->p > std::numeric_limits<std::int64_t>::max() ||
            c[k]->p < -std::numeric_limits<std::int64_t>::max()) {
            return std::nullopt;
        }
        x[k] = static_cast<std::int64_t>(c[k]->p);
    }
    return Whole3{x[0], x[1], x[2]};
}

std::optional<UnsignedBig> roundedScaled(const Fraction& x, int decimals)
{
    // (2·|p|·10^k + q) / (2q): the largest whole number at most |x|·10^k + 1/2.
    const std::optional<UnsignedBig> scale = powerOfTen(decimals);
    if (!scale) return std::nullopt;
    const std::optional<UnsignedBig> scaled = timesUnsigned(magnitude(x.p), *scale);
    if (!scaled || *scaled >= UnsignedBig{1} << 126) return std::nullopt;
    const auto q = static_cast<UnsignedBig>(x.q);
    return (2 * *scaled + q) / (2 * q);
}

// With scale = 10^decimals the rounded value is the largest k with (k - 1/2)^2 * q <= scale^2 * p,
// that is (2k - 1)^2 <= 4 * p * scale^2 / q, which for the whole number (2k - 1)^2 holds exactly
// when it holds for floor(4 * p * scale^2 / q).
std::optional<UnsignedBig> roundedScaled(const ExactNumber& x, int decimals)
{
    const std::optional<UnsignedBig> scale = powerOfTen(decimals);
    std::optional<UnsignedBig> n;
    if (scale) n = timesUnsigned(*scale, *scale);
    if (n) n = timesUnsigned(*n, static_cast<UnsignedBig>(x.square.p));
    if (n) n = timesUnsigned(*n, 4);
    if (n) return (rootFloor(*n / static_cast<UnsignedBig>(x.square.q)) + 1) / 2;
    if (const std::optional<Fraction> r = rationalOf(x)) return roundedScaled(*r, decimals);
    return std::nullopt;
}

std::string scaledText(UnsignedBig value, int decimals)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    const auto places = static_cast<std::size_t>(std::max(decimals, 0));
    if (places == 0) return digits;
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, 1, '.');
    return digits;
}

std::string withoutTrailingZeros(std::string text)
{
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

namespace {

std::string signedText(bool negative, std::optional<UnsignedBig> rounded, int decimals)
{
    if (!rounded) return {};
    const std::string text = scaledText(*rounded, decimals);
    return negative && *rounded != 0 ? "-" + text : text;
}

}  // namespace

std::string roundedText(const ExactNumber& x, int decimals)
{
    return signedText(x.sign < 0, roundedScaled(x, decimals), decimals);
}

std::string roundedText(const Fraction& x, int decimals)
{
    return signedText(x.p < 0, roundedScaled(x, decimals), decimals);
}

UnsignedBig roundedRoot(const Fraction& square, int decimals)
{
    return roundedScaled(rootOf(square), decimals).value_or(0);
}

std::string rootDecimalText(const Fraction& square, int decimals)
{
    return roundedText(rootOf(square), decimals);
}

NumberCheck checkNumber(const TypedNumber& typed, const ExactNumber& right)
{
    switch (typed.error) {
    case NumberError::None:
        break;
    case NumberError::Empty:
        return NumberCheck::Empty;
    case NumberError::Unreadable:
        return NumberCheck::Unreadable;
    case NumberError::ZeroDivisor:
    case NumberError::TooLarge:
        return NumberCheck::Wrong;
    }
    if (typed.places < 0) return typed.value == right ? NumberCheck::Right : NumberCheck::Wrong;

    // A decimal. Exactly the value, with any number of decimals (those that were kept all).
    if (typed.places <= keptPlaces && rationalOf(right) == typed.decimal) return NumberCheck::Right;
    // Its first k decimals against the value rounded and cut off to k decimals, k fewer where
    // 128 bits do not hold 4·p·10^(2k) (never for p < 2^64).
    const auto p = static_cast<UnsignedBig>(right.square.p);
    const auto q = static_cast<UnsignedBig>(right.square.q);
    int k = std::min(typed.places, comparedPlaces);
    std::optional<UnsignedBig> n;
    while (true) {
        const std::optional<UnsignedBig> scale = powerOfTen(2 * k);
        if (scale) n = timesUnsigned(*scale, p);
        if (n && timesUnsigned(*n, 4)) break;
        if (k == 0) return NumberCheck::Wrong;  // a right value of 2^126 or more
        --k;
    }
    const UnsignedBig cut = rootFloor(*n / q);
    const UnsignedBig rounded = (rootFloor(4 * *n / q) + 1) / 2;
    // floor(|decimal|·10^k), in two parts so that nothing overflows.
    const UnsignedBig a = magnitude(typed.decimal.p);
    const auto b = static_cast<UnsignedBig>(typed.decimal.q);
    const UnsignedBig scale = *powerOfTen(k);
    const std::optional<UnsignedBig> whole = timesUnsigned(a / b, scale);
    if (!whole) return NumberCheck::Wrong;
    UnsignedBig given = 0;
    if (__builtin_add_overflow(*whole, a % b * scale / b, &given)) return NumberCheck::Wrong;
    const bool negative = typed.decimal.p < 0;
    if (given != 0 && negative != (right.sign < 0)) return NumberCheck::Wrong;
    const bool beyond = typed.places > k;
    if (given == rounded || (beyond && given == cut)) {
        return typed.places >= 2 ? NumberCheck::Right : NumberCheck::TooFewDecimals;
    }
    if (given == cut) return typed.places >= 2 ? NumberCheck::CutOff : NumberCheck::TooFewDecimals;
    return NumberCheck::Wrong;
}

NumberCheck checkNumber(std::string_view typed, const ExactNumber& right)
{
    return checkNumber(readNumber(typed), right);
}

std::string angleDecimalText(const Fraction& sineSquared, int decimals)
{
    const double sine = std::sqrt(static_cast<double>(sineSquared.p) /
                                  static_cast<double>(sineSquared.q));
    const double degrees = std::asin(std::min(sine, 1.0)) * 180.0 / std::numbers::pi;
    double scale = 1;
    for (int k = 0; k < decimals; ++k) scale *= 10;
    return scaledText(static_cast<UnsignedBig>(std::llround(degrees * scale)), decimals);
}

}  // namespace windschief

// The mathematics of a worked solution as a short row of tokens, the same for every format: whole
// numbers, fractions, roots, names, vectors and points, joined by operators. A writer turns each
// token into its own notation (plain text, TeX, HTML) and decides nothing else: what is written,
// in which order, is decided once when the solution is built (solution.hpp).
//
// Brackets are tokens of their own and must be balanced: a root, an absolute value, a quotient
// and a parenthesis each open and close; a quotient has exactly one Over between its Open and
// Close. Everything else is flat.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sheet/model/sheet.hpp"

namespace windschief {

enum class Atom : unsigned char {
    Number,     // a whole number p; written in parentheses where it is a negative factor (Factor)
    Factor,     // p, or p/q, as a factor: in parentheses when negative or not whole
    Fraction,   // p/q in lowest terms (p alone when q = 1)
    Decimal,    // a rounded decimal, text with a decimal point ("3.299832")
    Name,       // a letter with an optional index: r, s, t, k, u_1, x_3, d, n_0
    Vector,     // a letter with an arrow where the format has one: a, b, u, w, n, n_0
    Difference, // the vector F_gF_h (text) from one point to another, named in text "F_h - F_g"
    Column,     // a vector of three fractions, in a column where the format can
    Point,      // a point by name with its coordinates: S(0 | 2 | 1), on one line
    Label,      // the label of an equation: I, II, III
    Op,         // + - = ≈ ≠ · × and the separators "," and ":"
    Text,       // a word inside mathematics: "stimmt", "wie oben"
    RootOpen,
    RootClose,
    AbsOpen,
    AbsClose,
    ParenOpen,
    ParenClose,
    QuotientOpen,  // a quotient of two expressions: Open numerator Over denominator Close
    Over,
    QuotientClose,
    Square,  // squared: after a number or a closing bracket
};

enum class Op : unsigned char { Plus, Minus, Equals, About, NotEquals, Times, Cross, Comma, Colon };

struct Token {
    Atom atom = Atom::Number;
    Op op = Op::Plus;
    Fraction value;                    // Number, Factor, Fraction
    std::string text;                  // Decimal, Name, Vector, Point, Label, Text; Difference: to
    std::string index;                 // Name, Vector, Point: the index (u_1, n_0, F_g); Difference: from
    std::array<Fraction, 3> vector{};  // Column, Point

    bool operator==(const Token&) const = default;
};

using Math = std::vector<Token>;

// Builders, each one token or a short row of them.
Token whole(Big v);
Token factor(Big v);
Token factor(const Fraction& x);
Token fractionToken(const Fraction& x);
Token decimalToken(const std::string& pointText);
Token name(const char* letter, std::string index = {});
Token vec(const char* letter, std::string index = {});
// The vector from point `from` to point `to`: F_gF_h with an arrow, "F_h - F_g" in text.
Token difference(const char* from, const char* to);
Token column(const Whole3& v);
Token column(const std::array<Fraction, 3>& v);
Token point(const char* letter, std::string index, const Whole3& v);
Token point(const char* letter, std::string index, const std::array<Fraction, 3>& v);
Token label(const char* roman);
Token op(Op o);
Token text(std::string words);
Token atom(Atom a);

// x·y of two whole numbers, each a factor.
Math product(Big x, Big y);
// c1·v1 + c2·v2 ...: terms with coefficient 0 left out, 1 and -1 written without a number; "0"
// when none is left. Each variable is a row of tokens.
Math linear(const std::vector<std::pair<Big, Math>>& terms);
// x1·y1 + x2·y2 + x3·y3.
Math dotTerms(const Whole3& x, const Whole3& y);
// x1² + x2² + x3², each a factor.
Math squareTerms(const std::array<Fraction, 3>& v);
Math squareTerms(const Whole3& v);
// √(inside), or √x for a single token.
Math root(const Math& inside);
// |inside|.
Math absolute(const Math& inside);
// numerator / denominator.
Math quotient(const Math& numerator, const Math& denominator);
// " = " between the pieces, each written once: a piece equal to the one before it is dropped.
Math chain(const std::vector<Math>& pieces, Op between = Op::Equals);

// sqrt(p/q) for p/q >= 0 in its shortest exact form: a whole number, k√m, √m/n, k√m/n or √(p/q)
// (whichever of the last two is shorter written out).
Math rootForm(const Fraction& square);

Math operator+(Math x, const Math& y);
Math operator+(Math x, const Token& t);

}  // namespace windschief

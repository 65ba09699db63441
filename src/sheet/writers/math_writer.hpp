// One walk over the tokens of the mathematics of a solution (solution/math.hpp), for every format:
// a format gives its notation of each token as a MathStyle, and writeMath puts them together. The
// walk knows the grammar (which minus is a sign, which side of a quotient needs parentheses);
// the style knows only the characters.
#pragma once

#include <string>

#include "sheet/solution/math.hpp"

namespace windschief {

struct MathStyle {
    // The leaves. factor gets whether it stands as a denominator (no parentheses needed there
    // in a format that stacks its quotients).
    std::string (*number)(Big v);
    std::string (*factor)(const Fraction& x, bool denominator);
    // The base of a power: in brackets when negative or not whole, (-5)² and (5/3)², whatever
    // the format writes as a factor.
    std::string (*base)(const Fraction& x);
    std::string (*fraction)(const Fraction& x);
    std::string (*decimal)(const std::string& pointText);
    std::string (*name)(const Token& t);     // Name and Vector
    std::string (*difference)(const Token& t, bool asFactor);
    std::string (*column)(const Token& t);
    std::string (*point)(const Token& t);
    std::string (*label)(const Token& t);
    std::string (*text)(const Token& t);
    // The operators in the order of Op, with their spaces; a minus that is a sign.
    const char* ops[9];
    const char* sign;
    // Around a root of one token and of several, an absolute value, parentheses.
    const char* rootOne;
    const char* rootOneClose;
    const char* rootOpen;
    const char* rootClose;
    const char* absOpen;
    const char* absClose;
    const char* parenOpen;
    const char* parenClose;
    const char* square;
    // Between a word and what stands beside it.
    const char* wordGap;
    // numerator over denominator; each flag says whether that side has several terms (a
    // numerator with a sum, a denominator of more than one token) and needs parentheses where
    // the format writes the quotient in a line.
    std::string (*quotient)(const std::string& numerator, const std::string& denominator,
                            bool numeratorGrouped, bool denominatorGrouped);
};

std::string writeMath(const Math& math, const MathStyle& style);

// A quotient written in a line, n/d, with parentheses around a side that needs them: the
// quotient of the plain text and of HTML.
std::string inLineQuotient(const std::string& numerator, const std::string& denominator,
                           bool numeratorGrouped, bool denominatorGrouped);

}  // namespace windschief

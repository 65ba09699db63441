// The pieces of the worked solutions that every writer shares, in the writer's own notation.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sheet/model/sheet.hpp"

namespace windschief {

struct Notation {
    const char* times;  // multiplication dot
    const char* minus;  // minus sign of a number and of an operation
    const char* open;   // a negative factor in parentheses
    const char* close;
    const char* rootOpen;  // the square root of a number
    const char* rootClose;
};

// The number, with the notation's minus sign.
std::string number(const Notation& t, Big v);
// The number as a factor: in parentheses when negative.
std::string factor(const Notation& t, Big v);
// p, or p/q with a slash.
std::string slashFraction(const Notation& t, const Fraction& x);
// The same as a factor: in parentheses when negative or not whole.
std::string slashFractionFactor(const Notation& t, const Fraction& x);

// The components of a vector in a row: "(x1, x2, x3)".
std::string row(const Notation& t, const Whole3& v);

// " = k" or " = k√m" for the simplified root, or nothing when it is the root itself.
std::string simplifiedRoot(const Notation& t, const SimpleRoot& r);

// The six-decimal distance with a decimal comma.
std::string distanceComma(const WorkedExercise& e);

}  // namespace windschief

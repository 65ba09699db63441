// What an exercise asks for: one list of answers per exercise, each with its exact value. The
// Lösungsübersicht, JSON, the Moodle blanks, the practice's fields and checking, and the named
// mistakes all read the list that the exercise's kind gives (sheet/kinds/kinds.hpp).
#pragma once

#include <array>
#include <span>

#include "search/kinds.hpp"
#include "sheet/model/exact.hpp"

namespace windschief {

// What an answer is about. The page's fields, JSON and the Moodle blanks name each by its key.
enum class AnswerId {
    Kind,      // how the two objects lie to each other
    Distance,  // d
    FootG,     // F_g, the foot of the common perpendicular on g
    FootH,     // F_h, on h
    Point,     // S, where the lines meet
    Foot,      // F, the foot of the perpendicular from B on g (parallel lines)
    R,         // the parameter r of g at the answer's point
    S,         // the parameter s of h
    T,         // the parameter t of g at B's foot (parallel) or at B (identical)
    M,         // the factor m with w = m·u
    Angle,     // α, the angle at which a line cuts a plane
};

// How an answer's value is given: the kind; a point of three fractions; a fraction; the root of
// a fraction (d = √(p/q), never negative); an angle between 0° and 90° by the square of its sine
// (sin²α = p/q, from 0 to 1).
enum class ValueType { Kind, Point, Number, Root, Angle };

struct Answer {
    AnswerId id = AnswerId::Kind;
    ValueType type = ValueType::Kind;
    PairKind kind = PairKind::Skew;          // Kind
    std::array<Fraction, 3> point{};         // Point
    Fraction number;                         // Number; Root: the square under the root; Angle: sin²
};

// Each answer as users see it: its key in JSON, its label in formulas, its name in a sentence
// (HTML), and the page's practice field for it: the input's id, the id of the box around it and
// the example it shows.
struct AnswerField {
    AnswerId id;
    const char* key;
    const char* label;
    const char* said;
    ValueType type;
    const char* input;
    const char* box;
    const char* example;
};

inline constexpr AnswerField answerFields[] = {
    {AnswerId::Kind, "lage", "Lage", "Lage", ValueType::Kind, "lage-antwort", "lage-feld", ""},
    {AnswerId::Distance, "abstand", "d", "Abstand", ValueType::Root, "antwort", "abstand-feld",
     "z. B. 8,66 oder 5√3 oder sqrt(75)"},
    {AnswerId::FootG, "lotfusspunkt_g", "F_g", "Lotfußpunkt F<sub>g</sub> auf g", ValueType::Point,
     "fusspunkt-g", "fusspunkt-g-feld", "z. B. 1, -2, 3 oder F(1|-2|3)"},
    {AnswerId::FootH, "lotfusspunkt_h", "F_h", "Lotfußpunkt F<sub>h</sub> auf h", ValueType::Point,
     "fusspunkt-h", "fusspunkt-h-feld", "z. B. 0, -3, 0"},
    {AnswerId::Point, "schnittpunkt", "S", "Schnittpunkt S", ValueType::Point, "schnittpunkt",
     "schnittpunkt-feld", "z. B. 1, -2, 3 oder (1|-2|3)"},
    {AnswerId::Foot, "lotfusspunkt", "F", "Lotfußpunkt F", ValueType::Point, "lotfusspunkt",
     "lotfusspunkt-feld", "z. B. 1/2, -2, 3"},
    {AnswerId::R, "r", "r", "Parameter r", ValueType::Number, "parameter-r", "parameter-r-feld",
     "z. B. -2"},
    {AnswerId::S, "s", "s", "Parameter s", ValueType::Number, "parameter-s", "parameter-s-feld",
     "z. B. 3/2"},
    {AnswerId::T, "t", "t", "Parameter t", ValueType::Number, "parameter-t", "parameter-t-feld",
     "z. B. 1/3"},
    {AnswerId::M, "m", "m", "Faktor m", ValueType::Number, "faktor-m", "faktor-m-feld",
     "z. B. -2"},
    {AnswerId::Angle, "winkel", "α", "Winkel", ValueType::Angle, "winkel", "winkel-feld",
     "z. B. 35,3 (in Grad)"},
};

const AnswerField& answerField(AnswerId id);

// The answers of an exercise; the one with this id, or nothing.
const Answer* findAnswer(std::span<const Answer> answers, AnswerId id);

// The value of a whole point, a whole number, or the root of a fraction, as answers hold them.
std::array<Fraction, 3> pointValue(const Whole3& p);
Answer pointAnswer(AnswerId id, const Whole3& p);
Answer pointAnswer(AnswerId id, const std::array<Fraction, 3>& p);
Answer numberAnswer(AnswerId id, const Fraction& x);
Answer rootAnswer(AnswerId id, const Fraction& square);
Answer kindAnswer(PairKind kind);
Answer angleAnswer(AnswerId id, const Fraction& sineSquared);

}  // namespace windschief

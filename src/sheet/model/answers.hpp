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
};

// How an answer's value is given: the kind; a point of three fractions; a fraction; the root of
// a fraction (d = √(p/q), never negative).
enum class ValueType { Kind, Point, Number, Root };

struct Answer {
    AnswerId id = AnswerId::Kind;
    ValueType type = ValueType::Kind;
    PairKind kind = PairKind::Skew;          // Kind
    std::array<Fraction, 3> point{};         // Point
    Fraction number;                         // Number; Root: the square under the root
};

// Each answer as users see it: its key (JSON, the page's field), its label in formulas and its
// name in a sentence ("Abstand", "Schnittpunkt S").
struct AnswerField {
    AnswerId id;
    const char* key;
    const char* label;
    const char* said;
    ValueType type;
};

inline constexpr AnswerField answerFields[] = {
    {AnswerId::Kind, "lage", "Lage", "Lage der Geraden", ValueType::Kind},
    {AnswerId::Distance, "abstand", "d", "Abstand", ValueType::Root},
    {AnswerId::FootG, "lotfusspunkt_g", "F_g", "Lotfußpunkt F_g auf g", ValueType::Point},
    {AnswerId::FootH, "lotfusspunkt_h", "F_h", "Lotfußpunkt F_h auf h", ValueType::Point},
    {AnswerId::Point, "schnittpunkt", "S", "Schnittpunkt S", ValueType::Point},
    {AnswerId::Foot, "lotfusspunkt", "F", "Lotfußpunkt F von B auf g", ValueType::Point},
    {AnswerId::R, "r", "r", "Parameter r", ValueType::Number},
    {AnswerId::S, "s", "s", "Parameter s", ValueType::Number},
    {AnswerId::T, "t", "t", "Parameter t", ValueType::Number},
    {AnswerId::M, "m", "m", "Faktor m", ValueType::Number},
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

}  // namespace windschief

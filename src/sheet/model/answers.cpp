/*
 * Builds Answer values and looks answers and their fields up by id. Each builder sets the id and
 * value type and fills only the member that type reads; the others keep their defaults.
 */
#include "sheet/model/answers.hpp"

namespace windschief {

const AnswerField& answerField(AnswerId id)
{
    for (const AnswerField& f : answerFields) {
        if (f.id == id) return f;
    }
    // An id missing from answerFields falls back to the first field (Kind), so callers always get
    // a reference.
    return answerFields[0];
}

const Answer* findAnswer(std::span<const Answer> answers, AnswerId id)
{
    for (const Answer& a : answers) {
        if (a.id == id) return &a;
    }
    return nullptr;
}

std::array<Fraction, 3> pointValue(const Whole3& p)
{
    return {Fraction{p.x1, 1}, Fraction{p.x2, 1}, Fraction{p.x3, 1}};
}

Answer pointAnswer(AnswerId id, const Whole3& p)
{
    return pointAnswer(id, pointValue(p));
}

Answer pointAnswer(AnswerId id, const std::array<Fraction, 3>& p)
{
    Answer a;
    a.id = id;
    a.type = ValueType::Point;
    a.point = p;
    return a;
}

Answer numberAnswer(AnswerId id, const Fraction& x)
{
    Answer a;
    a.id = id;
    a.type = ValueType::Number;
    a.number = x;
    return a;
}

Answer rootAnswer(AnswerId id, const Fraction& square)
{
    Answer a;
    a.id = id;
    a.type = ValueType::Root;
    // A Root keeps the square: a distance of 5√3 is stored as 75/1.
    a.number = square;
    return a;
}

Answer kindAnswer(PairKind kind)
{
    Answer a;
    a.id = AnswerId::Kind;
    a.type = ValueType::Kind;
    a.kind = kind;
    return a;
}

Answer angleAnswer(AnswerId id, const Fraction& sineSquared)
{
    Answer a;
    a.id = id;
    a.type = ValueType::Angle;
    // An Angle also lives in number, as sin²α.
    a.number = sineSquared;
    return a;
}

}  // namespace windschief

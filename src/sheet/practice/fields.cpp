/*
 * Builds one exercise's answer fields from the kind table and passes what was typed into them on
 * to a check. Both functions branch on e.kindSteps.shown: practiceFields to choose which fields to
 * build, and checkLineFields to choose which check to call. This keeps the values a page sends
 * back in line with the fields it was given.
 */
#include "sheet/practice/fields.hpp"

#include <algorithm>

#include "sheet/kinds/kinds.hpp"

namespace windschief {

std::vector<PracticeField> practiceFields(const WorkedExercise& e)
{
    const KindRow& own = kindRow(e.kind);
    std::vector<PracticeField> fields;
    if (!e.kindSteps.shown) {
        for (const AnswerId id : own.practisedAlone) {
            // optional is false only for the first field pushed, so the first answer of
            // practisedAlone is required and every later one is marked optional.
            PracticeField f{id, answerField(id).said, !fields.empty(), {}};
            if (f.optional) f.label += " (freiwillig)";
            fields.push_back(std::move(f));
        }
        return fields;
    }
    // The answers of the family's kinds in the order of the first kind that asks each, and the
    // kinds that ask it.
    std::vector<std::pair<AnswerId, std::vector<std::string>>> asked;
    std::vector<std::string> kinds;
    for (const KindRow& row : kindTable()) {
        if (row.family != own.family) continue;
        kinds.emplace_back(row.search->name);
        for (const AnswerId id : row.practised) {
            auto at = std::find_if(asked.begin(), asked.end(),
                                   [id](const auto& a) { return a.first == id; });
            // An answer not seen before is appended, so the fields keep the order in which the
            // family's rows first ask for them.
            if (at == asked.end()) at = asked.insert(asked.end(), {id, {}});
            at->second.emplace_back(row.search->name);
        }
    }
    for (const auto& [id, by] : asked) {
        PracticeField f{id, answerField(id).said, false, {}};
        if (id == AnswerId::Kind) {
            f.label = own.family->kindQuestion;
            f.choices = kinds;
        } else if (by.size() < kinds.size()) {
            f.label += " (wenn ";
            for (std::size_t k = 0; k < by.size(); ++k) {
                f.label += (k == 0 ? "" : k + 1 == by.size() ? " oder " : ", ") + by[k];
            }
            f.label += ")";
        }
        fields.push_back(std::move(f));
    }
    return fields;
}

PracticeCheck checkFields(const std::vector<std::pair<AnswerId, std::string>>& typed,
                          const WorkedExercise& e)
{
    return familyOf(e).check(typed, e);
}

PracticeCheck checkLineFields(const std::vector<std::pair<AnswerId, std::string>>& typed,
                              const WorkedExercise& e)
{
    // Gives the first text typed for id, or an empty string when that field was not sent.
    const auto value = [&](AnswerId id) {
        for (const auto& [field, text] : typed) {
            if (field == id) return text;
        }
        return std::string();
    };
    if (e.kindSteps.shown) {
        return checkKindPractice(
            {value(AnswerId::Kind), value(AnswerId::Point), value(AnswerId::Distance)}, e);
    }
    return checkPractice({value(AnswerId::Distance), value(AnswerId::FootG), value(AnswerId::FootH)},
                         e);
}

}  // namespace windschief

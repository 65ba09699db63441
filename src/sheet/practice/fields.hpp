// The practice's answer fields, from the table of kinds: what an exercise asks of the student,
// how each field is labelled, and the check of what was typed into them. The page builds its
// fields from this list and names no kind itself.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sheet/model/answers.hpp"
#include "sheet/model/sheet.hpp"
#include "sheet/practice/practice.hpp"

namespace windschief {

struct PracticeField {
    AnswerId id;
    std::string label;                 // HTML
    bool optional = false;
    std::vector<std::string> choices;  // the kinds to choose from, for the kind
};

// The fields of the exercise. Practised as one of several kinds (e.kindSteps.shown): the kind,
// then every answer that some kind of its family asks, each labelled with the kinds that ask it
// ("Abstand (wenn windschief oder parallel)"), so that the fields do not give the kind away.
// Practised alone: what its kind asks then, the first field required, the others optional.
std::vector<PracticeField> practiceFields(const WorkedExercise& e);

// Checks what was typed into the fields, by the fields' answers (fields not given are empty):
// the exercise's family checks them.
PracticeCheck checkFields(const std::vector<std::pair<AnswerId, std::string>>& typed,
                          const WorkedExercise& e);

// The check of the family of two lines.
PracticeCheck checkLineFields(const std::vector<std::pair<AnswerId, std::string>>& typed,
                              const WorkedExercise& e);

}  // namespace windschief

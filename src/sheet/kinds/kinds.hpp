// The table of kinds: one row per kind of exercise, which every layer reads instead of deciding
// about kinds itself. A row holds the kind's search (its name as users write it, count, k-th
// exercise, walk, time estimate), its family of exercises, how an exercise of it is worked, and
// what it asks: its answers, each with its exact value, which the Lösungsübersicht, JSON, the
// Moodle questions, the practice and its named mistakes all read from here.
//
// What differs between kinds lives in the kind's own file beside this one (skew.cpp,
// intersecting.cpp, parallel.cpp, identical.cpp); table.cpp lists the rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "search/kinds.hpp"
#include "sheet/model/answers.hpp"
#include "sheet/model/sheet.hpp"

namespace windschief {

// A family of exercises: the objects it gives and what its sheets are called.
struct Family {
    const char* name;       // as users write it: "geraden"
    const char* title;      // "Lage zweier Geraden"
    const char* kindQuestion;  // the practice's label of the kind: "Lage der Geraden"
};

inline constexpr Family lineFamily{"geraden", "Lage zweier Geraden", "Lage der Geraden"};

struct KindRow {
    PairKind kind;
    const KindSearch* search;  // name, count, k-th exercise, walk, estimate
    const Family* family;
    // The exercise with this position on the sheet and number among those of its kind, worked.
    WorkedExercise (*work)(std::size_t position, std::uint64_t number, const KindPair& pair);
    // Its answers, exact, in the order the JSON lines and the Lösungsübersicht give them.
    std::vector<Answer> (*answers)(const WorkedExercise& e);
    // What the practice asks of an exercise of this kind on a sheet of several kinds: the kind
    // first, then what the kind has (S, d), in this order.
    std::span<const AnswerId> practised;
    // What the practice asks of an exercise of this kind practised alone, the first answer
    // required and the others optional; empty for a kind that is only practised among others.
    std::span<const AnswerId> practisedAlone;
    // The title of a sheet of this kind alone, when it has a sheet of its own ("Windschiefe
    // Geraden"), or nothing: then its sheets have its family's title.
    const char* ownTitle;
    // What a JSON line of an exercise of this kind holds after its given numbers: the answers
    // and the numbers of the way there, each as ",\"key\":value".
    std::string (*json)(const WorkedExercise& e);
    // A Moodle question of several kinds asks for three numbers P and a number z: P is the one
    // point answer or the three number answers named here, z the answer named last; moodleAsked
    // says so in the question (HTML with TeX in \( \)), after the kind's name and a colon.
    std::span<const AnswerId> moodleP;
    AnswerId moodleZ;
    const char* moodleAsked;
};

// The title of the sheet: its kind's own, when it is of one kind with a sheet of its own, else its
// family's ("Lage zweier Geraden").
std::string sheetTitle(const Sheet& sheet);

// The rows, in the order the programs list the kinds.
std::span<const KindRow> kindTable();

const KindRow& kindRow(PairKind kind);

// The answers of the exercise, from its kind's row: the kind first, then what the kind has.
std::vector<Answer> answersOf(const WorkedExercise& e);

// JSON values of the kinds' fields: [1,-2,3]; "7/3"; ["1/2","3","-5/3"].
std::string jsonArray(const Whole3& v);
std::string jsonFraction(const Fraction& x);
std::string jsonPoint(const std::array<Fraction, 3>& p);

// The families of exercises, each once, in the order of the table: a family stands where its
// first kind does. The first is the family of a sheet that names none (--thema; the page's
// Thema). A kind's name means a kind only within its family: two families may both have one
// called "parallel".
std::span<const Family* const> familyTable();

// The family with this name as users write it ("geraden"), or nullptr.
const Family* familyNamed(std::string_view name);

// The rows of the family's kinds, in the order of the table.
std::vector<const KindRow*> familyRows(const Family& family);

}  // namespace windschief

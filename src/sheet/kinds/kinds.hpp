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
#include "sheet/solution/math.hpp"

namespace windschief {

struct Solution;
struct Mistake;
struct PracticeCheck;

// A given object of an exercise as the sheets print it, named: a line x = point + parameter·
// direction, or an equation (a plane in coordinate form) as a row of mathematics.
struct Given {
    std::string name;       // "g", "E"
    std::string parameter;  // of a line: "r"; empty for an equation
    Whole3 point;
    Whole3 direction;
    Math equation;  // of an equation: its two sides with the "=" between them
};

// A column of the Lösungsübersicht: the exercise's position or number, or an answer, the first
// of answer and orElse that the exercise has ("–" when neither; orElse is answer when the column
// holds one answer). Its heading is the answer's name, "F_g bzw. S" for two.
struct OverviewColumn {
    enum class Of { Position, Number, Answer };
    Of of = Of::Answer;
    AnswerId answer = AnswerId::Kind;
    AnswerId orElse = AnswerId::Kind;
};

// What a practice answer is typed into: each answer asked, with the text typed for it.
using TypedAnswers = std::vector<std::pair<AnswerId, std::string>>;

// A family of exercises: the objects it gives, what its sheets are called and ask, and what
// each layer does for its exercises. The texts name mathematics in braces, {g} and {F_g}, which
// each format writes its own way (F_g, $F_g$, <var>F<sub>g</sub></var>).
struct Family {
    const char* name;       // as users write it: "geraden"
    const char* title;      // "Lage zweier Geraden"
    const char* kindQuestion;  // the practice's label of the kind: "Lage der Geraden"
    // The task of a sheet of several kinds, and of the practice of one of its exercises.
    const char* task;
    // The answers in the Lösungsübersicht of a sheet of several kinds.
    std::span<const OverviewColumn> overview;
    // The given objects of an exercise, in the order the sheets print them.
    std::vector<Given> (*givens)(const WorkedExercise& e);
    // The fields of a JSON line that give the exercise, each as ",\"key\":value".
    std::string (*json)(const WorkedExercise& e);
    // The worked solution, and the typical mistakes read from it.
    Solution (*solution)(const WorkedExercise& e);
    std::vector<Mistake> (*mistakes)(const WorkedExercise& e);
    // The picture of the solution: in SVG, and in TikZ with a caption when its view is not the
    // books' (else empty).
    std::string (*svg)(const WorkedExercise& e);
    std::string (*tikz)(const WorkedExercise& e, std::string& caption);
    // The Moodle quiz of a sheet of this family, whole.
    std::string (*moodle)(const Sheet& sheet);
    // The practice's check of the answers typed for an exercise.
    PracticeCheck (*check)(const TypedAnswers& typed, const WorkedExercise& e);
};

// The family of two lines (lines.cpp).
extern const Family lineFamily;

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
    // Geraden"), or nothing: then its sheets have its family's title and task.
    const char* ownTitle;
    // The task of its own sheet, and of the practice of its exercise alone (names as in the
    // family's texts); nothing without a sheet of its own.
    const char* ownTask;
    const char* ownPracticeTask;
    // The answers in the Lösungsübersicht of its own sheet.
    std::span<const OverviewColumn> ownOverview;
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

// The task of the sheet: its kind's own, when it is of one kind with a sheet of its own, else its
// family's; and that of the practice of the exercise.
const char* sheetTask(const Sheet& sheet);
const char* practiceTask(const WorkedExercise& e);

// The row of the sheet's first kind (skew lines for a sheet without --lage): its title, task,
// family and overview columns are the sheet's.
const KindRow& sheetRow(const Sheet& sheet);

// The family of the sheet (of its first kind), and of the exercise.
const Family& familyOf(const Sheet& sheet);
const Family& familyOf(const WorkedExercise& e);

// What the exercise's family does for it (the hooks of its Family).
Solution solutionOf(const WorkedExercise& e);
std::vector<Mistake> mistakesOf(const WorkedExercise& e);
std::string svgPictureOf(const WorkedExercise& e);
std::string tikzPictureOf(const WorkedExercise& e, std::string& caption);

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

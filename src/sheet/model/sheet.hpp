// The document model of a worksheet: its head and its exercises, each with the numbers of its
// worked solution. The writers (writers.hpp) only lay these numbers out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "search/geometry.hpp"
#include "search/kinds.hpp"
#include "sheet/model/exact.hpp"
#include "sheet/model/numbers.hpp"

namespace windschief {

// The steps that decide how g and h lie to each other (Lage zweier Geraden), as the textbooks
// teach them: first whether the directions are multiples of each other; if so, whether b lies
// on g (identical) or not (parallel, with the distance of b from g); if not, whether the system
// a + r*u = b + s*w has a solution (intersecting, at S) or not (skew).
struct KindSteps {
    bool shown = false;  // the sheet has kinds beside skew: these steps lead every solution
    bool multiples = false;
    // When multiples: w_i / u_i for each component, all equal to m, w = m*u.
    Fraction m;
    // The point test b = a + t*u: t from each component, (b_i - a_i) / u_i.
    std::array<Fraction, 3> t;
    bool onLine = false;
    // Parallel: d = |(b - a) x u| / |u| = sqrt(crossSquared / uSquared)
    //             = sqrt(quotient) = outside * sqrt(inside).
    Whole3 baCrossU;
    std::uint64_t crossSquared = 0;
    std::uint64_t uSquared = 0;
    Fraction quotient;
    Fraction outside;
    std::uint64_t inside = 1;
    // Parallel: the foot F = a + footT*u of B on g, footT = (b - a)*u / |u|^2; d = |FB|.
    Fraction footT;
    std::array<Fraction, 3> foot;
    // When not multiples: component by component, u_m*r - w_m*s = b_m - a_m, (I) to (III). Two
    // of them, i < j, are solved, by the elimination with the smallest multipliers over every
    // pair of equations and either unknown: p*(J) + q*(I), p > 0, removes the unknown
    // eliminated (r when eliminatesR, else s) and leaves c*y = f for the other, y. The unknown
    // eliminated then comes from the equation `from` (i or j, the one with its smaller
    // coefficient): coefficient*x = back. The third, k, is the test: third = u_k*r - w_k*s
    // against b_k - a_k.
    int i = 0;
    int j = 1;
    int k = 2;
    bool eliminatesR = true;
    Big p = 1;
    Big q = 0;
    Big c = 0;
    Big f = 0;
    int from = 0;
    Fraction back;
    Fraction r;
    Fraction s;
    Fraction third;
    bool meets = false;
    Whole3 point;  // S, where they meet
};

// One exercise and its solution, worked in whole numbers.
//
// g: x = a + r*u and h: x = b + s*w. The feet of the common perpendicular are F_g = a + r*u and
// F_h = b + s*w for the r and s that make F_h - F_g perpendicular to u and w:
//   (I)   uu*r - uw*s = e1     with uu = u*u, uw = u*w, e1 = (b - a)*u
//   (II)  uw*r - ww*s = e2     with ww = w*w,           e2 = (b - a)*w
// uu*(II) - uw*(I) leaves c*s = f with c = uw^2 - uu*ww = -|u x w|^2 and f = uu*e2 - uw*e1.
struct WorkedExercise {
    std::size_t position = 0;  // on the sheet, from 1
    std::uint64_t number = 0;  // in the order of the search (of its kind), from 1
    PairKind kind = PairKind::Skew;
    Whole3 a, u, b, w;
    // Components i < j (0-based) with u_i*w_j != u_j*w_i: u and w are not multiples.
    int i = 0;
    int j = 1;
    Whole3 n;                  // u x w
    std::int64_t nFactor = 1;  // n = nFactor * nShort, nFactor > 0
    Whole3 nShort;
    Big uu = 0, uw = 0, ww = 0, e1 = 0, e2 = 0, c = 0, f = 0;
    std::int64_t r = 0;
    std::int64_t s = 0;
    Whole3 footG;  // F_g
    Whole3 footH;  // F_h
    Whole3 d;      // F_h - F_g
    std::uint64_t distanceSquared = 0;
    SimpleRoot root;
    std::string distanceText;  // six decimals with a decimal point, as windschief prints it
    // The check by the distance formula d = |(b - a)*n0| / |n0|, with n0 = nShort:
    // d = |dotN0| / sqrt(n0Squared) = sqrt(dotN0^2 / n0Squared) = sqrt(distanceSquared).
    Whole3 ba;                    // b - a
    Big dotN0 = 0;                // (b - a)*n0
    std::uint64_t n0Squared = 1;  // |n0|^2
    SimpleRoot n0Root;            // |n0| simplified
    // How the lines lie (for the kinds beside skew, the whole solution but the distance text).
    KindSteps kindSteps;
};

enum class SheetFormat { Text, Latex, Html, Json, Moodle };

// Each format with its name on the command line (-f NAME), the usual ending of a file of it, and
// its media type. Whatever offers the formats (the command line, downloads) takes them from here.
struct FormatInfo {
    SheetFormat format;
    const char* name;
    const char* extension;
    const char* mediaType;
};

inline constexpr FormatInfo sheetFormats[] = {
    {SheetFormat::Text, "text", "txt", "text/plain;charset=utf-8"},
    {SheetFormat::Latex, "latex", "tex", "application/x-tex;charset=utf-8"},
    {SheetFormat::Html, "html", "html", "text/html;charset=utf-8"},
    {SheetFormat::Json, "json", "json", "application/json;charset=utf-8"},
    {SheetFormat::Moodle, "moodle", "xml", "application/xml;charset=utf-8"},
};

const FormatInfo& formatInfo(SheetFormat format);

// How a sheet is made again where no command line makes it: the web page's sheets of names,
// whose names are in no file that the page's users have. The page's address with the sheet's
// settings and seed, and what to do there in the page's words ("(dort die Namen eingeben)").
struct RepeatAddress {
    std::string address;
    std::string note;  // may be empty
};

struct Sheet {
    SearchBounds bounds;
    std::uint64_t total = 0;            // exercises of the bounds in all (that the filter keeps)
    bool wholeDistance = false;         // only exercises with a whole-number distance
    std::optional<std::uint64_t> seed;  // none when the numbers were chosen
    std::vector<std::uint64_t> chosen;  // the numbers asked for, when chosen
    std::string command;                // the command line that makes this sheet again
    std::optional<RepeatAddress> repeatAddress;  // when given, said in place of the command
    bool solutions = true;
    // 0 for one sheet; otherwise the exercises are, in order, those of the groups A, B, C, ...,
    // the same number to each.
    std::size_t groups = 0;
    bool pictures = true;  // a picture with each solution (LaTeX and HTML)
    bool decimalPoint = false;  // Moodle: students type a decimal point, not a comma
    // Empty, or a sheet for each of these students (names.hpp): the exercises are, in order,
    // those of each name, the same number to each. Not with groups.
    std::vector<std::string> names;
    std::vector<WorkedExercise> exercises;
    // The kinds chosen with --lage, each with its count, in the order of pairKinds; empty for a
    // sheet of skew pairs without the option. Kinds counted 0 are not drawn.
    std::vector<std::pair<PairKind, std::uint64_t>> kinds;
};

// Whether the sheet's kinds go beyond skew pairs: then its task asks for the position of the
// lines, and every solution begins with the steps that decide it.
bool mixedSheet(const Sheet& sheet);

// The names of the kinds, "windschief, schneidend und parallel".
std::string kindList(std::span<const PairKind> kinds);

// Whether exercises of more than one kind may be on the sheet: then nothing before the solutions
// may tell an exercise's kind, neither its number within its kind (which may be larger than
// every other kind's count) nor the count of a single kind.
bool severalKinds(const Sheet& sheet);

// A sheet without solutions is for students: it says nothing from which its solutions can be
// made, neither its kinds nor its command or seed, nor the exercises' numbers (with the bounds
// they make each exercise again). Its exercises are numbered only on a sheet with solutions of
// one kind.
bool numberedExercises(const Sheet& sheet);

// A short code of the sheet, six letters and digits that cannot be mistaken for each other
// ("KQ7M3X"), from its bounds, groups, names and exercises: the same for the students' sheet and
// the teacher's with solutions (and in every format), printed on both so that they are matched.
std::string sheetCode(const Sheet& sheet);

// The kinds of a mixed sheet for its head, and the kinds without exercises named as left out.
// A sheet of one kind gives its count, "davon parallel 27 216", digits grouped with sep; a sheet
// of several only their names, "Lagen: windschief, schneidend und parallel" (the head gives
// their total).
std::string kindCounts(const Sheet& sheet, const char* sep);

// One group's part of a sheet: its name ("A", "B", ...; empty on a sheet without groups) and
// its exercises; or the part of one student, named in name.
struct SheetPart {
    std::string group;
    std::span<const WorkedExercise> exercises;
    std::string name;
};

// The parts of the sheet in order: one per group or name, or the whole sheet as one part.
std::vector<SheetPart> sheetParts(const Sheet& sheet);

// The name of the group with this index from 0: "A" to "Z".
std::string groupName(std::size_t index);

// From u and w: n = u x w, the components i < j that the solution works with (the first pair
// whose term of n is not 0; 1 and 2 when n = 0), n's shortest whole multiple, and b - a.
void takeDirections(WorkedExercise& e);

// Works the solution of the exercise with the given number, position and line pair.
WorkedExercise workExercise(std::size_t position, std::uint64_t number, const LinePair& pair);

// The whole number in decimal.
std::string wholeText(Big v);
// With German digit grouping: the groups of three separated by sep ("297 318 336").
std::string groupedText(std::uint64_t v, const char* sep);
// The distance with a decimal comma.
std::string decimalComma(const std::string& pointText);

}  // namespace windschief

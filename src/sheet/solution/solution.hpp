// The worked solution of an exercise as a document: steps of a few kinds of parts, built once
// from the exact numbers of the exercise. This is the only code that decides which steps, checks
// and sentences a solution has; the writers of every format (text, LaTeX, HTML, Moodle, the
// practice's hints) lay it out and decide nothing.
//
// The solutions go the way German textbooks go:
// - the directions: is w = m·u? m from one coordinate, tested in the others;
// - multiples: the point test B = A + t·u, identical when one t fits all three coordinates;
//   parallel lines then get the foot F of B on g and d = |FB|, checked by |(b − a) × u| / |u|;
// - no multiples: on a sheet of several kinds, a + r·u = b + s·w is solved from two equations and
//   tested in the third: S, or a contradiction, skew;
// - skew lines: the feet F_g and F_h of the common perpendicular from (F_h − F_g)·u = 0 and
//   (F_h − F_g)·w = 0, d = |F_h − F_g|, checked by the orthogonality and the distance formula.
// Eliminations use the smallest multipliers; no value is written twice; a whole result has no
// decimals; a root is in its shortest exact form (rootForm).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sheet/model/sheet.hpp"
#include "sheet/solution/math.hpp"

namespace windschief {

// Words, then mathematics after them; either may be empty.
struct Span {
    std::string words;
    Math math;
};

// A line of mathematics, with the label of its equation or computation where it has one:
// "(I)", "2·(II) − (I):", "in (I):", "x₁:".
struct Row {
    Math label;
    Math body;
};

enum class PartKind {
    Prose,  // a paragraph of words with inline mathematics
    Rows,   // displayed lines of mathematics, each a chain of equalities; labelled, a system
};

struct Part {
    PartKind kind = PartKind::Prose;
    std::vector<Span> prose;
    std::vector<Row> rows;
    // Short lines that may stand side by side where a format has the room (a printed sheet),
    // each whole; otherwise one below the other.
    bool sideBySide = false;
};

enum class StepId {
    Directions,     // is w = m·u?
    PointTest,      // B = A + t·u?
    SetEqual,       // a + r·u = b + s·w: S, or a contradiction
    CrossingCheck,  // S on h as well
    Normal,         // n = u × w
    FeetSystem,     // the two equations for r and s
    FeetSolved,     // their solution
    Feet,           // F_g, F_h and F_h − F_g
    RightAngles,    // the check (F_h − F_g)·u = 0, (F_h − F_g)·w = 0
    Distance,       // d = |F_h − F_g|
    Conclusion,     // skew
    FormulaCheck,   // d = |(b − a)·n*| / |n*|
    ParallelFoot,   // F of B on g
    ParallelDistance,
    ParallelCheck,  // d = |(b − a) × u| / |u|
};

struct Step {
    StepId id;
    bool check = false;  // a check of a result already found ("Probe")
    std::vector<Part> parts;
};

struct Solution {
    std::vector<Step> steps;
    // The steps of the first block, which a picture stands beside: for skew lines up to r and s,
    // for the other kinds the directions.
    std::size_t firstBlock = 1;
    // The practice's hints: hint k shows the steps up to hints[k] (exclusive), each one more than
    // the hint before; after the last hint comes the whole solution.
    std::vector<std::size_t> hints;
};

// The solution of the exercise. Where e.kindSteps.shown (a sheet of several kinds) a skew exercise
// also sets the lines equal, so that its kind is found as the others' are.
Solution lineSolution(const WorkedExercise& e);

// Each step with its name, for tests ("richtungen", "punktprobe", ...), and whether it tells what
// the exercise asks for (the kind, S, the feet or the distance: a hint with it gives the answer
// away). A family's steps are rows of their own here.
struct StepInfo {
    StepId id;
    const char* name;
    bool tellsResult;
};

inline constexpr StepInfo stepTable[] = {
    {StepId::Directions, "richtungen", false},
    {StepId::PointTest, "punktprobe", true},
    {StepId::SetEqual, "gleichsetzen", true},
    {StepId::CrossingCheck, "probe-schnittpunkt", false},
    {StepId::Normal, "normalenvektor", false},
    {StepId::FeetSystem, "lotfusspunkt-system", false},
    {StepId::FeetSolved, "lotfusspunkt-loesung", false},
    {StepId::Feet, "lotfusspunkte", true},
    {StepId::RightAngles, "probe-senkrecht", false},
    {StepId::Distance, "abstand", true},
    {StepId::Conclusion, "schluss", true},
    {StepId::FormulaCheck, "probe-abstandsformel", false},
    {StepId::ParallelFoot, "lotfusspunkt", true},
    {StepId::ParallelDistance, "abstand-parallel", true},
    {StepId::ParallelCheck, "probe-parallel", false},
};

bool tellsResult(StepId id);
const char* stepName(StepId id);

}  // namespace windschief

// The picture of a worked exercise, as German school books draw space (Schrägbild): x2 to the
// right, x3 up, x1 towards the viewer, drawn down and to the left at 45° and shortened by ½√2.
// The point (x1, x2, x3) lands at (x2 - x1/2, x3 - x1/2) on paper, in units of the picture.
//
// The model holds everything in centimetres on paper (y upwards); the writers only draw it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "search/kinds.hpp"
#include "sheet/model/sheet.hpp"

namespace windschief {

struct PaperPoint {
    double x = 0;
    double y = 0;
};

struct PaperSegment {
    PaperPoint from;
    PaperPoint to;
};

// A point in space, in units of the exercise.
struct SpacePoint {
    double x1 = 0;
    double x2 = 0;
    double x3 = 0;
};

// One coordinate axis: from its negative end to its arrow, with a tick at every tickStep units.
struct PictureAxis {
    PaperSegment line;               // line.to is the arrow's tip, the positive direction
    std::vector<PaperPoint> ticks;   // the points of the axis at tickStep, 2 tickStep, ...
    // Where "tickStep" is written, beside the first tick; none when the axis is too short for one.
    std::optional<PaperPoint> firstTick;
    PaperPoint label;                // where the axis's name stands, beyond its tip
    double lo = 0, hi = 0;           // its ends in units: line runs from lo to hi on the axis
    std::vector<double> tickValues;  // the ticks in units, in the order of ticks
};

inline constexpr double pictureWidth = 6.0;     // cm: the most a picture takes across
inline constexpr double pictureHeight = 6.5;    // cm: the most it takes upwards
inline constexpr double pictureMargin = 0.45;   // cm around everything drawn, for the labels

struct Picture {
    double scale = 1;      // cm per unit: 1 as in the books, less when that would be too big
    int tickStep = 1;      // units between two ticks
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // the picture's box in cm
    std::array<PictureAxis, 3> axes;                // x1, x2, x3
    PaperSegment g;        // the stretch of g that is drawn
    PaperSegment h;
    PaperPoint footG;      // F_g
    PaperPoint footH;      // F_h
    PaperSegment perpendicular;  // F_g to F_h, drawn dashed
    PaperPoint labelG;     // where "g" stands, at an end of its stretch
    PaperPoint labelH;
    PaperPoint labelFootG; // where "F_g" stands, away from F_h
    PaperPoint labelFootH;
    // Where the lines' stretches begin and end and the feet lie in space, for a view that
    // turns the picture.
    SpacePoint gFrom, gTo, hFrom, hTo, footGSpace, footHSpace;
    // What is drawn beside skew lines: intersecting lines meet at one point S (footG), with no
    // perpendicular; parallel lines have the perpendicular from B (footH, the point b of h) to
    // its foot F on g; identical lines are one line "g = h" with the points A and B.
    PairKind kind = PairKind::Skew;
    // The names of the two points, with their subscripts ("F" and "g").
    const char* nameG = "F";
    const char* subG = "g";
    const char* nameH = "F";
    const char* subH = "h";
};

// The point (x1, x2, x3) on paper at the given scale.
PaperPoint projectPoint(double x1, double x2, double x3, double scale);
PaperPoint projectPoint(const SpacePoint& p, double scale);

// The point t units along axis i (0 for x1).
SpacePoint axisPoint(std::size_t i, double t);

// How far (in units of the lines' parameter r or s) g and h are drawn to each side of their feet.
double stretchOf(const Whole3& direction, double halfLength);

// The picture of the exercise: g and h over a stretch around their feet, the common
// perpendicular, the feet and the axes far enough to hold all of it, scaled to fit.
Picture pictureOf(const WorkedExercise& e);

// The picture as a tikzpicture (needs \usepackage{tikz}).
std::string tikzPicture(const Picture& pic);
// The picture as an inline <svg class="skizze">, the feet as circles of class fg and fh; it
// scales with the page and needs the rules of svgPictureStyle in the page's style sheet.
std::string svgPicture(const Picture& pic);
extern const char* const svgPictureStyle;
// What pictures of the kinds beside skew lines add to it.
extern const char* const svgKindsStyle;

}  // namespace windschief

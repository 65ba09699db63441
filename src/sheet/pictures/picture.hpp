// The picture of a worked exercise, as German school books draw space (Schrägbild): x2 to the
// right, x3 up, x1 towards the viewer, drawn down and to the left at 45° and shortened by ½√2.
// The point (x1, x2, x3) lands at (x2 - x1/2, x3 - x1/2) on paper, in units of the picture.
//
// That projection draws the direction (2, 1, 1) as a point and directions near it as short
// strokes, so it would show some exercises wrongly (two skew lines as parallel, two lines as one).
// Each picture therefore takes a view: the books' Schrägbild when it shows the exercise truly,
// otherwise the scene turned about the x3 axis by a few multiples of 15° before the same
// projection (x3 stays upright), where that is not enough also tipped (pictureViews). The view
// is the first whose picture meets the criteria below (pictureShortfalls), in each view with g
// and h drawn as long as usual first, then shorter or longer (pictureStretches); TikZ, SVG and
// the web page's turning all start from it.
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

// The view of a picture: the scene turned about the x3 axis by aboutX3 degrees (counter-clockwise
// seen from above, so x1 moves towards x2), then tipped by tilt degrees about the axis drawn to
// the right (the turned x2; less than 0 tips x3 towards the viewer), then drawn as the books draw
// space. 0 and 0 is the books' own Schrägbild. (The web page turns a picture the same way,
// starting from this view.)
struct PictureView {
    int aboutX3 = 0;
    int tilt = 0;
    bool textbook() const { return aboutX3 == 0 && tilt == 0; }
};

// The turns a picture may take, in the order tried: the books' view first, then the quarter and
// half turns (the same Schrägbild with another axis towards the viewer), then the eighths, and
// at last other multiples of 15°. Only turns that draw any two axes at least 40° apart are among
// them (a turn of 30° would draw x1 almost along x3).
inline constexpr int pictureTurns[] = {0,   90,  -90, 180, 45,   -45,  135, -135,
                                       -15, -30, 60,  75,  -105, -120, 150, 165};
// Where no turn alone shows the exercise truly (skew lines truly a few degrees apart need a view
// that spreads them), each turn again with the scene tipped by these degrees, in this order.
inline constexpr int pictureTilts[] = {0, -15, 15, -30, 30};

// Every view a picture may take, in the order tried: each of pictureTilts with each of
// pictureTurns, then turns and tilts of up to 60° in steps of 5° (the smaller tilts and the
// quarter turns first). Only views that draw any two axes at least 40° apart.
std::vector<PictureView> pictureViews();

// How long g and h are drawn: shares of their usual stretch to each side of their feet (at
// least 3 units, and as far as the feet lie apart). One line shorter or longer moves its ends
// away from the other line, where they would seem to meet it.
struct PictureStretch {
    double g = 1;
    double h = 1;
};
inline constexpr PictureStretch pictureStretches[] = {
    {1, 1},       {0.8, 1},  {1, 0.8},  {1.25, 1}, {1, 1.25}, {0.8, 0.8},   {1.25, 1.25},
    {0.65, 1},    {1, 0.65}, {1.5, 1},  {1, 1.5},  {0.65, 0.65}, {1.5, 1.5}};

// One coordinate axis: from its negative end to its arrow, with a tick at every tickStep units.
struct PictureAxis {
    PaperSegment line;               // line.to is the arrow's tip, the positive direction
    std::vector<PaperPoint> ticks;   // the points of the axis at tickStep, 2 tickStep, ...
    // Where the number of a tick is written: beside the first positive tick, or the second or
    // third where the first has no room; none when the axis is too short for one.
    std::optional<PaperPoint> firstTick;
    int scaleValue = 0;              // the number written there, in units
    PaperPoint label;                // where the axis's name stands, near its tip
    double lo = 0, hi = 0;           // its ends in units: line runs from lo to hi on the axis
    std::vector<double> tickValues;  // the ticks in units, in the order of ticks
};

// The books' Schrägbild: x2 to the right, x3 up, and each unit of x1 drawn recede units to the
// left and recede units down (½√2 long, at 45°): (x1, x2, x3) lands at
// (x2 - recede·x1, x3 - recede·x1). The web page draws a turned picture with the same numbers,
// which its engine hands it.
inline constexpr double recede = 0.5;

inline constexpr double pictureWidth = 6.0;     // cm: the most a picture takes across
inline constexpr double pictureHeight = 6.5;    // cm: the most it takes upwards
inline constexpr double pictureMargin = 0.45;   // cm around everything drawn, for the labels
inline constexpr double tickHalf = 0.07;        // cm: half the length of a tick across its axis
inline constexpr double lineWidth = 0.045;      // cm: g and h in SVG (svgPictureStyle)
inline constexpr double arrowLength = 0.22;     // cm: the arrowhead of an axis in SVG, along it
inline constexpr double arrowHalf = 0.08;       // cm: half its width

// The smallest share of its size at which a sheet prints a picture: the HTML sheet gives it
// 4.2 cm of its at most 6 cm across (LaTeX 0.8). The criteria hold at that print size.
inline constexpr double printShare = 0.7;

// What a picture must show, in centimetres as printed (printShare of the model's centimetres).
namespace criteria {
inline constexpr double shortestLine = 1.0;     // every drawn line (g, h, the axes)
// Degrees between skew or intersecting g and h; for intersecting lines truly less apart, no less
// than truly (a view that draws them further apart would shorten them to strokes).
inline constexpr double smallestAngle = 10.0;
// Skew lines never look as if they met: the common perpendicular drawn at least 15° from g and
// from h (along one, the other would seem to run on into its foot), no end of g or h within
// 0.3 cm of the other drawn line, and where they cross the line behind left out to each side.
// (Skew lines truly less than a third of smallestAngle apart, which wider bounds than -5..5 have,
// are drawn at least skewSpread times as far apart as truly: a view that spreads them further
// draws them as strokes.)
inline constexpr double skewSpread = 3.0;
inline constexpr double perpendicularAngle = 15.0;
inline constexpr double endRoom = 0.3;
inline constexpr double crossingGap = 0.1;
inline constexpr double smallestGap = 0.3;      // parallel g and h apart, the perpendiculars,
                                                // A and B of identical lines
inline constexpr double trueShare = 0.6;        // or this share of a too short true length
inline constexpr double labelRoom = 0.3;        // between a name and any other label
inline constexpr double lineRoom = 0.05;        // between a label and any drawn line
inline constexpr double axisRoom = 0.15;        // g or h drawn no nearer an axis it is not on
inline constexpr double pointRoom = 0.15;       // a marked point drawn no nearer the origin
inline constexpr double alongAxis = 0.5;        // for longer than this
inline constexpr double pointShare = 0.5;       // or this share of its true distance
inline constexpr double labelReach = 0.45;      // a label no further from what it names
}  // namespace criteria

// What a label names.
enum class LabelOf { LineG, LineH, PointG, PointH, Axis, Scale };

// A label as it takes room on paper: its box around centre, and the point or line it names.
struct LabelBox {
    LabelOf of = LabelOf::Axis;
    std::size_t axis = 0;  // for Axis and Scale: 0 for x1
    PaperPoint centre;
    double halfWidth = 0;
    double halfHeight = 0;
};

// Where the drawn g and h of skew lines cross: the line behind is left out to each side of the
// crossing, as technical drawing shows which passes in front.
struct PictureCrossing {
    PaperPoint at;          // where they cross on paper
    bool gInFront = true;   // g passes in front of h there, else h in front of g
    double gap = 0;         // cm of the line behind left out to each side of at, along it
    // SVG leaves the gap out with a white stroke along the line in front, drawn between the two
    // lines: this stretch of it, as wide as takes the gap out of the line behind, and where its
    // ends lie in space (for the page's turning).
    PaperSegment cover;
    double coverWidth = 0;
    SpacePoint coverFrom, coverTo;
};

struct Picture {
    PictureView view;      // the turn and tilt before the books' projection
    PictureStretch stretch;  // how long g and h are drawn
    double scale = 1;      // cm per unit: 1 as in the books, less when that would be too big
    int tickStep = 1;      // units between two ticks
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // the picture's box in cm
    std::array<PictureAxis, 3> axes;                // x1, x2, x3
    PaperSegment g;        // the stretch of g that is drawn
    PaperSegment h;
    PaperPoint footG;      // F_g
    PaperPoint footH;      // F_h
    PaperSegment perpendicular;  // F_g to F_h, drawn dashed
    std::optional<PictureCrossing> crossing;  // skew g and h only, where they cross on paper
    PaperPoint labelG;     // where "g" stands, near an end of its stretch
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

// The direction of space that the view draws as a point, pointing towards the viewer: of two
// points drawn at one place, the one further along it passes in front.
SpacePoint towardsViewer(PictureView view);

// The point (x1, x2, x3) on paper at the given scale, in the given view.
PaperPoint projectPoint(double x1, double x2, double x3, double scale, PictureView view = {});
PaperPoint projectPoint(const SpacePoint& p, double scale, PictureView view = {});

// The point t units along axis i (0 for x1).
SpacePoint axisPoint(std::size_t i, double t);

// How far (in units of the lines' parameter r or s) g and h are drawn to each side of their feet.
double stretchOf(const Whole3& direction, double halfLength);

// The picture of the exercise: g and h over a stretch around their feet, the common
// perpendicular, the feet and the axes far enough to hold all of it, scaled to fit, in the first
// view of pictureViews (and stretch of pictureStretches) that meets the criteria.
Picture pictureOf(const WorkedExercise& e);
// The same in the given view and stretch, whether or not it meets them.
Picture pictureOf(const WorkedExercise& e, PictureView view, PictureStretch stretch = {});

// The line behind at a crossing, as drawn: from its start to the gap and from the gap to its end.
std::array<PaperSegment, 2> rearPieces(const Picture& pic);

// Every label of the picture with the room it takes: the names of the lines, the points and the
// axes, and the numbers at the first ticks.
std::vector<LabelBox> pictureLabels(const Picture& pic);
// Every line drawn: the axes with their ticks, g, h and the perpendicular, as the kind has them.
std::vector<PaperSegment> pictureLines(const Picture& pic);

// The least angle at which skew g and h are drawn: criteria::smallestAngle, or skewSpread times
// their true angle where that is less.
double smallestSkewAngle(const WorkedExercise& e);

// Where the picture falls short of the criteria, a few words each; empty when it meets them all.
// They are those of its lines and points (shapeShortfalls) and those of its labels.
std::vector<std::string> pictureShortfalls(const Picture& pic, const WorkedExercise& e);
std::vector<std::string> shapeShortfalls(const Picture& pic, const WorkedExercise& e);
std::vector<std::string> labelShortfalls(const Picture& pic);

// The view in a few German words, "um 45° gegen den Uhrzeigersinn um die x3-Achse gedreht",
// "… und um 15° nach vorn gekippt", for the aria-label and (with a capital U) the caption; empty
// for the books' Schrägbild. The forms for LaTeX ($x_3$) and HTML
// (x<sub>3</sub>) beside plain text.
std::string viewWords(const Picture& pic);
std::string viewWordsLatex(const Picture& pic);
std::string viewWordsHtml(const Picture& pic);

// The picture as a tikzpicture (needs \usepackage{tikz}).
std::string tikzPicture(const Picture& pic);
// The caption below a picture whose view is not the books' (LaTeX), else empty.
std::string tikzCaption(const Picture& pic);
// The picture as an inline <svg class="skizze">, the feet as circles of class fg and fh; it
// scales with the page and needs the rules of svgPictureStyle in the page's style sheet. The
// svg's data-drehung gives the view's turn about x3 in degrees; a picture whose view is not
// the books' is followed by its caption, <div class="ansicht"> (not a paragraph of the solution).
std::string svgPicture(const Picture& pic);
extern const char* const svgPictureStyle;
// What pictures of the kinds beside skew lines add to it.
extern const char* const svgKindsStyle;

}  // namespace windschief

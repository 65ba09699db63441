// The picture of a solution, checked in numbers: where its view puts each point, the marks where
// the solution names them, the lines over stretches that hold them, everything inside the
// picture's box, and the criteria of a picture that never misleads, checked here in
// the test's own way over a table of exercises of every kind and several bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "search/count.hpp"
#include "search/kinds.hpp"
#include "search/search.hpp"
#include "sheet/model/draw.hpp"
#include "sheet/model/kind_steps.hpp"
#include "sheet/model/sheet.hpp"
#include "sheet/pictures/picture.hpp"

namespace windschief {
namespace {

constexpr double tolerance = 1e-9;

TEST(Picture, ProjectsAsTheBooksDrawSpace)
{
    struct Case {
        double x1, x2, x3, scale;
        double x, y;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 0, 0},      {0, 1, 0, 1, 1, 0},   {0, 0, 1, 1, 0, 1},
        {1, 0, 0, 1, -0.5, -0.5},  // x1 towards the viewer: down and to the left
        {2, 3, 4, 1, 2, 3},      {-4, 1, -2, 0.5, 1.5, 0}, {2, 1, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const PaperPoint p = projectPoint(c.x1, c.x2, c.x3, c.scale);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.x1 << " " << c.x2 << " " << c.x3;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.x1 << " " << c.x2 << " " << c.x3;
    }
}

TEST(Picture, TurnedViewsTurnAboutX3AsThePageDoes)
{
    // Turned by 90°, x1 goes where x2 was and x2 where -x1 was; x3 stays upright.
    const PictureView quarter{90};
    const PaperPoint x1 = projectPoint(1, 0, 0, 1, quarter);
    EXPECT_NEAR(x1.x, 1, tolerance);
    EXPECT_NEAR(x1.y, 0, tolerance);
    const PaperPoint x2 = projectPoint(0, 1, 0, 1, quarter);
    EXPECT_NEAR(x2.x, 0.5, tolerance);
    EXPECT_NEAR(x2.y, 0.5, tolerance);
    const PaperPoint x3 = projectPoint(0, 0, 2, 0.5, quarter);
    EXPECT_NEAR(x3.x, 0, tolerance);
    EXPECT_NEAR(x3.y, 1, tolerance);
    // Any turn: the scene turned by a (x1 towards x2), then the books' projection.
    for (const int a : pictureTurns) {
        const double t = a * std::acos(-1.0) / 180;
        const double p1 = 2, p2 = -3, p3 = 1.5;
        const double y1 = p1 * std::cos(t) - p2 * std::sin(t);
        const double y2 = p1 * std::sin(t) + p2 * std::cos(t);
        const PaperPoint p = projectPoint(p1, p2, p3, 0.7, PictureView{a});
        EXPECT_NEAR(p.x, (y2 - y1 / 2) * 0.7, tolerance) << a;
        EXPECT_NEAR(p.y, (p3 - y1 / 2) * 0.7, tolerance) << a;
    }
    EXPECT_TRUE(PictureView{}.textbook());
    EXPECT_FALSE(PictureView{15}.textbook());
    EXPECT_EQ(pictureTurns[0], 0);  // the books' view is tried first
}

::testing::AssertionResult near(PaperPoint p, PaperPoint q)
{
    if (std::abs(p.x - q.x) < tolerance && std::abs(p.y - q.y) < tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << p.x << ", " << p.y << ") is not (" << q.x << ", " << q.y << ")";
}

struct Space {
    double x1 = 0, x2 = 0, x3 = 0;
};

Space spaceOf(const Whole3& v)
{
    return {static_cast<double>(v.x1), static_cast<double>(v.x2), static_cast<double>(v.x3)};
}

Space plus(const Space& p, const Space& v, double t)
{
    return {p.x1 + t * v.x1, p.x2 + t * v.x2, p.x3 + t * v.x3};
}

double dot(const Space& p, const Space& q)
{
    return p.x1 * q.x1 + p.x2 * q.x2 + p.x3 * q.x3;
}

Space minus(const Space& p, const Space& q)
{
    return {p.x1 - q.x1, p.x2 - q.x2, p.x3 - q.x3};
}

double norm(const Space& p)
{
    return std::sqrt(dot(p, p));
}

PaperPoint onPaper(const Space& p, const Picture& pic)
{
    return projectPoint(p.x1, p.x2, p.x3, pic.scale, pic.view);
}

double cmApart(PaperPoint p, PaperPoint q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

// The points the solution names, where it names them: skew lines' feet, intersecting lines' S,
// the point b of parallel lines with its foot on g, A and B of identical lines.
struct Named {
    Space onG;  // F_g, S, F or A
    Space onH;  // F_h, S, B or B
};

Named namedPoints(const WorkedExercise& e)
{
    switch (e.kind) {
    case PairKind::Skew:
        return {spaceOf(e.footG), spaceOf(e.footH)};
    case PairKind::Intersecting:
        return {spaceOf(e.kindSteps.point), spaceOf(e.kindSteps.point)};
    case PairKind::Parallel: {
        const Space a = spaceOf(e.a), u = spaceOf(e.u), b = spaceOf(e.b);
        return {plus(a, u, dot(minus(b, a), u) / dot(u, u)), b};
    }
    case PairKind::Identical:
        break;
    }
    return {spaceOf(e.a), spaceOf(e.b)};
}

// The structure of one picture: marks where the solution names them, the lines through them
// along their directions, the axes through the origin with their ticks, the box.
void checkStructure(const WorkedExercise& e, const Picture& pic)
{
    const double s = pic.scale;
    ASSERT_GT(s, 0);
    ASSERT_LE(s, 1);
    const Named named = namedPoints(e);
    EXPECT_TRUE(near(pic.footG, onPaper(named.onG, pic)));
    EXPECT_TRUE(near(pic.footH, onPaper(named.onH, pic)));
    EXPECT_TRUE(near(pic.perpendicular.from, pic.footG));
    EXPECT_TRUE(near(pic.perpendicular.to, pic.footH));

    // Each line's stretch: its ends in space on the line, drawn where the view puts them.
    const auto onLine = [](const SpacePoint& p, const Whole3& at, const Whole3& direction) {
        const Space d = minus(Space{p.x1, p.x2, p.x3}, spaceOf(at));
        const Space v = spaceOf(direction);
        const Space c{d.x2 * v.x3 - d.x3 * v.x2, d.x3 * v.x1 - d.x1 * v.x3,
                      d.x1 * v.x2 - d.x2 * v.x1};
        return norm(c) < 1e-9 * (1 + norm(d)) * norm(v);
    };
    EXPECT_TRUE(onLine(pic.gFrom, e.a, e.u));
    EXPECT_TRUE(onLine(pic.gTo, e.a, e.u));
    EXPECT_TRUE(onLine(pic.hFrom, e.b, e.w));
    EXPECT_TRUE(onLine(pic.hTo, e.b, e.w));
    const auto paperOf = [&](const SpacePoint& p) { return onPaper({p.x1, p.x2, p.x3}, pic); };
    EXPECT_TRUE(near(pic.g.from, paperOf(pic.gFrom)));
    EXPECT_TRUE(near(pic.g.to, paperOf(pic.gTo)));
    EXPECT_TRUE(near(pic.h.from, paperOf(pic.hFrom)));
    EXPECT_TRUE(near(pic.h.to, paperOf(pic.hTo)));

    // The drawn piece of each line holds what the solution names on it, a unit and more from
    // either end of the piece.
    const auto covers = [](const SpacePoint& from, const SpacePoint& to, const Space& p) {
        const Space f{from.x1, from.x2, from.x3}, t{to.x1, to.x2, to.x3};
        const double whole = norm(minus(t, f));
        const double along = dot(minus(p, f), minus(t, f)) / whole;
        return along >= 1 - 1e-9 && along <= whole - 1 + 1e-9;
    };
    EXPECT_TRUE(covers(pic.gFrom, pic.gTo, named.onG));
    EXPECT_TRUE(covers(pic.hFrom, pic.hTo, named.onH));
    if (e.kind == PairKind::Identical) {
        EXPECT_TRUE(covers(pic.gFrom, pic.gTo, named.onH));
    }

    // Everything inside the box, and the box within the picture's size.
    std::vector<PaperPoint> drawn = {pic.g.from, pic.g.to, pic.h.from, pic.h.to, pic.footG,
                                     pic.footH};
    for (const LabelBox& b : pictureLabels(pic)) drawn.push_back(b.centre);
    for (const PictureAxis& axis : pic.axes) {
        drawn.push_back(axis.line.from);
        drawn.push_back(axis.line.to);
        drawn.insert(drawn.end(), axis.ticks.begin(), axis.ticks.end());
    }
    for (const PaperPoint& p : drawn) {
        EXPECT_GE(p.x, pic.minX + pictureMargin - tolerance);
        EXPECT_LE(p.x, pic.maxX - pictureMargin + tolerance);
        EXPECT_GE(p.y, pic.minY + pictureMargin - tolerance);
        EXPECT_LE(p.y, pic.maxY - pictureMargin + tolerance);
    }
    for (const LabelBox& b : pictureLabels(pic)) {
        EXPECT_GE(b.centre.x - b.halfWidth, pic.minX - tolerance);
        EXPECT_LE(b.centre.x + b.halfWidth, pic.maxX + tolerance);
        EXPECT_GE(b.centre.y - b.halfHeight, pic.minY - tolerance);
        EXPECT_LE(b.centre.y + b.halfHeight, pic.maxY + tolerance);
    }
    EXPECT_LE(pic.maxX - pic.minX, pictureWidth + tolerance);
    EXPECT_LE(pic.maxY - pic.minY, pictureHeight + tolerance);

    // The axes pass through the origin, each along its own direction, with the ticks on them
    // at least 0.3 cm apart.
    for (std::size_t i = 0; i < 3; ++i) {
        const PictureAxis& axis = pic.axes[i];
        const PaperPoint unit = onPaper({i == 0 ? 1.0 : 0, i == 1 ? 1.0 : 0, i == 2 ? 1.0 : 0}, pic);
        const PaperPoint tip = axis.line.to;
        const PaperPoint tail = axis.line.from;
        EXPECT_NEAR(tip.x * unit.y - tip.y * unit.x, 0, tolerance);
        EXPECT_NEAR(tail.x * unit.y - tail.y * unit.x, 0, tolerance);
        EXPECT_GT(tip.x * unit.x + tip.y * unit.y, 0);
        EXPECT_LT(tail.x * unit.x + tail.y * unit.y, 0);
        EXPECT_GE(pic.tickStep * std::hypot(unit.x, unit.y), 0.3 - tolerance);
        for (const PaperPoint& t : axis.ticks) {
            EXPECT_NEAR(t.x * unit.y - t.y * unit.x, 0, tolerance);
            const double k = (t.x * unit.x + t.y * unit.y) /
                             (unit.x * unit.x + unit.y * unit.y) / pic.tickStep;
            EXPECT_NEAR(k, std::round(k), 1e-6);
            EXPECT_NE(std::round(k), 0);
        }
    }
}

// ---- The criteria, measured in the test's own way --------------------------------------------

double printed(double modelCm)
{
    return modelCm * printShare;
}

double lengthOf(const PaperSegment& s)
{
    return cmApart(s.from, s.to);
}

// The angle between two drawn lines, 0 to 90 degrees, from their slopes.
double degreesApart(const PaperSegment& s, const PaperSegment& t)
{
    const double a = std::atan2(s.to.y - s.from.y, s.to.x - s.from.x);
    const double b = std::atan2(t.to.y - t.from.y, t.to.x - t.from.x);
    double d = std::fmod(std::abs(a - b), std::acos(-1.0));
    if (d > std::acos(-1.0) / 2) d = std::acos(-1.0) - d;
    return d * 180 / std::acos(-1.0);
}

// Points every 0.01 cm along a segment.
std::vector<PaperPoint> samples(const PaperSegment& s)
{
    const int n = std::max(1, static_cast<int>(lengthOf(s) / 0.01));
    std::vector<PaperPoint> out;
    for (int k = 0; k <= n; ++k) {
        const double t = static_cast<double>(k) / n;
        out.push_back({s.from.x + t * (s.to.x - s.from.x), s.from.y + t * (s.to.y - s.from.y)});
    }
    return out;
}

double boxToPoint(const LabelBox& b, PaperPoint p)
{
    return std::hypot(std::max(0.0, std::abs(p.x - b.centre.x) - b.halfWidth),
                      std::max(0.0, std::abs(p.y - b.centre.y) - b.halfHeight));
}

double boxToSegment(const LabelBox& b, const PaperSegment& s)
{
    double best = 1e300;
    for (const PaperPoint& p : samples(s)) best = std::min(best, boxToPoint(b, p));
    return best;
}

double boxesApart(const LabelBox& a, const LabelBox& b)
{
    return std::hypot(
        std::max(0.0, std::abs(a.centre.x - b.centre.x) - a.halfWidth - b.halfWidth),
        std::max(0.0, std::abs(a.centre.y - b.centre.y) - a.halfHeight - b.halfHeight));
}

// Where the picture falls short of the criteria of a picture that never misleads, at print size.
std::vector<std::string> shortfalls(const WorkedExercise& e, const Picture& pic)
{
    std::vector<std::string> out;
    const bool two = e.kind != PairKind::Identical;
    // Every drawn line at least 1 cm.
    for (std::size_t i = 0; i < 3; ++i) {
        if (printed(lengthOf(pic.axes[i].line)) < 1) {
            out.push_back("x" + std::to_string(i + 1) + " shorter than 1 cm");
        }
    }
    if (printed(lengthOf(pic.g)) < 1) out.push_back("g shorter than 1 cm");
    if (two && printed(lengthOf(pic.h)) < 1) out.push_back("h shorter than 1 cm");

    const Named named = namedPoints(e);
    const double trueLength = norm(minus(named.onH, named.onG));
    const double need = std::min(0.3, 0.6 * trueLength * pic.scale * printShare);
    // 10 degrees, or their true angle where that is less.
    const Space u = spaceOf(e.u), w = spaceOf(e.w);
    const double pi = std::acos(-1.0);
    const double smallest =
        std::min(10.0, std::acos(std::min(1.0, std::abs(dot(u, w)) / (norm(u) * norm(w)))) * 180 / pi);
    switch (e.kind) {
    case PairKind::Skew:
        if (degreesApart(pic.g, pic.h) < smallest - 1e-6) {
            out.push_back("g and h drawn nearly parallel");
        }
        if (printed(lengthOf(pic.perpendicular)) < need - 1e-9) {
            out.push_back("the common perpendicular short");
        }
        break;
    case PairKind::Intersecting:
        if (degreesApart(pic.g, pic.h) < smallest - 1e-6) out.push_back("g and h drawn as one");
        break;
    case PairKind::Parallel: {
        if (printed(lengthOf(pic.perpendicular)) < need - 1e-9) {
            out.push_back("the perpendicular from B short");
        }
        // The distance of h's ends from the line g on paper.
        const double dx = pic.g.to.x - pic.g.from.x, dy = pic.g.to.y - pic.g.from.y;
        const double apart =
            std::abs((pic.h.to.x - pic.g.from.x) * dy - (pic.h.to.y - pic.g.from.y) * dx) /
            std::hypot(dx, dy);
        if (printed(apart) < need - 1e-9) out.push_back("parallel g and h drawn too near");
        break;
    }
    case PairKind::Identical:
        if (printed(cmApart(pic.footG, pic.footH)) < 0.3) out.push_back("A and B too near");
        break;
    }

    // No named point drawn within 0.15 cm of the origin (or half its true distance from it at
    // the picture's scale, where that is less).
    for (const Space& p : {named.onG, named.onH}) {
        const PaperPoint drawn = onPaper(p, pic);
        const double room = std::min(0.15, 0.5 * norm(p) * pic.scale * printShare);
        if (printed(cmApart(drawn, onPaper({0, 0, 0}, pic))) < room - 1e-9) {
            out.push_back("a point drawn on the origin");
        }
    }

    // Neither line drawn along an axis it does not lie on: no piece of it 0.5 cm long within
    // 0.15 cm of the axis at less than 10 degrees.
    const Space gAt = named.onG, hAt = named.onH;
    const struct {
        const PaperSegment* drawn;
        Space at, direction;
        const char* name;
    } lines[] = {{&pic.g, gAt, spaceOf(e.u), "g"}, {&pic.h, hAt, spaceOf(e.w), "h"}};
    for (const auto& l : lines) {
        if (!two && l.drawn == &pic.h) continue;
        for (std::size_t i = 0; i < 3; ++i) {
            const double off[] = {l.at.x1, l.at.x2, l.at.x3};
            const double dir[] = {l.direction.x1, l.direction.x2, l.direction.x3};
            bool onAxis = true;
            for (std::size_t k = 0; k < 3; ++k) {
                if (k != i && (dir[k] != 0 || off[k] != 0)) onAxis = false;
            }
            // 10 degrees, or the line's true angle to the axis where that is less.
            const double axisAngle = std::acos(std::min(1.0, std::abs(dir[i]) / norm(l.direction)));
            if (onAxis || degreesApart(*l.drawn, pic.axes[i].line) >= std::min(10.0, axisAngle * 180 / pi)) {
                continue;
            }
            int close = 0;
            const std::vector<PaperPoint> points = samples(*l.drawn);
            const PaperSegment& axis = pic.axes[i].line;
            const double ax = axis.to.x - axis.from.x, ay = axis.to.y - axis.from.y;
            for (const PaperPoint& p : points) {
                // The nearest point of the axis.
                const double t = std::clamp(((p.x - axis.from.x) * ax + (p.y - axis.from.y) * ay) /
                                                (ax * ax + ay * ay),
                                            0.0, 1.0);
                const PaperPoint q{axis.from.x + t * ax, axis.from.y + t * ay};
                if (printed(cmApart(p, q)) < 0.15) ++close;
            }
            const double run = printed(lengthOf(*l.drawn)) * close / static_cast<double>(points.size());
            if (run > 0.5) out.push_back(std::string(l.name) + " along x" + std::to_string(i + 1));
        }
    }

    // The labels: no name within 0.3 cm of another label, none on a drawn line, each nearer what
    // it names than anything else of its sort, and near it.
    const std::vector<LabelBox> labels = pictureLabels(pic);
    const std::vector<PaperSegment> drawnLines = pictureLines(pic);
    std::vector<std::vector<PaperPoint>> lineSamples;
    for (const PaperSegment& l : drawnLines) lineSamples.push_back(samples(l));
    for (std::size_t a = 0; a < labels.size(); ++a) {
        const LabelBox& box = labels[a];
        const std::string name =
            std::to_string(static_cast<int>(box.of)) + "/" + std::to_string(box.axis);
        for (std::size_t b = a + 1; b < labels.size(); ++b) {
            if (box.of == LabelOf::Scale && labels[b].of == LabelOf::Scale) continue;
            if (printed(boxesApart(box, labels[b])) < 0.3) {
                out.push_back("label " + name + " near label " +
                              std::to_string(static_cast<int>(labels[b].of)));
            }
        }
        for (const std::vector<PaperPoint>& l : lineSamples) {
            double best = 1e300;
            for (const PaperPoint& p : l) best = std::min(best, boxToPoint(box, p));
            if (printed(best) < 0.05 - 0.01) {  // the samples lie 0.01 cm apart
                out.push_back("label " + name + " on a line");
                break;
            }
        }
        double own = 0, other = 1e300;
        switch (box.of) {
        case LabelOf::PointG:
            own = boxToPoint(box, pic.footG);
            if (e.kind != PairKind::Intersecting) other = boxToPoint(box, pic.footH);
            break;
        case LabelOf::PointH:
            own = boxToPoint(box, pic.footH);
            other = boxToPoint(box, pic.footG);
            break;
        case LabelOf::LineG:
            own = boxToSegment(box, pic.g);
            if (two) other = boxToSegment(box, pic.h);
            break;
        case LabelOf::LineH:
            own = boxToSegment(box, pic.h);
            other = boxToSegment(box, pic.g);
            break;
        case LabelOf::Axis:
        case LabelOf::Scale:
            own = boxToSegment(box, pic.axes[box.axis].line);
            for (std::size_t i = 0; i < 3; ++i) {
                if (i != box.axis) other = std::min(other, boxToSegment(box, pic.axes[i].line));
            }
            break;
        }
        if (own >= other) out.push_back("label " + name + " nearer something else");
        if (printed(own) > 0.45) out.push_back("label " + name + " far from what it names");
    }
    // The picture within the sheet's column: LaTeX's 4.8 cm at four fifths, HTML's 4.2 cm.
    if ((pic.maxX - pic.minX) * 0.8 > 4.8 + tolerance) out.push_back("wider than the column");
    return out;
}

// The view named where it is not the books': in the caption and the aria-label, and handed to
// the page in data-drehung.
void checkViewNamed(const Picture& pic)
{
    const std::string svg = svgPicture(pic);
    const std::string latex = tikzCaption(pic);
    if (pic.view.textbook()) {
        EXPECT_EQ(svg.find("data-drehung"), std::string::npos);
        EXPECT_EQ(svg.find("class=\"ansicht\""), std::string::npos);
        EXPECT_EQ(latex, "");
        EXPECT_EQ(svg.find("gedreht"), std::string::npos);
        return;
    }
    const std::string turn = std::to_string(std::abs(pic.view.aboutX3));
    EXPECT_NE(svg.find("data-drehung=\"" + std::to_string(pic.view.aboutX3) + "\""),
              std::string::npos);
    EXPECT_NE(svg.find("<div class=\"ansicht\">Um " + std::string(pic.view.aboutX3 < 0 ? "−" : "") +
                       turn + "° um die <var>x</var><sub>3</sub>-Achse gedreht</div>"),
              std::string::npos);
    const std::size_t aria = svg.find("aria-label=\"");
    ASSERT_NE(aria, std::string::npos);
    const std::string label = svg.substr(aria, svg.find('"', aria + 12) - aria);
    EXPECT_NE(label.find(", um " + std::string(pic.view.aboutX3 < 0 ? "−" : "") + turn +
                         "° um die x3-Achse gedreht"),
              std::string::npos)
        << label;
    EXPECT_NE(latex.find("Um $" + std::to_string(pic.view.aboutX3) + "^\\circ$ um die $x_3$-Achse"),
              std::string::npos)
        << latex;
}

WorkedExercise worked(const SearchBounds& bounds, PairKind kind, std::uint64_t number)
{
    if (kind != PairKind::Skew) {
        const std::uint64_t ks[] = {number};
        return workKindExercise(1, number, kindPairsAt(bounds, kind, ks).value().front());
    }
    return workExercise(1, number, exerciseAt(bounds, number).value());
}

std::string boundsText(const SearchBounds& b)
{
    return std::to_string(b.lower) + ".." + std::to_string(b.upper);
}

// The table of the criteria: 100 exercises of each kind at each of the bounds (1,600 pictures),
// drawn as a sheet draws them, and the misleading examples teachers reported. Every one meets the criteria;
// how often each view is taken is printed.
TEST(Picture, EveryPictureOfTheTableMeetsTheCriteria)
{
    const SearchBounds allBounds[] = {{-2, 2}, {-3, 3}, {-5, 5}, {-1, 4}};
    std::size_t perCell = 100;
    if (const char* n = std::getenv("WINDSCHIEF_PICTURES_PER_CELL")) perCell = std::stoul(n);
    std::map<int, std::size_t> views;
    std::map<std::string, std::map<int, std::size_t>> viewsOf;
    std::size_t pictures = 0, falling = 0;
    const auto check = [&](const WorkedExercise& e, const std::string& what) {
        SCOPED_TRACE(what);
        const Picture pic = pictureOf(e);
        ++pictures;
        ++views[pic.view.aboutX3];
        ++viewsOf[kindName(e.kind)][pic.view.aboutX3];
        checkStructure(e, pic);
        checkViewNamed(pic);
        const std::vector<std::string> missed = shortfalls(e, pic);
        if (!missed.empty()) {
            ++falling;
            std::string all;
            for (const std::string& m : missed) all += "; " + m;
            ADD_FAILURE() << what << " (view " << pic.view.aboutX3 << ")" << all;
        }
        // The model's own check agrees.
        EXPECT_TRUE(pictureShortfalls(pic, e).empty()) << what;
    };
    for (const SearchBounds& bounds : allBounds) {
        for (const PairKind kind : pairKinds) {
            const std::uint64_t count = countOfKind(bounds, kind).value();
            const std::vector<std::uint64_t> ks = drawNumbers(30, count, perCell);
            if (kind == PairKind::Skew) {
                const std::vector<LinePair> pairs = exercisesAt(bounds, ks).value();
                for (std::size_t k = 0; k < ks.size(); ++k) {
                    check(workExercise(k + 1, ks[k], pairs[k]),
                          boundsText(bounds) + " windschief " + std::to_string(ks[k]));
                }
                continue;
            }
            const std::vector<KindPair> pairs = kindPairsAt(bounds, kind, ks).value();
            for (std::size_t k = 0; k < ks.size(); ++k) {
                check(workKindExercise(k + 1, ks[k], pairs[k]),
                      boundsText(bounds) + " " + kindName(kind) + " " + std::to_string(ks[k]));
            }
        }
    }
    // The misleading examples teachers reported.
    struct Example {
        SearchBounds bounds;
        PairKind kind;
        std::uint64_t number;
    };
    for (const Example& x : {Example{{-3, 3}, PairKind::Intersecting, 606849},
                             Example{{-2, 2}, PairKind::Intersecting, 31361},
                             Example{{-2, 2}, PairKind::Skew, 2576},
                             Example{{-5, 5}, PairKind::Skew, 13966745},
                             // Aufgabe 4 of -u -3 -o 3 -n 8 -s 42 --lage alle before the kinds
                             // were drawn evenly on every sheet.
                             Example{{-3, 3}, PairKind::Intersecting, 458661}}) {
        check(worked(x.bounds, x.kind, x.number),
              "example " + boundsText(x.bounds) + " " + kindName(x.kind) + " " +
                  std::to_string(x.number));
    }
    // windschief-blatt -u -3 -o 3 -n 8 -s 42 --lage alle: every exercise of the sheet.
    {
        const SearchBounds bounds{-3, 3};
        std::vector<std::pair<PairKind, std::uint64_t>> counts;
        for (const PairKind kind : pairKinds) counts.emplace_back(kind, countOfKind(bounds, kind).value());
        for (const KindNumber& kn : drawKindNumbers(42, counts, 8)) {
            check(worked(bounds, kn.kind, kn.number),
                  std::string("sheet -s 42 ") + kindName(kn.kind) + " " + std::to_string(kn.number));
        }
    }
    EXPECT_EQ(falling, 0u) << "of " << pictures;
    std::cout << "views of " << pictures << " pictures (turn about x3: count):";
    for (const auto& [turn, n] : views) std::cout << " " << turn << ": " << n;
    std::cout << "\n";
    for (const auto& [kind, counted] : viewsOf) {
        std::cout << "  " << kind << ":";
        for (const auto& [turn, n] : counted) std::cout << " " << turn << ": " << n;
        std::cout << "\n";
    }
}

// Every skew exercise of -2..2: the structure of its picture, and the criteria met.
TEST(Picture, EverySkewExerciseOfSmallBounds)
{
    std::vector<LinePair> pairs;
    searchExercises(SearchBounds{-2, 2}, [&](const LinePair& pair) { pairs.push_back(pair); });
    ASSERT_EQ(pairs.size(), 5952u);
    std::size_t falling = 0;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const WorkedExercise e = workExercise(1, k + 1, pairs[k]);
        SCOPED_TRACE("Nr. " + std::to_string(k + 1));
        const Picture pic = pictureOf(e);
        checkStructure(e, pic);
        if (!pictureShortfalls(pic, e).empty()) ++falling;
    }
    EXPECT_EQ(falling, 0u);
}

// Wider bounds need pictures smaller than the books' centimetre per unit, and they still meet
// the criteria.
TEST(Picture, DrawnExercisesOfWiderBounds)
{
    const SearchBounds bounds{-9, 9};
    const auto total = countExercises(bounds);
    ASSERT_TRUE(total);
    const std::vector<std::uint64_t> numbers = drawNumbers(18, *total, 100);
    const auto pairs = exercisesAt(bounds, numbers);
    ASSERT_TRUE(pairs);
    double smallest = 1;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const WorkedExercise e = workExercise(k + 1, numbers[k], (*pairs)[k]);
        SCOPED_TRACE("Nr. " + std::to_string(numbers[k]));
        const Picture pic = pictureOf(e);
        checkStructure(e, pic);
        EXPECT_TRUE(pictureShortfalls(pic, e).empty());
        smallest = std::min(smallest, pic.scale);
    }
    EXPECT_LT(smallest, 1);
}

}  // namespace
}  // namespace windschief

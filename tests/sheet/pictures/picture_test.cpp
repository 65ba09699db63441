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
#include <optional>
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

double degreesApart(const PaperSegment& s, const PaperSegment& t);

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
    // A tipped view: turned by a, then tipped by b about the turned x2, as the page's drawTurned.
    for (const PictureView v : {PictureView{0, -15}, PictureView{90, 30}, PictureView{-105, -10}}) {
        const double a = v.aboutX3 * std::acos(-1.0) / 180, b = v.tilt * std::acos(-1.0) / 180;
        const double p1 = 2, p2 = -3, p3 = 1.5;
        const double y1 = p1 * std::cos(a) - p2 * std::sin(a);
        const double y2 = p1 * std::sin(a) + p2 * std::cos(a);
        const double z1 = y1 * std::cos(b) - p3 * std::sin(b);
        const double z3 = y1 * std::sin(b) + p3 * std::cos(b);
        const PaperPoint p = projectPoint(p1, p2, p3, 1, v);
        EXPECT_NEAR(p.x, y2 - z1 / 2, tolerance) << v.aboutX3 << "/" << v.tilt;
        EXPECT_NEAR(p.y, z3 - z1 / 2, tolerance) << v.aboutX3 << "/" << v.tilt;
        // The direction drawn as a point, towards the viewer: (2, 1, 1) of the tipped scene.
        const SpacePoint k = towardsViewer(v);
        const PaperPoint q = projectPoint(k.x1, k.x2, k.x3, 1, v);
        EXPECT_NEAR(std::hypot(q.x, q.y), 0, tolerance);
        EXPECT_NEAR(std::hypot(k.x1, k.x2, k.x3), std::sqrt(6.0), tolerance);
    }
    EXPECT_TRUE(PictureView{}.textbook());
    EXPECT_FALSE(PictureView{15}.textbook());
    EXPECT_FALSE((PictureView{0, -15}.textbook()));
    // The books' view is tried first, then the quarter turns, every view drawing the axes apart.
    const std::vector<PictureView> views = pictureViews();
    ASSERT_GE(views.size(), 4u);
    EXPECT_TRUE(views[0].textbook());
    EXPECT_EQ(views[1].aboutX3, 90);
    EXPECT_EQ(views[2].aboutX3, -90);
    EXPECT_EQ(views[3].aboutX3, 180);
    for (const PictureView v : views) {
        PaperPoint axes[3];
        for (std::size_t i = 0; i < 3; ++i) {
            axes[i] = projectPoint(i == 0 ? 1 : 0, i == 1 ? 1 : 0, i == 2 ? 1 : 0, 1, v);
        }
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = i + 1; j < 3; ++j) {
                EXPECT_GE(degreesApart({{0, 0}, axes[i]}, {{0, 0}, axes[j]}), 40 - 1e-9)
                    << v.aboutX3 << "/" << v.tilt;
            }
        }
    }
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

// The distance of p from the segment: from its nearest point, found along it.
double toSegment(PaperPoint p, const PaperSegment& s)
{
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const double along = ((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / (dx * dx + dy * dy);
    const double t = std::clamp(along, 0.0, 1.0);
    return cmApart(p, {s.from.x + t * dx, s.from.y + t * dy});
}

// The numbers of an attribute of an SVG element ("1.5" of x1="1.5"); NaN when it has none.
double attribute(const std::string& element, const std::string& name)
{
    const std::size_t at = element.find(" " + name + "=\"");
    if (at == std::string::npos) return std::nan("");
    return std::stod(element.substr(at + name.size() + 3));
}

// The element of the SVG that begins with the given text, up to its end ("/>").
std::string element(const std::string& svg, const std::string& start)
{
    const std::size_t at = svg.find(start);
    if (at == std::string::npos) return "";
    return svg.substr(at, svg.find("/>", at) + 2 - at);
}

// A line of the SVG on paper (y upwards, as the model has it).
PaperSegment svgSegment(const std::string& line)
{
    return {{attribute(line, "x1"), -attribute(line, "y1")},
            {attribute(line, "x2"), -attribute(line, "y2")}};
}

// The segments a TikZ \draw of the given colour draws: each "(x,y) -- (x,y)" of it.
std::vector<PaperSegment> tikzSegments(const std::string& tikz, const std::string& colour)
{
    const std::string start = "\\draw[thick," + colour + "] ";
    const std::size_t at = tikz.find(start);
    if (at == std::string::npos) return {};
    const std::string path = tikz.substr(at + start.size(), tikz.find(';', at) - at - start.size());
    std::vector<PaperPoint> points;
    for (std::size_t open = path.find('('); open != std::string::npos;
         open = path.find('(', open + 1)) {
        const std::size_t comma = path.find(',', open);
        points.push_back({std::stod(path.substr(open + 1)), std::stod(path.substr(comma + 1))});
    }
    std::vector<PaperSegment> out;
    for (std::size_t k = 0; k + 1 < points.size(); k += 2) out.push_back({points[k], points[k + 1]});
    return out;
}

// Where two segments cross, and how far along each (0 to 1); none where they do not.
struct Cross {
    PaperPoint at;
    double alongS = 0, alongT = 0;
};

std::optional<Cross> crossOf(const PaperSegment& s, const PaperSegment& t)
{
    // s.from + a (s.to - s.from) = t.from + b (t.to - t.from), by Cramer's rule.
    const double a11 = s.to.x - s.from.x, a12 = t.from.x - t.to.x;
    const double a21 = s.to.y - s.from.y, a22 = t.from.y - t.to.y;
    const double r1 = t.from.x - s.from.x, r2 = t.from.y - s.from.y;
    const double det = a11 * a22 - a12 * a21;
    if (std::abs(det) < 1e-12) return std::nullopt;
    const double a = (r1 * a22 - a12 * r2) / det, b = (a11 * r2 - r1 * a21) / det;
    if (a <= 0 || a >= 1 || b <= 0 || b >= 1) return std::nullopt;
    return Cross{{s.from.x + a * a11, s.from.y + a * a21}, a, b};
}

// Where drawn skew g and h cross, the line behind left out 0.1 cm (printed) to each side, read
// back from the SVG (a white stroke along the line in front, drawn after the line behind and
// before the line in front) and from TikZ (the line behind in two pieces). Which is behind: the
// test's own depth, along the direction the view draws as a point.
std::vector<std::string> crossingShortfalls(const Picture& pic)
{
    std::vector<std::string> out;
    const std::string svg = svgPicture(pic);
    const std::string lineG = element(svg, "<line class=\"g\""), lineH = element(svg, "<line class=\"h\"");
    const PaperSegment g = svgSegment(lineG), h = svgSegment(lineH);
    const std::optional<Cross> cross = crossOf(g, h);
    const std::size_t coverAt = svg.find("<line class=\"luecke\"");
    if (!cross) {
        if (coverAt != std::string::npos) out.push_back("a gap where g and h do not cross");
        return out;
    }
    // The direction the view draws as a point: across both rows of the projection's matrix
    // (the books' view gives (1, 1/2, 1/2), towards the viewer; a turn keeps the orientation).
    const PaperPoint e1 = projectPoint(1, 0, 0, 1, pic.view), e2 = projectPoint(0, 1, 0, 1, pic.view),
                     e3 = projectPoint(0, 0, 1, 1, pic.view);
    const Space towardsViewer{e2.x * e3.y - e3.x * e2.y, e3.x * e1.y - e1.x * e3.y,
                              e1.x * e2.y - e2.x * e1.y};
    const auto spaceAt = [](const SpacePoint& from, const SpacePoint& to, double t) {
        return Space{from.x1 + t * (to.x1 - from.x1), from.x2 + t * (to.x2 - from.x2),
                     from.x3 + t * (to.x3 - from.x3)};
    };
    const bool gInFront = dot(spaceAt(pic.gFrom, pic.gTo, cross->alongS), towardsViewer) >
                          dot(spaceAt(pic.hFrom, pic.hTo, cross->alongT), towardsViewer);
    const PaperSegment rearLine = gInFront ? h : g;
    const PaperSegment frontLine = gInFront ? g : h;
    const std::size_t rearAt = svg.find(gInFront ? "<line class=\"h\"" : "<line class=\"g\"");
    const std::size_t frontAt = svg.find(gInFront ? "<line class=\"g\"" : "<line class=\"h\"");
    if (coverAt == std::string::npos || !(rearAt < coverAt && coverAt < frontAt)) {
        out.push_back("SVG: no white stroke between the line behind and the line in front");
    } else {
        // White, with straight ends, along the line in front; as wide as leaves 0.1 cm out of
        // the line behind to each side of the crossing, and long enough to cover its width.
        const std::string cover = element(svg.substr(coverAt), "<line ");
        const PaperSegment band = svgSegment(cover);
        const double width = attribute(cover, "stroke-width");
        const std::string style = svgPictureStyle;
        const double pi = std::acos(-1.0);
        const double sine = std::sin(degreesApart(g, h) * pi / 180);
        const double cosine = std::cos(degreesApart(g, h) * pi / 180);
        const double rearWidth = 0.045;  // line.g and line.h of the style
        if (style.find("svg.skizze line.luecke { stroke: #fff; stroke-linecap: butt; }") ==
                std::string::npos ||
            style.find("line.h { stroke: #a8261b; stroke-width: 0.045; }") == std::string::npos) {
            out.push_back("SVG: the style of the gap's stroke");
        }
        const double gapAlong = width / 2 / sine;
        if (toSegment(band.from, frontLine) > 0.002 || toSegment(band.to, frontLine) > 0.002) {
            out.push_back("SVG: the white stroke not along the line in front");
        } else if (printed(gapAlong) < 0.1 - 0.002) {
            out.push_back("SVG: the gap short");
        } else if (std::min(cmApart(band.from, cross->at), cmApart(band.to, cross->at)) <
                   gapAlong * cosine + rearWidth / 2 / sine - 0.002) {
            out.push_back("SVG: the white stroke does not cover the line behind");
        }
    }
    // TikZ: the line behind in two pieces, each ending 0.1 cm before the crossing.
    const std::string tikz = tikzPicture(pic);
    const std::vector<PaperSegment> gDrawn = tikzSegments(tikz, "blue!70!black");
    const std::vector<PaperSegment> hDrawn = tikzSegments(tikz, "red!70!black");
    const std::vector<PaperSegment>& rearPieces = gInFront ? hDrawn : gDrawn;
    if ((gInFront ? gDrawn : hDrawn).size() != 1 || rearPieces.size() != 2) {
        out.push_back("TikZ: the line behind not in two pieces");
    } else {
        const PaperSegment& first = rearPieces[0];
        const PaperSegment& second = rearPieces[1];
        if (printed(cmApart(first.to, cross->at)) < 0.1 - 0.002 ||
            printed(cmApart(second.from, cross->at)) < 0.1 - 0.002 ||
            toSegment(first.to, rearLine) > 0.002 || toSegment(second.from, rearLine) > 0.002 ||
            cmApart(first.from, rearLine.from) > 0.002 || cmApart(second.to, rearLine.to) > 0.002) {
            out.push_back("TikZ: no gap of 0.1 cm each side of the crossing");
        }
        // The pieces leave out the crossing itself.
        if (toSegment(cross->at, first) < 0.05 || toSegment(cross->at, second) < 0.05) {
            out.push_back("TikZ: the line behind drawn through the crossing");
        }
    }
    return out;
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
    const double trueDegrees =
        std::acos(std::min(1.0, std::abs(dot(u, w)) / (norm(u) * norm(w)))) * 180 / pi;
    const double smallest = std::min(10.0, trueDegrees);
    switch (e.kind) {
    case PairKind::Skew: {
        // Skew lines never drawn as if they met: 10° apart (three times their true angle where
        // they are truly less than 3⅓° apart), the common perpendicular 15° from each, no end of
        // one within 0.3 cm of the other, and where they cross the line behind left out 0.1 cm
        // to each side (read back from SVG and TikZ).
        if (degreesApart(pic.g, pic.h) < std::min(10.0, 3 * trueDegrees) - 1e-6) {
            out.push_back("g and h drawn nearly parallel");
        }
        if (printed(lengthOf(pic.perpendicular)) < need - 1e-9) {
            out.push_back("the common perpendicular short");
        }
        if (degreesApart(pic.perpendicular, pic.g) < 15 - 1e-6 ||
            degreesApart(pic.perpendicular, pic.h) < 15 - 1e-6) {
            out.push_back("the common perpendicular drawn along g or h");
        }
        for (const auto& [ends, other] : {std::pair{pic.g, pic.h}, std::pair{pic.h, pic.g}}) {
            for (const PaperPoint end : {ends.from, ends.to}) {
                if (printed(toSegment(end, other)) < 0.3 - 1e-9) {
                    out.push_back("an end of g or h drawn on the other");
                }
            }
        }
        const std::vector<std::string> crossing = crossingShortfalls(pic);
        out.insert(out.end(), crossing.begin(), crossing.end());
        break;
    }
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
    // The view said plainly: a turn by how far without a sign and which way seen from above, a
    // tilt by how far and which way x3 tips.
    const int a = pic.view.aboutX3, b = pic.view.tilt;
    const auto words = [&](const std::string& before, const std::string& after,
                           const std::string& x3) {
        std::string w;
        if (a != 0) {
            w = "um " + before + std::to_string(std::abs(a)) + after +
                (std::abs(a) == 180 ? ""
                 : a > 0            ? " gegen den Uhrzeigersinn"
                                    : " im Uhrzeigersinn") +
                " um die " + x3 + " gedreht";
        }
        if (b != 0) {
            w += (a != 0 ? " und um " : "um ") + before + std::to_string(std::abs(b)) + after +
                 " nach " + (b < 0 ? "vorn" : "hinten") + " gekippt";
        }
        return "U" + w.substr(1);
    };
    EXPECT_NE(svg.find("data-drehung=\"" + std::to_string(a) + "\""), std::string::npos);
    EXPECT_EQ(svg.find("data-neigung=\"" + std::to_string(b) + "\"") != std::string::npos, b != 0);
    EXPECT_NE(svg.find("<div class=\"ansicht\">" +
                           words("", "°",
                                 "<span style=\"white-space: nowrap\"><var>x</var><sub>3</sub>-Achse"
                                 "</span>") +
                       "</div>"),
              std::string::npos)
        << svg;
    const std::size_t aria = svg.find("aria-label=\"");
    ASSERT_NE(aria, std::string::npos);
    const std::string label = svg.substr(aria, svg.find('"', aria + 12) - aria);
    EXPECT_TRUE(label.ends_with(", u" + words("", "°", "x3-Achse").substr(1))) << label;
    EXPECT_EQ(latex, "{\\scriptsize " + words("$", "^\\circ$", "$x_3$-Achse") + "\\par}");
    EXPECT_EQ(label.find("−"), std::string::npos) << label;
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

// Pictures checked against the criteria, with how often each view is taken.
struct PictureTally {
    std::size_t pictures = 0, falling = 0, stretched = 0;
    std::map<std::pair<int, int>, std::size_t> views;  // by turn and tilt
    std::map<std::string, std::map<std::pair<int, int>, std::size_t>> viewsOf;

    void check(const WorkedExercise& e, const std::string& what)
    {
        SCOPED_TRACE(what);
        const Picture pic = pictureOf(e);
        ++pictures;
        ++views[{pic.view.aboutX3, pic.view.tilt}];
        ++viewsOf[kindName(e.kind)][{pic.view.aboutX3, pic.view.tilt}];
        if (pic.stretch.g != 1 || pic.stretch.h != 1) ++stretched;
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
    }

    // perCell drawn exercises of each kind at -2..2, -3..3, -5..5 and -1..4, drawn as a sheet
    // draws them with the seed.
    void sample(std::uint64_t seed, std::size_t perCell)
    {
        const SearchBounds allBounds[] = {{-2, 2}, {-3, 3}, {-5, 5}, {-1, 4}};
        for (const SearchBounds& bounds : allBounds) {
            for (const PairKind kind : pairKinds) {
                const std::uint64_t count = countOfKind(bounds, kind).value();
                const std::vector<std::uint64_t> ks = drawNumbers(seed, count, perCell);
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
    }

    void print() const
    {
        const auto line = [](const std::map<std::pair<int, int>, std::size_t>& counted) {
            for (const auto& [view, n] : counted) {
                std::cout << " " << view.first;
                if (view.second != 0) std::cout << "/" << view.second;
                std::cout << ": " << n;
            }
            std::cout << "\n";
        };
        std::cout << "views of " << pictures << " pictures (turn about x3[/tilt]: count), "
                  << stretched << " with g or h drawn shorter or longer:";
        line(views);
        for (const auto& [kind, counted] : viewsOf) {
            std::cout << "  " << kind << ":";
            line(counted);
        }
    }
};

std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise)
{
    const char* v = std::getenv(name);
    return v != nullptr ? std::stoull(v) : otherwise;
}

// The table of the criteria: 100 exercises of each kind at each of the bounds (1,600 pictures),
// drawn as a sheet draws them, and the misleading examples teachers reported. Every one meets the
// criteria; how often each view is taken is printed. (WINDSCHIEF_PICTURES_PER_CELL and
// WINDSCHIEF_PICTURES_SEED draw others.)
TEST(Picture, EveryPictureOfTheTableMeetsTheCriteria)
{
    PictureTally tally;
    tally.sample(fromEnvironment("WINDSCHIEF_PICTURES_SEED", 30),
                 fromEnvironment("WINDSCHIEF_PICTURES_PER_CELL", 100));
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
                             Example{{-3, 3}, PairKind::Intersecting, 458661},
                             // Aufgabe 5 of -u -5 -o 5 -n 8 -s 15 --lage alle: the common
                             // perpendicular drawn along h, which seemed to run on into F_g.
                             Example{{-5, 5}, PairKind::Skew, 266315476},
                             // Aufgabe 4 of -n 8 -s 22 --lage alle: an end of one line drawn on
                             // the other, as if both left a common point.
                             Example{{-5, 5}, PairKind::Skew, 130507928}}) {
        tally.check(worked(x.bounds, x.kind, x.number),
                    "example " + boundsText(x.bounds) + " " + kindName(x.kind) + " " +
                        std::to_string(x.number));
    }
    // windschief-blatt -u -3 -o 3 -n 8 -s 42 --lage alle: every exercise of the sheet.
    {
        const SearchBounds bounds{-3, 3};
        std::vector<std::pair<PairKind, std::uint64_t>> counts;
        for (const PairKind kind : pairKinds) counts.emplace_back(kind, countOfKind(bounds, kind).value());
        for (const KindNumber& kn : drawKindNumbers(42, counts, 8)) {
            tally.check(worked(bounds, kn.kind, kn.number),
                        std::string("sheet -s 42 ") + kindName(kn.kind) + " " +
                            std::to_string(kn.number));
        }
    }
    EXPECT_EQ(tally.falling, 0u) << "of " << tally.pictures;
    tally.print();
}

// A further 4,800 pictures, 300 of each kind at each of the bounds with another seed: all meet
// the criteria. (About a minute in a debug build: with the label long.)
TEST(PictureLong, AFurtherSampleMeetsTheCriteria)
{
    PictureTally tally;
    tally.sample(31, 300);
    EXPECT_EQ(tally.pictures, 4800u);
    EXPECT_EQ(tally.falling, 0u) << "of " << tally.pictures;
    tally.print();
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

#include "sheet/pictures/picture.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace windschief {

namespace {

constexpr double labelGap = 0.3;         // cm between a thing and its label
constexpr double smallestTickGap = 0.3;  // cm between two ticks on the shortest axis (x1)

SpacePoint spaceOf(const Whole3& v)
{
    return {static_cast<double>(v.x1), static_cast<double>(v.x2), static_cast<double>(v.x3)};
}

SpacePoint along(const SpacePoint& p, const Whole3& v, double t)
{
    return {p.x1 + t * static_cast<double>(v.x1), p.x2 + t * static_cast<double>(v.x2),
            p.x3 + t * static_cast<double>(v.x3)};
}

double coordinate(const SpacePoint& p, std::size_t i)
{
    return i == 0 ? p.x1 : i == 1 ? p.x2 : p.x3;
}

// The point reached from p by going length cm in the direction from `from` to `to` on paper;
// straight to the left when the two points coincide.
PaperPoint beyond(PaperPoint p, PaperPoint from, PaperPoint to, double length)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double norm = std::hypot(dx, dy);
    if (norm < 1e-9) return {p.x - length, p.y};
    return {p.x + dx / norm * length, p.y + dy / norm * length};
}

double distanceToSegment(PaperPoint p, const PaperSegment& s)
{
    const double dx = s.to.x - s.from.x;
    const double dy = s.to.y - s.from.y;
    const double length2 = dx * dx + dy * dy;
    double t = 0;
    if (length2 > 0) {
        t = std::clamp(((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / length2, 0.0, 1.0);
    }
    return std::hypot(p.x - (s.from.x + t * dx), p.y - (s.from.y + t * dy));
}

// Of the eight places around p at the label's distance (right first, then counter-clockwise),
// the first one furthest from the names (which need twice the room) and the lines.
PaperPoint freestPlace(PaperPoint p, const std::vector<PaperPoint>& names,
                       const std::vector<PaperSegment>& lines)
{
    PaperPoint best = p;
    double bestRoom = -1;
    for (int k = 0; k < 8; ++k) {
        const double angle = k * std::acos(-1.0) / 4;
        const PaperPoint c{p.x + labelGap * std::cos(angle), p.y + labelGap * std::sin(angle)};
        double room = std::numeric_limits<double>::infinity();
        for (const PaperPoint& n : names) {
            room = std::min(room, std::hypot(c.x - n.x, c.y - n.y) / 2);
        }
        for (const PaperSegment& l : lines) room = std::min(room, distanceToSegment(c, l));
        if (room > bestRoom + 1e-9) best = c, bestRoom = room;
    }
    return best;
}

// The ends of each axis, in units: from a little below the smallest value of that coordinate
// among the points (and 0) to one unit beyond the largest (and 1), where the arrow is.
struct AxisRange {
    double lo = 0;
    double hi = 0;
};


}  // namespace

PaperPoint projectPoint(double x1, double x2, double x3, double scale)
{
    return {(x2 - x1 / 2) * scale, (x3 - x1 / 2) * scale};
}

PaperPoint projectPoint(const SpacePoint& p, double scale)
{
    return projectPoint(p.x1, p.x2, p.x3, scale);
}

SpacePoint axisPoint(std::size_t i, double t)
{
    return {i == 0 ? t : 0, i == 1 ? t : 0, i == 2 ? t : 0};
}

double stretchOf(const Whole3& direction, double halfLength)
{
    const SpacePoint v = spaceOf(direction);
    return halfLength / std::sqrt(v.x1 * v.x1 + v.x2 * v.x2 + v.x3 * v.x3);
}

namespace {

// The two marked points of a picture, the points around which g and h are drawn, and how far
// to each side.
struct Marks {
    SpacePoint fg, fh;
    SpacePoint centreG, centreH;
    double halfLength = 3;
};

Marks marksOf(const WorkedExercise& e)
{
    Marks m;
    const auto length = [](const SpacePoint& p, const SpacePoint& q) {
        return std::hypot(p.x1 - q.x1, p.x2 - q.x2, p.x3 - q.x3);
    };
    switch (e.kind) {
    case PairKind::Parallel: {
        // The foot of b on g: a + t*u with t = (b - a)*u / |u|^2.
        const SpacePoint a = spaceOf(e.a);
        const SpacePoint u = spaceOf(e.u);
        const SpacePoint ba = spaceOf(e.ba);
        const double t = (ba.x1 * u.x1 + ba.x2 * u.x2 + ba.x3 * u.x3) /
                         (u.x1 * u.x1 + u.x2 * u.x2 + u.x3 * u.x3);
        m.fg = along(a, e.u, t);
        m.fh = spaceOf(e.b);
        m.halfLength = std::max(3.0, length(m.fg, m.fh));
        break;
    }
    case PairKind::Identical: {
        // One line through A and B, drawn a little beyond both.
        m.fg = spaceOf(e.a);
        m.fh = spaceOf(e.b);
        const SpacePoint mid{(m.fg.x1 + m.fh.x1) / 2, (m.fg.x2 + m.fh.x2) / 2,
                             (m.fg.x3 + m.fh.x3) / 2};
        m.centreG = m.centreH = mid;
        m.halfLength = std::max(3.0, length(m.fg, m.fh) / 2 + 1);
        return m;
    }
    case PairKind::Intersecting:
    case PairKind::Skew:
        // Each line is drawn a little further to each side of its foot than the feet lie
        // apart, so that its direction is seen beside the perpendicular.
        m.fg = spaceOf(e.footG);
        m.fh = spaceOf(e.footH);
        m.halfLength = std::max(3.0, std::sqrt(static_cast<double>(e.distanceSquared)));
        break;
    }
    m.centreG = m.fg;
    m.centreH = m.fh;
    return m;
}

// The picture with each axis reaching longer[i] units further than it needs to.
Picture layOut(const WorkedExercise& e, const std::array<double, 3>& longer)
{
    Picture pic;
    const Marks marks = marksOf(e);
    const SpacePoint fg = marks.fg;
    const SpacePoint fh = marks.fh;
    const double halfLength = marks.halfLength;
    const double tg = stretchOf(e.u, halfLength);
    const double th = stretchOf(e.w, halfLength);
    const SpacePoint g0 = along(marks.centreG, e.u, -tg), g1 = along(marks.centreG, e.u, tg);
    const SpacePoint h0 = along(marks.centreH, e.w, -th), h1 = along(marks.centreH, e.w, th);
    const SpacePoint points[] = {fg, fh, g0, g1, h0, h1};

    std::array<AxisRange, 3> range;
    for (std::size_t i = 0; i < 3; ++i) {
        double lo = 0, hi = 1;
        for (const SpacePoint& p : points) {
            lo = std::min(lo, coordinate(p, i));
            hi = std::max(hi, coordinate(p, i));
        }
        range[i] = {lo - 0.5, hi + 1 + longer[i]};
    }

    // The scale that fits the axes and the lines into the picture's size, never more than the
    // books' 1 cm per unit.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const auto take = [&](PaperPoint p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    };
    for (const SpacePoint& p : points) take(projectPoint(p, 1));
    for (std::size_t i = 0; i < 3; ++i) {
        const AxisRange& r = range[i];
        take(projectPoint(axisPoint(i, r.lo), 1));
        take(projectPoint(axisPoint(i, r.hi), 1));
    }
    const double room = 2 * (pictureMargin + labelGap);
    pic.scale = std::min({1.0, (pictureWidth - room) / (maxX - minX),
                          (pictureHeight - room) / (maxY - minY)});

    // Ticks at 1, 2 or 5 times a power of ten units, whichever first leaves room between them.
    const double unitOnX1 = pic.scale * std::sqrt(0.5);
    for (int step = 1;; step *= 10) {
        if (step * unitOnX1 >= smallestTickGap) {
            pic.tickStep = step;
            break;
        }
        if (2 * step * unitOnX1 >= smallestTickGap) {
            pic.tickStep = 2 * step;
            break;
        }
        if (5 * step * unitOnX1 >= smallestTickGap) {
            pic.tickStep = 5 * step;
            break;
        }
    }

    const double s = pic.scale;
    for (std::size_t i = 0; i < 3; ++i) {
        const AxisRange& r = range[i];
        PictureAxis& axis = pic.axes[i];
        axis.line = {projectPoint(axisPoint(i, r.lo), s), projectPoint(axisPoint(i, r.hi), s)};
        axis.lo = r.lo;
        axis.hi = r.hi;
        // Ticks up to half a unit before the tip, so that none sits in the arrow.
        const auto first = static_cast<long>(std::ceil(r.lo / pic.tickStep));
        const auto last = static_cast<long>(std::floor((r.hi - 0.5) / pic.tickStep));
        for (long k = first; k <= last; ++k) {
            if (k == 0) continue;
            const auto value = static_cast<double>(k * pic.tickStep);
            axis.ticks.push_back(projectPoint(axisPoint(i, value), s));
            axis.tickValues.push_back(value);
        }
        // "1" (or the step) beside the first positive tick: below x1 and x2, left of x3.
        if (last >= 1) {
            const PaperPoint t = projectPoint(axisPoint(i, pic.tickStep), s);
            axis.firstTick =
                i == 2 ? PaperPoint{t.x - labelGap, t.y} : PaperPoint{t.x, t.y - labelGap};
        }
        axis.label = beyond(axis.line.to, axis.line.from, axis.line.to, labelGap);
    }

    pic.gFrom = g0, pic.gTo = g1, pic.hFrom = h0, pic.hTo = h1;
    pic.footGSpace = fg, pic.footHSpace = fh;
    pic.g = {projectPoint(g0, s), projectPoint(g1, s)};
    pic.h = {projectPoint(h0, s), projectPoint(h1, s)};
    pic.footG = projectPoint(fg, s);
    pic.footH = projectPoint(fh, s);
    pic.perpendicular = {pic.footG, pic.footH};
    pic.labelG = beyond(pic.g.to, pic.g.from, pic.g.to, labelGap);
    pic.labelH = beyond(pic.h.to, pic.h.from, pic.h.to, labelGap);
    // Each foot's name in one of eight directions around it, wherever it stands furthest from
    // the lines, the axes and the other names.
    std::vector<PaperPoint> names = {pic.labelG, pic.labelH};
    std::vector<PaperSegment> lines = {pic.g, pic.h, pic.perpendicular};
    for (const PictureAxis& axis : pic.axes) {
        names.push_back(axis.label);
        if (axis.firstTick) names.push_back(*axis.firstTick);
        lines.push_back(axis.line);
    }
    pic.kind = e.kind;
    if (e.kind == PairKind::Intersecting) {
        pic.nameG = "S", pic.subG = "";
    } else if (e.kind == PairKind::Parallel) {
        pic.nameG = "F", pic.subG = "", pic.nameH = "B", pic.subH = "";
    } else if (e.kind == PairKind::Identical) {
        pic.nameG = "A", pic.subG = "", pic.nameH = "B", pic.subH = "";
        // One line: its name "g = h" stands at its end.
        names = {pic.labelG};
        lines = {pic.g};
        for (const PictureAxis& axis : pic.axes) {
            names.push_back(axis.label);
            if (axis.firstTick) names.push_back(*axis.firstTick);
            lines.push_back(axis.line);
        }
    }
    pic.labelFootG = freestPlace(pic.footG, names, lines);
    names.push_back(pic.labelFootG);
    pic.labelFootH = freestPlace(pic.footH, names, lines);

    // The box: everything drawn, and the margin that holds the labels.
    minX = maxX = pic.footG.x;
    minY = maxY = pic.footG.y;
    const auto takeAll = [&](std::initializer_list<PaperPoint> ps) {
        for (const PaperPoint& p : ps) take(p);
    };
    for (const PictureAxis& axis : pic.axes) {
        takeAll({axis.line.from, axis.line.to, axis.label});
        if (axis.firstTick) take(*axis.firstTick);
        for (const PaperPoint& p : axis.ticks) take(p);
    }
    takeAll({pic.g.from, pic.g.to, pic.h.from, pic.h.to, pic.footH, pic.labelG, pic.labelH,
             pic.labelFootG, pic.labelFootH});
    pic.minX = minX - pictureMargin;
    pic.maxX = maxX + pictureMargin;
    pic.minY = minY - pictureMargin;
    pic.maxY = maxY + pictureMargin;
    return pic;
}

}  // namespace

Picture pictureOf(const WorkedExercise& e)
{
    // An axis whose name would stand among the names of the lines and feet reaches further out,
    // a unit at a time.
    std::array<double, 3> longer{};
    Picture pic = layOut(e, longer);
    for (int round = 0; round < 6; ++round) {
        bool crowded = false;
        for (std::size_t i = 0; i < 3; ++i) {
            const PaperPoint a = pic.axes[i].label;
            for (const PaperPoint& n : {pic.footG, pic.footH, pic.labelFootG, pic.labelFootH,
                                        pic.labelG, pic.labelH}) {
                if (std::hypot(a.x - n.x, a.y - n.y) < 2 * labelGap) {
                    longer[i] += pic.tickStep;
                    crowded = true;
                    break;
                }
            }
        }
        if (!crowded) break;
        pic = layOut(e, longer);
    }
    return pic;
}

}  // namespace windschief

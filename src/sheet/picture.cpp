#include "sheet/picture.hpp"

#include <algorithm>
#include <cmath>

namespace windschief {

namespace {

struct Space {
    double x1 = 0, x2 = 0, x3 = 0;
};

Space spaceOf(const Whole3& v)
{
    return {static_cast<double>(v.x1), static_cast<double>(v.x2), static_cast<double>(v.x3)};
}

Space along(const Space& p, const Whole3& v, double t)
{
    return {p.x1 + t * static_cast<double>(v.x1), p.x2 + t * static_cast<double>(v.x2),
            p.x3 + t * static_cast<double>(v.x3)};
}

double coordinate(const Space& p, int i)
{
    return i == 0 ? p.x1 : i == 1 ? p.x2 : p.x3;
}

Space axisPoint(int i, double t)
{
    return {i == 0 ? t : 0, i == 1 ? t : 0, i == 2 ? t : 0};
}

PaperPoint onPaper(const Space& p, double scale)
{
    return projectPoint(p.x1, p.x2, p.x3, scale);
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

// The point length cm from p across the line on paper, on the side away from other (the left of
// the line when other lies on it; straight to the left when the line is seen end-on).
PaperPoint besideLine(PaperPoint p, const PaperSegment& line, PaperPoint other, double length)
{
    const double dx = line.to.x - line.from.x;
    const double dy = line.to.y - line.from.y;
    const double norm = std::hypot(dx, dy);
    if (norm < 1e-9) return {p.x - length, p.y};
    double nx = -dy / norm, ny = dx / norm;
    if (nx * (other.x - p.x) + ny * (other.y - p.y) > 0) nx = -nx, ny = -ny;
    return {p.x + nx * length, p.y + ny * length};
}

// The ends of each axis, in units: from a little below the smallest value of that coordinate
// among the points (and 0) to one unit beyond the largest (and 1), where the arrow is.
struct AxisRange {
    double lo = 0;
    double hi = 0;
};

constexpr double labelGap = 0.3;  // cm between a thing and its label
constexpr double smallestTickGap = 0.3;  // cm between two ticks on the shortest axis (x1)

}  // namespace

PaperPoint projectPoint(double x1, double x2, double x3, double scale)
{
    return {(x2 - x1 / 2) * scale, (x3 - x1 / 2) * scale};
}

double stretchOf(const Whole3& direction, double halfLength)
{
    const Space v = spaceOf(direction);
    return halfLength / std::sqrt(v.x1 * v.x1 + v.x2 * v.x2 + v.x3 * v.x3);
}

Picture pictureOf(const WorkedExercise& e)
{
    Picture pic;
    const Space fg = spaceOf(e.footG);
    const Space fh = spaceOf(e.footH);
    // Each line is drawn a little further to each side of its foot than the feet lie apart, so
    // that its direction is seen beside the perpendicular.
    const double distance = std::sqrt(static_cast<double>(e.distanceSquared));
    const double halfLength = std::max(3.0, distance);
    const double tg = stretchOf(e.u, halfLength);
    const double th = stretchOf(e.w, halfLength);
    const Space g0 = along(fg, e.u, -tg), g1 = along(fg, e.u, tg);
    const Space h0 = along(fh, e.w, -th), h1 = along(fh, e.w, th);
    const Space points[] = {fg, fh, g0, g1, h0, h1};

    std::array<AxisRange, 3> range;
    for (int i = 0; i < 3; ++i) {
        double lo = 0, hi = 1;
        for (const Space& p : points) {
            lo = std::min(lo, coordinate(p, i));
            hi = std::max(hi, coordinate(p, i));
        }
        range[static_cast<std::size_t>(i)] = {lo - 0.5, hi + 1};
    }

    // The scale that fits the axes and the lines into the picture's size, never more than the
    // books' 1 cm per unit.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const auto take = [&](PaperPoint p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    };
    for (const Space& p : points) take(onPaper(p, 1));
    for (int i = 0; i < 3; ++i) {
        const AxisRange& r = range[static_cast<std::size_t>(i)];
        take(onPaper(axisPoint(i, r.lo), 1));
        take(onPaper(axisPoint(i, r.hi), 1));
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
    for (int i = 0; i < 3; ++i) {
        const AxisRange& r = range[static_cast<std::size_t>(i)];
        PictureAxis& axis = pic.axes[static_cast<std::size_t>(i)];
        axis.line = {onPaper(axisPoint(i, r.lo), s), onPaper(axisPoint(i, r.hi), s)};
        // Ticks up to half a unit before the tip, so that none sits in the arrow.
        const auto first = static_cast<long>(std::ceil(r.lo / pic.tickStep));
        const auto last = static_cast<long>(std::floor((r.hi - 0.5) / pic.tickStep));
        for (long k = first; k <= last; ++k) {
            if (k == 0) continue;
            axis.ticks.push_back(onPaper(axisPoint(i, static_cast<double>(k * pic.tickStep)), s));
        }
        // "1" (or the step) beside the first positive tick: below x1 and x2, left of x3.
        if (last >= 1) {
            const PaperPoint t = onPaper(axisPoint(i, pic.tickStep), s);
            axis.firstTick =
                i == 2 ? PaperPoint{t.x - labelGap, t.y} : PaperPoint{t.x, t.y - labelGap};
        }
        axis.label = beyond(axis.line.to, axis.line.from, axis.line.to, labelGap);
    }

    pic.g = {onPaper(g0, s), onPaper(g1, s)};
    pic.h = {onPaper(h0, s), onPaper(h1, s)};
    pic.footG = onPaper(fg, s);
    pic.footH = onPaper(fh, s);
    pic.perpendicular = {pic.footG, pic.footH};
    pic.labelG = beyond(pic.g.to, pic.g.from, pic.g.to, labelGap);
    pic.labelH = beyond(pic.h.to, pic.h.from, pic.h.to, labelGap);
    // Each foot's name beside its own line, on the side away from the other foot.
    pic.labelFootG = besideLine(pic.footG, pic.g, pic.footH, labelGap);
    pic.labelFootH = besideLine(pic.footH, pic.h, pic.footG, labelGap);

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

}  // namespace windschief

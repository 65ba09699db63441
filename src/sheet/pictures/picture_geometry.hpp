// Distances and angles on paper, shared by the picture's layout, its labels and its criteria.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "sheet/pictures/picture.hpp"

namespace windschief {

// What a label names (a point as a segment from it to itself, a line, an axis), and the things of
// its sort that it must stand further from.
struct LabelOwner {
    std::vector<PaperSegment> own;
    std::vector<PaperSegment> others;
};
LabelOwner ownerOf(const Picture& pic, const LabelBox& box);

}  // namespace windschief

namespace windschief::paper {

inline double distance(PaperPoint p, PaperPoint q)
{
    const double dx = p.x - q.x, dy = p.y - q.y;
    return std::sqrt(dx * dx + dy * dy);
}

inline double length(const PaperSegment& s)
{
    return distance(s.from, s.to);
}

// The square of the distance of p from the segment.
inline double squaredToSegment(PaperPoint p, const PaperSegment& s)
{
    const double dx = s.to.x - s.from.x;
    const double dy = s.to.y - s.from.y;
    const double length2 = dx * dx + dy * dy;
    double t = 0;
    if (length2 > 0) {
        t = std::clamp(((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / length2, 0.0, 1.0);
    }
    const double ex = p.x - (s.from.x + t * dx), ey = p.y - (s.from.y + t * dy);
    return ex * ex + ey * ey;
}

inline double distanceToSegment(PaperPoint p, const PaperSegment& s)
{
    return std::sqrt(squaredToSegment(p, s));
}

// The distance of p from the whole line through s (s not a point).
inline double distanceToLine(PaperPoint p, const PaperSegment& s)
{
    const double dx = s.to.x - s.from.x;
    const double dy = s.to.y - s.from.y;
    return std::abs((p.x - s.from.x) * dy - (p.y - s.from.y) * dx) / std::hypot(dx, dy);
}

// The angle between the two segments as lines, in degrees from 0 to 90; 0 when one is a point.
inline double angleBetween(const PaperSegment& s, const PaperSegment& t)
{
    const double ax = s.to.x - s.from.x, ay = s.to.y - s.from.y;
    const double bx = t.to.x - t.from.x, by = t.to.y - t.from.y;
    const double na = std::hypot(ax, ay), nb = std::hypot(bx, by);
    if (na < 1e-12 || nb < 1e-12) return 0;
    const double c = std::min(1.0, std::abs(ax * bx + ay * by) / (na * nb));
    return std::acos(c) * 180 / std::acos(-1.0);
}

// Whether the segments cross (or touch).
inline bool crosses(const PaperSegment& s, const PaperSegment& t)
{
    const auto side = [](PaperPoint a, PaperPoint b, PaperPoint c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    const double d1 = side(t.from, t.to, s.from), d2 = side(t.from, t.to, s.to);
    const double d3 = side(s.from, s.to, t.from), d4 = side(s.from, s.to, t.to);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

inline double distanceBetween(const PaperSegment& s, const PaperSegment& t)
{
    if (crosses(s, t)) return 0;
    return std::min({distanceToSegment(s.from, t), distanceToSegment(s.to, t),
                     distanceToSegment(t.from, s), distanceToSegment(t.to, s)});
}

// The room between a label's box and a segment: 0 when the segment touches the box.
inline double distanceToBox(const LabelBox& b, const PaperSegment& s)
{
    const double x0 = b.centre.x - b.halfWidth, x1 = b.centre.x + b.halfWidth;
    const double y0 = b.centre.y - b.halfHeight, y1 = b.centre.y + b.halfHeight;
    // Clipped to the box (Liang-Barsky): whether any of the segment lies inside it.
    double t0 = 0, t1 = 1;
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {s.from.x - x0, x1 - s.from.x, s.from.y - y0, y1 - s.from.y};
    bool inside = true;
    for (int k = 0; k < 4 && inside; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) inside = false;
        } else {
            const double r = q[k] / p[k];
            if (p[k] < 0) {
                t0 = std::max(t0, r);
            } else {
                t1 = std::min(t1, r);
            }
            if (t0 > t1) inside = false;
        }
    }
    if (inside) return 0;
    // Apart: the nearest points are an end of the segment or a corner of the box.
    const auto squaredToBox = [&](PaperPoint e) {
        const double ex = std::max({0.0, x0 - e.x, e.x - x1});
        const double ey = std::max({0.0, y0 - e.y, e.y - y1});
        return ex * ex + ey * ey;
    };
    double best = std::min(squaredToBox(s.from), squaredToBox(s.to));
    for (const PaperPoint c : {PaperPoint{x0, y0}, PaperPoint{x1, y0}, PaperPoint{x1, y1},
                               PaperPoint{x0, y1}}) {
        best = std::min(best, squaredToSegment(c, s));
    }
    return std::sqrt(best);
}

inline double distanceToBox(const LabelBox& b, PaperPoint p)
{
    const double dx = std::max(0.0, std::abs(p.x - b.centre.x) - b.halfWidth);
    const double dy = std::max(0.0, std::abs(p.y - b.centre.y) - b.halfHeight);
    return std::sqrt(dx * dx + dy * dy);
}

// The room between two boxes: 0 when they overlap.
inline double distanceBetween(const LabelBox& a, const LabelBox& b)
{
    const double dx = std::max(0.0, std::abs(a.centre.x - b.centre.x) - a.halfWidth - b.halfWidth);
    const double dy =
        std::max(0.0, std::abs(a.centre.y - b.centre.y) - a.halfHeight - b.halfHeight);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace windschief::paper

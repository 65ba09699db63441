// The criteria a picture must meet to show its exercise truly (picture.hpp), checked on the
// model: the view chosen for each picture is the first that meets them.
#include <fmt/format.h>

#include <cmath>

#include "sheet/pictures/picture.hpp"
#include "sheet/pictures/picture_geometry.hpp"

namespace windschief {

namespace {

double printed(double modelCm)
{
    return modelCm * printShare;
}

double spaceDistance(const SpacePoint& p, const SpacePoint& q)
{
    return std::hypot(p.x1 - q.x1, p.x2 - q.x2, p.x3 - q.x3);
}

// Whether the line through p with direction v is coordinate axis i.
bool isAxis(const SpacePoint& p, const Whole3& v, std::size_t i)
{
    const std::int64_t c[] = {v.x1, v.x2, v.x3};
    const double q[] = {p.x1, p.x2, p.x3};
    for (std::size_t k = 0; k < 3; ++k) {
        if (k == i) continue;
        if (c[k] != 0 || std::abs(q[k]) > 1e-9) return false;
    }
    return true;
}

// How long a stretch of the segment runs along the axis: nearer to it than room and at an
// angle of less than the smallest angle.
double alongAxis(const PaperSegment& s, const PaperSegment& axis, double room, double smallest)
{
    if (paper::angleBetween(s, axis) >= smallest) return 0;
    constexpr int steps = 64;
    int near = 0;
    for (int k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        const PaperPoint p{s.from.x + t * (s.to.x - s.from.x), s.from.y + t * (s.to.y - s.from.y)};
        if (paper::distanceToSegment(p, axis) < room) ++near;
    }
    return paper::length(s) * near / (steps + 1);
}

const char* labelName(const LabelBox& b)
{
    static const char* const axisNames[] = {"x1", "x2", "x3"};
    static const char* const scaleNames[] = {"Zahl an x1", "Zahl an x2", "Zahl an x3"};
    switch (b.of) {
    case LabelOf::LineG: return "g";
    case LabelOf::LineH: return "h";
    case LabelOf::PointG: return "erster Punkt";
    case LabelOf::PointH: return "zweiter Punkt";
    case LabelOf::Axis: return axisNames[b.axis];
    case LabelOf::Scale: break;
    }
    return scaleNames[b.axis];
}

// The angle between a direction and axis i in space, in degrees from 0 to 90.
double angleToAxis(const Whole3& v, std::size_t i)
{
    const double c[] = {static_cast<double>(v.x1), static_cast<double>(v.x2),
                        static_cast<double>(v.x3)};
    const double n = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    return std::acos(std::min(1.0, std::abs(c[i]) / n)) * 180 / std::acos(-1.0);
}

// The angle between the directions of g and h in space, in degrees from 0 to 90.
double trueAngle(const WorkedExercise& e)
{
    const double u[] = {static_cast<double>(e.u.x1), static_cast<double>(e.u.x2),
                        static_cast<double>(e.u.x3)};
    const double w[] = {static_cast<double>(e.w.x1), static_cast<double>(e.w.x2),
                        static_cast<double>(e.w.x3)};
    const double uw = u[0] * w[0] + u[1] * w[1] + u[2] * w[2];
    const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
    const double ww = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
    return std::acos(std::min(1.0, std::abs(uw) / std::sqrt(uu * ww))) * 180 / std::acos(-1.0);
}

// Skew lines drawn so that they never seem to meet: apart, the perpendicular across both, no
// end near the other line, and where they cross the line behind left out.
void skewShortfalls(std::vector<std::string>& out, const Picture& pic, const WorkedExercise& e,
                    double need)
{
    if (paper::angleBetween(pic.g, pic.h) < smallestSkewAngle(e)) {
        out.push_back("g and h at a small angle");
    }
    if (printed(paper::length(pic.perpendicular)) < need - 1e-9) {
        out.push_back("the perpendicular is short");
    }
    if (paper::angleBetween(pic.perpendicular, pic.g) < criteria::perpendicularAngle ||
        paper::angleBetween(pic.perpendicular, pic.h) < criteria::perpendicularAngle) {
        out.push_back("the perpendicular along g or h");
    }
    for (const PaperPoint end : {pic.g.from, pic.g.to}) {
        if (printed(paper::distanceToSegment(end, pic.h)) < criteria::endRoom) {
            out.push_back("an end of g near h");
        }
    }
    for (const PaperPoint end : {pic.h.from, pic.h.to}) {
        if (printed(paper::distanceToSegment(end, pic.g)) < criteria::endRoom) {
            out.push_back("an end of h near g");
        }
    }
    if (paper::crosses(pic.g, pic.h) != pic.crossing.has_value()) {
        out.push_back("the crossing not shown");
    } else if (pic.crossing) {
        // The gap, and the feet clear of it (a foot in it would seem to be where they meet).
        const PictureCrossing& c = *pic.crossing;
        if (printed(c.gap) < criteria::crossingGap) out.push_back("the gap at the crossing short");
        for (const PaperPoint foot : {pic.footG, pic.footH}) {
            if (printed(paper::distance(foot, c.at) - c.gap) < criteria::crossingGap) {
                out.push_back("a foot at the crossing");
            }
        }
        // Nothing else there that the white stroke of SVG would break: no axis, no tick.
        for (const PictureAxis& axis : pic.axes) {
            std::vector<PaperSegment> marks = {axis.line};
            for (const PaperPoint& t : axis.ticks) marks.push_back({t, t});
            for (const PaperSegment& m : marks) {
                if (paper::distanceBetween(m, c.cover) < c.coverWidth / 2 + tickHalf + 0.02) {
                    out.push_back("an axis at the crossing");
                    break;
                }
            }
        }
    }
}

}  // namespace

double smallestSkewAngle(const WorkedExercise& e)
{
    return std::min(criteria::smallestAngle, criteria::skewSpread * trueAngle(e));
}

std::vector<std::string> shapeShortfalls(const Picture& pic, const WorkedExercise& e)
{
    std::vector<std::string> out;
    const bool two = pic.kind != PairKind::Identical;

    // Every drawn line at least 1 cm long.
    for (std::size_t i = 0; i < 3; ++i) {
        const double l = printed(paper::length(pic.axes[i].line));
        if (l < criteria::shortestLine) out.push_back(fmt::format("x{} is short", i + 1));
    }
    if (printed(paper::length(pic.g)) < criteria::shortestLine) out.push_back("g is short");
    if (two && printed(paper::length(pic.h)) < criteria::shortestLine) {
        out.push_back("h is short");
    }

    // g and h apart as their kind is.
    const double trueLength = spaceDistance(pic.footGSpace, pic.footHSpace);
    const double need = std::min(criteria::smallestGap,
                                 criteria::trueShare * trueLength * pic.scale * printShare);
    switch (pic.kind) {
    case PairKind::Skew:
        skewShortfalls(out, pic, e, need);
        break;
    case PairKind::Intersecting:
        if (paper::angleBetween(pic.g, pic.h) < std::min(criteria::smallestAngle, trueAngle(e))) {
            out.push_back("g and h at a small angle");
        }
        break;
    case PairKind::Parallel:
        if (printed(paper::length(pic.perpendicular)) < need - 1e-9) {
            out.push_back("the perpendicular is short");
        }
        if (paper::length(pic.g) < 1e-9 || printed(paper::distanceToLine(pic.h.from, pic.g)) < need - 1e-9) {
            out.push_back("g and h drawn too near");
        }
        break;
    case PairKind::Identical:
        if (printed(paper::distance(pic.footG, pic.footH)) < criteria::smallestGap) {
            out.push_back("A and B too near");
        }
        break;
    }

    // No marked point drawn on the origin that is not there (B of some exercises would be): at
    // least 0.15 cm from it, or half its true distance at the picture's scale.
    const struct {
        PaperPoint drawn;
        SpacePoint at;
    } marked[] = {{pic.footG, pic.footGSpace}, {pic.footH, pic.footHSpace}};
    for (const auto& m : marked) {
        const double away = std::hypot(m.at.x1, m.at.x2, m.at.x3);
        const double room =
            std::min(criteria::pointRoom, criteria::pointShare * away * pic.scale * printShare);
        if (printed(std::hypot(m.drawn.x, m.drawn.y)) < 1.1 * room) {
            out.push_back("a point drawn on the origin");
        }
    }

    // Neither line runs along an axis that it is not.
    const struct {
        const PaperSegment* drawn;
        SpacePoint at;
        Whole3 direction;
        const char* name;
    } lines[] = {{&pic.g, pic.footGSpace, e.u, "g"}, {&pic.h, pic.footHSpace, e.w, "h"}};
    for (const auto& l : lines) {
        if (!two && l.drawn == &pic.h) continue;
        for (std::size_t i = 0; i < 3; ++i) {
            if (isAxis(l.at, l.direction, i)) continue;
            // As for g and h: a line truly at a small angle to the axis may be drawn so. (A
            // little more room than the criterion's, so that no other way of measuring finds
            // a picture taken here to fall short.)
            const double run = printed(alongAxis(*l.drawn, pic.axes[i].line,
                                                 1.1 * criteria::axisRoom / printShare,
                                                 std::min(criteria::smallestAngle,
                                                          angleToAxis(l.direction, i))));
            if (run > 0.9 * criteria::alongAxis) {
                out.push_back(fmt::format("{} runs along x{}", l.name, i + 1));
            }
        }
    }

    return out;
}

std::vector<std::string> labelShortfalls(const Picture& pic)
{
    std::vector<std::string> out;
    // The picture within its size (and so within the sheet's column).
    if (pic.maxX - pic.minX > pictureWidth + 1e-9 || pic.maxY - pic.minY > pictureHeight + 1e-9) {
        out.push_back("the picture is too big");
    }
    // The labels: clear of the lines and of each other, each nearest what it names.
    const std::vector<LabelBox> labels = pictureLabels(pic);
    const std::vector<PaperSegment> drawn = pictureLines(pic);
    for (std::size_t a = 0; a < labels.size(); ++a) {
        for (std::size_t b = a + 1; b < labels.size(); ++b) {
            const bool names = labels[a].of != LabelOf::Scale || labels[b].of != LabelOf::Scale;
            if (names &&
                printed(paper::distanceBetween(labels[a], labels[b])) < criteria::labelRoom) {
                out.push_back(fmt::format("{} near {}", labelName(labels[a]), labelName(labels[b])));
            }
        }
        for (const PaperSegment& l : drawn) {
            if (printed(paper::distanceToBox(labels[a], l)) < criteria::lineRoom) {
                out.push_back(fmt::format("{} on a line", labelName(labels[a])));
                break;
            }
        }
        const LabelOwner owner = ownerOf(pic, labels[a]);
        double own = 1e300, other = 1e300;
        for (const PaperSegment& s : owner.own) own = std::min(own, paper::distanceToBox(labels[a], s));
        for (const PaperSegment& s : owner.others) {
            other = std::min(other, paper::distanceToBox(labels[a], s));
        }
        if (own >= other || printed(own) > criteria::labelReach) {
            out.push_back(fmt::format("{} away from what it names", labelName(labels[a])));
        }
    }
    return out;
}

std::vector<std::string> pictureShortfalls(const Picture& pic, const WorkedExercise& e)
{
    std::vector<std::string> out = shapeShortfalls(pic, e);
    const std::vector<std::string> labels = labelShortfalls(pic);
    out.insert(out.end(), labels.begin(), labels.end());
    return out;
}

}  // namespace windschief

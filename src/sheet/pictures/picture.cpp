#include "sheet/pictures/picture.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "sheet/pictures/picture_geometry.hpp"

namespace windschief {

namespace {

constexpr double smallestTickGap = 0.3;  // cm between two ticks on the shortest axis
constexpr double labelGap = 0.3;         // cm between a thing and the centre of its label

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

// The ends of each axis, in units: from a little below the smallest value of that coordinate
// among the points (and 0) to one unit beyond the largest (and 1), where the arrow is.
struct AxisRange {
    double lo = 0;
    double hi = 0;
};

}  // namespace

PaperPoint projectPoint(double x1, double x2, double x3, double scale, PictureView view)
{
    // Turned about x3 first, then tipped about the turned x2 (as the web page turns a picture),
    // then drawn as the books do.
    if (view.aboutX3 != 0) {
        const double a = view.aboutX3 * std::acos(-1.0) / 180;
        const double c = std::cos(a), s = std::sin(a);
        const double y1 = x1 * c - x2 * s;
        const double y2 = x1 * s + x2 * c;
        x1 = y1, x2 = y2;
    }
    if (view.tilt != 0) {
        const double b = view.tilt * std::acos(-1.0) / 180;
        const double c = std::cos(b), s = std::sin(b);
        const double z1 = x1 * c - x3 * s;
        const double z3 = x1 * s + x3 * c;
        x1 = z1, x3 = z3;
    }
    return {(x2 - x1 * recede) * scale, (x3 - x1 * recede) * scale};
}

SpacePoint towardsViewer(PictureView view)
{
    // (2, 1, 1) of the turned and tipped scene, the direction drawn as a point, taken back.
    const double pi = std::acos(-1.0);
    const double a = view.aboutX3 * pi / 180, b = view.tilt * pi / 180;
    const double y1 = 2 * std::cos(b) + std::sin(b), y2 = 1, x3 = std::cos(b) - 2 * std::sin(b);
    return {y1 * std::cos(a) + y2 * std::sin(a), -y1 * std::sin(a) + y2 * std::cos(a), x3};
}

PaperPoint projectPoint(const SpacePoint& p, double scale, PictureView view)
{
    return projectPoint(p.x1, p.x2, p.x3, scale, view);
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

// ---- Labels -------------------------------------------------------------------------------------

namespace {

// The room a name takes: main letters about 0.22 cm wide and 0.26 cm high (\small in LaTeX,
// 0.34 cm in SVG), a subscript 0.13 cm wide reaching 0.1 cm further down; numbers at the ticks
// 0.14 cm a digit.
constexpr double letterWidth = 0.22;
constexpr double subscriptWidth = 0.13;
constexpr double letterHalfHeight = 0.13;
constexpr double subscriptDepth = 0.1;
constexpr double digitWidth = 0.14;
constexpr double numberHalfHeight = 0.1;

LabelBox nameBox(LabelOf of, std::size_t axis, PaperPoint centre, std::size_t letters,
                 std::size_t subscripts)
{
    return {of, axis, centre,
            (letterWidth * static_cast<double>(letters) +
             subscriptWidth * static_cast<double>(subscripts)) /
                2,
            letterHalfHeight + (subscripts > 0 ? subscriptDepth / 2 : 0)};
}

std::size_t digitsOf(int v)
{
    std::size_t n = v < 0 ? 2 : 1;
    for (v = std::abs(v); v >= 10; v /= 10) ++n;
    return n;
}

LabelBox boxOf(const Picture& pic, LabelOf of, std::size_t axis, PaperPoint centre)
{
    switch (of) {
    case LabelOf::LineG:
        // "g = h" of identical lines: about as wide as four letters.
        return pic.kind == PairKind::Identical ? nameBox(of, 0, centre, 4, 0)
                                               : nameBox(of, 0, centre, 1, 0);
    case LabelOf::LineH:
        return nameBox(of, 0, centre, 1, 0);
    case LabelOf::PointG:
        return nameBox(of, 0, centre, 1, *pic.subG == '\0' ? 0 : 1);
    case LabelOf::PointH:
        return nameBox(of, 0, centre, 1, *pic.subH == '\0' ? 0 : 1);
    case LabelOf::Axis:
        return nameBox(of, axis, centre, 1, 1);
    case LabelOf::Scale:
        break;
    }
    const int value = pic.axes[axis].scaleValue != 0 ? pic.axes[axis].scaleValue : pic.tickStep;
    return {of, axis, centre, digitWidth * static_cast<double>(digitsOf(value)) / 2,
            numberHalfHeight};
}

}  // namespace

std::vector<LabelBox> pictureLabels(const Picture& pic)
{
    std::vector<LabelBox> out;
    for (std::size_t i = 0; i < pic.axes.size(); ++i) {
        out.push_back(boxOf(pic, LabelOf::Axis, i, pic.axes[i].label));
        if (pic.axes[i].firstTick) {
            out.push_back(boxOf(pic, LabelOf::Scale, i, *pic.axes[i].firstTick));
        }
    }
    out.push_back(boxOf(pic, LabelOf::LineG, 0, pic.labelG));
    if (pic.kind != PairKind::Identical) out.push_back(boxOf(pic, LabelOf::LineH, 0, pic.labelH));
    out.push_back(boxOf(pic, LabelOf::PointG, 0, pic.labelFootG));
    if (pic.kind != PairKind::Intersecting) {
        out.push_back(boxOf(pic, LabelOf::PointH, 0, pic.labelFootH));
    }
    return out;
}

std::vector<PaperSegment> pictureLines(const Picture& pic)
{
    std::vector<PaperSegment> out;
    for (const PictureAxis& axis : pic.axes) {
        out.push_back(axis.line);
        const double n = paper::length(axis.line);
        const double dx = (axis.line.to.x - axis.line.from.x) / n;
        const double dy = (axis.line.to.y - axis.line.from.y) / n;
        for (const PaperPoint& t : axis.ticks) {
            out.push_back({{t.x - dy * tickHalf, t.y + dx * tickHalf},
                           {t.x + dy * tickHalf, t.y - dx * tickHalf}});
        }
    }
    out.push_back(pic.g);
    if (pic.kind != PairKind::Identical) out.push_back(pic.h);
    if (pic.kind == PairKind::Skew || pic.kind == PairKind::Parallel) {
        out.push_back(pic.perpendicular);
    }
    return out;
}

LabelOwner ownerOf(const Picture& pic, const LabelBox& box)
{
    const auto point = [](PaperPoint p) { return PaperSegment{p, p}; };
    LabelOwner o;
    switch (box.of) {
    case LabelOf::PointG:
        o.own = {point(pic.footG)};
        if (pic.kind != PairKind::Intersecting) o.others = {point(pic.footH)};
        break;
    case LabelOf::PointH:
        o.own = {point(pic.footH)};
        o.others = {point(pic.footG)};
        break;
    case LabelOf::LineG:
        o.own = {pic.g};
        if (pic.kind != PairKind::Identical) o.others = {pic.h};
        break;
    case LabelOf::LineH:
        o.own = {pic.h};
        o.others = {pic.g};
        break;
    case LabelOf::Axis:
    case LabelOf::Scale:
        // An axis's name or number stands nearer to it than to the other axes and to the lines
        // (a number beside the perpendicular would read as its length).
        o.own = {pic.axes[box.axis].line};
        for (std::size_t j = 0; j < 3; ++j) {
            if (j != box.axis) o.others.push_back(pic.axes[j].line);
        }
        o.others.push_back(pic.g);
        if (pic.kind != PairKind::Identical) o.others.push_back(pic.h);
        if (pic.kind == PairKind::Skew || pic.kind == PairKind::Parallel) {
            o.others.push_back(pic.perpendicular);
        }
        break;
    }
    return o;
}

namespace {

// One place a label may take, with what does not change while the others are placed.
struct Place {
    PaperPoint centre;
    LabelBox box;
    int scaleValue = 0;  // for numbers: the tick's value
    bool fits = false;   // clear of the lines and nearest what it names
    double score = 0;    // more for more room, less for later places
};

// One label to be placed: the places it may take, the nicest first.
struct Wanted {
    LabelOf of = LabelOf::Axis;
    std::size_t axis = 0;
    std::vector<Place> places;
    PaperPoint* target = nullptr;
    int* value = nullptr;  // for numbers: where the tick's value goes
};

// Places around p: 24 directions (right first, then counter-clockwise) at a few distances.
void around(std::vector<PaperPoint>& out, PaperPoint p, std::initializer_list<double> distances)
{
    const double pi = std::acos(-1.0);
    for (const double r : distances) {
        for (int k = 0; k < 24; ++k) {
            const double angle = k * pi / 12;
            out.push_back({p.x + r * std::cos(angle), p.y + r * std::sin(angle)});
        }
    }
}

// Places near the ends of a segment: beyond each end, then beside it a little inside.
void nearEnds(std::vector<PaperPoint>& out, const PaperSegment& s, bool bothEnds)
{
    const double n = std::max(paper::length(s), 1e-9);
    const double dx = (s.to.x - s.from.x) / n, dy = (s.to.y - s.from.y) / n;
    const PaperPoint ends[] = {s.to, s.from};
    const double outward[] = {1.0, -1.0};
    for (int k = 0; k < (bothEnds ? 2 : 1); ++k) {
        const PaperPoint e = ends[k];
        const double o = outward[k];
        for (const double r : {0.3, 0.4}) out.push_back({e.x + o * dx * r, e.y + o * dy * r});
        for (const double side : {0.3, -0.3}) {
            out.push_back({e.x + o * dx * 0.2 - dy * side, e.y + o * dy * 0.2 + dx * side});
        }
        for (const double back : {0.15, 0.4, 0.7, 1.0}) {
            if (back > n / 2) break;
            for (const double side : {0.3, -0.3, 0.4, -0.4}) {
                out.push_back({e.x - o * dx * back - dy * side, e.y - o * dy * back + dx * side});
            }
        }
    }
}

double lineRoomOf(const LabelBox& b, const std::vector<PaperSegment>& lines)
{
    double room = 1;
    for (const PaperSegment& s : lines) {
        // Far segments need no exact look.
        const double left = std::min(s.from.x, s.to.x), right = std::max(s.from.x, s.to.x);
        const double low = std::min(s.from.y, s.to.y), high = std::max(s.from.y, s.to.y);
        const double dx = std::max({0.0, left - (b.centre.x + b.halfWidth),
                                    (b.centre.x - b.halfWidth) - right});
        const double dy = std::max({0.0, low - (b.centre.y + b.halfHeight),
                                    (b.centre.y - b.halfHeight) - high});
        if (std::max(dx, dy) >= room) continue;
        room = std::min(room, paper::distanceToBox(b, s));
    }
    return room;
}

// Fills in how well each place of the label suits it, apart from the other labels.
void weigh(const Picture& pic, Wanted& w, const std::vector<PaperSegment>& lines)
{
    const double lineNeed = criteria::lineRoom / printShare;
    const double reach = criteria::labelReach / printShare;
    if (w.places.empty()) return;
    const LabelOwner owner = ownerOf(pic, w.places.front().box);
    for (std::size_t i = 0; i < w.places.size(); ++i) {
        Place& p = w.places[i];
        const double lineRoom = lineRoomOf(p.box, lines);
        double own = 1e300, other = 1e300;
        for (const PaperSegment& s : owner.own) own = std::min(own, paper::distanceToBox(p.box, s));
        for (const PaperSegment& s : owner.others) {
            other = std::min(other, paper::distanceToBox(p.box, s));
        }
        p.fits = lineRoom >= lineNeed && own <= reach && own + 0.05 < other;
        p.score = std::min(lineRoom - lineNeed, 0.15) + std::min(other - own - 0.05, 0.1) -
                  std::max(own - reach, 0.0) - 0.01 * static_cast<double>(i);
    }
}

// Places the labels one by one in the given order, each at the best of its places; returns
// those that found no place meeting the criteria (they take the least bad one).
std::vector<std::size_t> placeInOrder(std::vector<Wanted>& wanted,
                                      const std::vector<std::size_t>& order)
{
    const double labelNeed = criteria::labelRoom / printShare;
    std::vector<LabelBox> placed;
    std::vector<std::size_t> misses;
    for (std::size_t k = 0; k < order.size(); ++k) {
        Wanted& w = wanted[order[k]];
        // The points whose names are still to come keep some room.
        std::vector<PaperPoint> pending;
        for (std::size_t j = k + 1; j < order.size(); ++j) {
            const Wanted& later = wanted[order[j]];
            if (later.of == LabelOf::PointG || later.of == LabelOf::PointH) {
                pending.push_back(later.places.front().box.centre);
            }
        }
        const Place* best = nullptr;
        const Place* bestAny = nullptr;
        double bestScore = -1e300, bestAnyScore = -1e300;
        for (const Place& p : w.places) {
            // A point's own spot (its first place) only marks it for the labels before it.
            if ((w.of == LabelOf::PointG || w.of == LabelOf::PointH) && &p == &w.places.front()) {
                continue;
            }
            double labelRoom = 1;
            for (const LabelBox& q : placed) {
                // Numbers need only stay clear of each other; names keep their room.
                const double need =
                    w.of == LabelOf::Scale && q.of == LabelOf::Scale ? 0.05 : labelNeed;
                labelRoom = std::min(labelRoom, paper::distanceBetween(p.box, q) - need);
            }
            double pendingRoom = 0.3;
            for (const PaperPoint& a : pending) {
                pendingRoom = std::min(pendingRoom, paper::distanceToBox(p.box, a));
            }
            const double score = p.score + std::min(labelRoom, 0.2) + (pendingRoom - 0.3);
            if (p.fits && labelRoom >= 0 && score > bestScore) best = &p, bestScore = score;
            const double anyScore = score + (p.fits ? 0 : -1) + std::min(labelRoom, 0.0) * 10;
            if (anyScore > bestAnyScore) bestAny = &p, bestAnyScore = anyScore;
        }
        if (best == nullptr) {
            best = bestAny;
            misses.push_back(order[k]);
        }
        *w.target = best->centre;
        if (w.value != nullptr) *w.value = best->scaleValue;
        placed.push_back(best->box);
    }
    return misses;
}

// What a label is, for the labels that found no room.
struct Missed {
    LabelOf of = LabelOf::Axis;
    std::size_t axis = 0;
};

// Places every label where it is free; returns those that found no such place.
std::vector<Missed> placeLabels(Picture& pic)
{
    const std::vector<PaperSegment> lines = pictureLines(pic);
    std::vector<Wanted> wanted;
    const auto want = [&](LabelOf of, std::size_t axis, const std::vector<PaperPoint>& at,
                          PaperPoint* target) {
        Wanted w;
        w.of = of;
        w.axis = axis;
        w.target = target;
        for (const PaperPoint& p : at) w.places.push_back({p, boxOf(pic, of, axis, p)});
        weigh(pic, w, lines);
        wanted.push_back(std::move(w));
    };
    std::vector<PaperPoint> at;
    // The points first: they have the least room. (The first place of each is the point itself,
    // which never fits: it marks the point for those placed before it.)
    at = {pic.footG};
    around(at, pic.footG, {0.28, 0.34, 0.42, 0.52, 0.64, 0.78});
    want(LabelOf::PointG, 0, at, &pic.labelFootG);
    if (pic.kind != PairKind::Intersecting) {
        at = {pic.footH};
        around(at, pic.footH, {0.28, 0.34, 0.42, 0.52, 0.64, 0.78});
        want(LabelOf::PointH, 0, at, &pic.labelFootH);
    }
    at.clear();
    nearEnds(at, pic.g, true);
    want(LabelOf::LineG, 0, at, &pic.labelG);
    if (pic.kind != PairKind::Identical) {
        at.clear();
        nearEnds(at, pic.h, true);
        want(LabelOf::LineH, 0, at, &pic.labelH);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        PictureAxis& axis = pic.axes[i];
        at.clear();
        nearEnds(at, axis.line, false);
        want(LabelOf::Axis, i, at, &axis.label);
        if (!axis.firstTick) continue;
        // The number beside the first positive tick, or else the second or third.
        const double n = paper::length(axis.line);
        const double dx = (axis.line.to.x - axis.line.from.x) / n;
        const double dy = (axis.line.to.y - axis.line.from.y) / n;
        Wanted number;
        number.of = LabelOf::Scale;
        number.axis = i;
        number.target = &*axis.firstTick;
        number.value = &axis.scaleValue;
        for (std::size_t k = 0; k < axis.ticks.size(); ++k) {
            const double value = axis.tickValues[k];
            if (value <= 0 || value > 3 * pic.tickStep) continue;
            const PaperPoint t = axis.ticks[k];
            std::vector<PaperPoint> beside;
            for (const double r : {0.25, 0.32, 0.4}) {
                for (const double side : {1.0, -1.0}) {
                    beside.push_back({t.x - dy * side * r, t.y + dx * side * r});
                }
            }
            around(beside, t, {0.3});
            for (const PaperPoint& p : beside) {
                Place place{p, {}, static_cast<int>(value)};
                place.box = boxOf(pic, LabelOf::Scale, i, p);
                place.box.halfWidth = digitWidth * static_cast<double>(digitsOf(place.scaleValue)) / 2;
                number.places.push_back(place);
            }
        }
        weigh(pic, number, lines);
        // The first tick's places before the others'.
        for (std::size_t k = 0; k < number.places.size(); ++k) {
            number.places[k].score -= 0.3 * (number.places[k].scaleValue / pic.tickStep - 1);
        }
        if (!number.places.empty()) wanted.push_back(std::move(number));
    }

    std::vector<std::size_t> order(wanted.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::vector<std::size_t> misses = placeInOrder(wanted, order);
    std::vector<std::size_t> bestOrder = order;
    std::size_t fewest = misses.size();
    // A label that found no room goes first in the next round.
    for (int round = 0; round < 4 && fewest > 0; ++round) {
        std::vector<std::size_t> next = misses;
        for (const std::size_t k : order) {
            if (std::find(misses.begin(), misses.end(), k) == misses.end()) next.push_back(k);
        }
        order = next;
        misses = placeInOrder(wanted, order);
        if (misses.size() < fewest) fewest = misses.size(), bestOrder = order;
    }
    if (bestOrder != order) misses = placeInOrder(wanted, bestOrder);

    // A number without room is left out, as long as another axis keeps its number.
    std::vector<Missed> missed;
    for (const std::size_t k : misses) missed.push_back({wanted[k].of, wanted[k].axis});
    std::size_t numbers = 0;
    for (const PictureAxis& axis : pic.axes) numbers += axis.firstTick ? 1u : 0u;
    std::vector<Missed> kept;
    for (const Missed& m : missed) {
        if (m.of == LabelOf::Scale && numbers > 1) {
            pic.axes[m.axis].firstTick.reset();
            pic.axes[m.axis].scaleValue = 0;
            --numbers;
        } else {
            kept.push_back(m);
        }
    }
    return kept;
}

// ---- Layout -------------------------------------------------------------------------------------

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
        // The foot F of b on g, as the model works it.
        const auto real = [](const Fraction& x) {
            return static_cast<double>(x.p) / static_cast<double>(x.q);
        };
        const std::array<Fraction, 3>& f = e.kindSteps.foot;
        m.fg = {real(f[0]), real(f[1]), real(f[2])};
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

// Where drawn g and h cross, which passes in front and how much of the other is left out.
std::optional<PictureCrossing> crossingOf(const Picture& pic)
{
    if (!paper::crosses(pic.g, pic.h)) return std::nullopt;
    const double gx = pic.g.to.x - pic.g.from.x, gy = pic.g.to.y - pic.g.from.y;
    const double hx = pic.h.to.x - pic.h.from.x, hy = pic.h.to.y - pic.h.from.y;
    const double ox = pic.h.from.x - pic.g.from.x, oy = pic.h.from.y - pic.g.from.y;
    const double across = gx * hy - gy * hx;
    const double t = (ox * hy - oy * hx) / across;  // along g, from 0 to 1
    const double s = (ox * gy - oy * gx) / across;  // along h
    PictureCrossing c;
    c.at = {pic.g.from.x + t * gx, pic.g.from.y + t * gy};
    // The two points of space drawn there differ by a multiple of the direction the view draws
    // as a point: the one further towards the viewer passes in front.
    const SpacePoint v = towardsViewer(pic.view);
    const auto depth = [&](const SpacePoint& from, const SpacePoint& to, double k) {
        return (from.x1 + k * (to.x1 - from.x1)) * v.x1 + (from.x2 + k * (to.x2 - from.x2)) * v.x2 +
               (from.x3 + k * (to.x3 - from.x3)) * v.x3;
    };
    c.gInFront = depth(pic.gFrom, pic.gTo, t) > depth(pic.hFrom, pic.hTo, s);
    // The gap along the line behind: its printed 0.1 cm with a little to spare, and where the
    // lines cross at a small angle as long as it takes to leave 0.08 cm between the line behind
    // and the middle of the one in front (more than the widths of the lines).
    const double sine = std::abs(across) / (std::hypot(gx, gy) * std::hypot(hx, hy));
    c.gap = std::max(1.1 * criteria::crossingGap / printShare, 0.08 / sine);
    // The white stroke: as wide as the gap across the line in front, and long enough to cover
    // the line behind over all its width.
    const double cosine = std::sqrt(std::max(0.0, 1 - sine * sine));
    c.coverWidth = 2 * c.gap * sine;
    const double reach = c.gap * cosine + lineWidth / 2 / sine + 0.02;
    const PaperSegment& front = c.gInFront ? pic.g : pic.h;
    const SpacePoint& from = c.gInFront ? pic.gFrom : pic.hFrom;
    const SpacePoint& to = c.gInFront ? pic.gTo : pic.hTo;
    const double along = c.gInFront ? t : s;
    const double share = reach / paper::length(front);
    const auto onFront = [&](double k) {
        return SpacePoint{from.x1 + k * (to.x1 - from.x1), from.x2 + k * (to.x2 - from.x2),
                          from.x3 + k * (to.x3 - from.x3)};
    };
    const auto onPaper = [&](double k) {
        return PaperPoint{front.from.x + k * (front.to.x - front.from.x),
                          front.from.y + k * (front.to.y - front.from.y)};
    };
    c.cover = {onPaper(along - share), onPaper(along + share)};
    c.coverFrom = onFront(along - share);
    c.coverTo = onFront(along + share);
    return c;
}

}  // namespace

std::array<PaperSegment, 2> rearPieces(const Picture& pic)
{
    const PaperSegment& rear = pic.crossing->gInFront ? pic.h : pic.g;
    const double n = paper::length(rear);
    const double dx = (rear.to.x - rear.from.x) / n, dy = (rear.to.y - rear.from.y) / n;
    const PaperPoint at = pic.crossing->at;
    const double gap = pic.crossing->gap;
    return {PaperSegment{rear.from, {at.x - dx * gap, at.y - dy * gap}},
            PaperSegment{{at.x + dx * gap, at.y + dy * gap}, rear.to}};
}

namespace {

// The picture's lines and points in the view at a scale of at most scaleCap cm per unit, without
// its labels.
Picture layOutShape(const WorkedExercise& e, PictureView view, PictureStretch stretch,
                    double scaleCap, const std::array<double, 3>& longer = {})
{
    Picture pic;
    pic.view = view;
    pic.stretch = stretch;
    pic.kind = e.kind;
    if (e.kind == PairKind::Intersecting) {
        pic.nameG = "S", pic.subG = "";
    } else if (e.kind == PairKind::Parallel) {
        pic.nameG = "F", pic.subG = "", pic.nameH = "B", pic.subH = "";
    } else if (e.kind == PairKind::Identical) {
        pic.nameG = "A", pic.subG = "", pic.nameH = "B", pic.subH = "";
    }
    const Marks marks = marksOf(e);
    const SpacePoint fg = marks.fg;
    const SpacePoint fh = marks.fh;
    // The scale that fits the axes and the lines into the picture's size, never more than the
    // books' 1 cm per unit. An axis or a line drawn too short reaches further (a line up to
    // twice as far), and the scale is found again.
    double stretchG = 1, stretchH = 1;
    std::array<double, 3> reach{};
    SpacePoint g0, g1, h0, h1;
    std::array<AxisRange, 3> range;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const auto take = [&](PaperPoint p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    };
    const double need = 1.1 * criteria::shortestLine / printShare;
    const auto drawnLength = [&](const SpacePoint& p, const SpacePoint& q) {
        const PaperPoint a = projectPoint(p, pic.scale, view), b = projectPoint(q, pic.scale, view);
        return std::hypot(a.x - b.x, a.y - b.y);
    };
    for (int round = 0; round < 8; ++round) {
        const double tg = stretchOf(e.u, marks.halfLength * stretch.g * stretchG);
        const double th = stretchOf(e.w, marks.halfLength * stretch.h * stretchH);
        g0 = along(marks.centreG, e.u, -tg), g1 = along(marks.centreG, e.u, tg);
        h0 = along(marks.centreH, e.w, -th), h1 = along(marks.centreH, e.w, th);
        const SpacePoint points[] = {fg, fh, g0, g1, h0, h1};
        // The axes hold the lines as far as they are drawn before a short one reaches further
        // (a line the view draws short can be long in space: it need not make the axes long).
        const double ug = stretchOf(e.u, marks.halfLength * stretch.g);
        const double uh = stretchOf(e.w, marks.halfLength * stretch.h);
        const SpacePoint held[] = {fg, fh, along(marks.centreG, e.u, -std::min(tg, ug)),
                                   along(marks.centreG, e.u, std::min(tg, ug)),
                                   along(marks.centreH, e.w, -std::min(th, uh)),
                                   along(marks.centreH, e.w, std::min(th, uh))};
        for (std::size_t i = 0; i < 3; ++i) {
            double lo = 0, hi = 1;
            for (const SpacePoint& p : held) {
                lo = std::min(lo, coordinate(p, i));
                hi = std::max(hi, coordinate(p, i));
            }
            range[i] = {lo - 0.5, hi + 1 + longer[i] + reach[i]};
        }
        minX = maxX = minY = maxY = 0;
        for (const SpacePoint& p : points) take(projectPoint(p, 1, view));
        for (std::size_t i = 0; i < 3; ++i) {
            const AxisRange& r = range[i];
            take(projectPoint(axisPoint(i, r.lo), 1, view));
            take(projectPoint(axisPoint(i, r.hi), 1, view));
        }
        const double room = 2 * (pictureMargin + labelGap);
        pic.scale = std::min({scaleCap, (pictureWidth - room) / (maxX - minX),
                              (pictureHeight - room) / (maxY - minY)});
        bool again = false;
        for (std::size_t i = 0; i < 3; ++i) {
            const PaperPoint unit = projectPoint(axisPoint(i, 1), pic.scale, view);
            const double drawn = (range[i].hi - range[i].lo) * std::hypot(unit.x, unit.y);
            if (drawn < need) {
                reach[i] += std::ceil((need - drawn) / std::hypot(unit.x, unit.y));
                again = true;
            }
        }
        const double lg = drawnLength(g0, g1), lh = drawnLength(h0, h1);
        if (lg < need && stretchG < 3) {
            stretchG = std::min(3.0, stretchG * need / std::max(lg, 1e-9) * 1.05);
            again = true;
        }
        if (e.kind != PairKind::Identical && lh < need && stretchH < 3) {
            stretchH = std::min(3.0, stretchH * need / std::max(lh, 1e-9) * 1.05);
            again = true;
        }
        if (!again) break;
    }
    // Ticks at 1, 2 or 5 times a power of ten units, whichever first leaves room between them on
    // the axis drawn shortest.
    double shortestUnit = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < 3; ++i) {
        const PaperPoint u = projectPoint(axisPoint(i, 1), pic.scale, view);
        shortestUnit = std::min(shortestUnit, std::hypot(u.x, u.y));
    }
    for (int step = 1;; step *= 10) {
        if (step * shortestUnit >= smallestTickGap) {
            pic.tickStep = step;
            break;
        }
        if (2 * step * shortestUnit >= smallestTickGap) {
            pic.tickStep = 2 * step;
            break;
        }
        if (5 * step * shortestUnit >= smallestTickGap) {
            pic.tickStep = 5 * step;
            break;
        }
    }

    const double s = pic.scale;
    for (std::size_t i = 0; i < 3; ++i) {
        const AxisRange& r = range[i];
        PictureAxis& axis = pic.axes[i];
        axis.line = {projectPoint(axisPoint(i, r.lo), s, view),
                     projectPoint(axisPoint(i, r.hi), s, view)};
        axis.lo = r.lo;
        axis.hi = r.hi;
        // Ticks up to half a unit before the tip, so that none sits in the arrow.
        const auto first = static_cast<long>(std::ceil(r.lo / pic.tickStep));
        const auto last = static_cast<long>(std::floor((r.hi - 0.5) / pic.tickStep));
        for (long k = first; k <= last; ++k) {
            if (k == 0) continue;
            const auto value = static_cast<double>(k * pic.tickStep);
            axis.ticks.push_back(projectPoint(axisPoint(i, value), s, view));
            axis.tickValues.push_back(value);
        }
        // The step beside the first positive tick (placed with the other labels).
        if (last >= 1) axis.firstTick = projectPoint(axisPoint(i, pic.tickStep), s, view);
        axis.label = axis.line.to;
    }

    pic.gFrom = g0, pic.gTo = g1, pic.hFrom = h0, pic.hTo = h1;
    pic.footGSpace = fg, pic.footHSpace = fh;
    pic.g = {projectPoint(g0, s, view), projectPoint(g1, s, view)};
    pic.h = {projectPoint(h0, s, view), projectPoint(h1, s, view)};
    pic.footG = projectPoint(fg, s, view);
    pic.footH = projectPoint(fh, s, view);
    pic.perpendicular = {pic.footG, pic.footH};
    if (e.kind == PairKind::Identical) {
        // One line: h is g.
        pic.h = pic.g;
        pic.hFrom = g0, pic.hTo = g1;
    }
    if (e.kind == PairKind::Skew) pic.crossing = crossingOf(pic);
    return pic;
}

// The picture with its labels, and the box around all of it; the labels that found no room.
std::pair<Picture, std::vector<Missed>> layOut(const WorkedExercise& e, PictureView view,
                                               PictureStretch stretch, double scaleCap,
                                               const std::array<double, 3>& longer)
{
    Picture pic = layOutShape(e, view, stretch, scaleCap, longer);
    std::vector<Missed> missed = placeLabels(pic);

    // The box: everything drawn, and the margin that holds the labels.
    double minX = pic.footG.x, maxX = pic.footG.x, minY = pic.footG.y, maxY = pic.footG.y;
    const auto take = [&](PaperPoint p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    };
    for (const PaperSegment& l : pictureLines(pic)) take(l.from), take(l.to);
    take(pic.footH);
    for (const LabelBox& b : pictureLabels(pic)) take(b.centre);
    pic.minX = minX - pictureMargin;
    pic.maxX = maxX + pictureMargin;
    pic.minY = minY - pictureMargin;
    pic.maxY = maxY + pictureMargin;
    return {pic, missed};
}

}  // namespace

Picture pictureOf(const WorkedExercise& e, PictureView view, PictureStretch stretch)
{
    // Labels placed beyond the room kept for them make the box too big: then a smaller scale.
    // An axis whose name or number finds no room reaches a tick further, up to three times.
    double cap = 1;
    std::array<double, 3> longer{};
    auto [pic, missed] = layOut(e, view, stretch, cap, longer);
    std::optional<Picture> best;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (int round = 0; round < 10; ++round) {
        const double width = pic.maxX - pic.minX, height = pic.maxY - pic.minY;
        const bool fits = width <= pictureWidth + 1e-9 && height <= pictureHeight + 1e-9;
        if (fits && missed.empty()) return pic;
        if (fits && missed.size() < fewest) best = pic, fewest = missed.size();
        if (!fits) {
            const double shrink =
                std::min((pictureWidth - 2 * pictureMargin) / (width - 2 * pictureMargin),
                         (pictureHeight - 2 * pictureMargin) / (height - 2 * pictureMargin));
            cap = pic.scale * std::min(shrink, 0.99);
        } else {
            bool longerAxis = false;
            for (const Missed& m : missed) {
                if ((m.of == LabelOf::Axis || m.of == LabelOf::Scale) &&
                    longer[m.axis] < 3 * pic.tickStep) {
                    longer[m.axis] += pic.tickStep;
                    longerAxis = true;
                }
            }
            if (!longerAxis) break;
        }
        std::tie(pic, missed) = layOut(e, view, stretch, cap, longer);
    }
    return best ? *best : pic;
}

namespace {

// Whether the view draws any two axes at least 40° apart (as every turn of pictureTurns does
// untipped), so that none seems to run along another.
bool axesApart(PictureView view)
{
    std::array<PaperSegment, 3> axes;
    for (std::size_t i = 0; i < 3; ++i) {
        axes[i] = {{0, 0}, projectPoint(axisPoint(i, 1), 1, view)};
    }
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = i + 1; j < 3; ++j) {
            if (paper::angleBetween(axes[i], axes[j]) < 40) return false;
        }
    }
    return true;
}

// Whether the view draws skew lines' directions apart as the criteria ask, whatever the stretch
// and the scale: g and h 10° apart (smallestSkewAngle) and the common perpendicular 15° from
// each. (A quick test before the picture is laid out.)
bool directionsApart(const WorkedExercise& e, PictureView view)
{
    if (e.kind != PairKind::Skew) return true;
    const auto drawn = [&](const Whole3& v) {
        return PaperSegment{{0, 0}, projectPoint(spaceOf(v), 1, view)};
    };
    const PaperSegment u = drawn(e.u), w = drawn(e.w);
    const double slack = 1e-6;  // the criteria decide the borderline
    if (paper::angleBetween(u, w) < smallestSkewAngle(e) - slack) return false;
    const PaperSegment d = drawn(e.d);
    return paper::angleBetween(d, u) >= criteria::perpendicularAngle - slack &&
           paper::angleBetween(d, w) >= criteria::perpendicularAngle - slack;
}

}  // namespace

std::vector<PictureView> pictureViews()
{
    std::vector<PictureView> views;
    const auto add = [&](PictureView v) {
        const bool known = std::any_of(views.begin(), views.end(), [&](PictureView k) {
            return k.aboutX3 == v.aboutX3 && k.tilt == v.tilt;
        });
        if (!known && axesApart(v)) views.push_back(v);
    };
    for (const int tilt : pictureTilts) {
        for (const int turn : pictureTurns) add({turn, tilt});
    }
    // Then every turn and tilt in steps of 5°, the smaller tilts first, and among the turns the
    // quarter turns, the eighths and the multiples of 15° before the others.
    for (int tilt = 0; tilt <= 60; tilt += 5) {
        for (const int sign : {-1, 1}) {
            for (const int step : {90, 45, 15, 5}) {
                for (int turn = -180 + step; turn <= 180; turn += step) add({turn, sign * tilt});
            }
        }
    }
    return views;
}

Picture pictureOf(const WorkedExercise& e)
{
    // A view whose lines and points already fall short needs no labels: the next is tried.
    std::optional<Picture> best;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    PictureView bestView;
    PictureStretch bestStretch;
    std::size_t fewestShape = std::numeric_limits<std::size_t>::max();
    static const std::vector<PictureView> views = pictureViews();
    for (const PictureView view : views) {
        if (!directionsApart(e, view)) continue;
        for (const PictureStretch stretch : pictureStretches) {
            // Identical lines are one line, whose stretch is g's, drawn beyond both A and B.
            if (e.kind == PairKind::Identical && (stretch.h != 1 || stretch.g < 1)) continue;
            const std::size_t shape =
                shapeShortfalls(layOutShape(e, view, stretch, 1), e).size();
            if (shape > 0) {
                if (shape < fewestShape) {
                    fewestShape = shape, bestView = view, bestStretch = stretch;
                }
                continue;
            }
            Picture pic = pictureOf(e, view, stretch);
            const std::size_t n = pictureShortfalls(pic, e).size();
            if (n == 0) return pic;
            if (n < fewest) fewest = n, best = std::move(pic);
        }
    }
    return best ? *best : pictureOf(e, bestView, bestStretch);
}

}  // namespace windschief

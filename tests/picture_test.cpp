// The picture of a solution, checked in numbers: where the Schrägbild puts each point, the feet
// on their lines, the perpendicular between the feet, and everything inside the picture's box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "search/count.hpp"
#include "search/search.hpp"
#include "sheet/model/draw.hpp"
#include "sheet/pictures/picture.hpp"
#include "sheet/model/sheet.hpp"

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

::testing::AssertionResult near(PaperPoint p, PaperPoint q)
{
    if (std::abs(p.x - q.x) < tolerance && std::abs(p.y - q.y) < tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << p.x << ", " << p.y << ") is not (" << q.x << ", " << q.y << ")";
}

PaperPoint projected(const Whole3& v, double scale)
{
    return projectPoint(static_cast<double>(v.x1), static_cast<double>(v.x2),
                        static_cast<double>(v.x3), scale);
}

PaperPoint projectedAlong(const Whole3& p, const Whole3& v, double t, double scale)
{
    return projectPoint(static_cast<double>(p.x1) + t * static_cast<double>(v.x1),
                        static_cast<double>(p.x2) + t * static_cast<double>(v.x2),
                        static_cast<double>(p.x3) + t * static_cast<double>(v.x3), scale);
}

// Checks one exercise's picture.
void checkPicture(const WorkedExercise& e)
{
    SCOPED_TRACE("Nr. " + std::to_string(e.number));
    const Picture pic = pictureOf(e);
    const double s = pic.scale;
    ASSERT_GT(s, 0);
    ASSERT_LE(s, 1);

    // The feet where the projection puts them, and the perpendicular between them.
    EXPECT_TRUE(near(pic.footG, projected(e.footG, s)));
    EXPECT_TRUE(near(pic.footH, projected(e.footH, s)));
    EXPECT_TRUE(near(pic.perpendicular.from, pic.footG));
    EXPECT_TRUE(near(pic.perpendicular.to, pic.footH));

    // Each line's stretch runs the same way to both sides of its foot, along its direction:
    // so the foot lies on it, in its middle.
    const double halfLength = std::max(3.0, std::sqrt(static_cast<double>(e.distanceSquared)));
    const double tg = stretchOf(e.u, halfLength);
    const double th = stretchOf(e.w, halfLength);
    EXPECT_TRUE(near(pic.g.from, projectedAlong(e.footG, e.u, -tg, s)));
    EXPECT_TRUE(near(pic.g.to, projectedAlong(e.footG, e.u, tg, s)));
    EXPECT_TRUE(near(pic.h.from, projectedAlong(e.footH, e.w, -th, s)));
    EXPECT_TRUE(near(pic.h.to, projectedAlong(e.footH, e.w, th, s)));
    // The stretch reaches beyond the perpendicular's length to each side.
    EXPECT_GE(tg * std::sqrt(static_cast<double>(e.uu)), 3.0 - tolerance);

    // Everything inside the box, and the box within the picture's size.
    std::vector<PaperPoint> drawn = {pic.g.from, pic.g.to, pic.h.from, pic.h.to, pic.footG,
                                     pic.footH, pic.labelG, pic.labelH, pic.labelFootG,
                                     pic.labelFootH};
    for (const PictureAxis& axis : pic.axes) {
        drawn.push_back(axis.line.from);
        drawn.push_back(axis.line.to);
        drawn.push_back(axis.label);
        if (axis.firstTick) drawn.push_back(*axis.firstTick);
        drawn.insert(drawn.end(), axis.ticks.begin(), axis.ticks.end());
    }
    for (const PaperPoint& p : drawn) {
        EXPECT_GE(p.x, pic.minX + pictureMargin - tolerance);
        EXPECT_LE(p.x, pic.maxX - pictureMargin + tolerance);
        EXPECT_GE(p.y, pic.minY + pictureMargin - tolerance);
        EXPECT_LE(p.y, pic.maxY - pictureMargin + tolerance);
    }
    EXPECT_LE(pic.maxX - pic.minX, pictureWidth + tolerance);
    EXPECT_LE(pic.maxY - pic.minY, pictureHeight + tolerance);

    // The axes pass through the origin, each along its own direction, with the ticks on them
    // at least 0.3 cm apart, the first one (if any) at the tick step.
    const PaperPoint unit[] = {projectPoint(1, 0, 0, s), projectPoint(0, 1, 0, s),
                               projectPoint(0, 0, 1, s)};
    for (std::size_t i = 0; i < 3; ++i) {
        const PictureAxis& axis = pic.axes[i];
        const PaperPoint tip = axis.line.to;
        const PaperPoint tail = axis.line.from;
        // tip and tail are multiples of the axis's unit, the tip positive, the tail not.
        const double crossTip = tip.x * unit[i].y - tip.y * unit[i].x;
        const double crossTail = tail.x * unit[i].y - tail.y * unit[i].x;
        EXPECT_NEAR(crossTip, 0, tolerance);
        EXPECT_NEAR(crossTail, 0, tolerance);
        EXPECT_GT(tip.x * unit[i].x + tip.y * unit[i].y, 0);
        EXPECT_LT(tail.x * unit[i].x + tail.y * unit[i].y, 0);
        // Each tick at a nonzero multiple of the tick step, the step at least 0.3 cm long.
        const double stepLength = pic.tickStep * std::hypot(unit[i].x, unit[i].y);
        EXPECT_GE(stepLength, 0.3 - tolerance);
        for (const PaperPoint& t : axis.ticks) {
            EXPECT_NEAR(t.x * unit[i].y - t.y * unit[i].x, 0, tolerance);
            const double k = (t.x * unit[i].x + t.y * unit[i].y) /
                             (unit[i].x * unit[i].x + unit[i].y * unit[i].y) / pic.tickStep;
            EXPECT_NEAR(k, std::round(k), 1e-6);
            EXPECT_NE(std::round(k), 0);
        }
    }
}

TEST(Picture, EveryExerciseOfSmallBounds)
{
    // Collected first: the checks stay out of the search's innermost loop.
    std::vector<LinePair> pairs;
    searchExercises(SearchBounds{-2, 2}, [&](const LinePair& pair) { pairs.push_back(pair); });
    ASSERT_EQ(pairs.size(), 5952u);
    for (std::size_t k = 0; k < pairs.size(); ++k) checkPicture(workExercise(1, k + 1, pairs[k]));
}

TEST(Picture, DrawnExercisesOfWiderBounds)
{
    struct Case {
        SearchBounds bounds;
        std::size_t n;
    };
    for (const Case& c : {Case{{-5, 5}, 300}, Case{{-9, 9}, 200}}) {
        SCOPED_TRACE(std::to_string(c.bounds.lower) + ".." + std::to_string(c.bounds.upper));
        const auto total = countExercises(c.bounds);
        ASSERT_TRUE(total);
        const std::vector<std::uint64_t> numbers = drawNumbers(18, *total, c.n);
        const auto pairs = exercisesAt(c.bounds, numbers);
        ASSERT_TRUE(pairs);
        double smallest = 1;
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            const WorkedExercise e = workExercise(k + 1, numbers[k], (*pairs)[k]);
            checkPicture(e);
            smallest = std::min(smallest, pictureOf(e).scale);
        }
        // Wide bounds need pictures smaller than the books' centimetre per unit.
        EXPECT_LT(smallest, 1);
    }
}

}  // namespace
}  // namespace windschief

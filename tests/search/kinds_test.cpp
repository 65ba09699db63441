#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "search/intersecting.hpp"
#include "search/kinds.hpp"

namespace windschief {
namespace {

__extension__ using Wide = __int128;

std::string name(const SearchBounds& b)
{
    return std::to_string(b.lower) + ".." + std::to_string(b.upper);
}

std::string text(const KindPair& p)
{
    std::string t = kindName(p.kind);
    for (const Whole3* v : {&p.a, &p.u, &p.b, &p.w}) {
        t += " (" + std::to_string((*v)[0]) + "," + std::to_string((*v)[1]) + "," +
             std::to_string((*v)[2]) + ")";
    }
    return t;
}

// An order-free fingerprint of a set of exercises: the sum of a mix of each one's numbers.
std::uint64_t mix(const KindPair& p)
{
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    for (const Whole3* v : {&p.a, &p.u, &p.b, &p.w}) {
        for (const std::int64_t x : {v->x1, v->x2, v->x3}) {
            h ^= static_cast<std::uint64_t>(x) + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
        }
    }
    return h;
}

Whole3 cross(const Whole3& x, const Whole3& y)
{
    return {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
}

std::int64_t dot(const Whole3& x, const Whole3& y)
{
    return x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
}

bool isZero(const Whole3& v)
{
    return v[0] == 0 && v[1] == 0 && v[2] == 0;
}

// The kind of g: a + r*u and h: b + s*w as a student finds it, or nothing for a pair that is
// none of the exercises: lines that meet, but not at shifts kg = -r and kh = -s that are
// nonzero whole numbers between the bounds, or at a point outside them.
std::optional<PairKind> kindByDefinition(const SearchBounds& bounds, const Whole3& a, const Whole3& u,
                                         const Whole3& b, const Whole3& w)
{
    const Whole3 ba{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const Whole3 n = cross(u, w);
    if (isZero(n)) {
        if (isZero(ba)) return std::nullopt;
        return isZero(cross(ba, u)) ? PairKind::Identical : PairKind::Parallel;
    }
    if (dot(ba, n) != 0) return PairKind::Skew;
    // a + r*u = b + s*w: r = ((b - a) x w)*n / n*n, s = ((b - a) x u)*n / n*n.
    const std::int64_t nn = dot(n, n);
    const std::int64_t rn = dot(cross(ba, w), n);
    const std::int64_t sn = dot(cross(ba, u), n);
    if (rn % nn != 0 || sn % nn != 0) return std::nullopt;
    const std::int64_t kg = -rn / nn;
    const std::int64_t kh = -sn / nn;
    const auto within = [&](std::int64_t x) { return bounds.lower <= x && x <= bounds.upper; };
    if (kg == 0 || kh == 0 || !within(kg) || !within(kh)) return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!within(a[i] - kg * u[i])) return std::nullopt;
    }
    return PairKind::Intersecting;
}

struct Tally {
    std::uint64_t count = 0;
    std::uint64_t fingerprint = 0;
};

// Every choice of the twelve printed numbers, sorted by the kind its lines have.
std::map<PairKind, Tally> tallyByDefinition(const SearchBounds& bounds)
{
    std::vector<std::int64_t> values;
    for (std::int64_t x = bounds.lower; x <= bounds.upper; ++x) {
        if (x != 0) values.push_back(x);
    }
    std::vector<Whole3> points;
    for (const auto x : values) {
        for (const auto y : values) {
            for (const auto z : values) points.push_back({x, y, z});
        }
    }
    std::map<PairKind, Tally> tally;
    for (const Whole3& u : points) {
        for (const Whole3& w : points) {
            for (const Whole3& a : points) {
                for (const Whole3& b : points) {
                    const auto kind = kindByDefinition(bounds, a, u, b, w);
                    if (!kind || *kind == PairKind::Skew) continue;
                    Tally& t = tally[*kind];
                    ++t.count;
                    t.fingerprint += mix({*kind, a, u, b, w});
                }
            }
        }
    }
    return tally;
}

const PairKind otherKinds[] = {PairKind::Intersecting, PairKind::Parallel, PairKind::Identical};

TEST(Kinds, CountsAndWalksAgreeWithEveryChoiceOfTheTwelveNumbers)
{
    for (const SearchBounds bounds : {SearchBounds{-1, 2}, SearchBounds{-2, 1}, SearchBounds{1, 3},
                                      SearchBounds{-3, -1}, SearchBounds{-2, 2},
                                      SearchBounds{-1, 3}, SearchBounds{2, 5},
                                      SearchBounds{2, 2}}) {
        SCOPED_TRACE(name(bounds));
        std::map<PairKind, Tally> expected = tallyByDefinition(bounds);
        for (const PairKind kind : otherKinds) {
            SCOPED_TRACE(kindName(kind));
            Tally walked;
            walkKind(bounds, kind, [&](const KindPair& p) {
                EXPECT_EQ(p.kind, kind);
                ++walked.count;
                walked.fingerprint += mix(p);
                return true;
            });
            EXPECT_EQ(walked.count, expected[kind].count);
            EXPECT_EQ(walked.fingerprint, expected[kind].fingerprint);
            EXPECT_EQ(countOfKind(bounds, kind), expected[kind].count);
        }
    }
}

TEST(Kinds, CountsOfTheKinds)
{
    struct Case {
        SearchBounds bounds;
        std::uint64_t skew, intersecting, parallel, identical;
    };
    const Case cases[] = {
        {{-1, 2}, 168, 3726, 27216, 162},
        {{-2, 2}, 5952, 87360, 642048, 3072},
        // No printable value, or a single one: nothing to draw a pair of lines with.
        {{0, 0}, 0, 0, 0, 0},
        {{3, 2}, 0, 0, 0, 0},
        {{2, 2}, 0, 0, 0, 0},
        // Bounds of one sign where a = S + kg*u cannot stay within them.
        {{2, 5}, 0, 0, 305064, 1368},
        {{-5, -2}, 0, 0, 305064, 1368},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.bounds));
        EXPECT_EQ(countOfKind(c.bounds, PairKind::Skew), c.skew);
        EXPECT_EQ(countOfKind(c.bounds, PairKind::Intersecting), c.intersecting);
        EXPECT_EQ(countOfKind(c.bounds, PairKind::Parallel), c.parallel);
        EXPECT_EQ(countOfKind(c.bounds, PairKind::Identical), c.identical);
    }
}

TEST(Kinds, EveryNumberGivesTheExerciseOfThatPlaceInTheWalk)
{
    for (const SearchBounds bounds : {SearchBounds{-1, 2}, SearchBounds{-2, 2},
                                      SearchBounds{-3, 1}, SearchBounds{1, 4}}) {
        SCOPED_TRACE(name(bounds));
        for (const PairKind kind : pairKinds) {
            SCOPED_TRACE(kindName(kind));
            std::vector<KindPair> walked;
            walkKind(bounds, kind, [&](const KindPair& p) {
                walked.push_back(p);
                return true;
            });
            std::vector<std::uint64_t> ks(walked.size());
            std::iota(ks.begin(), ks.end(), std::uint64_t{1});
            const auto found = kindPairsAt(bounds, kind, ks);
            ASSERT_TRUE(found);
            ASSERT_EQ(found->size(), walked.size());
            for (std::size_t i = 0; i < walked.size(); ++i) {
                ASSERT_EQ(text((*found)[i]), text(walked[i])) << "number " << i + 1;
            }
            // Out of range, at either end.
            const std::uint64_t zero[] = {0};
            const std::uint64_t past[] = {walked.size() + 1};
            EXPECT_FALSE(kindPairsAt(bounds, kind, zero));
            EXPECT_FALSE(kindPairsAt(bounds, kind, past));
        }
    }
}

TEST(Kinds, NumbersInAnyOrderWithRepeats)
{
    const SearchBounds bounds{-2, 2};
    for (const PairKind kind : otherKinds) {
        SCOPED_TRACE(kindName(kind));
        const std::uint64_t ks[] = {500, 3, 500, 1, 3000};
        const auto found = kindPairsAt(bounds, kind, ks);
        ASSERT_TRUE(found);
        for (std::size_t i = 0; i < std::size(ks); ++i) {
            const std::uint64_t one[] = {ks[i]};
            EXPECT_EQ(text((*found)[i]), text(kindPairsAt(bounds, kind, one)->front()));
        }
    }
}

// The numbering is fixed: a sheet made today names the same exercises in every later version.
TEST(Kinds, PinnedNumbersOfTheDefaultBounds)
{
    struct Case {
        PairKind kind;
        std::uint64_t k;
        const char* pair;
    };
    const Case cases[] = {
#include "kinds_pinned.inc"
    };
    const SearchBounds bounds{-5, 5};
    for (const Case& c : cases) {
        const std::uint64_t one[] = {c.k};
        EXPECT_EQ(text(kindPairsAt(bounds, c.kind, one)->front()), c.pair) << c.k;
    }
}

// The meeting point of each intersecting pair, from the walk: on both lines, within the bounds.
TEST(Kinds, IntersectingPairsMeetAtTheirPoint)
{
    const SearchBounds bounds{-2, 3};
    std::uint64_t n = 0;
    walkIntersecting(bounds, [&](const KindPair& p, const Meeting& m) {
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(p.a[i], m.s[i] + m.kg * p.u[i]);
            EXPECT_EQ(p.b[i], m.s[i] + m.kh * p.w[i]);
        }
        EXPECT_EQ(kindByDefinition(bounds, p.a, p.u, p.b, p.w), PairKind::Intersecting);
        return ++n < 20000;
    });
    EXPECT_EQ(n, 20000u);
}

}  // namespace
}  // namespace windschief

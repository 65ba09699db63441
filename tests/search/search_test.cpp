#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "exact_check.hpp"
#include "pair_digest.hpp"
#include "search/search.hpp"

namespace windschief {
namespace {

using testing::PairDigest;

constexpr double Candidate::*levels[12] = {
    &Candidate::d1, &Candidate::d2, &Candidate::d3, &Candidate::u2, &Candidate::u3, &Candidate::w2,
    &Candidate::w3, &Candidate::kg, &Candidate::kh, &Candidate::p1, &Candidate::p2, &Candidate::p3};

// Everything the acceptance test decides without looking at p. When this fails, no p can help.
bool outerMayPass(const LinePair& t, const SearchBounds& b)
{
    for (double v : {t.d.x1, t.d.x2, t.d.x3, t.u.x1, t.u.x2, t.u.x3, t.w.x1, t.w.x2, t.w.x3, t.kg,
                     t.kh}) {
        if (v == 0) return false;
    }
    for (double v : {t.u.x1, t.w.x1}) {
        if (v < b.lower || v > b.upper || v != std::trunc(v)) return false;
    }
    const bool parallel = t.u.x2 / t.w.x2 == t.u.x1 / t.w.x1 && t.u.x3 / t.w.x3 == t.u.x2 / t.w.x2;
    return !parallel;
}

// The walk over all candidates, one at a time, with buildLinePair and isNiceExercise. With
// skipHopelessFeet it leaves out the three innermost loops where the outer nine values already
// decide the rejection; every candidate it does reach is still built and tested in full.
struct LiteralWalk {
    SearchBounds bounds;
    bool skipHopelessFeet = false;
    PairDigest digest;
    std::optional<LinePair> first;
    Candidate c;

    void walk(int level)
    {
        if (level == 12) {
            if (c.d1 == 0) return;
            const LinePair t = buildLinePair(c);
            if (isNiceExercise(t, bounds)) {
                if (!first) first = t;
                digest.add(t);
            }
            return;
        }
        if (level == 9 && skipHopelessFeet &&
            (c.d1 == 0 || !outerMayPass(buildLinePair(c), bounds))) {
            return;
        }
        double& v = c.*levels[level];
        for (v = bounds.lower; !(bounds.upper < v); v += 1.0) {
            walk(level + 1);
        }
    }
};

PairDigest literalDigest(const SearchBounds& b, bool skipHopelessFeet)
{
    LiteralWalk walk{b, skipHopelessFeet, {}, {}, {}};
    walk.walk(0);
    return walk.digest;
}

PairDigest searchDigest(const SearchBounds& b)
{
    PairDigest digest;
    searchExercises(b, [&](const LinePair& t) { digest.add(t); });
    return digest;
}

struct WalkCase {
    std::int32_t lower;
    std::int32_t upper;
    std::int64_t count;  // -1: not known beforehand
    bool skipHopelessFeet;
};

void PrintTo(const WalkCase& w, std::ostream* os)
{
    *os << w.lower << ".." << w.upper;
}

class SearchAgainstLiteralWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(SearchAgainstLiteralWalk, SamePairsInSameOrder)
{
    const WalkCase w = GetParam();
    const SearchBounds b{w.lower, w.upper};
    const PairDigest expected = literalDigest(b, w.skipHopelessFeet);
    const PairDigest actual = searchDigest(b);
    if (w.count >= 0) {
        EXPECT_EQ(expected.count, w.count);
    }
    EXPECT_EQ(actual.count, expected.count);
    EXPECT_EQ(actual.hash, expected.hash);
}

// Among them bounds of one sign (no exercise at all, recognised at the outermost loops) and
// bounds such as -1..5 and -5..1, where many d leave no room for any direction.
INSTANTIATE_TEST_SUITE_P(
    Bounds, SearchAgainstLiteralWalk,
    ::testing::Values(WalkCase{-1, 2, 168, false}, WalkCase{-1, 1, 0, false},
                      WalkCase{0, 0, 0, false}, WalkCase{3, 3, 0, false},
                      WalkCase{-4, -4, 0, false}, WalkCase{2, -2, 0, false},
                      WalkCase{-2, 2, 5952, true}, WalkCase{1, 5, 0, true},
                      WalkCase{-5, -1, -1, true}, WalkCase{-2, 3, 123948, true},
                      WalkCase{-3, 2, 123948, true}, WalkCase{-1, 4, -1, true},
                      WalkCase{-4, 1, -1, true}, WalkCase{-1, 3, -1, true},
                      WalkCase{-1, 5, 218526, true}, WalkCase{-5, 1, 202626, true},
                      WalkCase{-6, -2, 0, true}, WalkCase{0, 4, 0, true}),
    [](const auto& param) {
        auto name = [](std::int32_t v) {
            return (v < 0 ? "m" : "") + std::to_string(v < 0 ? -v : v);
        };
        return name(param.param.lower) + "_" + name(param.param.upper);
    });

// The first pairs of a search, and how many there are in all.
struct Found {
    std::vector<LinePair> firstTwo;
    std::int64_t count = 0;
};

Found searchFirstTwo(const SearchBounds& b)
{
    Found found;
    searchExercises(b, [&](const LinePair& t) {
        if (found.firstTwo.size() < 2) found.firstTwo.push_back(t);
        ++found.count;
    });
    return found;
}

TEST(SearchExercises, FirstPairsOfSmallBounds)
{
    struct Case {
        SearchBounds bounds;
        std::vector<Candidate> first;  // the first pairs, in order
    };
    const Case cases[] = {
        {{-1, 2},
         {{-1, -1, -1, -1, -1, -1, 2, -1, 1, 1, 1, 0}, {-1, -1, -1, -1, -1, -1, 2, -1, 1, 1, 1, 1}}},
        {{-2, 2}, {{-2, -2, -2, -2, 1, -1, -1, -1, -1, 2, -1, -1}}},
    };
    for (const Case& c : cases) {
        const Found found = searchFirstTwo(c.bounds);
        PairDigest expected, actual;
        for (std::size_t i = 0; i < c.first.size() && i < found.firstTwo.size(); ++i) {
            expected.add(buildLinePair(c.first[i]));
            actual.add(found.firstTwo[i]);
        }
        EXPECT_EQ(actual.count, static_cast<std::int64_t>(c.first.size()));
        EXPECT_EQ(actual, expected) << c.bounds.lower << ".." << c.bounds.upper;
    }
}

TEST(SearchExercises, DefaultBoundsCountAndFirstPair)
{
    const Found found = searchFirstTwo(SearchBounds{});
    EXPECT_EQ(found.count, 297318336);
    ASSERT_FALSE(found.firstTwo.empty());
    const LinePair& t = found.firstTwo[0];
    auto expectVec = [](const Vec3& v, double x1, double x2, double x3) {
        EXPECT_EQ(v.x1, x1);
        EXPECT_EQ(v.x2, x2);
        EXPECT_EQ(v.x3, x3);
    };
    expectVec(t.d, -5, -5, -5);
    expectVec(t.u, 4, -5, 1);
    expectVec(t.w, 3, -5, 2);
    expectVec(t.p, 3, -5, 3);
    expectVec(t.q, -2, -10, -2);
    expectVec(t.a, -5, 5, 1);
    expectVec(t.b, -5, -5, -4);
    EXPECT_EQ(t.kg, -2);
    EXPECT_EQ(t.kh, -1);
    EXPECT_EQ(t.distance, std::sqrt(75.0));
}

TEST(SearchExercises, EveryPairIsExactlyRight)
{
    for (const SearchBounds b : {SearchBounds{-3, 3}, SearchBounds{-4, 1}}) {
        std::int64_t checked = 0;
        searchExercises(b, [&](const LinePair& t) {
            const std::string problem = testing::exactProblem(t, b);
            ASSERT_EQ(problem, "") << "pair " << checked;
            ++checked;
        });
        EXPECT_GT(checked, 0);
    }
}

// Beyond about 2^26, u1 = (-d2*u2 - d3*u3) / d1 is no longer exact in double arithmetic. Here
// -d2*u2 - d3*u3 is 2^60 + 1, which rounds to 2^60, so u1 comes out as the whole number 2^30
// although d*u = -1: the lines would not be at the distance |d|. Such pairs are rejected.
TEST(IsNiceExercise, RejectsADirectionThatIsOnlyPerpendicularAfterRounding)
{
    const SearchBounds widest{-2147483647 - 1, 2147483647};
    const double big = 1073741824.0;  // 2^30
    const Candidate c{big, -big, 1, big, -1, big, -2, 1, -1, 1, 1, 2};
    const LinePair t = buildLinePair(c);
    EXPECT_EQ(t.u.x1, big);
    EXPECT_EQ(t.w.x1, big);
    EXPECT_FALSE(isExactlyPerpendicular(t.d, t.u));
    EXPECT_FALSE(isNiceExercise(t, widest));

    // The same construction with exact products is accepted.
    const Candidate exact{4, -4, 1, 4, -16, 4, -32, 1, -1, 1, 1, 2};
    const LinePair e = buildLinePair(exact);
    EXPECT_TRUE(isExactlyPerpendicular(e.d, e.u));
    EXPECT_TRUE(isNiceExercise(e, widest));
}

}  // namespace
}  // namespace windschief

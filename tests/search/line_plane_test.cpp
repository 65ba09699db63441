#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "search/kinds.hpp"
#include "search/line_plane.hpp"

namespace windschief {
namespace {

// The rows of the table of kinds call the searches through these pointers.
static_assert(std::is_same_v<decltype(&countLinePlaneOf<PlaneKind::Cutting>),
                             decltype(KindSearch::count)>);
static_assert(std::is_same_v<decltype(&linePlaneSecondsOf<PlaneKind::Parallel>),
                             decltype(KindSearch::seconds)>);
static_assert(std::is_same_v<decltype(&linePlanesOfAt<PlaneKind::Contained>),
                             std::optional<std::vector<LinePlane>> (*)(
                                 const SearchBounds&, std::span<const std::uint64_t>,
                                 const CountProgress&)>);
static_assert(std::is_same_v<decltype(&walkLinePlaneOf<PlaneKind::Cutting>),
                             void (*)(const SearchBounds&,
                                      const std::function<bool(const LinePlane&)>&)>);

const char* kindText(PlaneKind k)
{
    return k == PlaneKind::Cutting ? "schneidend" : k == PlaneKind::Parallel ? "parallel"
                                                                              : "enthalten";
}

std::string name(const SearchBounds& b)
{
    return std::to_string(b.lower) + ".." + std::to_string(b.upper);
}

std::string text(const LinePlane& p)
{
    std::string t = kindText(p.kind);
    for (const Whole3* v : {&p.a, &p.u, &p.n}) {
        t += " (" + std::to_string((*v)[0]) + "," + std::to_string((*v)[1]) + "," +
             std::to_string((*v)[2]) + ")";
    }
    return t + " " + std::to_string(p.c);
}

// An order-sensitive fingerprint of a sequence of exercises.
void mixInto(std::uint64_t& h, const LinePlane& p)
{
    for (const std::int64_t x : {p.a.x1, p.a.x2, p.a.x3, p.u.x1, p.u.x2, p.u.x3, p.n.x1, p.n.x2,
                                 p.n.x3, p.c}) {
        h = (h ^ static_cast<std::uint64_t>(x)) * 0x100000001b3u + (h >> 29);
    }
}

std::int64_t gcd(std::int64_t x, std::int64_t y)
{
    x = x < 0 ? -x : x;
    y = y < 0 ? -y : y;
    while (y != 0) {
        const std::int64_t r = x % y;
        x = y;
        y = r;
    }
    return x;
}

// What the plain loops over the ten numbers find of one kind: how many, a fingerprint of the
// sequence, and the exercises at the sampled numbers (1, 2, every multiple of the stride, the
// last, the stride chosen to keep the samples at a few hundred).
struct Found {
    std::uint64_t count = 0;
    std::uint64_t fingerprint = 0;
    std::map<std::uint64_t, LinePlane> sampled;
    LinePlane last;
};

// Every choice of the ten numbers a1, a2, a3, u1, u2, u3, n1, n2, n3, c in this order, each
// ascending, with its kind from n*u and n*a - c as a student finds it.
std::array<Found, std::size(planeKinds)> bruteForce(const SearchBounds& b, std::uint64_t stride)
{
    std::vector<std::int64_t> v;
    for (std::int64_t x = b.lower; x <= b.upper; ++x) {
        if (x != 0) v.push_back(x);
    }
    std::array<Found, std::size(planeKinds)> found;
    LinePlane p;
    for (const auto a1 : v) for (const auto a2 : v) for (const auto a3 : v)
    for (const auto u1 : v) for (const auto u2 : v) for (const auto u3 : v)
    for (const auto n1 : v) for (const auto n2 : v) for (const auto n3 : v) {
        const std::int64_t g = gcd(gcd(n1, n2), n3);
        const std::int64_t nu = n1 * u1 + n2 * u2 + n3 * u3;
        const std::int64_t na = n1 * a1 + n2 * a2 + n3 * a3;
        p.a = {a1, a2, a3};
        p.u = {u1, u2, u3};
        p.n = {n1, n2, n3};
        for (const auto c : v) {
            if (gcd(g, c) != 1) continue;
            p.kind = nu != 0 ? PlaneKind::Cutting : na != c ? PlaneKind::Parallel
                                                               : PlaneKind::Contained;
            p.c = c;
            Found& f = found[static_cast<std::size_t>(p.kind)];
            ++f.count;
            mixInto(f.fingerprint, p);
            if (f.count <= 2 || f.count % stride == 0) f.sampled[f.count] = p;
            f.last = p;
        }
    }
    for (Found& f : found) {
        if (f.count > 0) f.sampled[f.count] = f.last;
    }
    return found;
}

// For each kind: the count, the walk (every exercise in order, when asked for), and the numbers
// of a table of ks, all against the plain loops.
void checkAgainstBruteForce(const SearchBounds& bounds, std::uint64_t stride, bool walk)
{
    SCOPED_TRACE(name(bounds));
    std::array<Found, std::size(planeKinds)> expected = bruteForce(bounds, stride);
    for (const PlaneKind kind : planeKinds) {
        SCOPED_TRACE(kindText(kind));
        Found& e = expected[static_cast<std::size_t>(kind)];
        ASSERT_EQ(countLinePlane(bounds, kind), e.count);
        if (walk) {
            Found walked;
            walkLinePlane(bounds, kind, [&](const LinePlane& p) {
                ++walked.count;
                mixInto(walked.fingerprint, p);
                if (e.sampled.count(walked.count)) {
                    EXPECT_EQ(text(p), text(e.sampled[walked.count])) << walked.count;
                }
                return true;
            });
            EXPECT_EQ(walked.count, e.count);
            EXPECT_EQ(walked.fingerprint, e.fingerprint);
        }
        if (e.count == 0) {
            const std::uint64_t one[] = {1};
            EXPECT_FALSE(linePlanesAt(bounds, kind, one));
            continue;
        }
        // Every sampled number at once, then a table in any order with repeats.
        std::vector<std::uint64_t> ks;
        for (const auto& [k, p] : e.sampled) ks.push_back(k);
        const auto all = linePlanesAt(bounds, kind, ks);
        ASSERT_TRUE(all);
        for (std::size_t i = 0; i < ks.size(); ++i) {
            ASSERT_EQ(text((*all)[i]), text(e.sampled[ks[i]])) << "number " << ks[i];
        }
        const std::uint64_t middle = ks[ks.size() / 2];
        const std::vector<std::uint64_t> table = {e.count, 1, middle, 2, middle, e.count, 1};
        const auto picked = linePlanesAt(bounds, kind, table);
        ASSERT_TRUE(picked);
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(text((*picked)[i]), text(e.sampled[table[i]])) << "number " << table[i];
            EXPECT_EQ((*picked)[i].kind, kind);
        }
        for (const std::uint64_t out : {std::uint64_t{0}, e.count + 1}) {
            const std::uint64_t with[] = {1, out};
            EXPECT_FALSE(linePlanesAt(bounds, kind, with)) << out;
        }
    }
}

TEST(LinePlane, SmallBoundsAgainstEveryChoiceOfTheTenNumbers)
{
    // -1..1: n*u is a sum of three odd numbers, never 0; 1..3: one sign; both cut only.
    for (const SearchBounds bounds : {SearchBounds{-1, 1}, SearchBounds{1, 3},
                                      SearchBounds{-3, -2}, SearchBounds{-2, 2},
                                      SearchBounds{-1, 2}}) {
        checkAgainstBruteForce(bounds, 997, true);
    }
}

// 6^10 choices; the walk, the same plain loops as the test's, only at the smaller bounds.
TEST(LinePlane, BoundsMinus3To3AgainstEveryChoiceOfTheTenNumbers)
{
    checkAgainstBruteForce({-3, 3}, 49999, false);
}

TEST(LinePlane, CountsOfTheKinds)
{
    struct Case {
        SearchBounds bounds;
        std::optional<std::uint64_t> cutting, parallel, contained;
    };
    const Case cases[] = {
        // Every choice cuts: 2^10, and 3^6 times the 3^4 - 2 (n, c) other than (2, 2, 2, 2) and
        // (3, 3, 3, 3).
        {{-1, 1}, 1024, 0, 0},
        {{1, 3}, 729 * 79, 0, 0},
        // Nothing printable, or one value x (gcd(x, x, x, x) = x).
        {{0, 0}, 0, 0, 0},
        {{3, 2}, 0, 0, 0},
        {{1, 1}, 1, 0, 0},
        {{2, 2}, 0, 0, 0},
        // Two neighbours near the ends of 32 bits, whose products leave 64 bits: 2^6 (a, u)
        // times the 2^4 - 2 (n, c) that hold both.
        {{2147483646, 2147483647}, 64 * 14, 0, 0},
        {{-2147483647 - 1, -2147483647}, 64 * 14, 0, 0},
        // Proven beyond 64 bits without counting.
        {{-100000, 100000}, std::nullopt, std::nullopt, std::nullopt},
        {{-2147483647 - 1, 2147483647}, std::nullopt, std::nullopt, std::nullopt},
        {{1, 2147483647}, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.bounds));
        EXPECT_EQ(countLinePlane(c.bounds, PlaneKind::Cutting), c.cutting);
        EXPECT_EQ(countLinePlane(c.bounds, PlaneKind::Parallel), c.parallel);
        EXPECT_EQ(countLinePlane(c.bounds, PlaneKind::Contained), c.contained);
    }
}

TEST(LinePlane, ProgressEndsAtItsTotal)
{
    for (const PlaneKind kind : planeKinds) {
        std::uint64_t calls = 0, lastDone = 0, lastTotal = 0;
        const CountProgress progress = [&](std::uint64_t done, std::uint64_t total) {
            EXPECT_LE(done, total);
            EXPECT_GE(done, lastDone);
            ++calls;
            lastDone = done;
            lastTotal = total;
        };
        const std::uint64_t ks[] = {7};
        ASSERT_TRUE(linePlanesAt({-2, 3}, kind, ks, progress));
        EXPECT_GT(calls, 2u);
        EXPECT_EQ(lastDone, lastTotal);
    }
}

}  // namespace
}  // namespace windschief

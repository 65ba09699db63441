// The parts of windschief-blatt on their own: drawing, simplifying roots, digit grouping, the
// progress line and the options that are accepted.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "search/search.hpp"
#include "sheet/draw.hpp"
#include "sheet/options.hpp"
#include "sheet/progress.hpp"
#include "sheet/sheet.hpp"

namespace windschief {
namespace {

// The same seed must give the same numbers on every machine and in every later version: these
// are the numbers of a few seeds, fixed once.
TEST(SheetDraw, SeedsKeepTheirNumbers)
{
    struct Case {
        std::uint64_t seed;
        std::uint64_t count;
        std::vector<std::uint64_t> numbers;
    };
    const Case cases[] = {
        {0u, 297318336, {87782768, 240060277, 157566608, 1106285, 45870044}},
        {42u, 297318336, {32284118, 247430084, 57212947, 49863061, 197733683}},
        {18446744073709551615u, 297318336, {278507937, 239880202, 268155434}},
        {1u, 168, {66, 8, 79, 36, 34, 129}},
        {2026u, 5952, {548, 2718, 2511, 499}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawNumbers(c.seed, c.count, c.numbers.size()), c.numbers) << c.seed;
    }
}

TEST(SheetDraw, AllNumbersOfASmallCountInSomeOrder)
{
    for (const std::uint64_t seed : {0ull, 1ull, 99ull}) {
        std::vector<std::uint64_t> all = drawNumbers(seed, 168, 168);
        std::sort(all.begin(), all.end());
        for (std::uint64_t k = 0; k < 168; ++k) EXPECT_EQ(all[k], k + 1);
    }
    EXPECT_EQ(drawNumbers(5, 1, 1), std::vector<std::uint64_t>{1});
}

// Over many seeds every exercise of -1..2 (168 of them) is drawn about equally often, and so is
// every exercise at every place on a sheet. Chi-square with 167 degrees of freedom: the value
// lies above 230 with probability below 0.1 %. The seeds are fixed, so the test is too.
TEST(SheetDraw, EveryExerciseEquallyOften)
{
    constexpr std::uint64_t count = 168;
    constexpr std::size_t perSheet = 10;
    constexpr std::uint64_t sheets = 16800;
    std::vector<std::vector<double>> drawn(perSheet + 1, std::vector<double>(count + 1, 0));
    for (std::uint64_t seed = 0; seed < sheets; ++seed) {
        const auto numbers = drawNumbers(seed * 7919 + 3, count, perSheet);
        for (std::size_t place = 0; place < perSheet; ++place) {
            ++drawn[0][numbers[place]];
            ++drawn[place + 1][numbers[place]];
        }
    }
    auto chiSquare = [&](const std::vector<double>& observed, double expected) {
        double sum = 0;
        for (std::uint64_t k = 1; k <= count; ++k) {
            sum += (observed[k] - expected) * (observed[k] - expected) / expected;
        }
        return sum;
    };
    const double overall = static_cast<double>(sheets * perSheet) / count;
    EXPECT_LT(chiSquare(drawn[0], overall), 230.0);
    for (std::size_t place = 1; place <= perSheet; ++place) {
        EXPECT_LT(chiSquare(drawn[place], static_cast<double>(sheets) / count), 230.0) << place;
    }
}

// The pairs of a sheet: every set of two of 6 numbers about equally often (15 sets).
TEST(SheetDraw, EveryPairOfExercisesEquallyOften)
{
    std::map<std::pair<std::uint64_t, std::uint64_t>, double> sets;
    constexpr int sheets = 30000;
    for (int seed = 0; seed < sheets; ++seed) {
        auto numbers = drawNumbers(static_cast<std::uint64_t>(seed), 6, 2);
        std::sort(numbers.begin(), numbers.end());
        ++sets[{numbers[0], numbers[1]}];
    }
    ASSERT_EQ(sets.size(), 15u);
    double sum = 0;
    const double expected = sheets / 15.0;
    for (const auto& [set, n] : sets) sum += (n - expected) * (n - expected) / expected;
    EXPECT_LT(sum, 36.1);  // 14 degrees of freedom, 0.1 %
}

TEST(SheetDraw, BelowABoundThatDoesNotDivideTwoToThe64)
{
    // With bound 3 * 2^62 the outputs below 2^64 mod bound = 2^62 are drawn again; the values
    // left are then equally likely in every quarter of the range. Generator outputs are fixed, so
    // the first values of a seed show whether a rejected output was skipped.
    Generator g{1};
    Generator raw{1};
    const std::uint64_t bound = 3ull << 62;
    for (int k = 0; k < 1000; ++k) {
        const std::uint64_t v = drawBelow(g, bound);
        std::uint64_t x = nextNumber(raw);
        while (x < (1ull << 62)) x = nextNumber(raw);
        ASSERT_EQ(v, x % bound);
        ASSERT_LT(v, bound);
    }
    Generator one{7};
    EXPECT_EQ(drawBelow(one, 1), 0u);
}

TEST(SheetWork, SimplifiesRoots)
{
    struct Case {
        std::uint64_t value, outside, inside;
    };
    const Case cases[] = {
        {1, 1, 1},
        {2, 1, 2},
        {3, 1, 3},
        {4, 2, 1},
        {9, 3, 1},
        {12, 2, 3},
        {50, 5, 2},
        {75, 5, 3},
        {72, 6, 2},
        {1000, 10, 10},
        {4096, 64, 1},
        {2147483647ull * 2147483647ull, 2147483647, 1},                     // a large prime squared
        {2147483647ull * 2147483629ull, 1, 2147483647ull * 2147483629ull},  // two large primes
        {3ull * 2147483648ull * 2147483648ull, 2147483648, 3},              // 3 * (2^31)^2
        {12ull * 4294967291ull, 2, 3ull * 4294967291ull},  // small square times a large prime
    };
    for (const Case& c : cases) {
        const SimpleRoot r = simplifyRoot(c.value);
        EXPECT_EQ(r.outside, c.outside) << c.value;
        EXPECT_EQ(r.inside, c.inside) << c.value;
    }
}

// The numbers each written solution shows hold for every exercise of -2..2: the elimination
// gives s, (I) then gives r, the two components compared show that u and w are not multiples,
// n is nFactor times a vector without a common factor, and the simplified root is the root.
TEST(SheetWork, EveryStepOfTheSolutionsOfSmallBoundsHolds)
{
    std::uint64_t number = 0;
    std::uint64_t decoupled = 0;
    searchExercises(SearchBounds{-2, 2}, [&](const LinePair& pair) {
        const WorkedExercise e = workExercise(1, ++number, pair);
        ASSERT_EQ(e.c * e.s, e.f) << number;
        ASSERT_NE(e.c, 0) << number;
        ASSERT_EQ(e.uu * e.r, e.e1 + e.uw * e.s) << number;
        ASSERT_EQ(e.uw * e.r - e.ww * e.s, e.e2) << number;
        if (e.uw == 0) ++decoupled;
        ASSERT_NE(Big{component(e.u, e.i)} * component(e.w, e.j),
                  Big{component(e.u, e.j)} * component(e.w, e.i))
            << number;
        ASSERT_GT(e.nFactor, 0);
        ASSERT_EQ(e.n.x1, e.nFactor * e.nShort.x1);
        ASSERT_EQ(e.n.x2, e.nFactor * e.nShort.x2);
        ASSERT_EQ(e.n.x3, e.nFactor * e.nShort.x3);
        ASSERT_EQ(std::gcd(std::gcd(e.nShort.x1, e.nShort.x2), e.nShort.x3), 1);
        ASSERT_EQ(e.root.outside * e.root.outside * e.root.inside, e.distanceSquared);
        for (std::uint64_t p = 2; p * p <= e.root.inside; ++p)
            ASSERT_NE(e.root.inside % (p * p), 0u);
        ASSERT_EQ(e.d.x1, e.footH.x1 - e.footG.x1);
    });
    EXPECT_EQ(number, 5952u);
    EXPECT_GT(decoupled, 0u);  // the case u*w = 0 is among them
}

TEST(SheetWork, GroupsDigitsInThrees)
{
    EXPECT_EQ(groupedText(297318336, " "), "297 318 336");
    EXPECT_EQ(groupedText(5952, "\\,"), "5\\,952");
    EXPECT_EQ(groupedText(168, " "), "168");
    EXPECT_EQ(groupedText(0, " "), "0");
    EXPECT_EQ(groupedText(18446744073709551615ull, "."), "18.446.744.073.709.551.615");
}

TEST(SheetProgress, ShownAfterASecondAtATerminalAndRemovedAtTheEnd)
{
    const ProgressClock::time_point t0{};
    const auto at = [&](int ms) { return t0 + std::chrono::milliseconds(ms); };
    ProgressLine line{true, t0, "Aufgaben zählen", -1, {}};
    EXPECT_EQ(progressUpdate(line, 10, 100, at(500)), "");
    EXPECT_EQ(progressUpdate(line, 20, 100, at(1000)),
              "\rwindschief-blatt: Aufgaben zählen …  20 %, noch etwa 4 s\033[K");
    EXPECT_EQ(progressUpdate(line, 20, 100, at(1100)), "");  // nothing new to show
    EXPECT_EQ(progressUpdate(line, 100, 100, at(1500)),
              "\rwindschief-blatt: Aufgaben zählen … 100 %\033[K");
    EXPECT_EQ(progressEnd(line), "\r\033[K");
    EXPECT_EQ(progressEnd(line), "");

    ProgressLine quick{true, t0, "Aufgaben zählen", -1, {}};
    EXPECT_EQ(progressUpdate(quick, 1, 1, at(900)), "");
    EXPECT_EQ(progressEnd(quick), "");

    ProgressLine file{false, t0, "Aufgaben zählen", -1, {}};
    EXPECT_EQ(progressUpdate(file, 1, 2, at(5000)), "");
    EXPECT_EQ(progressEnd(file), "");
}

// The time left goes by the pace so far: in seconds under a minute, else in minutes; the line
// is written anew when the time left changes, even with the same percentage.
TEST(SheetProgress, ShowsTheTimeLeftAtThePaceSoFar)
{
    const ProgressClock::time_point t0{};
    const auto at = [&](int ms) { return t0 + std::chrono::milliseconds(ms); };
    ProgressLine line{true, t0, "Aufgaben suchen", -1, {}};
    EXPECT_EQ(progressUpdate(line, 1, 100, at(2000)),
              "\rwindschief-blatt: Aufgaben suchen …   1 %, noch etwa 3 min\033[K");
    EXPECT_EQ(progressUpdate(line, 1, 100, at(2010)), "");  // still about 3 minutes
    EXPECT_EQ(progressUpdate(line, 50, 100, at(30000)),
              "\rwindschief-blatt: Aufgaben suchen …  50 %, noch etwa 30 s\033[K");
    EXPECT_EQ(progressUpdate(line, 50, 100, at(40000)),
              "\rwindschief-blatt: Aufgaben suchen …  50 %, noch etwa 40 s\033[K");
    EXPECT_EQ(progressUpdate(line, 999, 1000, at(60000)),
              "\rwindschief-blatt: Aufgaben suchen …  99 %, noch etwa 1 s\033[K");
    EXPECT_EQ(progressUpdate(line, 0, 1000, at(61000)),
              "\rwindschief-blatt: Aufgaben suchen …   0 %\033[K");
    EXPECT_EQ(progressEnd(line), "\r\033[K");
}

ParsedCommand parse(std::vector<std::string> args)
{
    static char name[] = "windschief-blatt";
    std::vector<char*> argv{name};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return parseCommand(static_cast<int>(argv.size() - 1), argv.data());
}

TEST(SheetOptions, AcceptedForms)
{
    const ParsedCommand defaults = parse({});
    ASSERT_EQ(defaults.request, Request::Sheet);
    EXPECT_EQ(defaults.options.bounds.lower, -5);
    EXPECT_EQ(defaults.options.bounds.upper, 5);
    EXPECT_EQ(defaults.options.n, 10u);
    EXPECT_FALSE(defaults.options.seed);
    EXPECT_EQ(defaults.options.format, SheetFormat::Text);
    EXPECT_TRUE(defaults.options.solutions);

    const ParsedCommand a =
        parse({"-u", "-2", "--obere=+3", "-n7", "--startwert", "18446744073709551615", "-f",
               "latex", "--ohne-loesungen", "--anzahl=1000"});
    ASSERT_EQ(a.request, Request::Sheet) << a.error;
    EXPECT_EQ(a.options.bounds.lower, -2);
    EXPECT_EQ(a.options.bounds.upper, 3);
    EXPECT_EQ(a.options.n, 1000u);
    EXPECT_EQ(a.options.seed, 18446744073709551615ull);
    EXPECT_EQ(a.options.format, SheetFormat::Latex);
    EXPECT_FALSE(a.options.solutions);
    EXPECT_EQ(
        repeatCommand(a.options),
        "windschief-blatt -u -2 -o 3 -n 1000 -s 18446744073709551615 -f latex --ohne-loesungen");

    const ParsedCommand b = parse({"-k", "3,1", "--nummer=2", "-u", "-2147483648", "-o",
                                   "2147483647", "--format=json", "--ohne-loesungen"});
    ASSERT_EQ(b.request, Request::Sheet) << b.error;
    EXPECT_EQ(b.options.chosen, (std::vector<std::uint64_t>{3, 1, 2}));
    EXPECT_EQ(b.options.bounds.lower, -2147483647 - 1);
    EXPECT_EQ(b.options.bounds.upper, 2147483647);
    EXPECT_EQ(repeatCommand(b.options),
              "windschief-blatt -u -2147483648 -o 2147483647 -k 3,1,2 -f json");

    EXPECT_EQ(parse({"--gesamtzahl"}).options.totalOnly, true);
    EXPECT_EQ(parse({"-s", "0", "-h"}).request, Request::Help);
    EXPECT_EQ(parse({"-V"}).request, Request::Version);

    std::string many = "1";
    for (int k = 2; k <= 1000; ++k) many += "," + std::to_string(k);
    EXPECT_EQ(parse({"-k", many}).options.chosen.size(), 1000u);
    EXPECT_EQ(parse({"-k", many, "-k", "5"}).error,
              "--nummer: höchstens 1000 Aufgaben auf einem Blatt");
}

}  // namespace
}  // namespace windschief

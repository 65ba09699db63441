// The parts of windschief-blatt on their own: drawing, simplifying roots, digit grouping, the
// progress line and the options that are accepted.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "search/search.hpp"
#include "sheet/model/draw.hpp"
#include "json_line.hpp"
#include "sheet/options.hpp"
#include "sheet/program.hpp"
#include "sheet/progress.hpp"
#include "sheet/writers/escape.hpp"
#include "sheet/writers/writers.hpp"
#include "sheet/model/sheet.hpp"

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

// floor(sqrt(v)) exactly, up to the largest 128-bit number, whose root is the largest 64-bit one.
TEST(SheetWork, RootFloorIsExactAtTheEdges)
{
    const UnsignedBig most64 = ~std::uint64_t{0};
    const std::pair<UnsignedBig, UnsignedBig> cases[] = {
        {0, 0},
        {1, 1},
        {3, 1},
        {4, 2},
        {most64 * most64 - 1, most64 - 1},
        {most64 * most64, most64},
        {~UnsignedBig{0}, most64},
    };
    for (const auto& [v, root] : cases) {
        EXPECT_TRUE(rootFloor(v) == root) << wholeText(static_cast<Big>(v / 2));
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

TEST(SheetFormats, EachHasItsNameEndingAndMediaType)
{
    const std::vector<std::tuple<SheetFormat, std::string, std::string, std::string>> expected = {
        {SheetFormat::Text, "text", "txt", "text/plain;charset=utf-8"},
        {SheetFormat::Latex, "latex", "tex", "application/x-tex;charset=utf-8"},
        {SheetFormat::Html, "html", "html", "text/html;charset=utf-8"},
        {SheetFormat::Json, "json", "json", "application/json;charset=utf-8"},
        {SheetFormat::Moodle, "moodle", "xml", "application/xml;charset=utf-8"},
    };
    std::vector<std::tuple<SheetFormat, std::string, std::string, std::string>> listed;
    for (const FormatInfo& f : sheetFormats) {
        listed.emplace_back(f.format, f.name, f.extension, f.mediaType);
        EXPECT_EQ(formatInfo(f.format).name, f.name);
    }
    EXPECT_EQ(listed, expected);
}

TEST(SheetParts, GroupsTakeTheExercisesInOrder)
{
    Sheet sheet;
    for (std::size_t k = 0; k < 6; ++k) {
        WorkedExercise e;
        e.number = 100 + k;
        sheet.exercises.push_back(e);
    }
    const std::vector<SheetPart> one = sheetParts(sheet);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].group, "");
    EXPECT_EQ(one[0].exercises.size(), 6u);
    sheet.groups = 3;
    const std::vector<SheetPart> three = sheetParts(sheet);
    ASSERT_EQ(three.size(), 3u);
    for (std::size_t g = 0; g < 3; ++g) {
        EXPECT_EQ(three[g].group, std::string(1, static_cast<char>('A' + g)));
        ASSERT_EQ(three[g].exercises.size(), 2u);
        EXPECT_EQ(three[g].exercises[0].number, 100 + 2 * g);
        EXPECT_EQ(three[g].exercises[1].number, 101 + 2 * g);
    }
    EXPECT_EQ(groupName(0), "A");
    EXPECT_EQ(groupName(25), "Z");
}

// Each layer of the Moodle file escapes what would end or change it.
TEST(SheetMoodle, EscapesEachLayer)
{
    EXPECT_EQ(xmlEscaped("a<b>&\"c\" 'd' √"), "a&lt;b&gt;&amp;&quot;c&quot; &apos;d&apos; √");
    EXPECT_EQ(xmlEscaped("&amp;"), "&amp;amp;");
    EXPECT_EQ(cdataSection("x < y & z"), "<![CDATA[x < y & z]]>");
    EXPECT_EQ(cdataSection(""), "<![CDATA[]]>");
    // "]]>" is split across two sections; read back, the text is whole again.
    EXPECT_EQ(cdataSection("a]]>b]]]>"), "<![CDATA[a]]]]><![CDATA[>b]]]]]><![CDATA[>]]>");
    const auto readBack = [](std::string xml) {
        std::string text;
        const std::string open = "<![CDATA[";
        while (xml.starts_with(open)) {
            const std::size_t end = xml.find("]]>");
            text += xml.substr(open.size(), end - open.size());
            xml.erase(0, end + 3);
        }
        return xml.empty() ? text : "rest: " + xml;
    };
    for (const char* text : {"]]>", "]]]>>", "a]]>b]]>c", "]]", "x]]>]]>"}) {
        EXPECT_EQ(readBack(cdataSection(text)), text) << text;
    }
    EXPECT_EQ(clozeEscaped("1.5"), "1.5");
    EXPECT_EQ(clozeEscaped("-3"), "-3");
    EXPECT_EQ(clozeEscaped("a}b#c~d/e\"f\\g{h:i=j%k"), "a\\}b\\#c\\~d\\/e\\\"f\\\\g{h:i=j%k");
    // Feedback: the backslash only where Moodle takes it away again, before } and #.
    EXPECT_EQ(clozeFeedbackEscaped("|(b − a) × u| / |u|"), "|(b − a) × u| / |u|");
    EXPECT_EQ(clozeFeedbackEscaped("a}b#c~d/e\"f\\g{h:i=j%k<sub>"),
              "a\\}b\\#c&#126;d/e\"f&#92;g{h:i=j%k<sub>");
    EXPECT_EQ(categoryPath({"Windschiefe Geraden", "-5 bis 5", "Gruppe A"}),
              "$course$/top/Windschiefe Geraden/-5 bis 5/Gruppe A");
    EXPECT_EQ(categoryPath({"a/b", "c"}), "$course$/top/a//b/c");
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
    const ParsedCommand whole = parse({"--ganzzahlig", "-u", "-3", "-o", "3", "-s", "7"});
    ASSERT_EQ(whole.request, Request::Sheet) << whole.error;
    EXPECT_TRUE(whole.options.wholeDistance);
    EXPECT_FALSE(defaults.options.wholeDistance);
    EXPECT_EQ(repeatCommand(whole.options), "windschief-blatt -u -3 -o 3 -n 10 -s 7 --ganzzahlig");
    EXPECT_EQ(parse({"-s", "0", "-h"}).request, Request::Help);
    EXPECT_EQ(parse({"-V"}).request, Request::Version);

    const ParsedCommand g = parse({"--gruppen=26", "-n", "38", "-s", "9", "-f", "moodle",
                                   "--ohne-loesungen"});
    ASSERT_EQ(g.request, Request::Sheet) << g.error;
    EXPECT_EQ(g.options.groups, 26u);
    EXPECT_EQ(g.options.format, SheetFormat::Moodle);
    EXPECT_EQ(repeatCommand(g.options),
              "windschief-blatt -u -5 -o 5 -n 38 -s 9 -g 26 -f moodle --ohne-loesungen");
    EXPECT_EQ(parse({"-g2", "-n", "500"}).options.groups, 2u);
    EXPECT_EQ(parse({"-g", "2", "-n", "501"}).error,
              "--gruppen: 2 Gruppen zu je 501 Aufgaben sind 1002, höchstens 1000 in allem");
    EXPECT_EQ(parse({}).options.groups, 0u);

    std::string many = "1";
    for (int k = 2; k <= 1000; ++k) many += "," + std::to_string(k);
    EXPECT_EQ(parse({"-k", many}).options.chosen.size(), 1000u);
    EXPECT_EQ(parse({"-k", many, "-k", "5"}).error,
              "--nummer: höchstens 1000 Aufgaben auf einem Blatt");
}

// With --ganzzahlig the drawing runs over exactly the 768 exercises of -2..2 whose distance is
// whole: each of them is drawn about equally often, as the sheets show them, and no other.
// Chi-square with 767 degrees of freedom: the value lies above 894 with probability below
// 0.1 %. The seeds are fixed, so the test is too.
TEST(SheetDraw, EveryWholeDistanceExerciseEquallyOften)
{
    std::set<std::uint64_t> whole;  // their numbers among all exercises, from the walk
    std::uint64_t k = 0;
    searchExercises(SearchBounds{-2, 2}, [&](const LinePair& t) {
        ++k;
        const auto c = [](double v) { return static_cast<std::int64_t>(v); };
        const std::int64_t dd =
            c(t.d.x1) * c(t.d.x1) + c(t.d.x2) * c(t.d.x2) + c(t.d.x3) * c(t.d.x3);
        std::int64_t r = 0;
        while ((r + 1) * (r + 1) <= dd) ++r;
        if (r * r == dd) whole.insert(k);
    });
    ASSERT_EQ(whole.size(), 768u);

    constexpr std::uint64_t sheets = 2400;
    constexpr std::size_t perSheet = 10;
    std::map<std::uint64_t, double> drawn;
    for (std::uint64_t seed = 0; seed < sheets; ++seed) {
        const SheetOutcome outcome = runSheetCommand(
            parse({"-u", "-2", "-o", "2", "-n", std::to_string(perSheet), "-s",
                   std::to_string(seed * 7919 + 3), "--ganzzahlig", "-f", "json"}));
        ASSERT_EQ(outcome.status, 0) << outcome.message;
        std::istringstream lines(outcome.output);
        std::size_t n = 0;
        for (std::string line; std::getline(lines, line); ++n) {
            const auto number = static_cast<std::uint64_t>(
                testing::parseJsonLine(line).whole("nummer"));
            ASSERT_TRUE(whole.contains(number)) << number;
            ++drawn[number];
        }
        ASSERT_EQ(n, perSheet);
    }
    EXPECT_EQ(drawn.size(), whole.size());
    const double expected = static_cast<double>(sheets * perSheet) / 768.0;
    double sum = 0;
    for (const std::uint64_t number : whole) {
        const double observed = drawn.contains(number) ? drawn[number] : 0.0;
        sum += (observed - expected) * (observed - expected) / expected;
    }
    EXPECT_LT(sum, 894.0);
}

}  // namespace
}  // namespace windschief

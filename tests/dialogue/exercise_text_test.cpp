// The exercise blocks as the program appends them, against blocks built the slow, obvious way
// with snprintf and the format strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "dialogue/console.hpp"
#include "dialogue/exercise_text.hpp"
#include "reference_text.hpp"
#include "search/search.hpp"

namespace windschief {
namespace {

using testing::referenceBlock;

// Everything written to the stand-in for standard output, and how many writes there were.
std::string written;
int writes = 0;

ssize_t captureWrite(int, const void* buffer, std::size_t size)
{
    written.append(static_cast<const char*>(buffer), size);
    ++writes;
    return static_cast<ssize_t>(size);
}

// A running digest of a long text, so that long runs need not be kept whole.
struct TextDigest {
    std::uint64_t hash = 0xcbf29ce484222325u;
    std::uint64_t length = 0;

    void add(const std::string& text)
    {
        for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
        length += text.size();
    }
    bool operator==(const TextDigest&) const = default;
};

// Appends the blocks of the pairs through a writer of its own and returns all it wrote.
std::string appendAll(const std::vector<LinePair>& pairs, bool interactive = false)
{
    written.clear();
    writes = 0;
    OutputWriter out = makeOutputWriter(1, interactive, captureWrite);
    ExerciseText block;
    for (const LinePair& t : pairs) appendExercise(out, block, t);
    flush(out);
    return written;
}

std::string referenceAll(const std::vector<LinePair>& pairs)
{
    std::string s;
    for (const LinePair& t : pairs) s += referenceBlock(t);
    return s;
}

struct EnoughPairs {};

// The pairs of a search in order, at most limit of them.
// Compares two long texts and on a difference shows where it starts, with some text around it
// (a plain comparison of the whole texts would try to show all of both).
::testing::AssertionResult sameText(const std::string& actual, const std::string& expected)
{
    const std::size_t n = std::min(actual.size(), expected.size());
    std::size_t at = 0;
    while (at < n && actual[at] == expected[at]) ++at;
    if (at == n && actual.size() == expected.size()) return ::testing::AssertionSuccess();
    const std::size_t from = at < 300 ? 0 : at - 300;
    return ::testing::AssertionFailure()
           << "the texts differ from byte " << at << " on (lengths " << actual.size() << " and "
           << expected.size() << ")\n--- written:\n" << actual.substr(from, 600)
           << "\n--- expected:\n" << expected.substr(from, 600);
}

std::vector<LinePair> searchPairs(const SearchBounds& bounds, std::size_t limit = 1000000)
{
    std::vector<LinePair> pairs;
    try {
        searchExercises(bounds, [&](const LinePair& t) {
            pairs.push_back(t);
            if (pairs.size() == limit) throw EnoughPairs{};
        });
    } catch (const EnoughPairs&) {
    }
    return pairs;
}

TEST(ExerciseText, WholeSearchOfSmallBounds)
{
    for (const SearchBounds bounds : {SearchBounds{-2, 2}, SearchBounds{-1, 2}}) {
        const std::vector<LinePair> pairs = searchPairs(bounds);
        ASSERT_FALSE(pairs.empty());
        EXPECT_TRUE(sameText(appendAll(pairs), referenceAll(pairs))) << bounds.lower << ".." << bounds.upper;
    }
}

// The first exercises of wider bounds, with numbers of two digits.
TEST(ExerciseText, FirstExercisesOfWideBounds)
{
    for (const SearchBounds bounds : {SearchBounds{-12, 3}, SearchBounds{-2, 9}}) {
        const std::vector<LinePair> pairs = searchPairs(bounds, 100000);
        ASSERT_EQ(pairs.size(), 100000u);
        EXPECT_TRUE(sameText(appendAll(pairs), referenceAll(pairs))) << bounds.lower << ".." << bounds.upper;
    }
}

// The search hands the action the same record every time, changed in place; the block must
// follow it exactly as it follows a sequence of separate records.
TEST(ExerciseText, WholeSearchOfBoundsMinus3To3ByDigest)
{
    written.clear();
    OutputWriter out = makeOutputWriter(1, false, captureWrite);
    ExerciseText block;
    TextDigest expected;
    TextDigest actual;
    std::int64_t count = 0;
    searchExercises(SearchBounds{-3, 3}, [&](const LinePair& t) {
        appendExercise(out, block, t);
        expected.add(referenceBlock(t));
        ++count;
        if (written.size() > (std::size_t{1} << 22)) {
            actual.add(written);
            written.clear();
        }
    });
    flush(out);
    actual.add(written);
    EXPECT_EQ(count, 1181952);
    EXPECT_EQ(actual.length, expected.length);
    EXPECT_EQ(actual.hash, expected.hash);
}

LinePair firstDefaultPair()
{
    LinePair t;
    t.u = {4, -5, 1};
    t.w = {3, -5, 2};
    t.a = {-5, 5, 1};
    t.b = {-5, -5, -4};
    t.distance = std::sqrt(75.0);
    return t;
}

// The printed numbers of a pair, in the order of the block.
double* printed(LinePair& t, int k)
{
    double* numbers[13] = {&t.a.x1, &t.u.x1, &t.a.x2, &t.u.x2, &t.a.x3, &t.u.x3, &t.b.x1,
                           &t.w.x1, &t.b.x2, &t.w.x2, &t.b.x3, &t.w.x3, &t.distance};
    return numbers[k];
}

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Numbers that are not small whole numbers, or lie at the edges of those that are.
const std::vector<double> oddNumbers = {
    0.5,     -0.5,   2.5,     -1.5,     1e-300,  -1e-7,   0.49999999999999994,
    -0.0,    0.0,    127,     -127,     128,     -128,    999,
    -1000,   12345,  -99999,  1e15,     -1e15,   0x1p53,  0x1p63,
    -0x1p63, 0x1p64, 1e22,    -1e22,    1e300,   -1e308,  std::numeric_limits<double>::max(),
    inf,     -inf,   nan,     -nan,     std::numeric_limits<double>::denorm_min(),
    4503599627370495.5,       -4503599627370497.0,       9007199254740993.0};

TEST(ExerciseText, OddNumbersInEveryPlace)
{
    std::vector<LinePair> pairs;
    for (int k = 0; k < 13; ++k) {
        for (const double v : oddNumbers) {
            LinePair t = firstDefaultPair();
            *printed(t, k) = v;
            pairs.push_back(t);
            // A few blocks after it in which only a3 and b3 change, as in the search.
            for (int step = 0; step < 3; ++step) {
                t.a.x3 += 1;
                t.b.x3 += 1;
                pairs.push_back(t);
            }
            pairs.push_back(firstDefaultPair());
        }
    }
    EXPECT_TRUE(sameText(appendAll(pairs), referenceAll(pairs)));
}

TEST(ExerciseText, WidthChangesInEveryLine)
{
    const std::vector<double> widths = {5, -5, 10, -10, 100, -100, 0, -1, 1, 99, -99, 127, -127};
    std::vector<LinePair> pairs;
    LinePair t = firstDefaultPair();
    for (int k = 0; k < 12; ++k) {
        for (const double v : widths) {
            *printed(t, k) = v;
            pairs.push_back(t);
            t.a.x3 = -t.a.x3;  // and a sign change of a3 and b3 in the next block
            t.b.x3 = t.b.x3 == 0 ? 7 : -t.b.x3 * 11;
            if (std::fabs(t.b.x3) > 127) t.b.x3 = 3;
            pairs.push_back(t);
        }
    }
    EXPECT_TRUE(sameText(appendAll(pairs), referenceAll(pairs)));
}

TEST(ExerciseText, ChangingDistance)
{
    const std::vector<double> distances = {std::sqrt(75.0), 1, 0, -0.0, 1e-7, 0.0000005, 0.0000015,
                                           123456.789, 1e20, 1e300, -1e300, nan, inf, -inf,
                                           std::sqrt(2.0), 99.9999995, 1e17 + 0.5};
    std::vector<LinePair> pairs;
    LinePair t = firstDefaultPair();
    for (const double d : distances) {
        t.distance = d;
        for (int step = 0; step < 4; ++step) {
            pairs.push_back(t);
            t.a.x3 += 1;
            t.b.x3 -= 1;
        }
    }
    EXPECT_TRUE(sameText(appendAll(pairs), referenceAll(pairs)));
}

// Long random walks over small numbers and odd ones, in every place at once or one at a time,
// with runs in which only a3 and b3 move.
TEST(ExerciseText, RandomSequences)
{
    std::mt19937_64 random(20240611);
    std::vector<LinePair> pairs;
    LinePair t = firstDefaultPair();
    auto pick = [&]() -> double {
        switch (random() % 8) {
        case 0:
            return oddNumbers[random() % oddNumbers.size()];
        case 1:
            return static_cast<double>(static_cast<int>(random() % 301) - 150);
        default:
            return static_cast<double>(static_cast<int>(random() % 21) - 10);
        }
    };
    for (int i = 0; i < 40000; ++i) {
        switch (random() % 10) {
        case 0:
            for (int k = 0; k < 13; ++k) *printed(t, k) = pick();
            break;
        case 1:
        case 2:
            *printed(t, static_cast<int>(random() % 13)) = pick();
            break;
        case 3:
            t.a.x2 = pick();
            t.b.x2 = pick();
            break;
        default:
            t.a.x3 += 1;
            t.b.x3 += 1;
            break;
        }
        pairs.push_back(t);
    }
    EXPECT_TRUE(sameText(appendAll(pairs), referenceAll(pairs)));
}

// The output may be written out between any two blocks (before a read that waits, for
// instance), not only when the buffer is full; the next block must not depend on what lay in the
// buffer before. Flushes after every block, every second one, or at irregular places.
TEST(ExerciseText, FlushesBetweenBlocks)
{
    const std::vector<LinePair> pairs = searchPairs(SearchBounds{-3, 3}, 20000);
    ASSERT_EQ(pairs.size(), 20000u);
    const std::string expected = referenceAll(pairs);
    for (const std::size_t period : {std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
        written.clear();
        OutputWriter out = makeOutputWriter(1, false, captureWrite);
        ExerciseText block;
        std::mt19937_64 random(period);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            appendExercise(out, block, pairs[i]);
            if (period == 7 ? random() % 7 == 0 : (i + 1) % period == 0) flush(out);
        }
        flush(out);
        EXPECT_TRUE(sameText(written, expected)) << "flushes every " << period;
    }
}

// At a terminal every block is written as soon as it is complete.
TEST(ExerciseText, InteractiveWritesEveryBlock)
{
    std::vector<LinePair> pairs = searchPairs(SearchBounds{-1, 2});
    ASSERT_EQ(pairs.size(), 168u);
    EXPECT_TRUE(sameText(appendAll(pairs, true), referenceAll(pairs)));
    EXPECT_EQ(writes, 168);
}

}  // namespace
}  // namespace windschief

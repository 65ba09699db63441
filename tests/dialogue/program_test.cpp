// The whole program, run as a separate process on scripted input.
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>

#include "reference_text.hpp"
#include "run_program.hpp"

namespace windschief {
namespace {

using testing::referenceExercisesAndCount;
using testing::referenceIntroduction;
using testing::runProgram;

// The exact prompt texts, each ending in its own newline, so the expected output is built by plain
// concatenation with the introduction, the waiting line and the blocks.
const std::string lowerPrompt = "untere Grenze eingeben\n";
const std::string upperPrompt = "obere Grenze eingeben\n";
const std::string waiting = "Bitte warten ........\n";

// The first exercise of the default bounds, as it appears.
const std::string defaultFirstBlock =
    "Die 2 windschiefen Geraden mit der Parameterform:\n"
    "(g):\n"
    "x1= -5 + r*4\n"
    "x2= 5 + r*-5\n"
    "x3= 1 + r*1\n"
    "(h):\n"
    "x1= -5 + s*3\n"
    "x2= -5 + s*-5\n"
    "x3= -4 + s*2\n"
    "haben keinen Schnittpunkt und den Abstand 8.660254 \n"
    "Weitere Aufgabe mit Loesung: Bitte Taste druecken\n\n";

// One scripted dialogue: the name also becomes the test's name, the input is fed to standard
// input, and the bounds select the reference exercises. RunStart leaves bounds empty and never
// reads them.
struct Script {
    const char* name;
    std::string input;
    std::string prompts;   // what follows the bounds question
    SearchBounds bounds;   // the bounds the search runs with
};

// GoogleTest calls this to show a parameter in test names and failure messages, so only the
// script's name appears instead of the struct's raw bytes.
void PrintTo(const Script& s, std::ostream* os)
{
    *os << s.name;
}

// Scripts whose search is short: the whole output is compared.
class WholeRun : public ::testing::TestWithParam<Script> {};

// The whole run must match: the introduction, then the prompts, the waiting line, and every
// reference block with the final count for the bounds. The process must also exit with status 0
// and write nothing to standard error.
TEST_P(WholeRun, PrintsExactlyTheExpectedText)
{
    const Script& s = GetParam();
    const testing::ProgramRun run = runProgram(s.input);
    const std::string expected =
        referenceIntroduction() + s.prompts + waiting + referenceExercisesAndCount(s.bounds);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

// Both prompts in order, printed whenever the first answer asks for new bounds.
const std::string asked = lowerPrompt + upperPrompt;

// The expected bounds show what the reader makes of each input. Lower above upper and equal bounds
// are passed on unchanged. Numbers beyond 32 bits become the nearest 32-bit limit. A missing upper
// keeps 5. The lambda turns each script's name into its test name, so names must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scripts, WholeRun,
    ::testing::Values(
        Script{"j", "j\n-1\n2\n", asked, {-1, 2}},
        Script{"ja", "ja\n-1\n2\n", asked, {-1, 2}},
        Script{"j_with_bounds_on_its_line", "j -2 3\n-1\n2\n", asked, {-1, 2}},
        Script{"both_bounds_on_one_line", "j\n-1 2\n", asked, {-1, 2}},
        Script{"blank_lines_before_numbers", "j\n\n  \n-1\n\n2\n", asked, {-1, 2}},
        Script{"plus_sign", "j\n-1\n+2\n", asked, {-1, 2}},
        Script{"lower_above_upper", "j\n3\n-3\n", asked, {3, -3}},
        Script{"equal_bounds", "j\n4\n4\n", asked, {4, 4}},
        Script{"beyond_32_bits", "j\n99999999999999999999999\n-99999999999999999999999\n", asked,
               {2147483647, -2147483647 - 1}},
        Script{"bounds_at_the_32_bit_limits",
               "j\n2147483647\n-2147483648\n", asked, {2147483647, -2147483647 - 1}},
        Script{"thousand_digits",
               "j\n" + std::string(1000, '9') + "\n-" + std::string(1000, '7') + "\n", asked,
               {2147483647, -2147483647 - 1}},
        Script{"upper_missing_at_end_of_input", "j\n7\n", asked, {7, 5}},
        Script{"windows_line_ends", "j\r\n-1\r\n2\r\n", asked, {-1, 2}}),
    [](const auto& param) { return std::string(param.param.name); });

// Scripts that keep bounds with a long search: the output is compared up to the first block.
class RunStart : public ::testing::TestWithParam<Script> {};

// The second argument caps how much output is taken. Only the introduction, any prompts, the
// waiting line and the first block are compared, since these searches run long.
TEST_P(RunStart, StartsWithTheExpectedText)
{
    const Script& s = GetParam();
    const std::string expected = referenceIntroduction() + s.prompts + waiting + defaultFirstBlock;
    const testing::ProgramRun run = runProgram(s.input, expected.size());
    EXPECT_EQ(run.out, expected);
}

// Any answer not read as a lowercase j skips the prompts, including empty input. Input that ends,
// or cannot be read as numbers, after the prompts keeps the default bounds. Each case therefore
// expects the default first block.
INSTANTIATE_TEST_SUITE_P(
    Scripts, RunStart,
    ::testing::Values(Script{"n", "n\n", "", {}}, Script{"capital_J", "J\n", "", {}},
                      Script{"y", "y\n", "", {}}, Script{"blank_before_j", " j\n", "", {}},
                      Script{"bare_enter", "\n", "", {}}, Script{"no_input", "", "", {}},
                      Script{"j_then_end_of_input", "j", asked, {}},
                      Script{"letters_instead_of_numbers", "j\nabc\n-1\n2\n", asked, {}},
                      Script{"sign_without_digits", "j\n- 1\n", asked, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Program, KeepsALowerBoundWhenTheUpperCannotBeRead)
{
    // Lower bound -1 is taken, the upper keeps 5: the first exercise is the first of -1..5.
    SearchBounds bounds{-1, 5};
    // Only the first block is kept: once first is non-empty, later calls leave it alone, though
    // the search still runs to its end.
    std::string first;
    searchExercises(bounds, [&](const LinePair& t) {
        if (first.empty()) first = testing::referenceBlock(t);
    });
    const std::string expected = referenceIntroduction() + asked + waiting + first;
    EXPECT_EQ(runProgram("j\n-1\nx\n", expected.size()).out, expected);
}

// These blocks are written out by hand, so they check the program itself and not only its
// agreement with referenceBlock.
TEST(Program, FirstBlocksOfSmallBoundsAsPrinted)
{
    struct Case {
        std::string input;
        std::string block;
    };
    const Case cases[] = {
        {"j\n-2\n2\n",
         "Die 2 windschiefen Geraden mit der Parameterform:\n(g):\n"
         "x1= 1 + r*1\nx2= 1 + r*-2\nx3= -2 + r*1\n(h):\n"
         "x1= -2 + s*2\nx2= -2 + s*-1\nx3= -2 + s*-1\n"
         "haben keinen Schnittpunkt und den Abstand 3.464102 \n"
         "Weitere Aufgabe mit Loesung: Bitte Taste druecken\n\n"},
        {"j\n-1\n2\n",
         "Die 2 windschiefen Geraden mit der Parameterform:\n(g):\n"
         "x1= -1 + r*2\nx2= 2 + r*-1\nx3= 1 + r*-1\n(h):\n"
         "x1= -1 + s*-1\nx2= -1 + s*-1\nx3= 1 + s*2\n"
         "haben keinen Schnittpunkt und den Abstand 1.732051 \n"
         "Weitere Aufgabe mit Loesung: Bitte Taste druecken\n\n"},
    };
    for (const Case& c : cases) {
        const std::string expected = referenceIntroduction() + asked + waiting + c.block;
        EXPECT_EQ(runProgram(c.input, expected.size()).out, expected);
    }
}

// A closed standard input acts like empty input. No prompts are printed, and the default bounds
// lead to the default first block.
TEST(Program, ClosedStandardInputCountsAsItsEnd)
{
    const std::string expected = referenceIntroduction() + waiting + defaultFirstBlock;
    const testing::ProgramRun run =
        runProgram("", expected.size(), testing::Stdin::Closed);
    EXPECT_EQ(run.out, expected);
}

TEST(Program, EndsQuietlyWhenItsReaderGoesAway)
{
    // The run stops taking output after 1000 bytes. The still-printing program must then die of
    // SIGPIPE and write no message.
    const testing::ProgramRun run = runProgram("", 1000);
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(run.err, "");
}

// Each case makes writing fail in a different way. The program must exit with status 1 and report
// the system's error text after a fixed prefix. With npos there is no output cap.
TEST(Program, ReportsOutputThatCannotBeWritten)
{
    struct Case {
        const char* name;
        testing::Stdout out;
        bool ignoreSigpipe;
        std::size_t limit;
        std::string message;
    };
    const Case cases[] = {
        {"full disk", testing::Stdout::DevFull, false, std::string::npos,
         "windschief: Ausgabe fehlgeschlagen: No space left on device\n"},
        {"closed output", testing::Stdout::Closed, false, std::string::npos,
         "windschief: Ausgabe fehlgeschlagen: Bad file descriptor\n"},
        {"reader gone, SIGPIPE ignored", testing::Stdout::Pipe, true, 1000,
         "windschief: Ausgabe fehlgeschlagen: Broken pipe\n"},
    };
    for (const Case& c : cases) {
        // The default bounds with no input would print for a long time: this ends at once.
        const testing::ProgramRun run =
            runProgram("", c.limit, testing::Stdin::Text, c.out, c.ignoreSigpipe);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.err, c.message) << c.name;
    }
}

}  // namespace
}  // namespace windschief

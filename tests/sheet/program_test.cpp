// windschief-blatt run as a separate process: its errors, its help, its agreement with
// windschief, its worked solutions and its output in each format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "exact_check.hpp"
#include "json_line.hpp"
#include "golden.hpp"
#include "run_program.hpp"

namespace windschief {
namespace {

using testing::expectGolden;
using testing::readGolden;

using testing::Int128;
using testing::JsonObject;
using testing::parseJsonLine;
using testing::ProgramRun;
using testing::runCommand;
using testing::runProgram;
using testing::Stdin;
using testing::Stdout;

// Runs the sheet binary with the given options and empty input. With fullOutput set, stdout goes
// to a full device instead of a pipe, so ReportsOutputThatCannotBeWritten can see a write fail
// with "No space left on device".
ProgramRun sheet(std::vector<std::string> args, bool fullOutput = false)
{
    // args is taken by value, so putting the binary in front as the program name leaves the
    // caller's vector alone. The callers' lists then hold only options.
    args.insert(args.begin(), WINDSCHIEF_SHEET_BINARY);
    return runCommand(args, "", std::string::npos, Stdin::Text,
                      fullOutput ? Stdout::DevFull : Stdout::Pipe);
}

// Splits text at '\n'. A final newline adds no empty line, so "a\nb\n" gives {"a", "b"} and an
// empty text gives an empty vector.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Columns, not bytes: every character but the continuation bytes of UTF-8.
std::size_t columns(const std::string& line)
{
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx. Masking with 0xc0 and comparing to 0x80
    // counts only the first byte of each character, so a two-byte "ä" counts as one column.
    for (const char ch : line) n += (static_cast<unsigned char>(ch) & 0xc0) != 0x80;
    return n;
}

// Appended to stderr only for usage errors with status 2. Refusals with status 1 end right after
// their message.
const std::string hint = "„windschief-blatt --help“ zeigt die Hilfe.\n";

// One refused call: its arguments, the exit status expected (2 for a wrong call, 1 when the bounds
// give nothing to print), and the message without the program prefix.
struct ErrorCase {
    std::vector<std::string> args;
    int status;
    std::string message;  // after "windschief-blatt: "; usage errors (status 2) add the hint
};

// Each call must fail with exactly one line of error text, the hint only for status 2, and nothing
// at all on stdout.
TEST(SheetProgram, RejectsEveryWrongCallWithItsStatusAndMessageAndNoOutput)
{
    // The cases pin the option parser's rules. An ambiguous prefix such as "--o" is an unknown
    // option, "-u -1" takes "-1" as a value, and ranges are those of a 32-bit int, a 64-bit
    // unsigned seed and 1..1000 exercises. Some cases expect the same message from two option
    // orders, so the checks do not depend on which option comes first.
    const ErrorCase cases[] = {
        {{"-x"}, 2, "unbekannte Option „-x“"},
        {{"--foo"}, 2, "unbekannte Option „--foo“"},
        {{"--foo=3"}, 2, "unbekannte Option „--foo“"},
        {{"--o=3"}, 2, "unbekannte Option „--o“"},  // --obere or --ohne-loesungen
        {{"--ohne-loesungen=ja"}, 2, "--ohne-loesungen nimmt keinen Wert"},
        {{"-f", "moodle", "--dezimalzeichen=koma"}, 2,
         "--dezimalzeichen: unbekanntes Dezimalzeichen „koma“ (komma oder punkt)"},
        {{"-f", "moodle", "--dezimalzeichen="}, 2, "--dezimalzeichen: leerer Wert"},
        {{"-f", "moodle", "--dezimalzeichen"}, 2, "--dezimalzeichen braucht einen Wert"},
        {{"--dezimalzeichen", "punkt"}, 2, "--dezimalzeichen gilt nur für -f moodle"},
        {{"-f", "latex", "--dezimalzeichen=komma"}, 2, "--dezimalzeichen gilt nur für -f moodle"},
        {{"-u"}, 2, "--untere braucht einen Wert"},
        {{"--obere"}, 2, "--obere braucht einen Wert"},
        {{"-u", "-1", "-k"}, 2, "--nummer braucht einen Wert"},
        {{"-u", ""}, 2, "--untere: leerer Wert"},
        {{"--anzahl="}, 2, "--anzahl: leerer Wert"},
        {{"-u", "abc"}, 2, "--untere: „abc“ ist keine ganze Zahl"},
        {{"-o", "5x"}, 2, "--obere: „5x“ ist keine ganze Zahl"},
        {{"-o", " 5"}, 2, "--obere: „ 5“ ist keine ganze Zahl"},
        {{"-o", "-"}, 2, "--obere: „-“ ist keine ganze Zahl"},
        {{"-u", "-2147483649"},
         2,
         "--untere: „-2147483649“ liegt nicht zwischen -2147483648 und 2147483647"},
        {{"--obere=2147483648"},
         2,
         "--obere: „2147483648“ liegt nicht zwischen -2147483648 und 2147483647"},
        {{"-o", "99999999999999999999999999999999999999999"},
         2,
         "--obere: „99999999999999999999999999999999999999999“ liegt nicht zwischen -2147483648 "
         "und 2147483647"},
        {{"-n", "0"}, 2, "--anzahl: „0“ liegt nicht zwischen 1 und 1000"},
        {{"-n", "1001"}, 2, "--anzahl: „1001“ liegt nicht zwischen 1 und 1000"},
        {{"-n", "-3"}, 2, "--anzahl: „-3“ liegt nicht zwischen 1 und 1000"},
        {{"-n", "1.5"}, 2, "--anzahl: „1.5“ ist keine ganze Zahl"},
        {{"-s", "-1"}, 2, "--startwert: „-1“ liegt nicht zwischen 0 und 18446744073709551615"},
        {{"-s", "18446744073709551616"},
         2,
         "--startwert: „18446744073709551616“ liegt nicht zwischen 0 und 18446744073709551615"},
        {{"-s", "0x10"}, 2, "--startwert: „0x10“ ist keine ganze Zahl"},
        {{"-k", "0"}, 2, "--nummer: „0“ ist keine Aufgabennummer (ab 1)"},
        {{"-k", "-5"}, 2, "--nummer: „-5“ ist keine Aufgabennummer (ab 1)"},
        {{"-k", "3,x"}, 2, "--nummer: „x“ ist keine ganze Zahl"},
        {{"-k", "1,,2"}, 2, "--nummer: „1,,2“ enthält eine leere Nummer"},
        {{"-k", "1,"}, 2, "--nummer: „1,“ enthält eine leere Nummer"},
        {{"-k", ""}, 2, "--nummer: leerer Wert"},
        {{"-k", "18446744073709551616"},
         2,
         "--nummer: „18446744073709551616“ liegt nicht zwischen 1 und 18446744073709551615"},
        {{"-f", "pdf"},
         2,
         "--format: unbekanntes Format „pdf“ (text, latex, html, json oder moodle)"},
        {{"-g"}, 2, "--gruppen braucht einen Wert"},
        {{"--gruppen="}, 2, "--gruppen: leerer Wert"},
        {{"-g", "1"}, 2, "--gruppen: „1“ liegt nicht zwischen 2 und 26"},
        {{"--gruppen=27"}, 2, "--gruppen: „27“ liegt nicht zwischen 2 und 26"},
        {{"-g", "-2"}, 2, "--gruppen: „-2“ liegt nicht zwischen 2 und 26"},
        {{"-g", "B"}, 2, "--gruppen: „B“ ist keine ganze Zahl"},
        {{"-g", "2", "-k", "1"},
         2,
         "--gruppen teilt gezogene Aufgaben auf und geht nicht mit --nummer"},
        {{"-k", "1", "--gruppen=3", "-f", "moodle"},
         2,
         "--gruppen teilt gezogene Aufgaben auf und geht nicht mit --nummer"},
        {{"-n", "334", "-g", "3"},
         2,
         "--gruppen: 3 Gruppen zu je 334 Aufgaben sind 1002, höchstens 1000 in allem"},
        {{"-g", "26", "-n", "39"},
         2,
         "--gruppen: 26 Gruppen zu je 39 Aufgaben sind 1014, höchstens 1000 in allem"},
        {{"-u", "-1", "-o", "2", "-g", "4", "-n", "43", "-f", "moodle"},
         2,
         "zu den Grenzen -1 und 2 gibt es nur 168 Aufgaben, nicht 172 (4 Gruppen zu je 43)"},
        {{"-u", "-1", "-o", "1", "-g", "2"},
         1,
         "zu den Grenzen -1 und 1 gibt es keine Aufgaben mit windschiefen Geraden; dort gibt es "
         "aber Aufgaben der Lagen schneidend (192), parallel (864) und identisch (32) (--lage "
         "schneidend,parallel,identisch)"},
        {{"-u", "1", "-o", "5", "-f", "moodle"},
         1,
         "zu den Grenzen 1 und 5 gibt es keine Aufgaben mit windschiefen Geraden; dort gibt es "
         "aber Aufgaben der Lagen schneidend (30906), parallel (2424972) und identisch (8528) "
         "(--lage schneidend,parallel,identisch)"},
        {{"-f", ""}, 2, "--format: leerer Wert"},
        {{"blatt"}, 2, "überzähliges Argument „blatt“"},
        {{"-k", "1", "-n", "3"},
         2,
         "--nummer wählt die Aufgaben selbst und geht nicht mit --anzahl oder --startwert"},
        {{"-s", "4", "-k", "1"},
         2,
         "--nummer wählt die Aufgaben selbst und geht nicht mit --anzahl oder --startwert"},
        {{"-u", "-1", "-o", "2", "-n", "169"},
         2,
         "zu den Grenzen -1 und 2 gibt es nur 168 Aufgaben, nicht 169"},
        {{"-u", "-1", "-o", "2", "-k", "5,169"},
         2,
         "die Aufgabe 169 gibt es nicht: zu den Grenzen -1 und 2 gibt es 168 Aufgaben"},
        {{"-u", "-1", "-o", "2", "-k", "18446744073709551615"},
         2,
         "die Aufgabe 18446744073709551615 gibt es nicht: zu den Grenzen -1 und 2 gibt es 168 "
         "Aufgaben"},
        {{"-u", "1", "-o", "5"}, 1, "zu den Grenzen 1 und 5 gibt es keine Aufgaben mit windschiefen Geraden; dort gibt es "
         "aber Aufgaben der Lagen schneidend (30906), parallel (2424972) und identisch (8528) "
         "(--lage schneidend,parallel,identisch)"},
        {{"-u", "3", "-o", "-3", "-f", "json"},
         2,
         "die Grenzen sind vertauscht: die untere (3) ist größer als die obere (-3); gemeint ist "
         "wohl -u -3 -o 3"},
        {{"-u", "5", "-o", "4", "-g", "2"},
         2,
         "die Grenzen sind vertauscht: die untere (5) ist größer als die obere (4); gemeint ist "
         "wohl -u 4 -o 5"},
        {{"-u", "-1", "-o", "1", "-k", "1"}, 1, "zu den Grenzen -1 und 1 gibt es keine Aufgaben mit windschiefen Geraden; dort gibt es "
         "aber Aufgaben der Lagen schneidend (192), parallel (864) und identisch (32) (--lage "
         "schneidend,parallel,identisch)"},
        {{"-k", "1", "--ganzzahlig"},
         2,
         "--nummer geht nicht mit --ganzzahlig (die Nummern zählen alle Aufgaben)"},
        {{"--ganzzahlig", "-k", "5", "--gesamtzahl"},
         2,
         "--nummer geht nicht mit --ganzzahlig (die Nummern zählen alle Aufgaben)"},
        {{"--ganzzahlig=1"}, 2, "--ganzzahlig nimmt keinen Wert"},
        {{"-u", "-1", "-o", "2", "--ganzzahlig"},
         1,
         "zu den Grenzen -1 und 2 gibt es 168 Aufgaben, aber keine mit ganzzahligem Abstand"},
        {{"-u", "1", "-o", "5", "--ganzzahlig", "-f", "json"},
         1,
         "zu den Grenzen 1 und 5 gibt es keine Aufgaben"},
        {{"-u", "-2", "-o", "2", "-n", "769", "--ganzzahlig"},
         2,
         "zu den Grenzen -2 und 2 gibt es nur 768 Aufgaben mit ganzzahligem Abstand, nicht 769"},
    };
    // The cases are independent runs, so one failure is reported and the loop goes on with the
    // rest.
    for (const ErrorCase& c : cases) {
        std::string call;
        // Each argument is put in brackets so that empty or space-holding values show up in a
        // failure message: {"-o", " 5"} prints " [-o] [ 5]".
        for (const std::string& a : c.args) call += " [" + a + "]";
        const ProgramRun run = sheet(c.args);
        EXPECT_EQ(run.status, c.status) << call;
        // The whole stderr is compared, so any extra line or a missing final newline fails. The
        // hint is appended only when the expected status is 2.
        EXPECT_EQ(run.err, "windschief-blatt: " + c.message + "\n" + (c.status == 2 ? hint : ""))
            << call;
        // A refused call must not leave part of a sheet on stdout.
        EXPECT_EQ(run.out, "") << call;
    }
}

// Bounds whose count would take more than about a minute are answered at once with how long
// it would take, whether the number of exercises is sure not to fit 64 bits, and the widest
// bounds around zero done within a minute: for the total the count alone, for a sheet the count
// and the search for its exercises, in every format and with numbers chosen. The estimate
// behind the durations is deterministic.
TEST(SheetProgram, RefusesWorkThatWouldTakeLongerThanAMinute)
{
    // The suffix used by the cases whose number of exercises is said to exceed the unsigned 64-bit
    // range.
    const std::string more = " dauern, und es gibt mehr als 18446744073709551615 Aufgaben";
    // lower and upper are passed to -u and -o as given. total and sheet are the duration phrases
    // expected in the two refusals.
    struct WideCase {
        const char* lower;
        const char* upper;
        std::string total;  // how long counting would take
        std::string sheet;  // how long counting and finding 10 exercises would take
    };
    // The durations depend on both bounds, not only on the width: -3..2000 and -2000..3 are about
    // as wide, but give 300 against 400 days. For the sheet, counting plus searching always takes
    // at least as long as counting alone.
    const WideCase cases[] = {
        {"-1000", "1000", "etwa 900 Jahre" + more, "etwa 2000 Jahre" + more},
        {"-2147483648", "2147483647", "mehr als eine Million Jahre" + more,
         "mehr als eine Million Jahre" + more},
        {"-1", "2147483647", "mehr als eine Million Jahre" + more,
         "mehr als eine Million Jahre" + more},
        {"-40", "40", "etwa 30 Minuten dauern", "etwa 80 Minuten dauern"},
        {"-3", "2000", "etwa 300 Tage dauern", "etwa 2 Jahre dauern"},
        {"-2000", "3", "etwa 400 Tage dauern", "etwa 3 Jahre dauern"},
        {"-60", "60", "etwa 5 Stunden dauern", "etwa 10 Stunden dauern"},
        {"-100", "100", "etwa 4 Tage dauern", "etwa 10 Tage dauern"},
        {"-22", "22", "mehr als eine Minute dauern", "etwa 3 Minuten dauern"},
        {"-16", "17", "mehr als eine Minute dauern", "etwa 3 Minuten dauern"},
    };
    // Drawn with no seed, drawn with a seed as JSON, and chosen by number as LaTeX. All three must
    // be refused the same way, so the refusal depends neither on the format nor on how the
    // exercises are picked.
    const std::vector<std::vector<std::string>> sheets = {
        {}, {"-s", "1", "-f", "json"}, {"-k", "1,2,3,4,5,6,7,8,9,10", "-f", "latex"}};
    for (const WideCase& c : cases) {
        // The bounds as the messages write them, for instance "-40 und 40". This string is also
        // the label shown on failure.
        const std::string bounds = std::string(c.lower) + " und " + c.upper;
        // The count alone, asked for by --gesamtzahl, is refused with its own duration and its own
        // suggested bounds.
        const ProgramRun total = sheet({"-u", c.lower, "-o", c.upper, "--gesamtzahl"});
        EXPECT_EQ(total.status, 1) << bounds;
        // The suggestion for counting is always -21 bis 21, whatever bounds were asked for. It is
        // the second line of the same stderr.
        EXPECT_EQ(total.err, "windschief-blatt: zu den Grenzen " + bounds +
                                 " würde das Zählen der Aufgaben " + c.total +
                                 "\nInnerhalb einer Minute zählbar sind etwa die Grenzen "
                                 "-21 bis 21.\n");
        EXPECT_EQ(total.out, "") << bounds;
        // Every variant is run with every case, which makes 3 runs per pair of bounds.
        for (const std::vector<std::string>& variant : sheets) {
            std::vector<std::string> args = {"-u", c.lower, "-o", c.upper};
            args.insert(args.end(), variant.begin(), variant.end());
            const ProgramRun run = sheet(args);
            EXPECT_EQ(run.status, 1) << bounds;
            // With the default number of exercises the suggestion for a sheet is always -18 bis
            // 18. That is narrower than for counting because the search adds to the time.
            EXPECT_EQ(run.err, "windschief-blatt: zu den Grenzen " + bounds +
                                   " würde das Zählen und Suchen der Aufgaben " + c.sheet +
                                   "\nInnerhalb einer Minute geht das etwa mit den "
                                   "Grenzen -18 bis 18.\n");
            EXPECT_EQ(run.out, "") << bounds;
        }
    }
    // The more exercises a sheet has, the longer the search for them.
    const ProgramRun many = sheet({"-u", "-18", "-o", "18", "-n", "1000"});
    // -18..18 is the suggested width for the default sheet, but 1000 exercises push it over a
    // minute. The suggestion then shrinks to -13..13.
    EXPECT_EQ(many.status, 1);
    EXPECT_EQ(many.err,
              "windschief-blatt: zu den Grenzen -18 und 18 würde das Zählen und Suchen der "
              "Aufgaben etwa 5 Minuten dauern\nInnerhalb einer Minute geht das etwa mit den "
              "Grenzen -13 bis 13.\n");
}

// Bounds of the table of counting times, the widest of them (-12..12) among them, count as
// before; so do bounds without exercises, however wide.
TEST(SheetProgram, BoundsThatCountQuicklyStillCount)
{
    // Each pair of bounds comes with the exact stdout of --gesamtzahl. Positive-only or
    // negative-only bounds, however wide, must answer 0 and not be refused like the wide cases
    // above.
    for (const auto& [bounds, total] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"-5", "5"}, "297318336\n"},
             {{"-7", "7"}, "8562816000\n"},
             {{"-12", "12"}, "1509608679936\n"},
             {{"-4", "6"}, "272427642\n"},
             {{"1", "2147483647"}, "0\n"},
             {{"-2147483648", "-1"}, "0\n"},
             {{"-1000", "-1"}, "0\n"}}) {
        // Only the total is asked for, so stdout is the bare count and a newline.
        const ProgramRun run = sheet({"-u", bounds[0], "-o", bounds[1], "--gesamtzahl"});
        // stderr is added to the message so that an unexpected refusal shows its reason.
        EXPECT_EQ(run.status, 0) << bounds[0] << ".." << bounds[1] << ": " << run.err;
        EXPECT_EQ(run.out, total) << bounds[0] << ".." << bounds[1];
        EXPECT_EQ(run.err, "");
    }
}

// Any write failure must turn into status 1 and an error line.
TEST(SheetProgram, ReportsOutputThatCannotBeWritten)
{
    // fullOutput is set, so stdout is a device that takes no bytes. The program must find this out
    // when it writes or flushes, not stay silent.
    const ProgramRun run = sheet({"-u", "-1", "-o", "2", "-s", "1"}, true);
    EXPECT_EQ(run.status, 1);
    // The text after the colon is the system's message for a full device.
    EXPECT_EQ(run.err, "windschief-blatt: Ausgabe fehlgeschlagen: No space left on device\n");
}

TEST(SheetProgram, HelpAndVersion)
{
    // "--hel" must be accepted as an unambiguous prefix of --help, unlike "--o" among the error
    // cases.
    for (const char* option : {"-h", "--help", "--hel"}) {
        const ProgramRun run = sheet({option});
        EXPECT_EQ(run.status, 0) << option;
        EXPECT_EQ(run.err, "") << option;
        // ASSERT stops this option's checks when the usage line is missing, since the line and
        // name checks would then only add noise.
        ASSERT_TRUE(run.out.starts_with("Aufruf: windschief-blatt [OPTION]...\n")) << option;
        // Every help line must fit 80 terminal columns, counted by columns() so that German quotes
        // and umlauts count once.
        for (const std::string& line : lines(run.out)) {
            EXPECT_LE(columns(line), 80u) << line;
        }
        // Each documented option must appear with its placeholder. "moodle" checks that the format
        // list names it.
        for (const char* name : {"--untere=ZAHL", "--obere=ZAHL", "--anzahl=N", "--startwert=ZAHL",
                                 "--nummer=K[,K...]", "--gruppen=G", "--format=FORMAT",
                                 "moodle", "--dezimalzeichen=ZEICHEN", "--ohne-loesungen",
                                 "--ohne-skizzen",
                                 "--gesamtzahl", "--ganzzahlig", "--help", "--version"}) {
            // find only tests that the name is present anywhere in the help, not where it stands.
            EXPECT_NE(run.out.find(name), std::string::npos) << name;
        }
    }
    // Both spellings print the same single line and nothing on stderr.
    for (const char* option : {"-V", "--version"}) {
        const ProgramRun run = sheet({option});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // The exact version line, name and package included.
        EXPECT_EQ(run.out, "windschief-blatt (windschief) 1.0.0\n");
    }
}

// The help as a whole: its options with their descriptions, --thema's and --lage's made from the
// table of kinds.
TEST(SheetProgram, GoldenHelp)
{
    // The full text is compared with the stored golden file, so any change to the wording needs a
    // new golden file.
    const ProgramRun run = sheet({"--help"});
    EXPECT_EQ(run.status, 0);
    expectGolden(run.out, "hilfe.txt");
}

// The whole output of windschief for the bounds: its exercise blocks and its count.
struct Reference {
    // Each exercise block as windschief prints it, from the heading to the blank line after it, in
    // windschief's order.
    std::vector<std::string> blocks;
    // The count windschief prints after "Es gibt ", kept as text.
    std::string count;
};

// Runs windschief with the input "j", the lower bound and the upper bound, one per line, and cuts
// its stdout into blocks. Each block starts at the heading and ends after the first "\n\n" that
// follows.
Reference windschiefReference(int lower, int upper)
{
    // For -1 and 2 the input is "j\n-1\n2\n".
    const std::string input = "j\n" + std::to_string(lower) + "\n" + std::to_string(upper) + "\n";
    const ProgramRun run = runProgram(input);
    const std::string head = "Die 2 windschiefen Geraden mit der Parameterform:\n";
    Reference ref;
    std::size_t at = run.out.find(head);
    while (at != std::string::npos) {
        // The next heading is looked for before the end of this block, so a block never runs past
        // the start of the next one.
        const std::size_t next = run.out.find(head, at + head.size());
        // The + 2 keeps the blank line in the block, so blockOf must end with "\n\n" to compare
        // equal.
        const std::size_t end = run.out.find("\n\n", at) + 2;
        ref.blocks.push_back(run.out.substr(at, end - at));
        at = next;
    }
    // rfind takes the last "Es gibt " in the output, which is where the count is printed.
    const std::string before = "Es gibt ";
    const std::size_t c = run.out.rfind(before) + before.size();
    // The count runs up to the next space: "Es gibt 168 ..." gives "168".
    ref.count = run.out.substr(c, run.out.find(' ', c) - c);
    return ref;
}

// The block windschief would print for the exercise of one line of JSON.
std::string blockOf(const JsonObject& e)
{
    // Each of a, u, b and w is indexed 0..2 below, so it must hold three numbers.
    const auto& a = e.array("a");
    const auto& u = e.array("u");
    const auto& b = e.array("b");
    const auto& w = e.array("w");
    // The text is rebuilt character for character, spacing included, because ExerciseByNumber
    // compares it with windschief's raw block.
    std::string s = "Die 2 windschiefen Geraden mit der Parameterform:\n(g):\n";
    for (std::size_t i = 0; i < 3; ++i) {
        s += "x" + std::to_string(i + 1) + "= " + std::to_string(a[i]) + " + r*" +
             std::to_string(u[i]) + "\n";
    }
    s += "(h):\n";
    for (std::size_t i = 0; i < 3; ++i) {
        s += "x" + std::to_string(i + 1) + "= " + std::to_string(b[i]) + " + s*" +
             std::to_string(w[i]) + "\n";
    }
    // The space before the newline matches windschief's output. The distance is taken as text, so
    // its six decimals must equal windschief's.
    s += "haben keinen Schnittpunkt und den Abstand " + e.text("abstand") + " \n";
    // The prompt line and the blank line complete the block the way windschiefReference cut it.
    s += "Weitere Aufgabe mit Loesung: Bitte Taste druecken\n\n";
    return s;
}

// Number k on the sheet must be the k-th block windschief prints for the same bounds, so the two
// programs agree in their order of exercises.
TEST(SheetProgram, ExerciseByNumberIsTheBlockOfWindschiefWithThatPlace)
{
    for (const auto& [lower, upper] :
         std::vector<std::pair<int, int>>{{-1, 2}, {-2, 2}, {-2, 3}, {-3, 1}}) {
        const Reference ref = windschiefReference(lower, upper);
        const std::size_t count = ref.blocks.size();
        // The picks below need more than 10 blocks to be distinct and in range.
        ASSERT_GT(count, 10u);
        // First, second, a third of the way, just past the middle, the last two, and 2 again, so
        // order and repeats are checked too. For -1..2 with its 168 exercises this gives
        // 1,2,56,85,167,168,2.
        const std::vector<std::size_t> ks = {1, 2, count / 3, count / 2 + 1, count - 1, count, 2};
        std::string list;
        // Joined with commas and no spaces, as -k takes them, for instance "1,2,56,85,167,168,2".
        for (const std::size_t k : ks) list += (list.empty() ? "" : ",") + std::to_string(k);
        const ProgramRun run = sheet(
            {"-u", std::to_string(lower), "-o", std::to_string(upper), "-k", list, "-f", "json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> got = lines(run.out);
        // One JSON line per requested number, with repeats kept and in the order asked.
        ASSERT_EQ(got.size(), ks.size());
        for (std::size_t i = 0; i < ks.size(); ++i) {
            const JsonObject e = parseJsonLine(got[i]);
            EXPECT_EQ(e.whole("nummer"), static_cast<long long>(ks[i]));
            // Numbers count from 1, blocks from 0.
            EXPECT_EQ(blockOf(e), ref.blocks[ks[i] - 1]) << lower << ".." << upper << " #" << ks[i];
        }
        const ProgramRun total =
            sheet({"-u", std::to_string(lower), "-o", std::to_string(upper), "--gesamtzahl"});
        // The total counts the same exercises as windschief does.
        EXPECT_EQ(total.out, ref.count + "\n");
        // The printed count also equals the number of blocks found, which checks the block cutting
        // as well.
        EXPECT_EQ(ref.count, std::to_string(count));
    }
}

// Bounds with no exercise, including swapped bounds 3 and -3 and the single value 0. For these,
// --gesamtzahl answers 0 with status 0, while a sheet for such bounds is refused among the error
// cases.
TEST(SheetProgram, TotalIsTheCountOfWindschiefAlsoWhenThereIsNone)
{
    for (const auto& [lower, upper] :
         std::vector<std::pair<int, int>>{{1, 5}, {3, -3}, {-1, 1}, {0, 0}}) {
        const Reference ref = windschiefReference(lower, upper);
        const ProgramRun run =
            sheet({"-u", std::to_string(lower), "-o", std::to_string(upper), "--gesamtzahl"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, ref.count + "\n");
        // Both programs must count 0 here, not just agree with each other.
        EXPECT_EQ(run.out, "0\n");
    }
}

// Integer square root rounded down. The long double estimate can be off by one for large v, and
// the two loops correct it in either direction. For v = 24 the estimate 4.89... becomes 4, which
// stays because 16 <= 24 < 25. v must not be negative, since sqrt of a negative is not a number.
Int128 wholeRoot(Int128 v)
{
    // The cast to Int128 truncates toward zero, which is the floor for a nonnegative root.
    auto r = static_cast<Int128>(std::sqrt(static_cast<long double>(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

bool isSquare(Int128 v)
{
    // The v >= 0 test comes first, so wholeRoot never sees a negative value.
    return v >= 0 && wholeRoot(v) * wholeRoot(v) == v;
}

// A sheet with --ganzzahlig holds exactly the exercises of windschief whose distance is whole:
// for these small bounds those it prints as "X.000000" (the next distance after a whole one,
// sqrt(m^2 + 1), is farther from m than 10^-6). Each exercise keeps its number among all
// exercises, and the count is theirs.
TEST(SheetProgram, WholeDistanceSheetsHoldTheWholeDistanceBlocksOfWindschief)
{
    // -1..2 has no exercise with a whole distance, so its total must print 0 and the drawing below
    // is skipped.
    for (const auto& [lower, upper] :
         std::vector<std::pair<int, int>>{{-2, 2}, {-2, 3}, {-3, 1}, {-1, 2}}) {
        const Reference ref = windschiefReference(lower, upper);
        // Filled in increasing order, so binary_search below can be used on it.
        std::vector<std::size_t> whole;  // numbers, from 1
        for (std::size_t k = 0; k < ref.blocks.size(); ++k) {
            // ".000000 \n" matches only the end of the distance line, with windschief's trailing
            // space.
            if (ref.blocks[k].find(".000000 \n") != std::string::npos) whole.push_back(k + 1);
        }
        const std::vector<std::string> bounds = {"-u", std::to_string(lower), "-o",
                                                 std::to_string(upper), "--ganzzahlig"};
        std::vector<std::string> args = bounds;
        args.push_back("--gesamtzahl");
        const ProgramRun total = sheet(args);
        // --gesamtzahl with --ganzzahlig counts only whole-distance exercises and still succeeds
        // when there are none.
        EXPECT_EQ(total.status, 0);
        EXPECT_EQ(total.out, std::to_string(whole.size()) + "\n") << lower << ".." << upper;
        // A sheet is not drawn when there are none, since it would be refused with status 1.
        if (whole.empty()) continue;
        // At most 60 are drawn, so one run stays short while still asking for all of them when
        // there are fewer.
        const std::size_t n = std::min<std::size_t>(whole.size(), 60);
        args = bounds;
        // The seed is fixed at 5 so that the drawing can be repeated.
        args.insert(args.end(), {"-n", std::to_string(n), "-s", "5", "-f", "json"});
        const ProgramRun run = sheet(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> got = lines(run.out);
        ASSERT_EQ(got.size(), n);
        std::map<long long, int> seen;
        for (const std::string& line : got) {
            const JsonObject e = parseJsonLine(line);
            const long long k = e.whole("nummer");
            // Each drawn number must belong to a whole-distance block, so numbering counts all
            // exercises, not only the whole ones.
            EXPECT_TRUE(std::binary_search(whole.begin(), whole.end(), static_cast<std::size_t>(k)))
                << k;
            ASSERT_GE(k, 1);
            // The bounds are checked before indexing the blocks, and ASSERT stops this test before
            // an out-of-range access.
            ASSERT_LE(static_cast<std::size_t>(k), ref.blocks.size());
            EXPECT_EQ(blockOf(e), ref.blocks[static_cast<std::size_t>(k) - 1]) << k;
            // Besides the six decimals, the exact squared distance must be a perfect square.
            EXPECT_TRUE(isSquare(e.whole("abstand_quadrat"))) << line;
            // operator[] starts each new number at 0, so the first sighting gives 1 and a repeat
            // gives more.
            EXPECT_EQ(++seen[k], 1) << "drawn twice: " << k;
        }
    }
}

// Checks one exercise of the JSON output in exact integer arithmetic; empty when it is right.
std::string workedProblem(const JsonObject& e, int lower, int upper)
{
    using V = std::vector<Int128>;
    // Returns the three components, or an empty vector when the key does not hold exactly three.
    // The loop below turns that into an error message.
    auto vec = [&](const char* key) {
        const auto& v = e.array(key);
        return v.size() == 3 ? V{v[0], v[1], v[2]} : V{};
    };
    // The JSON numbers are widened to Int128, so products of products, such as dot(ab, n) squared,
    // stay exact for these bounds.
    const V a = vec("a"), u = vec("u"), b = vec("b"), w = vec("w"), n = vec("n");
    const V fg = vec("lotfusspunkt_g"), fh = vec("lotfusspunkt_h");
    // Every vector is checked for three components before any code indexes it.
    for (const V* v : {&a, &u, &b, &w, &n, &fg, &fh}) {
        if (v->size() != 3) return "a vector without three components";
    }
    // Only the numbers given in the task are held to the bounds and to being nonzero. The
    // solution's feet and normal may lie outside.
    for (const V* v : {&a, &u, &b, &w}) {
        for (const Int128 x : *v) {
            if (x == 0 || x < lower || x > upper)
                return "a shown number is zero or outside the bounds";
        }
    }
    // Plain dot product of two 3-vectors.
    auto dot = [](const V& s, const V& t) { return s[0] * t[0] + s[1] * t[1] + s[2] * t[2]; };
    // u × w, component by component.
    const V cross = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                     u[0] * w[1] - u[1] * w[0]};
    // The normal shown must be exactly u × w, not a multiple of it.
    if (n != cross) return "n is not u x w";
    // A zero cross product means u and w are parallel, so the lines cannot be skew. This also
    // keeps g below from being 0.
    if (dot(n, n) == 0) return "u and w are parallel";
    // r and s are the parameters of the feet of the common perpendicular on g and on h.
    const Int128 r = e.whole("r"), s = e.whole("s");
    for (std::size_t i = 0; i < 3; ++i) {
        // Each foot must lie on its line at the stated parameter.
        if (fg[i] != a[i] + r * u[i]) return "F_g is not a + r*u";
        if (fh[i] != b[i] + s * w[i]) return "F_h is not b + s*w";
    }
    const V d = {fh[0] - fg[0], fh[1] - fg[1], fh[2] - fg[2]};
    // The connecting vector must be perpendicular to both directions. That makes the feet the ends
    // of the common perpendicular, so their distance is the distance of the lines.
    if (dot(d, u) != 0 || dot(d, w) != 0) return "F_h - F_g is not perpendicular to u and w";
    const Int128 dd = dot(d, d);
    // Zero length means the feet coincide and the lines meet.
    if (dd == 0) return "the lines meet";
    if (dd != e.whole("abstand_quadrat")) return "abstand_quadrat is not |F_h - F_g|^2";
    // The distance of the lines, |(b - a)*n| / |n|, is |d|.
    const V ab = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    // The formula |(b - a)·n| / |n| = |d| is squared on both sides so it stays in integers:
    // (ab·n)² = dd·|n|².
    if (dot(ab, n) * dot(ab, n) != dd * dot(n, n))
        return "|F_h - F_g| is not the distance of the lines";
    // The six-decimal text of sqrt(dd), as built by testing::sixDecimalRoot.
    const std::string exact = testing::sixDecimalRoot(dd);
    if (e.text("abstand") != exact) return "abstand is " + e.text("abstand") + ", not " + exact;
    // The check by the distance formula: n0 is n divided by the greatest common divisor of its
    // components, and |(b - a)*n0| / |n0| is the distance: (b - a)*n0 squared is dd * |n0|^2.
    const V n0 = vec("n0");
    // n0 is checked for three components before it is indexed.
    if (n0.size() != 3) return "n0 without three components";
    // Euclid's algorithm over the absolute values of n. g starts at 0 because gcd(0, x) = x. For n
    // = (-4, 6, 2): -4 gives g = 4, 6 gives g = 2, 2 keeps g = 2, so n0 must be (-2, 3, 1).
    Int128 g = 0;
    for (Int128 x : n) {
        // x is made nonnegative so that the remainders, and therefore g, stay nonnegative.
        for (x = x < 0 ? -x : x; x != 0;) {
            const Int128 rest = g % x;
            g = x;
            x = rest;
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        // n0 times g must give n back, which fixes both the divisor and the signs of n0.
        if (n0[i] * g != n[i]) return "n0 is not n divided by the gcd of its components";
    }
    const Int128 p = e.whole("b_minus_a_mal_n0");
    // The JSON value of the product must be the exact dot product.
    if (p != dot(ab, n0)) return "b_minus_a_mal_n0 is not (b - a)*n0";
    if (e.whole("n0_quadrat") != dot(n0, n0)) return "n0_quadrat is not |n0|^2";
    // The same squared check as for n, now with the shortened normal. It holds because n and n0
    // differ only by the factor g.
    if (p * p != dd * dot(n0, n0)) return "|(b - a)*n0| / |n0| is not the distance";
    return "";
}

// Every exercise of four seeded JSON sheets must pass workedProblem, and the last sheet must also
// have whole distances.
TEST(SheetProgram, WorkedSolutionsAreRightInExactArithmetic)
{
    // The exact keys in their order. e.keys is compared as a sequence, so a reordered or extra key
    // fails.
    const std::vector<std::string> fields = {"lage", "nummer", "untere",
                                             "obere",  "startwert",
                                             "a",      "u",
                                             "b",      "w",
                                             "n",      "lotfusspunkt_g",
                                             "r",      "lotfusspunkt_h",
                                             "s",      "abstand_quadrat",
                                             "abstand", "n0",
                                             "b_minus_a_mal_n0", "n0_quadrat"};
    // One seeded draw: bounds, count and seed as option text, and whether --ganzzahlig is added.
    struct Draw {
        int lower, upper;
        const char* n;
        const char* seed;
        bool whole = false;
    };
    // Counts every checked exercise, so a run that prints too few lines is noticed at the end.
    std::size_t checked = 0;
    // The seeds include 0 and the largest 64-bit value. The counts 150 + 300 + 150 + 200 make the
    // 800 checked at the end.
    for (const Draw& draw : {Draw{-2, 2, "150", "1"}, Draw{-3, 3, "300", "18446744073709551615"},
                             Draw{-2, 3, "150", "0"}, Draw{-4, 4, "200", "17", true}}) {
        std::vector<std::string> args = {"-u",   std::to_string(draw.lower),
                                         "-o",   std::to_string(draw.upper),
                                         "-n",   draw.n,
                                         "-s",   draw.seed,
                                         "-f",   "json"};
        if (draw.whole) args.push_back("--ganzzahlig");
        const ProgramRun run = sheet(args);
        ASSERT_EQ(run.status, 0) << run.err;
        std::map<long long, int> seen;
        for (const std::string& line : lines(run.out)) {
            const JsonObject e = parseJsonLine(line);
            EXPECT_EQ(e.keys, fields);
            EXPECT_EQ(e.whole("untere"), draw.lower);
            EXPECT_EQ(e.whole("obere"), draw.upper);
            // startwert is compared as text, so the largest seed is compared exactly.
            EXPECT_EQ(e.text("startwert"), draw.seed);
            // No number may be drawn twice on one sheet.
            EXPECT_EQ(++seen[e.whole("nummer")], 1) << "drawn twice: " << e.whole("nummer");
            EXPECT_EQ(workedProblem(e, draw.lower, draw.upper), "") << line;
            if (draw.whole) {
                EXPECT_TRUE(isSquare(e.whole("abstand_quadrat"))) << line;
            }
            ++checked;
        }
        // The number of distinct numbers must equal -n, so there are exactly n different
        // exercises.
        EXPECT_EQ(std::to_string(seen.size()), draw.n);
    }
    // 800 is the sum of the four -n values, so every sheet printed all its lines.
    EXPECT_EQ(checked, 800u);
}

// A root as printed after its radicand: nothing, " = k", " = √m" or " = k√m"; empty when
// right for the radicand, otherwise what is wrong.
std::string simplifiedProblem(long long radicand, const std::string& printed)
{
    // An empty printed form means the root is left as it is: factor 1 and the whole radicand
    // inside.
    long long outside = 1, inside = radicand;
    if (!printed.empty()) {
        // " = " followed by an optional factor and an optional √m. static builds the regex once
        // for all calls.
        static const std::regex form(" = (\\d*)(?:√(\\d+))?");
        std::smatch m;
        // " = " with neither part has nothing to read.
        if (!std::regex_match(printed, m, form) || (m[1].length() == 0 && m[2].length() == 0))
            return "unreadable root '" + printed + "'";
        // A missing part counts as 1, so " = 3" is 3√1 and " = √3" is 1√3.
        outside = m[1].length() != 0 ? std::stoll(m[1]) : 1;
        inside = m[2].length() != 0 ? std::stoll(m[2]) : 1;
        // A written factor of 1 before a root, as in " = 1√3", is rejected.
        if (outside == 1 && m[1].length() != 0 && inside != 1) return "outside factor 1 written";
        // " = √12" after √12 repeats the root instead of leaving the form out.
        if (outside == 1 && inside == radicand) return "the root written again";
    }
    // k²·m must give back the radicand: " = 2√3" for 12 holds because 4·3 = 12.
    if (outside * outside * inside != radicand) return "simplified root is not the root";
    // What stays under the root must be square-free. Empty printed text for 12 fails here, because
    // 12 keeps the factor 4.
    for (long long q = 2; q * q <= inside; ++q) {
        if (inside % (q * q) == 0) return "simplified root keeps a square factor";
    }
    return "";
}

// The check by the distance formula on the text sheet, verified from its printed numbers alone:
// n0 from the line of n, every product and sum, |n0|^2, the quotient and both simplified roots,
// and the distance equal to the one of the feet; b - a against a and b of the same sheet in JSON.
TEST(SheetProgram, FormulaCheckOfTheTextSheetAddsUp)
{
    // Signed integers, each in its own capture group.
    const std::string num = "(-?\\d+)";
    // A printed vector "(a, b, c)" adds three groups.
    const std::string vec = "\\(" + num + ", " + num + ", " + num + "\\)";
    // Negative factors may be wrapped in parentheses, as in "3·(-2)". Each parenthesis is optional
    // on its own.
    const std::string factor = "\\(?" + num + "\\)?";
    // One product such as "(-1)·2", two groups.
    const std::string term = factor + "·" + factor;
    const std::string square = factor + "²";
    // Groups 1-3 are n. When n has a common factor, group 4 is that factor and groups 5-7 are n0.
    // Otherwise n itself serves as n0.
    const std::regex nLine("  Also n = u × w = " + vec + "(?: = (\\d+)·" + vec + ")?\\.");
    // Group 1 is the squared distance and group 2 its simplified form, if any. The optional
    // approximation uses a decimal comma and six digits.
    const std::regex distanceLine(
        "    Abstand:  d = \\|F_h - F_g\\| = √\\(.*\\) = √(\\d+)(.*?)(?: ≈ \\d+,\\d{6})?");
    // The shortened normal written again at the start of the check.
    const std::regex vectorsLine("    n\\* = " + vec);
    const std::regex baLine("    b - a = " + vec);
    // Groups 1-6 are the three pairs b - a and n0 in turn, and group 7 is the sum.
    const std::regex dotLine("    \\(b - a\\)·n\\* = " + term + " \\+ " + term + " \\+ " + term +
                             " = " + num);
    // Groups 1-3 are the components being squared, group 4 the sum and group 5 its simplified
    // root.
    const std::regex normLine("    \\|n\\*\\| = √\\(" + square + " \\+ " + square + " \\+ " +
                              square + "\\) = √(\\d+)(.*)");
    // d = |p|/√N = q/√N = q√N/N = ..., the same with |n*| = k√m: q/(k√m) = q√m/(k·m), or
    // d = q/k = ... where |n*| = k is whole; |p| only where p is negative (q = |p|).
    const std::string normForm = "(?:√(\\d+)|\\((\\d+)√(\\d+)\\)|(\\d+))";
    // The leading |p|/… = part appears only when p is negative. The tail … = …, wie oben is the
    // distance as found before.
    const std::regex quotientLine("    d = (?:\\|" + num + "\\|/" + normForm + " = )?(\\d+)/" + normForm +
                                  "(?: = (\\d+)√(\\d+)/(\\d+))? = (.*), wie oben");
    struct Call {
        std::vector<std::string> args;
        std::size_t n;
    };
    std::size_t checked = 0;
    // 100 solutions per call, one call with --ganzzahlig, giving the 300 checked at the end.
    for (const Call& call : {Call{{"-u", "-3", "-o", "3", "-n", "100", "-s", "3"}, 100},
                             Call{{"-u", "-2", "-o", "2", "-n", "100", "-s", "4", "--ganzzahlig"},
                                  100},
                             Call{{"-u", "-5", "-o", "5", "-n", "100", "-s", "6"}, 100}}) {
        const ProgramRun text = sheet(call.args);
        std::vector<std::string> jsonArgs = call.args;
        jsonArgs.insert(jsonArgs.end(), {"-f", "json"});
        // The same sheet as JSON supplies a and b for checking the printed b - a.
        const std::vector<std::string> json = lines(sheet(jsonArgs).out);
        ASSERT_EQ(text.status, 0) << text.err;
        ASSERT_EQ(json.size(), call.n);
        const std::vector<std::string> all = lines(text.out);
        // Lines are read only from the "Lösungen" heading on, so the exercises above cannot match
        // the patterns.
        const auto solutions = std::find(all.begin(), all.end(), "Lösungen");
        ASSERT_NE(solutions, all.end());
        std::size_t exercise = 0;
        std::smatch m;
        // State carried from line to line within one solution: n0 from the n line, the squared
        // distance from the distance line, and the dot product from the product line.
        long long n0[3] = {}, distance = 0, product = 0;
        // Enforces the order n*, b - a, product, |n*|, quotient. The b - a line checks the step
        // but does not advance it, so it must come between n* (0 to 1) and the product (1 to 2).
        int step = 0;  // the lines of the check read so far in this solution
        for (auto it = solutions; it != all.end(); ++it) {
            const std::string& line = *it;
            const std::string where = std::to_string(exercise) + ": " + line;
            // Each n line starts a new solution. exercise then points to its JSON line, counted
            // from 1.
            if (std::regex_match(line, m, nLine)) {
                ++exercise;
                step = 0;
                // With a factor in group 4, n0 comes from groups 5-7; without one, n itself is
                // read from groups 1-3.
                const std::size_t at = m[4].matched ? 5 : 1;
                long long g = 0;
                for (std::size_t i = 0; i < 3; ++i) {
                    n0[i] = std::stoll(m[at + i]);
                    // gcd of n0 must be 1, for instance n0 = (-2, 3, 1).
                    g = std::gcd(g, n0[i]);
                    if (m[4].matched) {
                        // Factor times n0 must give back the printed n, component by component.
                        EXPECT_EQ(std::stoll(m[4]) * n0[i], std::stoll(m[1 + i])) << where;
                    }
                }
                EXPECT_EQ(g, 1) << "n0 is not the shortest whole multiple of n: " << where;
                // A factor of 1 is never printed, since n0 would then just repeat n.
                EXPECT_NE(m[4].str(), "1") << where;
            } else if (std::regex_match(line, m, distanceLine)) {
                // The radicand of the distance found from the feet. The quotient step later
                // compares against it.
                distance = std::stoll(m[1]);
                EXPECT_EQ(simplifiedProblem(distance, m[2]), "") << where;
            } else if (std::regex_match(line, m, vectorsLine)) {
                EXPECT_EQ(step++, 0) << where;
                for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(std::stoll(m[1 + i]), n0[i]) << where;
            } else if (std::regex_match(line, m, baLine)) {
                EXPECT_EQ(step, 1) << where;
                // at() throws if a b - a line appears before any n line, instead of reading
                // outside the vector.
                const JsonObject e = parseJsonLine(json.at(exercise - 1));
                for (std::size_t i = 0; i < 3; ++i) {
                    EXPECT_EQ(std::stoll(m[1 + i]), e.array("b")[i] - e.array("a")[i]) << where;
                }
            } else if (std::regex_match(line, m, dotLine)) {
                EXPECT_EQ(step++, 1) << where;
                const JsonObject e = parseJsonLine(json.at(exercise - 1));
                long long sum = 0;
                for (std::size_t i = 0; i < 3; ++i) {
                    // In a dot line the odd groups are the components of b - a and the even groups
                    // those of n0.
                    const long long ba = std::stoll(m[1 + 2 * i]);
                    EXPECT_EQ(ba, e.array("b")[i] - e.array("a")[i]) << where;
                    EXPECT_EQ(std::stoll(m[2 + 2 * i]), n0[i]) << where;
                    sum += ba * n0[i];
                }
                // The printed sum must equal the sum of the printed products.
                EXPECT_EQ(std::stoll(m[7]), sum) << where;
                // Kept for the quotient step, which needs its sign and its absolute value.
                product = sum;
            } else if (std::regex_match(line, m, normLine)) {
                EXPECT_EQ(step++, 2) << where;
                long long sum = 0;
                for (std::size_t i = 0; i < 3; ++i) {
                    EXPECT_EQ(std::stoll(m[1 + i]), n0[i]) << where;
                    sum += n0[i] * n0[i];
                }
                // Group 4, the radicand, must be the sum of the squares.
                EXPECT_EQ(std::stoll(m[4]), sum) << where;
                // Group 5 must be the simplest form of √N, or empty when N is square-free.
                EXPECT_EQ(simplifiedProblem(sum, m[5]), "") << where;
            } else if (std::regex_match(line, m, quotientLine)) {
                EXPECT_EQ(step++, 3) << where;
                // The groups: 1 p and 2 to 5 |n*| where p < 0; 6 |p|; 7 √N, 8 and 9 k√m, 10 a
                // whole k; then 11 to 13 |p|√m/(k·m).
                const long long q = std::stoll(m[6]);
                // The |p| form appears exactly when the product is negative.
                EXPECT_EQ(m[1].matched, product < 0) << where;
                if (m[1].matched) {
                    EXPECT_EQ(std::stoll(m[1]), product) << where;
                    // The norm written after |p| must be written the same way as the norm after q.
                    // Groups 2-5 mirror groups 7-10.
                    for (std::size_t g = 2; g <= 5; ++g) EXPECT_EQ(m[g].str(), m[g + 5].str()) << where;
                }
                // q is the absolute value of the product.
                EXPECT_EQ(q, product < 0 ? -product : product) << where;
                const long long p = product;
                // |n0|², worked out from n0 itself rather than taken from the norm line.
                const long long norm = n0[0] * n0[0] + n0[1] * n0[1] + n0[2] * n0[2];
                // A whole norm k divides directly, so no rationalised form may follow.
                if (m[10].matched) {
                    const long long k = std::stoll(m[10]);
                    EXPECT_EQ(k * k, norm) << where;
                    EXPECT_FALSE(m[11].matched) << where;
                } else {
                    // √N counts as k = 1 and m = N. Otherwise k and m are read from (k√m).
                    const long long k = m[7].matched ? 1 : std::stoll(m[8]);
                    const long long root = m[7].matched ? std::stoll(m[7]) : std::stoll(m[9]);
                    // The printed form of the norm must multiply back to |n0|².
                    EXPECT_EQ(k * k * root, norm) << where;
                    // The norm's printed form must also be fully simplified.
                    EXPECT_EQ(simplifiedProblem(norm, m[7].matched ? "" : " = " + m[8].str() +
                                                                              "√" + m[9].str()),
                              "")
                        << where;
                    // Rationalised: q/(k√m) = q√m/(k·m).
                    ASSERT_TRUE(m[11].matched) << where;
                    // The rationalised form must be q√m/(k·m). For q = 6 and |n*| = 2√3 that is
                    // 6√3/6.
                    EXPECT_EQ(std::stoll(m[11]), q) << where;
                    EXPECT_EQ(std::stoll(m[12]), root) << where;
                    EXPECT_EQ(std::stoll(m[13]), k * root) << where;
                }
                // d² = p²/|n0|² must be whole. In the example above, 36/12 = 3.
                EXPECT_EQ(p * p % norm, 0) << "the quotient is not whole: " << where;
                // The quotient must give the same squared distance as the feet did.
                EXPECT_EQ(p * p / norm, distance) << "not the distance of the feet: " << where;
                // The distance in its simplest form: k, √m or k√m.
                const std::string result = m[14];
                // A byte offset: npos means a whole number, 0 means a bare √m.
                const std::size_t root = result.find("√");
                // With the root sign at position 0 there is no factor in front, so the factor is
                // 1.
                const long long outside =
                    root == 0 ? 1 : std::stoll(result.substr(0, root));
                // √ takes three bytes in UTF-8, so the radicand starts three bytes after the sign.
                // With no sign, the number under the root is 1.
                const long long inside =
                    root == std::string::npos ? 1 : std::stoll(result.substr(root + 3));
                // The simplest form must multiply back to the squared distance.
                EXPECT_EQ(outside * outside * inside, distance) << where;
                // A bare √d is passed as unsimplified, so it still fails when d has a square
                // factor.
                EXPECT_EQ(simplifiedProblem(distance, inside == distance ? "" : " = " + result), "")
                    << where;
                ++checked;
            }
        }
        // Every requested exercise must have had an n line in the solutions.
        EXPECT_EQ(exercise, call.n);
    }
    // 3 calls of 100, each solution with a quotient line.
    EXPECT_EQ(checked, 300u);
}

// Numbers given with -k are no drawing, so the JSON startwert must be null.
TEST(SheetProgram, ChosenExercisesHaveNoSeed)
{
    // Repeated -k options add up in order: "7" and then "3,7" give 7, 3, 7, repeats included.
    const ProgramRun run = sheet({"-u", "-1", "-o", "2", "-k", "7", "-k", "3,7", "-f", "json"});
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> got = lines(run.out);
    ASSERT_EQ(got.size(), 3u);
    const long long expected[] = {7, 3, 7};
    for (std::size_t i = 0; i < 3; ++i) {
        const JsonObject e = parseJsonLine(got[i]);
        EXPECT_EQ(e.whole("nummer"), expected[i]);
        // values.at throws when the key is missing, so the key must be present and hold null.
        EXPECT_TRUE(std::holds_alternative<testing::JsonNull>(e.values.at("startwert")));
    }
}

// A sheet drawn with no seed names its seed. Running again with that seed must give the identical
// output, including the seed line.
TEST(SheetProgram, WithoutASeedDrawsOneAndNamesItOnTheSheet)
{
    const ProgramRun first = sheet({"-u", "-2", "-o", "2", "-n", "3"});
    ASSERT_EQ(first.status, 0);
    const std::string label = "Startwert: ";
    const std::size_t at = first.out.find(label);
    ASSERT_NE(at, std::string::npos);
    // The seed is the text after "Startwert: " up to the end of that line.
    const std::string seed =
        first.out.substr(at + label.size(), first.out.find('\n', at) - at - label.size());
    const ProgramRun again = sheet({"-u", "-2", "-o", "2", "-n", "3", "-s", seed});
    // The whole stdout is compared, so the rerun must also write the same seed line.
    EXPECT_EQ(again.out, first.out);
}


TEST(SheetProgram, GoldenSheetInEachFormat)
{
    // Seed 1 on -2..2 draws, among others, an exercise with u*w = 0, one with r < 0 and the
    // distances sqrt(9) = 3 and sqrt(12) = 2*sqrt(3). Two groups of two hold the same four.
    const std::vector<std::string> common = {"-u", "-2", "-o", "2", "-n", "4", "-s", "1"};
    // Two groups of two give the same four exercises as common, which GroupsShareOneDrawingInOrder
    // requires.
    const std::vector<std::string> groups = {"-u", "-2", "-o", "2", "-n",
                                             "2",  "-s", "1", "-g", "2"};
    struct Golden {
        const std::vector<std::string>* args;
        const char* format;
        const char* file;
    };
    // Each argument list in each of the five formats, each compared with its own golden file.
    const Golden goldens[] = {
        {&common, "text", "blatt.txt"},          {&common, "latex", "blatt.tex"},
        {&common, "html", "blatt.html"},         {&common, "json", "blatt.json"},
        {&common, "moodle", "blatt.moodle.xml"}, {&groups, "text", "gruppen.txt"},
        {&groups, "latex", "gruppen.tex"},       {&groups, "html", "gruppen.html"},
        {&groups, "json", "gruppen.json"},       {&groups, "moodle", "gruppen.moodle.xml"},
    };
    for (const Golden& golden : goldens) {
        std::vector<std::string> args = *golden.args;
        args.insert(args.end(), {"-f", golden.format});
        const ProgramRun run = sheet(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        expectGolden(run.out, golden.file);
    }
    // Only exercises with a whole distance, each with its number among all exercises.
    const ProgramRun whole = sheet({"-u", "-3", "-o", "3", "-n", "3", "-s", "1", "--ganzzahlig"});
    EXPECT_EQ(whole.status, 0);
    expectGolden(whole.out, "blatt-ganzzahlig.txt");
    // The command as each format writes it: in LaTeX "--" kept apart, or the T1 fonts would
    // set an en dash, which no shell takes for an option.
    struct WholeCase {
        // The format, a header line the sheet must contain, and the command as that format writes
        // it.
        std::string format, head, command;
    };
    // The total 59712 is printed with a thin space in LaTeX (\,) and with the character reference
    // &#8239; in HTML. In LaTeX the option's "--" is written "-{}-".
    for (const WholeCase& c : std::vector<WholeCase>{
             {"latex", "insgesamt $59\\,712$ Aufgaben mit ganzzahligem Abstand\\\\\n",
              "windschief-blatt -u -3 -o 3 -n 3 -s 1 -{}-ganzzahlig -f latex"},
             {"html", "insgesamt 59&#8239;712 Aufgaben mit ganzzahligem Abstand<br>\n",
              "windschief-blatt -u -3 -o 3 -n 3 -s 1 --ganzzahlig -f html"}}) {
        const ProgramRun run = sheet(
            {"-u", "-3", "-o", "3", "-n", "3", "-s", "1", "--ganzzahlig", "-f", c.format});
        // find only tests that these lines are present, not where they stand.
        EXPECT_NE(run.out.find(c.head), std::string::npos) << c.format;
        EXPECT_NE(run.out.find(c.command), std::string::npos) << c.format;
    }
    // The text sheet keeps to 80 columns, also with the longest seed.
    const ProgramRun wide =
        sheet({"-u", "-3", "-o", "3", "-n", "20", "-s", "18446744073709551615"});
    // The largest seed makes the longest seed line, and every line must still fit 80 columns.
    ASSERT_EQ(wide.status, 0);
    for (const std::string& line : lines(wide.out)) EXPECT_LE(columns(line), 80u) << line;
    // The HTML sheet stands alone: no script, nothing loaded from elsewhere.
    const std::string html = readGolden("blatt.html");
    // The stored golden file is searched, and expectGolden above made the output equal to it. Any
    // attribute or rule that loads something from elsewhere fails.
    for (const char* loading :
         {"<script", "src=", "href=", "url(", "@import", "<link", "<iframe", "<object"}) {
        EXPECT_EQ(html.find(loading), std::string::npos) << loading;
    }
    // Without solutions the sheet is for students, whole as below.
    std::vector<std::string> bare = common;
    // The student sheet in text form is pinned by its own golden file.
    bare.push_back("--ohne-loesungen");
    expectGolden(sheet(bare).out, "blatt-ohne-loesungen.txt");
}

// A sheet without solutions names no kind, no command, no seed and no exercise's number (with
// the bounds each makes its exercise and solution again), in every format and with groups; it
// carries the sheet's code, which the teacher's sheet with solutions prints above its overview,
// the same in every format.
TEST(SheetProgram, StudentSheetGivesNothingAway)
{
    // Groups with all kinds, one kind (parallel), and exercises chosen by -k. Each case is run in
    // text, LaTeX and HTML.
    const std::vector<std::vector<std::string>> cases = {
        {"-u", "-3", "-o", "3", "-n", "4", "-g", "2", "-s", "5", "--lage", "alle"},
        {"-u", "-3", "-o", "3", "-n", "3", "-s", "77", "--lage", "parallel"},
        {"-u", "-2", "-o", "2", "-k", "7,3"},
    };
    const std::regex code("Blattcode:? [^A-Z0-9]*([A-HJ-NP-Z2-9]{6})");
    // Words that would give away the kind, the command, the seed, or the numbering of the
    // exercises.
    const char* given[] = {"windschief", "schneidend", "parallel", "identisch", "Startwert",
                           "windschief-blatt", "Nr.", "Lagen", "nach Nummer", "insgesamt"};
    for (const std::vector<std::string>& base : cases) {
        std::string keyCode;
        for (const char* format : {"text", "latex", "html"}) {
            std::vector<std::string> args = base;
            args.insert(args.end(), {"-f", format});
            // The teacher's sheet for the same call, which is the one that carries the code to
            // compare with.
            const ProgramRun key = sheet(args);
            args.push_back("--ohne-loesungen");
            const ProgramRun bare = sheet(args);
            ASSERT_EQ(bare.status, 0) << format;
            std::string label = format;
            for (const std::string& a : base) label += " " + a;
            // The title may name the kind of a sheet of one kind (its task does): the words are
            // looked for below it.
            const std::string body = bare.out.substr(bare.out.find("Grenzen"));
            // Looked for only below the first "Grenzen", because the title may name the kind.
            for (const char* word : given) {
                // The only case with six arguments is the -k 7,3 sheet. There the word
                // "windschief" may appear below "Grenzen".
                if (std::string(word) == "windschief" && base.size() == 6) continue;
                EXPECT_EQ(body.find(word), std::string::npos) << label << ": " << word;
            }
            std::smatch barePart, keyPart;
            ASSERT_TRUE(std::regex_search(bare.out, barePart, code)) << label;
            ASSERT_TRUE(std::regex_search(key.out, keyPart, code)) << label;
            // The student sheet and the teacher's sheet of one call carry the same code.
            EXPECT_EQ(barePart[1], keyPart[1]) << label;
            // The first format's code is remembered, so the other formats must show the same one.
            if (keyCode.empty()) keyCode = keyPart[1];
            EXPECT_EQ(keyPart[1], keyCode) << label;
        }
    }
}

// The groups of -g G -n N are, in order, the G*N exercises of -n G*N with the same seed: N to
// each group, the group named in each JSON object and nowhere else.
TEST(SheetProgram, GroupsShareOneDrawingInOrder)
{
    // Bounds and seed as option text, the number of groups, and the exercises per group.
    struct Case {
        std::string lower, upper, seed;
        std::size_t groups, each;
    };
    // 26·3 = 78 and 3·333 = 999 stay within 1000. 4·42 = 168 uses up all 168 exercises of -1..2.
    const Case cases[] = {{"-2", "2", "1", 2, 2},
                          {"-1", "2", "5", 4, 42},  // 168 of 168: every exercise once
                          {"-5", "5", "18446744073709551615", 26, 3},
                          {"-3", "3", "0", 3, 333}};
    for (const Case& c : cases) {
        const std::string label = c.lower + ".." + c.upper + " seed " + c.seed;
        // One drawing of groups·each exercises with no groups, to compare the grouped sheet with.
        const ProgramRun all = sheet({"-u", c.lower, "-o", c.upper, "-s", c.seed, "-n",
                                      std::to_string(c.groups * c.each), "-f", "json"});
        const ProgramRun grouped = sheet({"-u", c.lower, "-o", c.upper, "-s", c.seed, "-n",
                                          std::to_string(c.each), "-g", std::to_string(c.groups),
                                          "-f", "json"});
        ASSERT_EQ(all.status, 0) << all.err;
        ASSERT_EQ(grouped.status, 0) << grouped.err;
        const std::vector<std::string> plain = lines(all.out);
        const std::vector<std::string> got = lines(grouped.out);
        // The grouped sheet holds groups·each lines, all the groups together.
        ASSERT_EQ(got.size(), c.groups * c.each) << label;
        ASSERT_EQ(plain.size(), got.size()) << label;
        for (std::size_t k = 0; k < got.size(); ++k) {
            const std::string group(1, static_cast<char>('A' + k / c.each));
            // The grouped line must be the plain line with "gruppe" inserted as its first key.
            // substr(1) drops the plain line's opening brace.
            ASSERT_EQ(got[k], "{\"gruppe\":\"" + group + "\"," + plain[k].substr(1))
                << label << " #" << k;
            EXPECT_EQ(parseJsonLine(got[k]).text("gruppe"), group);
        }
        // The text sheet: each group under its heading, its exercises numbered from 1, then the
        // solutions of every group after all groups, in the same order.
        const ProgramRun text = sheet({"-u", c.lower, "-o", c.upper, "-s", c.seed, "-n",
                                       std::to_string(c.each), "-g", std::to_string(c.groups)});
        // The text version of the same grouped sheet, whose headings are checked against the JSON
        // numbers.
        ASSERT_EQ(text.status, 0);
        std::string expected;
        std::string titles;
        for (std::size_t k = 0; k < got.size(); ++k) {
            const std::string group(1, static_cast<char>('A' + k / c.each));
            // The number among all exercises, from the JSON of the same grouped sheet.
            const long long number = parseJsonLine(got[k]).whole("nummer");
            std::string grouped3;
            const std::string digits = std::to_string(number);
            // Digits are grouped in threes from the right with a space: 12345 becomes "12 345".
            for (std::size_t i = 0; i < digits.size(); ++i) {
                if (i != 0 && (digits.size() - i) % 3 == 0) grouped3 += ' ';
                grouped3 += digits[i];
            }
            // The first exercise of each group brings that group's sheet heading and its solution
            // heading.
            if (k % c.each == 0) {
                expected += "Windschiefe Geraden – Arbeitsblatt, Gruppe " + group + "\n";
                titles += "Lösungen Gruppe " + group + "\n";
            }
            const std::string title =
                "Aufgabe " + std::to_string(k % c.each + 1) + " (Nr. " + grouped3 + ")\n";
            expected += title;
            titles += title;
        }
        std::string shown;
        // Only heading lines are kept, so the exercise and solution bodies do not enter the
        // comparison.
        for (const std::string& line : lines(text.out)) {
            if (line.starts_with("Windschiefe Geraden") || line.starts_with("Aufgabe ") ||
                line.starts_with("Lösungen")) {
                shown += line + "\n";
            }
        }
        // All sheet headings come first, then all solution headings in the same group order.
        EXPECT_EQ(shown, expected + titles) << label;
    }
}

// The command on the sheet makes the same document again, groups and format included. (A
// students' sheet, without solutions, prints no command; Moodle's questions without their
// worked solutions keep it in their category, which only teachers see.)
TEST(SheetProgram, CommandOnTheSheetMakesItAgain)
{
    // Each format with no groups, with three groups, and with two groups plus one output option.
    for (const std::string format : {"text", "latex", "html", "moodle"}) {
        // Moodle leaves out the solutions, while the others leave out the sketches. The student
        // sheet, which leaves out solutions, prints no command.
        const std::string leftOut = format == "moodle" ? "--ohne-loesungen" : "--ohne-skizzen";
        for (const std::vector<std::string>& extra :
             {std::vector<std::string>{}, std::vector<std::string>{"-g", "3"},
              std::vector<std::string>{"--gruppen=2", leftOut}}) {
            std::vector<std::string> args = {"-u", "-2", "-o", "3", "-n", "3", "-f", format};
            args.insert(args.end(), extra.begin(), extra.end());
            const ProgramRun first = sheet(args);  // without a seed: the system draws one
            ASSERT_EQ(first.status, 0) << first.err;
            // The command as a reader types it: LaTeX's empty groups ("-{}-") print nothing.
            std::string shown = first.out;
            // After erase the next character moves to the same position, so the search goes on
            // from at, not from past it.
            for (std::size_t at = shown.find("{}"); at != std::string::npos;
                 at = shown.find("{}", at)) {
                shown.erase(at, 2);
            }
            // Searched after the "{}" are removed, so LaTeX's "-{}-" reads as "--".
            const std::size_t at = shown.find("windschief-blatt -u");
            ASSERT_NE(at, std::string::npos) << format;
            // The command ends at a LaTeX "}", at markup starting with "<", or at the end of the
            // line.
            const std::string command = shown.substr(at, shown.find_first_of("}<\n", at) - at);
            std::vector<std::string> again;
            std::istringstream words(command);
            std::string word;
            words >> word;  // the program's name
            while (words >> word) again.push_back(word);
            // The seed was drawn, so the printed command must carry it for the rerun to give the
            // same output.
            EXPECT_EQ(sheet(again).out, first.out) << command;
        }
    }
}

}  // namespace
}  // namespace windschief

// windschief-blatt run as a separate process: its errors, its help, its agreement with
// windschief, its worked solutions and its output in each format.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "exact_check.hpp"
#include "json_line.hpp"
#include "run_program.hpp"

namespace windschief {
namespace {

using testing::Int128;
using testing::JsonObject;
using testing::parseJsonLine;
using testing::ProgramRun;
using testing::runCommand;
using testing::runProgram;
using testing::Stdin;
using testing::Stdout;

// Runs windschief-blatt with the given options and empty input. With fullOutput, stdout goes to
// Stdout::DevFull instead of a pipe, so every write the program makes to it fails.
ProgramRun sheet(std::vector<std::string> args, bool fullOutput = false)
{
    // The binary's path goes in front as the command itself, so callers pass only the options.
    args.insert(args.begin(), WINDSCHIEF_SHEET_BINARY);
    return runCommand(args, "", std::string::npos, Stdin::Text,
                      fullOutput ? Stdout::DevFull : Stdout::Pipe);
}

// Splits on '\n'. A trailing newline adds no empty last line, and a last line without one is still
// kept: "a\nb\n" and "a\nb" both give {"a", "b"}.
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
    // A byte counts unless its top two bits are 10, which marks a UTF-8 continuation byte. So "ü"
    // (0xC3 0xBC) counts as one column and ASCII counts one per byte.
    for (const char ch : line) n += (static_cast<unsigned char>(ch) & 0xc0) != 0x80;
    return n;
}

// Goes after the message of every usage error (status 2), never after a status-1 error.
const std::string hint = "„windschief-blatt --help“ zeigt die Hilfe.\n";

// One wrong call: the arguments, the exit status expected and the message expected on stderr.
struct ErrorCase {
    std::vector<std::string> args;
    int status;
    std::string message;  // after "windschief-blatt: "; usage errors (status 2) add the hint
};

TEST(SheetProgram, RejectsEveryWrongCallWithItsStatusAndMessageAndNoOutput)
{
    // Status 2 covers malformed options, values and combinations. Status 1 covers well-formed
    // calls whose bounds yield no exercises, including reversed bounds and chosen numbers on empty
    // bounds.
    const ErrorCase cases[] = {
        {{"-x"}, 2, "unbekannte Option „-x“"},
        {{"--foo"}, 2, "unbekannte Option „--foo“"},
        {{"--foo=3"}, 2, "unbekannte Option „--foo“"},
        {{"--o=3"}, 2, "unbekannte Option „--o“"},  // --obere or --ohne-loesungen
        {{"--ohne-loesungen=ja"}, 2, "--ohne-loesungen nimmt keinen Wert"},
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
        {{"-f", "pdf"}, 2, "--format: unbekanntes Format „pdf“ (text, latex, html oder json)"},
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
        {{"-u", "1", "-o", "5"}, 1, "zu den Grenzen 1 und 5 gibt es keine Aufgaben"},
        {{"-u", "3", "-o", "-3", "-f", "json"},
         1,
         "zu den Grenzen 3 und -3 gibt es keine Aufgaben"},
        {{"-u", "-1", "-o", "1", "-k", "1"}, 1, "zu den Grenzen -1 und 1 gibt es keine Aufgaben"},
    };
    // Each argument is wrapped in brackets for the failure message, so empty or space-holding
    // arguments like "" and " 5" stay visible.
    for (const ErrorCase& c : cases) {
        std::string call;
        for (const std::string& a : c.args) call += " [" + a + "]";
        const ProgramRun run = sheet(c.args);
        EXPECT_EQ(run.status, c.status) << call;
        // The hint appears only for status 2, so the two kinds of error differ in stderr as well
        // as in status.
        EXPECT_EQ(run.err, "windschief-blatt: " + c.message + "\n" + (c.status == 2 ? hint : ""))
            << call;
        // No error may leave partial output on stdout.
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
    // Appended to both messages when the number of exercises is certain to exceed the largest
    // 64-bit value.
    const std::string more = " dauern, und es gibt mehr als 18446744073709551615 Aufgaben";
    // For one pair of bounds: the expected duration for --gesamtzahl and the expected duration for
    // a sheet.
    struct WideCase {
        const char* lower;
        const char* upper;
        std::string total;  // how long counting would take
        std::string sheet;  // how long counting and finding 10 exercises would take
    };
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
    // A plain sheet, a seeded JSON sheet and ten chosen numbers in LaTeX. All must get the same
    // refusal, so the estimate depends only on the bounds, not on format, seed or numbers.
    const std::vector<std::vector<std::string>> sheets = {
        {}, {"-s", "1", "-f", "json"}, {"-k", "1,2,3,4,5,6,7,8,9,10", "-f", "latex"}};
    for (const WideCase& c : cases) {
        const std::string bounds = std::string(c.lower) + " und " + c.upper;
        const ProgramRun total = sheet({"-u", c.lower, "-o", c.upper, "--gesamtzahl"});
        // The refusal is status 1 without the usage hint, since the call itself is well formed.
        EXPECT_EQ(total.status, 1) << bounds;
        // The advice for counting alone names -21..21, wider than the -18..18 given for a sheet,
        // because a sheet also needs the search.
        EXPECT_EQ(total.err, "windschief-blatt: zu den Grenzen " + bounds +
                                 " würde das Zählen der Aufgaben " + c.total +
                                 "\nInnerhalb einer Minute zählbar sind etwa die Grenzen "
                                 "-21 bis 21.\n");
        EXPECT_EQ(total.out, "") << bounds;
        // Each variant is appended to the same bounds, so only the sheet-specific options change
        // between runs.
        for (const std::vector<std::string>& variant : sheets) {
            std::vector<std::string> args = {"-u", c.lower, "-o", c.upper};
            args.insert(args.end(), variant.begin(), variant.end());
            const ProgramRun run = sheet(args);
            EXPECT_EQ(run.status, 1) << bounds;
            EXPECT_EQ(run.err, "windschief-blatt: zu den Grenzen " + bounds +
                                   " würde das Zählen und Suchen der Aufgaben " + c.sheet +
                                   "\nInnerhalb einer Minute geht das etwa mit den "
                                   "Grenzen -18 bis 18.\n");
            EXPECT_EQ(run.out, "") << bounds;
        }
    }
    // The more exercises a sheet has, the longer the search for them.
    const ProgramRun many = sheet({"-u", "-18", "-o", "18", "-n", "1000"});
    // -18..18 with the default ten exercises is not refused above. Asking for 1000 pushes it to
    // about five minutes and narrows the advised bounds to -13..13.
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
    // The first four pairs are counted for real up to -12..12. The last three lie on one side of
    // zero and give 0 at once, even -2147483648..-1, whose width alone would otherwise be refused.
    for (const auto& [bounds, total] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"-5", "5"}, "297318336\n"},
             {{"-7", "7"}, "8562816000\n"},
             {{"-12", "12"}, "1509608679936\n"},
             {{"-4", "6"}, "272427642\n"},
             {{"1", "2147483647"}, "0\n"},
             {{"-2147483648", "-1"}, "0\n"},
             {{"-1000", "-1"}, "0\n"}}) {
        const ProgramRun run = sheet({"-u", bounds[0], "-o", bounds[1], "--gesamtzahl"});
        // Printing stderr on failure shows a refusal message if one of these bounds was estimated
        // too slow.
        EXPECT_EQ(run.status, 0) << bounds[0] << ".." << bounds[1] << ": " << run.err;
        EXPECT_EQ(run.out, total) << bounds[0] << ".." << bounds[1];
        EXPECT_EQ(run.err, "");
    }
}

TEST(SheetProgram, ReportsOutputThatCannotBeWritten)
{
    // Stdout is a full device, so writing the sheet fails. The program must notice this, report
    // the system error text and exit 1 rather than 0.
    const ProgramRun run = sheet({"-u", "-1", "-o", "2", "-s", "1"}, true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "windschief-blatt: Ausgabe fehlgeschlagen: No space left on device\n");
}

TEST(SheetProgram, HelpAndVersion)
{
    // "--hel" is an unambiguous prefix of --help and is accepted. "--o" in the error cases is
    // rejected because it fits two options.
    for (const char* option : {"-h", "--help", "--hel"}) {
        const ProgramRun run = sheet({option});
        EXPECT_EQ(run.status, 0) << option;
        EXPECT_EQ(run.err, "") << option;
        // ASSERT stops this option's checks when the usage line is missing, since the rest would
        // only repeat the failure.
        ASSERT_TRUE(run.out.starts_with("Aufruf: windschief-blatt [OPTION]...\n")) << option;
        for (const std::string& line : lines(run.out)) {
            // Counted in columns so German umlauts and quotation marks don't count as two or
            // three.
            EXPECT_LE(columns(line), 80u) << line;
        }
        // Every long option, with its value placeholder, must appear somewhere in the help.
        for (const char* name : {"--untere=ZAHL", "--obere=ZAHL", "--anzahl=N", "--startwert=ZAHL",
                                 "--nummer=K[,K...]", "--format=FORMAT", "--ohne-loesungen",
                                 "--gesamtzahl", "--help", "--version"}) {
            EXPECT_NE(run.out.find(name), std::string::npos) << name;
        }
    }
    for (const char* option : {"-V", "--version"}) {
        const ProgramRun run = sheet({option});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // The version line must match exactly, with nothing on stderr.
        EXPECT_EQ(run.out, "windschief-blatt (windschief) 1.0.0\n");
    }
}

// The whole output of windschief for the bounds: its exercise blocks and its count.
struct Reference {
    std::vector<std::string> blocks;
    std::string count;
};

// Runs windschief with "j" and the two bounds as three input lines, then cuts its output into
// exercise blocks and the total.
Reference windschiefReference(int lower, int upper)
{
    const std::string input = "j\n" + std::to_string(lower) + "\n" + std::to_string(upper) + "\n";
    const ProgramRun run = runProgram(input);
    // Every exercise block starts with this heading, so its occurrences delimit the blocks.
    const std::string head = "Die 2 windschiefen Geraden mit der Parameterform:\n";
    Reference ref;
    std::size_t at = run.out.find(head);
    while (at != std::string::npos) {
        // The next heading is found before the current block is cut, so the loop advances even
        // though the block ends at a blank line rather than at the next heading.
        const std::size_t next = run.out.find(head, at + head.size());
        // A block runs from its heading through the first blank line after it, including both
        // newlines.
        const std::size_t end = run.out.find("\n\n", at) + 2;
        ref.blocks.push_back(run.out.substr(at, end - at));
        at = next;
    }
    const std::string before = "Es gibt ";
    // rfind takes the last "Es gibt ", the closing total, in case the phrase also appears earlier.
    // The count is the text up to the following space.
    const std::size_t c = run.out.rfind(before) + before.size();
    ref.count = run.out.substr(c, run.out.find(' ', c) - c);
    return ref;
}

// The block windschief would print for the exercise of one line of JSON.
std::string blockOf(const JsonObject& e)
{
    // The arrays are the support points a, b and the direction vectors u, w of lines g and h.
    const auto& a = e.array("a");
    const auto& u = e.array("u");
    const auto& b = e.array("b");
    const auto& w = e.array("w");
    std::string s = "Die 2 windschiefen Geraden mit der Parameterform:\n(g):\n";
    for (std::size_t i = 0; i < 3; ++i) {
        // Rebuilds windschief's line format, "x1= " then the point component, " + r*" and the
        // direction component, so a mismatch in any number shows as a text difference.
        s += "x" + std::to_string(i + 1) + "= " + std::to_string(a[i]) + " + r*" +
             std::to_string(u[i]) + "\n";
    }
    s += "(h):\n";
    for (std::size_t i = 0; i < 3; ++i) {
        s += "x" + std::to_string(i + 1) + "= " + std::to_string(b[i]) + " + s*" +
             std::to_string(w[i]) + "\n";
    }
    // The space before the newline matches windschief's output byte for byte.
    s += "haben keinen Schnittpunkt und den Abstand " + e.text("abstand") + " \n";
    s += "Weitere Aufgabe mit Loesung: Bitte Taste druecken\n\n";
    return s;
}

TEST(SheetProgram, ExerciseByNumberIsTheBlockOfWindschiefWithThatPlace)
{
    for (const auto& [lower, upper] :
         std::vector<std::pair<int, int>>{{-1, 2}, {-2, 2}, {-2, 3}, {-3, 1}}) {
        const Reference ref = windschiefReference(lower, upper);
        const std::size_t count = ref.blocks.size();
        ASSERT_GT(count, 10u);
        // For -1..2 there are 168 exercises, so ks is 1, 2, 56, 85, 167, 168, 2. This covers both
        // ends, the middle and a repeated number, which must be printed again.
        const std::vector<std::size_t> ks = {1, 2, count / 3, count / 2 + 1, count - 1, count, 2};
        std::string list;
        for (const std::size_t k : ks) list += (list.empty() ? "" : ",") + std::to_string(k);
        const ProgramRun run = sheet(
            {"-u", std::to_string(lower), "-o", std::to_string(upper), "-k", list, "-f", "json"});
        // Stops on failure, since the line-by-line comparison below would be meaningless.
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> got = lines(run.out);
        // One JSON line per requested number, duplicates included, in the order requested.
        ASSERT_EQ(got.size(), ks.size());
        for (std::size_t i = 0; i < ks.size(); ++i) {
            const JsonObject e = parseJsonLine(got[i]);
            EXPECT_EQ(e.whole("nummer"), static_cast<long long>(ks[i]));
            // Exercise numbers start at 1, so number k is windschief's block k - 1.
            EXPECT_EQ(blockOf(e), ref.blocks[ks[i] - 1]) << lower << ".." << upper << " #" << ks[i];
        }
        const ProgramRun total =
            sheet({"-u", std::to_string(lower), "-o", std::to_string(upper), "--gesamtzahl"});
        EXPECT_EQ(total.out, ref.count + "\n");
        // The total printed by windschief must also equal the number of blocks it actually
        // printed.
        EXPECT_EQ(ref.count, std::to_string(count));
    }
}

TEST(SheetProgram, TotalIsTheCountOfWindschiefAlsoWhenThereIsNone)
{
    // Includes reversed bounds (3, -3) and single-value bounds (0, 0). All must count 0 exactly as
    // windschief does.
    for (const auto& [lower, upper] :
         std::vector<std::pair<int, int>>{{1, 5}, {3, -3}, {-1, 1}, {0, 0}}) {
        const Reference ref = windschiefReference(lower, upper);
        const ProgramRun run =
            sheet({"-u", std::to_string(lower), "-o", std::to_string(upper), "--gesamtzahl"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, ref.count + "\n");
        EXPECT_EQ(run.out, "0\n");
    }
}

// Checks one exercise of the JSON output in exact integer arithmetic; empty when it is right.
std::string workedProblem(const JsonObject& e, int lower, int upper)
{
    using V = std::vector<Int128>;
    // Any array that doesn't have three entries becomes an empty vector, so the size check below
    // catches it before indexing.
    auto vec = [&](const char* key) {
        const auto& v = e.array(key);
        return v.size() == 3 ? V{v[0], v[1], v[2]} : V{};
    };
    const V a = vec("a"), u = vec("u"), b = vec("b"), w = vec("w"), n = vec("n");
    const V fg = vec("lotfusspunkt_g"), fh = vec("lotfusspunkt_h");
    for (const V* v : {&a, &u, &b, &w, &n, &fg, &fh}) {
        if (v->size() != 3) return "a vector without three components";
    }
    // Only the shown numbers are bound-checked. The feet, r, s and n are derived and may lie
    // outside. With -2..2, each entry of a, u, b, w must be -2, -1, 1 or 2.
    for (const V* v : {&a, &u, &b, &w}) {
        for (const Int128 x : *v) {
            if (x == 0 || x < lower || x > upper)
                return "a shown number is zero or outside the bounds";
        }
    }
    auto dot = [](const V& s, const V& t) { return s[0] * t[0] + s[1] * t[1] + s[2] * t[2]; };
    // u × w, computed exactly in 128 bits so products of 32-bit bounds cannot overflow.
    const V cross = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                     u[0] * w[1] - u[1] * w[0]};
    if (n != cross) return "n is not u x w";
    // A zero cross product means parallel directions, which would make the lines not skew.
    if (dot(n, n) == 0) return "u and w are parallel";
    // r and s are read as whole numbers, so the feet of the perpendicular must be lattice points.
    const Int128 r = e.whole("r"), s = e.whole("s");
    for (std::size_t i = 0; i < 3; ++i) {
        if (fg[i] != a[i] + r * u[i]) return "F_g is not a + r*u";
        if (fh[i] != b[i] + s * w[i]) return "F_h is not b + s*w";
    }
    const V d = {fh[0] - fg[0], fh[1] - fg[1], fh[2] - fg[2]};
    // The segment between the feet must be perpendicular to both directions, making it the common
    // perpendicular.
    if (dot(d, u) != 0 || dot(d, w) != 0) return "F_h - F_g is not perpendicular to u and w";
    const Int128 dd = dot(d, d);
    // Zero length would mean the feet coincide and the lines intersect.
    if (dd == 0) return "the lines meet";
    if (dd != e.whole("abstand_quadrat")) return "abstand_quadrat is not |F_h - F_g|^2";
    // The distance of the lines, |(b - a)*n| / |n|, is |d|.
    const V ab = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    // Squaring both sides avoids roots. With a = (1,1,1), b = (1,1,4), u = (1,0,0), w = (0,1,0): n
    // = (0,0,1) and (b - a)·n = 3, so 9 must equal dd · |n|² = 9 · 1.
    if (dot(ab, n) * dot(ab, n) != dd * dot(n, n))
        return "|F_h - F_g| is not the distance of the lines";
    // The printed distance must match the exact root of dd as formatted by
    // testing::sixDecimalRoot, not a floating-point value.
    const std::string exact = testing::sixDecimalRoot(dd);
    if (e.text("abstand") != exact) return "abstand is " + e.text("abstand") + ", not " + exact;
    return "";
}

TEST(SheetProgram, WorkedSolutionsAreRightInExactArithmetic)
{
    // The keys must appear in exactly this order, since e.keys is compared as a sequence.
    const std::vector<std::string> fields = {"nummer", "untere",
                                             "obere",  "startwert",
                                             "a",      "u",
                                             "b",      "w",
                                             "n",      "lotfusspunkt_g",
                                             "r",      "lotfusspunkt_h",
                                             "s",      "abstand_quadrat",
                                             "abstand"};
    struct Draw {
        int lower, upper;
        const char* n;
        const char* seed;
    };
    std::size_t checked = 0;
    // Seeds include 0 and the largest 64-bit value, the ends of the range accepted by --startwert.
    for (const Draw& draw : {Draw{-2, 2, "150", "1"}, Draw{-3, 3, "300", "18446744073709551615"},
                             Draw{-2, 3, "150", "0"}}) {
        const ProgramRun run =
            sheet({"-u", std::to_string(draw.lower), "-o", std::to_string(draw.upper), "-n", draw.n,
                   "-s", draw.seed, "-f", "json"});
        ASSERT_EQ(run.status, 0) << run.err;
        // Counts how often each exercise number appears, so a drawn sheet with a repeated exercise
        // fails.
        std::map<long long, int> seen;
        for (const std::string& line : lines(run.out)) {
            const JsonObject e = parseJsonLine(line);
            EXPECT_EQ(e.keys, fields);
            EXPECT_EQ(e.whole("untere"), draw.lower);
            EXPECT_EQ(e.whole("obere"), draw.upper);
            EXPECT_EQ(e.text("startwert"), draw.seed);
            EXPECT_EQ(++seen[e.whole("nummer")], 1) << "drawn twice: " << e.whole("nummer");
            EXPECT_EQ(workedProblem(e, draw.lower, draw.upper), "") << line;
            ++checked;
        }
        // The number of distinct exercises must equal the number asked for.
        EXPECT_EQ(std::to_string(seen.size()), draw.n);
    }
    // 150 + 300 + 150 lines. This guards against an empty output passing every per-line check
    // vacuously.
    EXPECT_EQ(checked, 600u);
}

TEST(SheetProgram, ChosenExercisesHaveNoSeed)
{
    // Repeated -k options add to one list, kept in order with duplicates: 7, then 3 and 7.
    const ProgramRun run = sheet({"-u", "-1", "-o", "2", "-k", "7", "-k", "3,7", "-f", "json"});
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> got = lines(run.out);
    ASSERT_EQ(got.size(), 3u);
    const long long expected[] = {7, 3, 7};
    for (std::size_t i = 0; i < 3; ++i) {
        const JsonObject e = parseJsonLine(got[i]);
        EXPECT_EQ(e.whole("nummer"), expected[i]);
        // Chosen exercises carry JSON null as startwert, since no seed was used to pick them.
        EXPECT_TRUE(std::holds_alternative<testing::JsonNull>(e.values.at("startwert")));
    }
}

TEST(SheetProgram, WithoutASeedDrawsOneAndNamesItOnTheSheet)
{
    // No --startwert is given, so the program picks a seed itself and must name it on the sheet.
    const ProgramRun first = sheet({"-u", "-2", "-o", "2", "-n", "3"});
    ASSERT_EQ(first.status, 0);
    const std::string label = "Startwert: ";
    const std::size_t at = first.out.find(label);
    ASSERT_NE(at, std::string::npos);
    // The seed is the rest of the "Startwert: " line, up to its newline.
    const std::string seed =
        first.out.substr(at + label.size(), first.out.find('\n', at) - at - label.size());
    const ProgramRun again = sheet({"-u", "-2", "-o", "2", "-n", "3", "-s", seed});
    // The named seed must reproduce the sheet exactly, so the drawn seed is its only hidden input.
    EXPECT_EQ(again.out, first.out);
}

std::string readFile(const std::string& path)
{
    // Binary mode keeps the golden file's bytes unchanged for the exact comparison.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SheetProgram, GoldenSheetInEachFormat)
{
    // Seed 1 on -2..2 draws, among others, an exercise with u*w = 0, one with r < 0 and the
    // distances sqrt(9) = 3 and sqrt(12) = 2*sqrt(3).
    const std::vector<std::string> common = {"-u", "-2", "-o", "2", "-n", "4", "-s", "1"};
    // Each format with its golden file, all made from the same options.
    const std::pair<const char*, const char*> formats[] = {{"text", "blatt.txt"},
                                                           {"latex", "blatt.tex"},
                                                           {"html", "blatt.html"},
                                                           {"json", "blatt.json"}};
    for (const auto& [format, file] : formats) {
        std::vector<std::string> args = common;
        args.insert(args.end(), {"-f", format});
        const ProgramRun run = sheet(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // The whole output must equal the golden file byte for byte.
        EXPECT_EQ(run.out, readFile(std::string(WINDSCHIEF_GOLDEN_DIR) + "/" + file)) << format;
    }
    // The text sheet keeps to 80 columns, also with the longest seed.
    const ProgramRun wide =
        sheet({"-u", "-3", "-o", "3", "-n", "20", "-s", "18446744073709551615"});
    // The largest seed makes the longest header line. Twenty exercises on -3..3 give wide numbers
    // in the body.
    ASSERT_EQ(wide.status, 0);
    for (const std::string& line : lines(wide.out)) EXPECT_LE(columns(line), 80u) << line;
    // The HTML sheet stands alone: no script, nothing loaded from elsewhere.
    const std::string html = readFile(std::string(WINDSCHIEF_GOLDEN_DIR) + "/blatt.html");
    // Any of these substrings would let the page run code or load a resource from elsewhere.
    for (const char* loading :
         {"<script", "src=", "href=", "url(", "@import", "<link", "<iframe", "<object"}) {
        EXPECT_EQ(html.find(loading), std::string::npos) << loading;
    }
    // Without solutions the sheet ends where the solutions would begin.
    const ProgramRun full = sheet(common);
    // The same call as the plain text sheet above, plus --ohne-loesungen.
    std::vector<std::string> args = common;
    args.push_back("--ohne-loesungen");
    const ProgramRun bare = sheet(args);
    // The sheet repeats its own command line, which differs between the two runs by the added
    // option.
    const std::string command = "windschief-blatt -u -2 -o 2 -n 4 -s 1";
    // The "Lösungen" heading marks where the solutions start in the full sheet.
    const std::size_t solutions = full.out.find("Lösungen\n");
    ASSERT_NE(solutions, std::string::npos);
    std::string expected = full.out.substr(0, solutions);
    // Only the first occurrence of the command is extended. The rest of the expected text is the
    // full sheet cut before the solutions.
    expected.replace(expected.find(command), command.size(), command + " --ohne-loesungen");
    EXPECT_EQ(bare.out, expected);
}

}  // namespace
}  // namespace windschief

// windschief-blatt with --lage, run as a separate process: its wrong calls, the counts of the
// kinds, exercises by number within a kind, the mixing of kinds on a sheet and its output in
// each format.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "json_line.hpp"
#include "golden.hpp"
#include "run_program.hpp"
#include "search/kinds.hpp"
#include "sheet/kinds/kinds.hpp"
#include "sheet/options.hpp"
#include "sheet/practice/fields.hpp"

namespace windschief {
namespace {

using testing::expectGolden;
using testing::readGolden;

using testing::JsonObject;
using testing::parseJsonLine;
using testing::ProgramRun;
using testing::runCommand;
using testing::Stdin;

ProgramRun sheet(std::vector<std::string> args)
{
    args.insert(args.begin(), WINDSCHIEF_SHEET_BINARY);
    return runCommand(args, "", std::string::npos, Stdin::Text);
}

std::vector<JsonObject> jsonLines(const std::string& text)
{
    std::vector<JsonObject> objects;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) objects.push_back(parseJsonLine(line));
    return objects;
}


const std::string hint = "„windschief-blatt --help“ zeigt die Hilfe.\n";

TEST(KindsProgram, RejectsWrongKindsAndCombinations)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--lage"}, 2, "--lage braucht einen Wert"},
        {{"--lage="}, 2, "--lage: leerer Wert"},
        {{"--lage", "schief"},
         2,
         "--lage: unbekannte Lage „schief“ (windschief, schneidend, parallel, identisch oder "
         "alle)"},
        {{"--lage", "Parallel"},
         2,
         "--lage: unbekannte Lage „Parallel“ (windschief, schneidend, parallel, identisch oder "
         "alle)"},
        // The family first: the kinds' names mean kinds only within it.
        {{"--thema"}, 2, "--thema braucht einen Wert"},
        {{"--thema="}, 2, "--thema: leerer Wert"},
        {{"--thema", "Geraden"}, 2, "--thema: unbekanntes Thema „Geraden“ (geraden)"},
        {{"--lage", "schief", "--thema", "ebene"},
         2,
         "--thema: unbekanntes Thema „ebene“ (geraden)"},
        {{"--thema", "geraden", "--lage", "enthalten"},
         2,
         "--lage: unbekannte Lage „enthalten“ (windschief, schneidend, parallel, identisch oder "
         "alle)"},
        {{"--lage", "parallel,enthalten", "--thema", "geraden"},
         2,
         "--lage: unbekannte Lage „enthalten“ (windschief, schneidend, parallel, identisch oder "
         "alle)"},
        {{"--lage", "parallel,,identisch"},
         2,
         "--lage: „parallel,,identisch“ enthält eine leere Lage"},
        {{"--lage", "parallel,"}, 2, "--lage: „parallel,“ enthält eine leere Lage"},
        {{"--lage", "parallel,identisch", "-k", "1"},
         2,
         "--nummer zählt in einer Lage und geht nur mit einer Lage in --lage"},
        {{"--lage", "alle", "-k", "1"},
         2,
         "--nummer zählt in einer Lage und geht nur mit einer Lage in --lage"},
        {{"--lage", "parallel", "--lage", "identisch", "-k", "1"},
         2,
         "--nummer zählt in einer Lage und geht nur mit einer Lage in --lage"},
        {{"--lage", "schneidend", "--ganzzahlig"},
         2,
         "--ganzzahlig gilt nur für windschiefe Geraden (--lage windschief)"},
        {{"--lage", "windschief,parallel", "--ganzzahlig"},
         2,
         "--ganzzahlig gilt nur für windschiefe Geraden (--lage windschief)"},
        {{"-u", "-1", "-o", "2", "--lage", "identisch", "-k", "163"},
         2,
         "die Aufgabe 163 gibt es nicht: zu den Grenzen -1 und 2 gibt es 162 Aufgaben der Lage "
         "identisch"},
        {{"-u", "-1", "-o", "2", "--lage", "identisch", "-n", "163"},
         2,
         "zu den Grenzen -1 und 2 gibt es nur 162 Aufgaben der Lage identisch, nicht 163"},
        {{"-u", "-1", "-o", "2", "--lage", "identisch,windschief", "-n", "331"},
         2,
         "zu den Grenzen -1 und 2 gibt es nur 330 Aufgaben der Lagen windschief und identisch, "
         "nicht 331"},
        {{"-u", "-1", "-o", "2", "--lage", "identisch,windschief", "-n", "200", "-g", "2"},
         2,
         "zu den Grenzen -1 und 2 gibt es nur 330 Aufgaben der Lagen windschief und identisch, "
         "nicht 400 (2 Gruppen zu je 200)"},
        {{"-u", "1", "-o", "1", "--lage", "alle"},
         1,
         "zu den Grenzen 1 und 1 gibt es keine Aufgaben der Lagen windschief, schneidend, "
         "parallel und identisch"},
        // Work estimated beyond a minute is refused at once, with the widest bounds the chosen
        // kinds can do within it.
        {{"-u", "-100000", "-o", "100000", "--lage", "parallel", "--gesamtzahl"},
         1,
         "zu den Grenzen -100000 und 100000 würde das Zählen der Aufgaben etwa 200000 Jahre "
         "dauern\nInnerhalb einer Minute zählbar sind etwa die Grenzen -171 bis 171."},
        {{"-u", "-172", "-o", "172", "--lage", "parallel,identisch", "-n", "10"},
         1,
         "zu den Grenzen -172 und 172 würde das Zählen und Suchen der Aufgaben etwa 4 Minuten "
         "dauern\nInnerhalb einer Minute geht das etwa mit den Grenzen -120 bis 120."},
        {{"-u", "-40", "-o", "40", "--lage", "schneidend", "-n", "10"},
         1,
         "zu den Grenzen -40 und 40 würde das Zählen und Suchen der Aufgaben etwa 3 Minuten "
         "dauern\nInnerhalb einer Minute geht das etwa mit den Grenzen -31 bis 31."},
        {{"-u", "1", "-o", "2", "--lage", "schneidend"},
         1,
         "zu den Grenzen 1 und 2 gibt es keine Aufgaben der Lage schneidend"},
    };
    for (const Case& c : cases) {
        std::string call;
        for (const std::string& a : c.args) call += " " + a;
        const ProgramRun run = sheet(c.args);
        EXPECT_EQ(run.status, c.status) << call;
        EXPECT_EQ(run.err, "windschief-blatt: " + c.message + "\n" + (c.status == 2 ? hint : ""))
            << call;
        EXPECT_EQ(run.out, "") << call;
    }
}

// --gesamtzahl counts the chosen kinds, each once, whatever the order they are named in.
TEST(KindsProgram, TotalIsTheSumOfTheChosenKinds)
{
    const std::map<std::string, std::uint64_t> small = {
        {"windschief", 168}, {"schneidend", 3726}, {"parallel", 27216}, {"identisch", 162}};
    const std::map<std::string, std::uint64_t> wider = {
        {"windschief", 5952}, {"schneidend", 87360}, {"parallel", 642048}, {"identisch", 3072}};
    struct Case {
        std::vector<std::string> lageArgs;  // the values of --lage
        std::vector<std::string> kinds;
    };
    const Case cases[] = {
        {{"windschief"}, {"windschief"}},
        {{"schneidend"}, {"schneidend"}},
        {{"parallel"}, {"parallel"}},
        {{"identisch"}, {"identisch"}},
        {{"alle"}, {"windschief", "schneidend", "parallel", "identisch"}},
        {{"identisch,parallel"}, {"parallel", "identisch"}},
        {{"parallel", "parallel,identisch"}, {"parallel", "identisch"}},
        {{"schneidend,alle"}, {"windschief", "schneidend", "parallel", "identisch"}},
    };
    for (const auto& [lower, counts] : {std::pair{"-1", small}, std::pair{"-2", wider}}) {
        for (const Case& c : cases) {
            std::vector<std::string> args = {"-u", lower, "-o", "2", "--gesamtzahl"};
            std::uint64_t sum = 0;
            for (const std::string& l : c.lageArgs) args.insert(args.end(), {"--lage", l});
            for (const std::string& k : c.kinds) sum += counts.at(k);
            const ProgramRun run = sheet(args);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.out, std::to_string(sum) + "\n") << lower << " " << c.lageArgs[0];
        }
    }
}

// Exercise K of a kind is the K-th of walkKind, the order of its numbers.
TEST(KindsProgram, ExerciseByNumberWithinItsKind)
{
    const SearchBounds bounds{-1, 2};
    for (const PairKind kind : pairKinds) {
        std::vector<KindPair> all;
        walkKind(bounds, kind, [&](const KindPair& pair) {
            all.push_back(pair);
            return true;
        });
        ASSERT_FALSE(all.empty());
        const std::vector<std::size_t> ks = {1, all.size() / 3 + 1, all.size()};
        const ProgramRun run = sheet({"-u", "-1", "-o", "2", "--lage", kindName(kind), "-k",
                                      std::to_string(ks[0]) + "," + std::to_string(ks[1]) + "," +
                                          std::to_string(ks[2]),
                                      "-f", "json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<JsonObject> objects = jsonLines(run.out);
        ASSERT_EQ(objects.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            const JsonObject& o = objects[k];
            const KindPair& p = all[ks[k] - 1];
            EXPECT_EQ(o.text("lage"), kindName(kind));
            EXPECT_EQ(o.whole("nummer"), static_cast<long long>(ks[k]));
            const auto same = [](const std::vector<long long>& x, const Whole3& y) {
                return x == std::vector<long long>{y[0], y[1], y[2]};
            };
            EXPECT_TRUE(same(o.array("a"), p.a) && same(o.array("u"), p.u) &&
                        same(o.array("b"), p.b) && same(o.array("w"), p.w))
                << kindName(kind) << " " << ks[k];
        }
    }
}

// Over a sheet of 1000 the four kinds come about equally often (chi-square with 3 degrees of
// freedom, above 16.27 with probability 0.1 %; the seed is fixed), every exercise once, and
// the JSON of each kind carries its result.
TEST(KindsProgram, MixedSheetDrawsTheKindsEvenly)
{
    const ProgramRun run =
        sheet({"-u", "-2", "-o", "2", "-n", "1000", "-s", "7", "--lage", "alle", "-f", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, double> kinds;
    std::set<std::pair<std::string, long long>> seen;
    for (const JsonObject& o : jsonLines(run.out)) {
        ++kinds[o.text("lage")];
        seen.insert({o.text("lage"), o.whole("nummer")});
        const std::string& kind = o.text("lage");
        if (kind == "schneidend") {
            // S on both lines.
            const auto& a = o.array("a");
            const auto& u = o.array("u");
            const auto& b = o.array("b");
            const auto& w = o.array("w");
            const auto& point = o.array("schnittpunkt");
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(a[i] + o.whole("r") * u[i], point[i]);
                EXPECT_EQ(b[i] + o.whole("s") * w[i], point[i]);
            }
        } else if (kind == "parallel" || kind == "windschief") {
            EXPECT_EQ(o.text("abstand").size(), o.text("abstand").find('.') + 7);
        } else {
            EXPECT_EQ(kind, "identisch");
            EXPECT_EQ(o.values.count("abstand"), 0u);
        }
        // p/q as two whole numbers: x == y exactly when x.p * y.q == y.p * x.q.
        const auto ratio = [](const std::string& text) {
            const std::size_t slash = text.find('/');
            return std::pair{std::stoll(text.substr(0, slash)),
                             slash == std::string::npos ? 1LL : std::stoll(text.substr(slash + 1))};
        };
        const auto& a = o.array("a");
        const auto& u = o.array("u");
        const auto& b = o.array("b");
        const auto& w = o.array("w");
        if (kind == "parallel") {
            // F = a + t*u on g, and FB perpendicular to u: (b - F)*u = 0, with F = f/q.
            const auto [tp, tq] = ratio(o.text("t"));
            long long dot = 0;
            for (std::size_t i = 0; i < 3; ++i) {
                const auto [fp, fq] = ratio(o.texts("lotfusspunkt")[i]);
                EXPECT_EQ(fp * tq, (a[i] * tq + tp * u[i]) * fq) << o.text("t");
                dot += (b[i] * tq - (a[i] * tq + tp * u[i])) * u[i];
            }
            EXPECT_EQ(dot, 0);
        } else if (kind == "identisch") {
            // w = m*u, b = a + t*u, a = b + s*w.
            const auto [mp, mq] = ratio(o.text("m"));
            const auto [tp, tq] = ratio(o.text("t"));
            const auto [sp, sq] = ratio(o.text("s"));
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(w[i] * mq, mp * u[i]);
                EXPECT_EQ(b[i] * tq, a[i] * tq + tp * u[i]);
                EXPECT_EQ(a[i] * sq, b[i] * sq + sp * w[i]);
            }
        }
    }
    EXPECT_EQ(seen.size(), 1000u);
    ASSERT_EQ(kinds.size(), 4u);
    double chi = 0;
    for (const auto& [kind, n] : kinds) chi += (n - 250) * (n - 250) / 250;
    EXPECT_LT(chi, 16.27);
}

// --lage windschief keeps today's sheet: the same exercises and text, only the command names
// the option; JSON adds the kind to each line.
TEST(KindsProgram, SkewPairsAloneKeepTheSheetOfToday)
{
    const std::vector<std::string> common = {"-u", "-2", "-o", "2", "-n", "4", "-s", "1"};
    for (const char* format : {"text", "latex", "html"}) {
        std::vector<std::string> args = common;
        args.insert(args.end(), {"-f", format});
        const ProgramRun before = sheet(args);
        args.insert(args.end(), {"--lage", "windschief"});
        const ProgramRun after = sheet(args);
        std::string expected = before.out;
        const std::string command = "windschief-blatt -u -2 -o 2 -n 4 -s 1";
        const std::size_t at = expected.find(command);
        ASSERT_NE(at, std::string::npos);
        // LaTeX keeps the two hyphens apart, or its fonts would join them into a dash.
        expected.insert(at + command.size(), std::string(format) == "latex"
                                                 ? " -{}-lage windschief"
                                                 : " --lage windschief");
        EXPECT_EQ(after.out, expected) << format;
    }
    std::vector<std::string> args = common;
    args.insert(args.end(), {"-f", "json"});
    const std::string before = sheet(args).out;
    args.insert(args.end(), {"--lage", "windschief"});
    const std::string after = sheet(args).out;
    EXPECT_EQ(after, before);
}

// A kind without exercises of the bounds is left out of the mix, and the sheet says so.
TEST(KindsProgram, KindWithoutExercisesIsLeftOutAndNamed)
{
    const ProgramRun run =
        sheet({"-u", "1", "-o", "2", "-n", "5", "-s", "3", "--lage", "schneidend,parallel"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\ndavon parallel "), std::string::npos);
    EXPECT_NE(run.out.find("; ohne Aufgaben zu diesen Grenzen und nicht dabei: schneidend\n"),
              std::string::npos);
    const ProgramRun json = sheet(
        {"-u", "1", "-o", "2", "-n", "5", "-s", "3", "--lage", "schneidend,parallel", "-f", "json"});
    for (const JsonObject& o : jsonLines(json.out)) EXPECT_EQ(o.text("lage"), "parallel");
}

// Nothing before the solutions names the kind of an exercise: the exercises of a mixed sheet
// read alike, in every format.
TEST(KindsProgram, ExercisesDoNotGiveAwayTheirKind)
{
    for (const char* format : {"text", "latex", "html"}) {
        const ProgramRun run = sheet({"-u", "-2", "-o", "2", "-n", "12", "-s", "5", "--lage",
                                      "alle", "-f", format});
        ASSERT_EQ(run.status, 0) << run.err;
        // The solutions begin with their overview, which names the kinds.
        const std::size_t first = run.out.find("Aufgabe 1");
        const std::size_t solutions = run.out.find("Lösungsübersicht");
        ASSERT_NE(first, std::string::npos);
        ASSERT_NE(solutions, std::string::npos);
        EXPECT_LT(solutions, run.out.find("Lösungen"));
        const std::string exercises = run.out.substr(first, solutions - first);
        for (const char* word :
             {"windschief", "schneid", "parallel", "identisch", "Windschief", "Schnitt"}) {
            EXPECT_EQ(exercises.find(word), std::string::npos) << format << " " << word;
        }
        EXPECT_NE(run.out.find("Untersuchen Sie die gegenseitige Lage der Geraden"),
                  std::string::npos);
        EXPECT_EQ(run.out.find("Zeigen Sie jeweils"), std::string::npos);
    }
}

// The text sheet of several kinds keeps to 80 columns, also with the long numbers and fractions
// of wider bounds.
TEST(KindsProgram, TextSheetKeepsTo80Columns)
{
    for (const auto& args : {std::vector<std::string>{"-u", "-20", "-o", "20", "-n", "200", "-s",
                                                      "5", "--lage", "parallel,identisch,schneidend"},
                             std::vector<std::string>{"-u", "-9", "-o", "9", "-n", "300", "-s",
                                                      "5", "--lage", "alle"}}) {
        const ProgramRun run = sheet(args);
        ASSERT_EQ(run.status, 0) << run.err;
        std::istringstream in(run.out);
        std::size_t longest = 0;
        for (std::string line; std::getline(in, line);) {
            std::size_t columns = 0;
            for (const char ch : line) columns += (static_cast<unsigned char>(ch) & 0xc0) != 0x80;
            longest = std::max(longest, columns);
            EXPECT_LE(columns, 80u) << line;
        }
        EXPECT_GT(longest, 70u);  // the lines are filled, not cut short
    }
}

// Every sheet, group and name of a mixed drawing holds each chosen kind as often as the others up
// to one (k kinds, N exercises: each ⌊N/k⌋ or ⌈N/k⌉ times), the groups of one class test the same
// kinds; a fixed seed makes the same sheet again.
TEST(KindsProgram, EverySheetHoldsTheChosenKindsEvenly)
{
    struct Case {
        std::vector<std::string> args;
        std::string names;  // one a line, for --namen -
        std::size_t kinds;
        std::size_t least;
        std::size_t most;
    };
    const Case cases[] = {
        {{"-n", "8", "--lage", "alle"}, "", 4, 2, 2},
        {{"-n", "6", "--lage", "alle"}, "", 4, 1, 2},
        {{"-n", "5", "--lage", "schneidend,parallel"}, "", 2, 2, 3},
        {{"-n", "3", "--lage", "windschief,identisch,parallel"}, "", 3, 1, 1},
        {{"-g", "3", "-n", "4", "--lage", "alle"}, "", 4, 1, 1},
        {{"-g", "2", "-n", "7", "--lage", "parallel,windschief"}, "", 2, 3, 4},
        {{"-n", "6", "--lage", "alle", "--namen", "-"}, "Ben\nZoe\nAnna Schmidt\n", 4, 1, 2},
    };
    for (const Case& c : cases) {
        for (int seed = 1; seed <= 12; ++seed) {
            std::vector<std::string> args = {WINDSCHIEF_SHEET_BINARY, "-u", "-3", "-o", "3", "-s",
                                             std::to_string(seed)};
            args.insert(args.end(), c.args.begin(), c.args.end());
            std::string call;
            for (std::size_t k = 1; k < args.size(); ++k) call += " " + args[k];
            SCOPED_TRACE(call);
            args.insert(args.end(), {"-f", "json"});
            const ProgramRun run = runCommand(args, c.names);
            ASSERT_EQ(run.status, 0) << run.err;
            // The kinds of each sheet: of each group, each name, or the one sheet.
            std::map<std::string, std::map<std::string, std::size_t>> sheets;
            for (const JsonObject& o : jsonLines(run.out)) {
                const std::string sheetName = o.values.count("gruppe") != 0 ? o.text("gruppe")
                                              : o.values.count("name") != 0 ? o.text("name")
                                                                            : "";
                ++sheets[sheetName][o.text("lage")];
            }
            ASSERT_FALSE(sheets.empty());
            for (const auto& [name, kinds] : sheets) {
                EXPECT_EQ(kinds.size(), c.kinds) << name;
                for (const auto& [kind, n] : kinds) {
                    EXPECT_GE(n, c.least) << name << " " << kind;
                    EXPECT_LE(n, c.most) << name << " " << kind;
                }
                if (c.names.empty()) {
                    EXPECT_EQ(kinds, sheets.begin()->second) << name;
                }
            }
            if (seed <= 2) {
                for (const char* format : {"text", "html"}) {
                    args.back() = format;
                    const ProgramRun once = runCommand(args, c.names);
                    const ProgramRun twice = runCommand(args, c.names);
                    EXPECT_EQ(once.status, 0) << once.err;
                    EXPECT_EQ(once.out, twice.out) << format;
                }
            }
        }
    }
}

// The exercise part of a sheet of several kinds, read back in every format, shows no exercise's
// number within its kind and no count of a single kind, only the total of all; the solutions and
// their overview keep the numbers. A sheet of one kind keeps both.
TEST(KindsProgram, ExercisePartShowsNoNumbersNorCountsOfOneKind)
{
    const std::vector<std::string> common = {"-u", "-2", "-o", "2", "-n", "8", "-s", "9"};
    std::vector<std::string> json = common;
    json.insert(json.end(), {"--lage", "alle", "-f", "json"});
    const std::vector<JsonObject> exercises = jsonLines(sheet(json).out);
    ASSERT_EQ(exercises.size(), 8u);
    // The counts of -2..2 and their sum, as each format groups the digits.
    const std::vector<std::string> counts = {"5952", "87360", "642048", "3072"};
    const auto grouped = [](const std::string& digits, const std::string& sep) {
        std::string text;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i != 0 && (digits.size() - i) % 3 == 0) text += sep;
            text += digits[i];
        }
        return text;
    };
    struct Format {
        const char* name;
        const char* sep;
        const char* number;  // what stands before an exercise's number
        const char* end;     // where the exercise part ends
    };
    for (const Format& f : {Format{"text", " ", "Nr. ", "Lösungsübersicht"},
                            Format{"latex", "\\,", "Nr.~", "\\clearpage"},
                            Format{"html", "&#8239;", "Nr.&#8239;", "<section class=\"loesungen\">"}}) {
        SCOPED_TRACE(f.name);
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--lage", "alle", "-f", f.name});
        const ProgramRun run = sheet(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::size_t end = run.out.find(f.end);
        ASSERT_NE(end, std::string::npos);
        const std::string part = run.out.substr(0, end);
        const std::string rest = run.out.substr(end);
        EXPECT_NE(part.find("Lagen: windschief, schneidend, parallel und identisch"),
                  std::string::npos);
        EXPECT_NE(part.find(grouped("738432", f.sep)), std::string::npos);  // the total
        EXPECT_EQ(part.find(f.number), std::string::npos);
        EXPECT_EQ(part.find("Nr."), std::string::npos);
        for (const std::string& count : counts) {
            EXPECT_EQ(part.find(grouped(count, f.sep)), std::string::npos) << count;
        }
        for (std::size_t k = 0; k < exercises.size(); ++k) {
            const std::string number = grouped(std::to_string(exercises[k].whole("nummer")), f.sep);
            EXPECT_EQ(part.find(f.number + number), std::string::npos) << number;
            EXPECT_NE(rest.find(f.number + number), std::string::npos) << number;
        }
    }
    // One kind: its count in the head and the numbers on the exercises, as before.
    std::vector<std::string> one = common;
    one.insert(one.end(), {"--lage", "parallel"});
    const ProgramRun run = sheet(one);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string part = run.out.substr(0, run.out.find("Lösungsübersicht"));
    EXPECT_NE(part.find("\ndavon parallel 642 048\n"), std::string::npos);
    EXPECT_NE(part.find("Aufgabe 1 (Nr. "), std::string::npos);
}

TEST(KindsProgram, GoldenMixedSheetInEachFormat)
{
    for (const auto& [format, file] :
         {std::pair{"text", "lage.txt"}, std::pair{"latex", "lage.tex"},
          std::pair{"html", "lage.html"}, std::pair{"json", "lage.json"},
          std::pair{"moodle", "lage.moodle.xml"}}) {
        const ProgramRun run = sheet(
            {"-u", "-2", "-o", "2", "-n", "8", "-s", "4", "--lage", "alle", "-f", format});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        expectGolden(run.out, file);
    }
}

// --thema geraden names the first family, the default: every sheet, count and error is the same
// as without it, wherever it stands, and the command on the sheet names no --thema.
TEST(KindsProgram, DefaultFamilyByNameKeepsEverySheet)
{
    const std::vector<std::string> calls[] = {
        {"-u", "-2", "-o", "2", "-n", "4", "-s", "9"},
        {"-u", "-2", "-o", "2", "-n", "5", "-s", "3", "--lage", "alle", "-f", "latex"},
        {"-u", "-2", "-o", "2", "-n", "3", "-s", "1", "-g", "2", "--lage", "schneidend,parallel",
         "-f", "json"},
        {"-u", "-1", "-o", "2", "-k", "5", "--lage", "identisch", "-f", "html"},
        {"-u", "-2", "-o", "2", "--lage", "parallel", "--lage", "windschief", "--gesamtzahl"},
        {"-u", "-3", "-o", "3", "-n", "2", "-s", "4", "--ganzzahlig", "-f", "moodle"},
        {"-u", "1", "-o", "2", "--lage", "schneidend"},
    };
    for (const std::vector<std::string>& call : calls) {
        std::string text;
        for (const std::string& a : call) text += " " + a;
        const ProgramRun without = sheet(call);
        ASSERT_NE(without.out + without.err, "") << text;
        std::vector<std::string> first = {"--thema", "geraden"};
        first.insert(first.end(), call.begin(), call.end());
        std::vector<std::string> last = call;
        last.insert(last.end(), {"--thema=geraden"});
        for (const std::vector<std::string>& with : {first, last}) {
            const ProgramRun run = sheet(with);
            EXPECT_EQ(run.status, without.status) << text;
            EXPECT_EQ(run.out, without.out) << text;
            EXPECT_EQ(run.err, without.err) << text;
        }
    }
}

// The families are those of the table of kinds, each once, in the order of their first kinds;
// --thema takes each by its name, and --lage then means its kinds: alle all of them in the
// table's order, none its first alone.
TEST(KindsProgram, FamiliesOfTheTable)
{
    std::vector<const Family*> expected;
    for (const KindRow& row : kindTable()) {
        if (std::find(expected.begin(), expected.end(), row.family) == expected.end()) {
            expected.push_back(row.family);
        }
    }
    const std::span<const Family* const> families = familyTable();
    ASSERT_EQ(std::vector<const Family*>(families.begin(), families.end()), expected);
    for (const Family* family : families) {
        EXPECT_EQ(familyNamed(family->name), family) << family->name;
        std::vector<PairKind> own;
        for (const KindRow& row : kindTable()) {
            if (row.family == family) own.push_back(row.kind);
        }
        const auto parsed = [](std::vector<std::string> args) {
            args.insert(args.begin(), "windschief-blatt");
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            return parseCommand(static_cast<int>(args.size()), argv.data());
        };
        const ParsedCommand all = parsed({"--thema", family->name, "--lage", "alle"});
        ASSERT_EQ(all.request, Request::Sheet) << all.error;
        EXPECT_EQ(&chosenFamily(all.options), family);
        EXPECT_EQ(all.options.kinds, own) << family->name;
        const ParsedCommand none = parsed({"--thema", family->name});
        ASSERT_EQ(none.request, Request::Sheet) << none.error;
        EXPECT_EQ(chosenKinds(none.options), std::vector<PairKind>{own.front()});
        const std::string repeat = repeatCommand(all.options);
        EXPECT_EQ(repeat.find("--thema") != std::string::npos, family != families.front())
            << repeat;
    }
    EXPECT_EQ(familyNamed("Geraden"), nullptr);
    EXPECT_EQ(familyNamed(""), nullptr);
}

// The table of kinds read back where users meet it: every kind in --help, its JSON lines named
// by it and carrying each of its answers, the Moodle question's list of kinds and the practice's
// choice of the kind.
TEST(KindsProgram, EveryLayerReadsTheTableOfKinds)
{
    const std::string help = helpText();
    const ProgramRun moodle =
        sheet({"-u", "-2", "-o", "2", "-n", "4", "-s", "1", "--lage", "alle", "-f", "moodle"});
    ASSERT_EQ(moodle.status, 0) << moodle.err;
    std::vector<std::string> names;
    for (const KindRow& row : kindTable()) {
        const std::string name = row.search->name;
        names.push_back(name);
        EXPECT_NE(help.find(name), std::string::npos) << name;
        EXPECT_NE(moodle.out.find("%0%" + name), std::string::npos) << name;
        const ProgramRun json =
            sheet({"-u", "-2", "-o", "2", "-n", "3", "-s", "1", "--thema", row.family->name,
                   "--lage", name, "-f", "json"});
        ASSERT_EQ(json.status, 0) << json.err;
        for (const JsonObject& o : jsonLines(json.out)) {
            EXPECT_EQ(o.text("lage"), name);
        }
        // Each answer of the kind by its key (the first exercise of the kind worked to list them).
        const auto found = row.search->at({-2, 2}, std::vector<std::uint64_t>{1}, {});
        ASSERT_TRUE(found && found->size() == 1) << name;
        const WorkedExercise e = row.work(1, 1, found->front());
        const JsonObject line = jsonLines(json.out).front();
        for (const Answer& a : answersOf(e)) {
            EXPECT_EQ(line.values.count(answerField(a.id).key), 1u)
                << name << ": " << answerField(a.id).key;
        }
        EXPECT_EQ(answersOf(e).front().id, AnswerId::Kind) << name;
    }
    // A mixed exercise's practice offers every kind to choose from, in the table's order.
    const auto first = kindTable().front().search->at({-2, 2}, std::vector<std::uint64_t>{1}, {});
    ASSERT_TRUE(first);
    WorkedExercise e = kindTable().front().work(1, 1, first->front());
    e.kindSteps.shown = true;
    const std::vector<PracticeField> fields = practiceFields(e);
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields.front().id, AnswerId::Kind);
    EXPECT_EQ(fields.front().choices, names);
}

}  // namespace
}  // namespace windschief

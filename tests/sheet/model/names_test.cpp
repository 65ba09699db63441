// A sheet for every student (--namen): reading the list, each name's own drawing, and the
// program's sheets, overview and errors with names.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "json_line.hpp"
#include "golden.hpp"
#include "run_program.hpp"
#include "sheet/model/names.hpp"
#include "sheet/options.hpp"
#include "sheet/program.hpp"

namespace windschief {
namespace {

using testing::expectGolden;
using testing::readGolden;

using testing::parseJsonLine;
using testing::ProgramRun;
using testing::runCommand;

ProgramRun sheetWith(std::vector<std::string> args, const std::string& input = "")
{
    args.insert(args.begin(), WINDSCHIEF_SHEET_BINARY);
    return runCommand(args, input);
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}


TEST(SheetNames, ReadOneNameALine)
{
    struct Case {
        std::string text;
        std::vector<std::string> names;
        std::string error;
    };
    const std::string sixty(60, 'x');
    std::string sixtyAccented, sixtyComposed;
    for (int k = 0; k < 60; ++k) sixtyAccented += "e\u0301", sixtyComposed += "é";
    std::string twoHundred;
    for (int k = 1; k <= 200; ++k) twoHundred += "Name " + std::to_string(k) + "\n";
    const Case cases[] = {
        {"Anna\nBen\n", {"Anna", "Ben"}, ""},
        {"  Anna Schmidt \t\r\n\n \t \r\nBen", {"Anna Schmidt", "Ben"}, ""},
        {"Çağla Yılmaz\nŁukasz\n", {"Çağla Yılmaz", "Łukasz"}, ""},
        {sixty + "\n", {sixty}, ""},
        {"Ä" + std::string(59, 'x'), {"Ä" + std::string(59, 'x')}, ""},  // 60 characters, 61 bytes
        {twoHundred, {}, ""},
        {"", {}, "kein Name darin"},
        {"\n \n\t\r\n", {}, "kein Name darin"},
        {"Anna\n" + sixty + "y\n", {}, "der Name in Zeile 2 hat mehr als 60 Zeichen"},
        {"Anna\nBen\nAnna\n", {}, "„Anna“ steht zweimal in der Liste (Zeilen 1 und 3)"},
        {"Anna\nB\xffn\n", {}, "Zeile 2 ist kein gültiges UTF-8"},
        {"\xc3\x28\n", {}, "Zeile 1 ist kein gültiges UTF-8"},
        {"\xc0\xaf\n", {}, "Zeile 1 ist kein gültiges UTF-8"},      // overlong "/"
        {"\xed\xa0\x80\n", {}, "Zeile 1 ist kein gültiges UTF-8"},  // a surrogate
        {"Ä\xc3\n", {}, "Zeile 1 ist kein gültiges UTF-8"},         // cut off
        {"An\x01na\n", {}, "Zeile 1 enthält ein Steuerzeichen"},
        {"Anna\tB\n", {}, "Zeile 1 enthält ein Steuerzeichen"},
        {twoHundred + "Noch einer\n", {}, "mehr als 200 Namen"},
        // A byte-order mark at the start is dropped; anywhere else it is a character the
        // sheets cannot set.
        {"\xef\xbb\xbf" "Anna\nBen\n", {"Anna", "Ben"}, ""},
        {"Anna\n\xef\xbb\xbf" "Ben\n", {},
         "der Name „\xef\xbb\xbf" "Ben“ in Zeile 2 enthält ein Zeichen, das die Blätter nicht "
         "setzen können (U+FEFF)"},
        // Combining accents are composed (NFC): one name however it was typed.
        {"Zoe\u0308\nJu\u0308rgen\nS\u0326tefan\nI\u0307pek\n",
         {"Zoë", "Jürgen", "Ștefan", "İpek"}, ""},
        {"Jürgen\nJu\u0308rgen\n", {}, "„Jürgen“ steht zweimal in der Liste (Zeilen 1 und 2)"},
        {"Ła\u0300ra\nŁàra\n", {}, "„Łàra“ steht zweimal in der Liste (Zeilen 1 und 2)"},
        // Names that differ only in capitals and spaces are one name; the message names both.
        {"Anna\nJürgen Müller\njürgen  MÜLLER\n", {},
         "„Jürgen Müller“ in Zeile 2 und „jürgen  MÜLLER“ in Zeile 3 sind derselbe Name: Groß- "
         "und Kleinschreibung und Leerzeichen unterscheiden keine Namen"},
        {"ZOË BRANDT\nZoe\u0308 Brandt\n", {},
         "„ZOË BRANDT“ in Zeile 1 und „Zoë Brandt“ in Zeile 2 sind derselbe Name: Groß- "
         "und Kleinschreibung und Leerzeichen unterscheiden keine Namen"},
        // The Turkish dotted and dotless i are letters of their own, as are I and i.
        {"İpek\nIpek\nıpek\n", {"İpek", "Ipek", "ıpek"}, ""},
        {"Ben  Müller\nBen\n", {"Ben  Müller", "Ben"}, ""},
        {"O’Brien\nÆsa Ødegård\nŒdipe\nĐorđe\nRȩne\n", {},
         "der Name „Rȩne“ in Zeile 5 enthält ein Zeichen, das die Blätter nicht setzen können "
         "(U+0229)"},
        {"Anna\nNguyễn Văn An\n", {},
         "der Name „Nguyễn Văn An“ in Zeile 2 enthält ein Zeichen, das die Blätter nicht setzen "
         "können (U+1EC5)"},
        {"Ben\u200bMüller\n", {},
         "der Name „Ben\u200bMüller“ in Zeile 1 enthält ein Zeichen, das die Blätter nicht "
         "setzen können (U+200B)"},
        {"Anna \U0001F600\n", {},
         "der Name „Anna \U0001F600“ in Zeile 1 enthält ein Zeichen, das die Blätter nicht "
         "setzen können (U+1F600)"},
        // The letters of the T1 fonts beyond the accents of OT1: the ogonek, Ð, Þ, Ŋ; typed
        // composed or decomposed.
        {"Małgorzata Wąs\nÞórður Guðjónsson\nJu\u0304rate\u0307 S\u030cimku\u0328\nÁŋŋá Sara\n"
         "Ę Į Ų Ą Ð\n",
         {"Małgorzata Wąs", "Þórður Guðjónsson", "Jūratė Šimkų", "Áŋŋá Sara", "Ę Į Ų Ą Ð"}, ""},
        {"Agnieszka Wąs\nAgnieszka Wa\u0328s\n", {},
         "„Agnieszka Wąs“ steht zweimal in der Liste (Zeilen 1 und 2)"},
        // Maltese Ħ: no T1 letter.
        {"Ġużè Ħili\n", {},
         "der Name „Ġużè Ħili“ in Zeile 1 enthält ein Zeichen, das die Blätter nicht setzen "
         "können (U+0126)"},
        {"Ana q\u0301\n", {},
         "der Name „Ana q\u0301“ in Zeile 1 enthält ein Zeichen, das die Blätter nicht setzen "
         "können (U+0301)"},
        {"A\u00a0B\n", {},
         "der Name „A\u00a0B“ in Zeile 1 enthält ein Zeichen, das die Blätter nicht setzen "
         "können (U+00A0)"},
        // 60 characters composed from 120 code points.
        {sixtyAccented + "\n", {sixtyComposed}, ""},
    };
    for (const Case& c : cases) {
        const NameList list = readNames(c.text);
        EXPECT_EQ(list.error, c.error) << c.text;
        if (c.text == twoHundred) {
            ASSERT_EQ(list.names.size(), 200u);
            EXPECT_EQ(list.names.back(), "Name 200");
        } else {
            EXPECT_EQ(list.names, c.error.empty() ? c.names : std::vector<std::string>{})
                << c.text;
        }
    }
}

// The hash and the seed of a name are fixed for all versions: FNV-1a and one step of
// SplitMix64, here against values worked out apart from the program.
TEST(SheetNames, SeedsOfNamesAreFixed)
{
    EXPECT_EQ(nameHash(""), 14695981039346656037u);
    EXPECT_EQ(nameHash("a"), 0xaf63dc4c8601ec8cu);
    EXPECT_EQ(nameHash("Ben"), 1599965450616563082u);
    EXPECT_EQ(nameSeed(7, "Ben"), 15594558326147404739u);
    EXPECT_EQ(nameSeed(0, "Çağla Yılmaz"), 13338156136404022238u);
    EXPECT_EQ(nameSeed(18446744073709551615u, "Anna Schmidt"), 7808807073379881507u);
    EXPECT_EQ(characterCount("Çağla"), 5u);
    // A name typed with combining accents has the seed of its composed form; a composed name
    // keeps the seed it always had.
    EXPECT_EQ(nameSeed(0, readNames("C\u0327ag\u0306la Yılmaz").names.at(0)),
              13338156136404022238u);
    EXPECT_EQ(nameSeed(0, readNames("Małgorzata Wa\u0328s").names.at(0)), 3519046675465445557u);
    EXPECT_EQ(nameSeed(2026, "Þórður Guðjónsson"), 6463194718525034976u);
    // The keys of the class's link.
    EXPECT_EQ(nameKey(7, "Ben"), "9ce451");
    EXPECT_EQ(nameKey(0, "Jürgen"), "0a9737");
    EXPECT_EQ(nameKey(18446744073709551615u, "Zoë"), "a3df1d");
}

// The form in which names are the same: composed, white space one space, letters small.
TEST(SheetNames, FoldedNames)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Jürgen Müller", "jürgen müller"},
        {"  Ju\u0308rgen \t\u00a0 MU\u0308LLER ", "jürgen müller"},
        {"ÇAĞLA YILMAZ", "çağla yilmaz"},  // I is the capital of i, not of ı
        {"İpek ıpek", "İpek ıpek"},
        {"ÀÉÎÕÜÝÆØÐÞŸ ĄĘĮŲŁŒĲŊȘȚŽŃĹ", "àéîõüýæøðþÿ ąęįųłœĳŋșțžńĺ"},
        {"Straße O’Brien-Smith", "straße o’brien-smith"},
        {"", ""},
        {" \t ", ""},
    };
    for (const auto& [name, folded] : cases) EXPECT_EQ(foldedName(name), folded) << name;
    // Every settable letter with two forms: each form the other's, and the pairs one to one.
    for (char32_t c = 0; c < 0x300; ++c) {
        if (!settable(c)) continue;
        const char32_t small = smallLetter(c), capital = capitalLetter(c);
        if (small == capital) continue;
        EXPECT_TRUE(settable(small) && settable(capital)) << static_cast<std::uint32_t>(c);
        EXPECT_EQ(smallLetter(capital), small) << static_cast<std::uint32_t>(c);
        EXPECT_EQ(capitalLetter(small), capital) << static_cast<std::uint32_t>(c);
        EXPECT_TRUE(c == small || c == capital) << static_cast<std::uint32_t>(c);
    }
}

// The class's link: an entry gives back the list's own name for that name typed in any case
// and spacing, composed or not, and nothing for another name.
TEST(SheetNames, EntriesOfTheClassLink)
{
    struct Case {
        std::string name;                // in the list
        std::vector<std::string> typed;  // each finds it
        std::vector<std::string> other;  // none finds it
    };
    const Case cases[] = {
        {"Jürgen Müller",
         {"Jürgen Müller", "Jürgen  Müller", "jürgen müller", "JÜRGEN MÜLLER", " jürgen MÜLLER ",
          "Ju\u0308rgen\tMu\u0308ller"},
         {"Jurgen Muller", "Jürgen", "JürgenMüller", "Jürgen Müller X", ""}},
        {"Ben  de  la Cruz", {"ben de la cruz", "Ben  de  la Cruz"}, {"bende la cruz"}},
        {"İpek Işık", {"İpek Işık", "İPEK Işık", "İpek işık"},
         {"ipek ışık", "Ipek Işık", "İPEK IŞIK"}},
        {"ANNA", {"anna", "Anna"}, {"ANNA B"}},
        {"7b", {"7B"}, {"7"}},
        {std::string(30, 'x') + std::string(28, ' ') + "Y", {std::string(30, 'X') + " y"}, {}},
    };
    for (const std::uint64_t seed : {0ull, 7ull, 18446744073709551615ull}) {
        for (const Case& c : cases) {
            const std::string entry = classEntry(seed, c.name);
            EXPECT_EQ(entry.substr(0, 6), nameKey(seed, foldedName(c.name)));
            for (const std::string& t : c.typed) {
                EXPECT_EQ(nameOfEntry(seed, entry, t).value_or("(none)"), c.name)
                    << c.name << " typed " << t << " seed " << seed;
            }
            for (const std::string& t : c.other) {
                EXPECT_FALSE(nameOfEntry(seed, entry, t)) << c.name << " typed " << t;
            }
            // Another seed's entry is no entry of this class.
            EXPECT_FALSE(nameOfEntry(seed ^ 1, entry, c.name)) << c.name;
        }
    }
    // The spelling is hidden: names that differ in their capitals alone have entries of the
    // same length whose characters after the key differ from seed to seed.
    EXPECT_EQ(classEntry(3, "Anna Lena").size(), classEntry(3, "anna lena").size());
    EXPECT_NE(classEntry(3, "Anna Lena").substr(6), classEntry(4, "Anna Lena").substr(6));
    // Fixed for all versions, as the keys are: values worked out apart from the program (by
    // the web page's test).
    EXPECT_EQ(classEntry(7, "Ben"), "65015eD");
    EXPECT_EQ(classEntry(0, "Jürgen  Müller"), "a9d4ffg9CB");
    EXPECT_EQ(classEntry(18446744073709551615u, "Zoë Brandt"), "7b553c0A");
    EXPECT_EQ(classEntry(2026, "İpek Işık"), "6718a0MB");
}

// Composing: each settable letter with an accent from its two code points, composed text and
// text of other characters unchanged.
TEST(SheetNames, ComposedNames)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Zoe\u0308", "Zoë"},
        {"Ju\u0308rgen Mu\u0308ller", "Jürgen Müller"},
        {"C\u0327ag\u0306la Yılmaz", "Çağla Yılmaz"},
        {"I\u0307pek, i\u0307", "İpek, i\u0307"},  // no settable letter is i with a dot above
        {"A\u030angstro\u0308m", "Ångström"},
        {"Jürgen", "Jürgen"},
        {"e\u0301\u0301", "é\u0301"},  // a second accent has nothing left to compose with
        {"\u0301e", "\u0301e"},
        {"Nguyễn", "Nguyễn"},
        {"Wa\u0328s, U\u0328, i\u0328", "Wąs, Ų, į"},
        {"a\u0328\u0301", "ą\u0301"},  // NFC too has no letter with an ogonek and an acute
        {"", ""},
    };
    for (const auto& [text, composed] : cases) EXPECT_EQ(composedName(text), composed) << text;
    for (const char32_t c : {U'A', U'~', U'Ä', U'ß', U'ğ', U'ı', U'Ł', U'Œ', U'ș', U'Ț', U'’',
                             U'Ą', U'ę', U'Į', U'ų', U'Ð', U'ð', U'Þ', U'þ', U'Ŋ', U'ŋ'}) {
        EXPECT_TRUE(settable(c)) << static_cast<std::uint32_t>(c);
    }
    for (const char32_t c : {U'\x1f', U'\x7f', U'\u00a0', U'Ħ', U'ħ', U'Ŧ', U'ĸ', U'Ŀ', U'ŉ',
                             U'ſ', U'Ə', U'\u0301', U'\u0328', U'ễ', U'\u200b', U'\ufeff',
                             U'\U0001F600'}) {
        EXPECT_FALSE(settable(c)) << static_cast<std::uint32_t>(c);
    }
}

// A name's exercises depend on the seed, the bounds, N and the name alone: the same in a list
// of its own and among others in any order, numbered from 1, each object naming it.
TEST(SheetNames, ANamesExercisesDependOnItsNameAlone)
{
    const std::vector<std::string> common = {"-u", "-3", "-o", "3", "-n", "4", "-s", "11",
                                             "-f", "json", "--namen", "-"};
    const ProgramRun alone = sheetWith(common, "Ben\n");
    const ProgramRun among = sheetWith(common, "Zoe\nÇağla Yılmaz\n\nBen\nAnna Schmidt\n");
    const ProgramRun reversed = sheetWith(common, "Anna Schmidt\nBen\nÇağla Yılmaz\nZoe\n");
    ASSERT_EQ(alone.status, 0) << alone.err;
    ASSERT_EQ(among.status, 0) << among.err;
    const std::vector<std::string> ben = lines(alone.out);
    ASSERT_EQ(ben.size(), 4u);
    const std::vector<std::string> all = lines(among.out);
    ASSERT_EQ(all.size(), 16u);
    EXPECT_EQ(std::vector<std::string>(all.begin() + 8, all.begin() + 12), ben);
    const std::vector<std::string> other = lines(reversed.out);
    EXPECT_EQ(std::vector<std::string>(other.begin() + 4, other.begin() + 8), ben);
    EXPECT_EQ(std::vector<std::string>(other.begin(), other.begin() + 4),
              std::vector<std::string>(all.begin() + 12, all.end()));
    const std::string names[] = {"Zoe", "Çağla Yılmaz", "Ben", "Anna Schmidt"};
    for (std::size_t k = 0; k < all.size(); ++k) {
        EXPECT_EQ(parseJsonLine(all[k]).text("name"), names[k / 4]) << all[k];
        EXPECT_TRUE(all[k].starts_with("{\"name\":")) << all[k];
    }
    // Within a name the exercises differ; the drawing of a name is that of -s nameSeed.
    const ProgramRun plain = sheetWith({"-u", "-3", "-o", "3", "-n", "4", "-s",
                                        std::to_string(nameSeed(11, "Ben")), "-f", "json"});
    const std::vector<std::string> drawn = lines(plain.out);
    ASSERT_EQ(drawn.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(parseJsonLine(ben[k]).whole("nummer"), parseJsonLine(drawn[k]).whole("nummer"));
    }
    // Without --namen the JSON has no name.
    EXPECT_EQ(plain.out.find("\"name\""), std::string::npos);
}

TEST(SheetNames, WrongListsAndCallsAreUsageErrorsWithNothingOnStandardOutput)
{
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string message;
    };
    std::string hundredAndOne;
    for (int k = 1; k <= 101; ++k) hundredAndOne += "Name " + std::to_string(k) + "\n";
    const Case cases[] = {
        {{"--namen", "/gibt/es/nicht"}, "",
         "--namen: „/gibt/es/nicht“ ist nicht lesbar: No such file or directory"},
        {{"--namen", "/"}, "", "--namen: „/“ ist nicht lesbar: Is a directory"},
        {{"--namen", "-"}, "\n  \n", "--namen: die Standardeingabe: kein Name darin"},
        {{"--namen", "-"}, "Anna\n" + std::string(61, 'x') + "\n",
         "--namen: die Standardeingabe: der Name in Zeile 2 hat mehr als 60 Zeichen"},
        {{"--namen="}, "", "--namen: leerer Wert"},
        {{"--namen", "-", "-g", "2"}, "Anna\n",
         "--namen gibt jedem Namen ein Blatt und geht nicht mit --gruppen"},
        {{"-k", "5", "--namen", "-"}, "Anna\n",
         "--namen zieht die Aufgaben jedes Namens und geht nicht mit --nummer"},
        {{"--namen", "klasse.txt", "-f", "moodle"}, "",
         "--namen macht Blätter für Namen; Moodle zieht für jeden Teilnehmer selbst "
         "(-f moodle ohne --namen)"},
        {{"--namen", "-"}, hundredAndOne,
         "--namen: 101 Namen zu je 10 Aufgaben sind 1010, höchstens 1000 in allem"},
        {{"--namen", "-"}, "Jürgen\nJu\u0308rgen\n",
         "--namen: die Standardeingabe: „Jürgen“ steht zweimal in der Liste (Zeilen 1 und 2)"},
        {{"--namen", "-", "-f", "latex"}, "Anna\nNguyễn\n",
         "--namen: die Standardeingabe: der Name „Nguyễn“ in Zeile 2 enthält ein Zeichen, das "
         "die Blätter nicht setzen können (U+1EC5)"},
        {{"-u", "-1", "-o", "2", "-n", "169", "--namen", "-"}, "Anna\n",
         "zu den Grenzen -1 und 2 gibt es nur 168 Aufgaben, nicht 169"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = sheetWith(c.args, c.input);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err, "windschief-blatt: " + c.message +
                               "\n„windschief-blatt --help“ zeigt die Hilfe.\n");
        EXPECT_EQ(run.out, "") << c.message;
    }
}

// The whole text sheet of three names: each sheet under its name, the overview with a block
// for each name, then each name's solutions; the command on it names the file.
TEST(SheetNames, GoldenTextSheetOfThreeNames)
{
    const std::string path = ::testing::TempDir() + "klasse.txt";
    {
        std::ofstream out(path, std::ios::binary);
        out << "Anna Schmidt\n\nÇağla Yılmaz\nBen\n";
    }
    const ProgramRun run =
        sheetWith({"-u", "-2", "-o", "2", "-n", "2", "-s", "3", "--namen", path});
    ASSERT_EQ(run.status, 0) << run.err;
    // The golden file names the list KLASSE.TXT, wherever the test wrote it.
    std::string printed = run.out;
    const std::string placeholder = "KLASSE.TXT";
    for (std::size_t at = printed.find(path); at != std::string::npos;
         at = printed.find(path, at)) {
        printed.replace(at, path.size(), placeholder);
        at += placeholder.size();
    }
    expectGolden(printed, "namen.txt");
    // The same list on standard input gives the same exercises.
    const ProgramRun piped = sheetWith({"-u", "-2", "-o", "2", "-n", "2", "-s", "3", "--namen",
                                        "-", "-f", "json"},
                                       "Anna Schmidt\n\nÇağla Yılmaz\nBen\n");
    const ProgramRun filed = sheetWith(
        {"-u", "-2", "-o", "2", "-n", "2", "-s", "3", "--namen", path, "-f", "json"});
    EXPECT_EQ(piped.out, filed.out);
}

// The web page's sheets of names are made again by its address, not by a command naming a file
// of names: in every format the address and its note stand where the command stood, escaped for
// the format (in LaTeX with breaks after / & = # ?, the T1 fonts' -- and ,, kept apart), and
// nothing else of the sheet changes.
TEST(SheetNames, TheAddressThatMakesTheSheetAgainStandsInPlaceOfTheCommand)
{
    const std::string address =
        "file:///home/~lehrer/mathe--10a,,b/index.html#untere=-2&obere=2&anzahl=1&startwert=3"
        "&loesungen=ja&lage=windschief%2Cparallel&klasse=ja&namen=0a1b2c.d3e4f5";
    const std::string note = "(dort die Namen eingeben; die Adresse gilt nur auf diesem Computer)";
    const std::string texAddress =
        "file:///\\allowbreak{}home/\\allowbreak{}\\~{}lehrer/\\allowbreak{}mathe-{}-10a,{},b/"
        "\\allowbreak{}index.html\\#\\allowbreak{}untere=\\allowbreak{}-2\\&\\allowbreak{}"
        "obere=\\allowbreak{}2\\&\\allowbreak{}anzahl=\\allowbreak{}1\\&\\allowbreak{}"
        "startwert=\\allowbreak{}3\\&\\allowbreak{}loesungen=\\allowbreak{}ja\\&\\allowbreak{}"
        "lage=\\allowbreak{}windschief\\%2Cparallel\\&\\allowbreak{}klasse=\\allowbreak{}ja\\&"
        "\\allowbreak{}namen=\\allowbreak{}0a1b2c.d3e4f5";
    std::string htmlAddress = address;
    for (std::size_t at = htmlAddress.find('&'); at != std::string::npos;
         at = htmlAddress.find('&', at + 1)) {
        htmlAddress.replace(at, 1, "&amp;");
    }
    const std::string htmlAgain = "<span class=\"nochmal\"><a href=\"" + htmlAddress + "\">" +
                                  htmlAddress + "</a> " + note + "</span>";
    struct Replaced {
        std::string command;  // as the sheet has it without the address
        std::string again;    // in its place
        std::size_t times;    // a sheet for each name, a category of Moodle
    };
    struct Case {
        std::vector<std::string> args;
        std::vector<Replaced> replaced;
    };
    const std::string common = "windschief-blatt -u -2 -o 2 -n 1 -s 3";
    const Case cases[] = {
        {{"--namen", "namen.txt"},
         {{"Dasselbe Blatt noch einmal:\n  " + common + " --namen namen.txt\n\n",
           "Dasselbe Blatt noch einmal:\n  " + address + "\n  " + note + "\n\n", 2}}},
        {{"--namen", "namen.txt", "-f", "latex"},
         {{"Dasselbe Blatt noch einmal: {\\small\\texttt{" + common +
               " -{}-namen namen.txt -f latex}}\\par}",
           "Dasselbe Blatt noch einmal: {\\small\\texttt{" + texAddress + "}} " + note +
               "\\par}",
           2}}},
        {{"--namen", "namen.txt", "-f", "html"},
         {{"Dasselbe Blatt noch einmal: <code>" + common + " --namen namen.txt -f html</code>",
           "Dasselbe Blatt noch einmal: " + htmlAgain, 2},
          {"h1.gruppe { break-before: page; page-break-before: always; }\n",
           "h1.gruppe { break-before: page; page-break-before: always; }\n"
           ".nochmal a { overflow-wrap: anywhere; }\n",
           1}}},
        {{"--namen", "namen.txt", "-f", "json"}, {}},
        // Moodle has no sheets of names; its category says the address all the same.
        {{"-f", "moodle"},
         {{"Dieselben Fragen noch einmal: <code>" + common + " -f moodle</code>",
           "Dieselben Fragen noch einmal: " + htmlAgain, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"windschief-blatt", "-u", "-2", "-o", "2", "-n", "1",
                                          "-s", "3"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        ParsedCommand parsed = parseCommand(static_cast<int>(words.size()), argv.data());
        ASSERT_EQ(parsed.request, Request::Sheet) << parsed.error;
        EXPECT_FALSE(parsed.options.repeatAddress);  // never from the command line
        parsed.options.namesText = "Anna\nBen\n";
        const SheetOutcome plain = runSheetCommand(parsed);
        parsed.options.repeatAddress = RepeatAddress{address, note};
        const SheetOutcome again = runSheetCommand(parsed);
        ASSERT_EQ(plain.status, 0) << plain.message;
        ASSERT_EQ(again.status, 0) << again.message;
        std::string expected = plain.output;
        for (const Replaced& r : c.replaced) {
            std::size_t times = 0;
            for (std::size_t at = expected.find(r.command); at != std::string::npos;
                 at = expected.find(r.command, at + r.again.size())) {
                expected.replace(at, r.command.size(), r.again);
                ++times;
            }
            EXPECT_EQ(times, r.times) << r.command;
        }
        EXPECT_EQ(again.output, expected) << words.back();
    }
}

// Two names that share an exercise (likely for narrow bounds): the overview marks its number.
TEST(SheetNames, TheOverviewMarksAnExerciseOnMoreThanOneSheet)
{
    std::string names;
    for (int k = 1; k <= 30; ++k) names += "Name " + std::to_string(k) + "\n";
    const ProgramRun run =
        sheetWith({"-u", "-1", "-o", "2", "-n", "5", "-s", "1", "--namen", "-"}, names);
    ASSERT_EQ(run.status, 0) << run.err;
    const ProgramRun json = sheetWith(
        {"-u", "-1", "-o", "2", "-n", "5", "-s", "1", "--namen", "-", "-f", "json"}, names);
    std::map<long long, int> sheetsOf;
    for (const std::string& line : lines(json.out)) ++sheetsOf[parseJsonLine(line).whole("nummer")];
    int marked = 0;
    for (const std::string& line : lines(run.out)) {
        if (line.find("*  ") == std::string::npos || line.find(",") == std::string::npos) continue;
        ++marked;
        std::istringstream words(line);
        std::string position, number;
        words >> position >> number;
        ASSERT_TRUE(number.ends_with("*")) << line;
        EXPECT_GT(sheetsOf[std::stoll(number)], 1) << line;
    }
    int shared = 0;
    for (const auto& [number, count] : sheetsOf) shared += count > 1 ? count : 0;
    EXPECT_EQ(marked, shared);
    EXPECT_GT(shared, 0);
    EXPECT_NE(run.out.find("\n* steht auf mehr als einem Blatt.\n"), std::string::npos);
}

// With --lage each name draws the kinds and the exercises of its sheet from its own seed, as -s
// draws a sheet of several kinds: a name's lines are the same alone and among others, and they
// are those of a sheet of -s nameSeed.
TEST(SheetNames, ANamesKindsDependOnItsNameAlone)
{
    const std::vector<std::string> common = {"-u", "-2", "-o", "2", "-n", "6", "-s", "8",
                                             "--lage", "alle", "-f", "json", "--namen", "-"};
    const ProgramRun alone = sheetWith(common, "Ben\n");
    const ProgramRun among = sheetWith(common, "Zoe\nBen\nAnna Schmidt\n");
    ASSERT_EQ(alone.status, 0) << alone.err;
    ASSERT_EQ(among.status, 0) << among.err;
    const std::vector<std::string> ben = lines(alone.out);
    const std::vector<std::string> all = lines(among.out);
    ASSERT_EQ(ben.size(), 6u);
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(std::vector<std::string>(all.begin() + 6, all.begin() + 12), ben);
    const ProgramRun plain = sheetWith({"-u", "-2", "-o", "2", "-n", "6", "-s",
                                        std::to_string(nameSeed(8, "Ben")), "--lage", "alle",
                                        "-f", "json"});
    const std::vector<std::string> drawn = lines(plain.out);
    ASSERT_EQ(drawn.size(), 6u);
    std::map<std::string, int> kinds;
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_TRUE(ben[k].starts_with("{\"name\":\"Ben\",\"lage\":")) << ben[k];
        EXPECT_EQ(parseJsonLine(ben[k]).text("lage"), parseJsonLine(drawn[k]).text("lage"));
        EXPECT_EQ(parseJsonLine(ben[k]).whole("nummer"), parseJsonLine(drawn[k]).whole("nummer"));
        ++kinds[parseJsonLine(ben[k]).text("lage")];
    }
    EXPECT_GT(kinds.size(), 1u);  // the kinds are mixed
    // The text sheets: each name's of several kinds, and the overview with the kinds' column.
    std::vector<std::string> text = common;
    text[text.size() - 3] = "text";
    const ProgramRun sheets = sheetWith(text, "Zoe\nBen\n");
    ASSERT_EQ(sheets.status, 0) << sheets.err;
    EXPECT_NE(sheets.out.find("Lage zweier Geraden – Arbeitsblatt für Zoe\n"), std::string::npos);
    EXPECT_NE(sheets.out.find("Lage zweier Geraden – Arbeitsblatt für Ben\n"), std::string::npos);
    EXPECT_NE(sheets.out.find("Nr.  Lage        Abstand  F_g bzw. S"), std::string::npos);
    EXPECT_NE(sheets.out.find("\nBen\n  Aufgabe"), std::string::npos);
    EXPECT_NE(sheets.out.find("--lage alle --namen -"), std::string::npos);
}

// The overview of a sheet of several kinds: a row for each exercise, the column Lage, S in
// place of the feet of lines that meet, the distance alone of parallel lines, "–" for
// identical ones; the skew row as on a sheet of skew lines alone.
TEST(SheetNames, TheOverviewOfSeveralKinds)
{
    const ProgramRun run =
        sheetWith({"-u", "-2", "-o", "2", "-n", "8", "-s", "4", "--lage", "alle"});
    const ProgramRun json =
        sheetWith({"-u", "-2", "-o", "2", "-n", "8", "-s", "4", "--lage", "alle", "-f", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t at = run.out.find("Lösungsübersicht (Blattcode ");
    ASSERT_NE(at, std::string::npos);
    const std::vector<std::string> rows = lines(run.out.substr(at));
    EXPECT_EQ(rows[2], "  Aufgabe      Nr.  Lage        Abstand  F_g bzw. S     F_h");
    const std::vector<std::string> exercises = lines(json.out);
    ASSERT_EQ(exercises.size(), 8u);
    std::set<std::string> seen;
    for (std::size_t k = 0; k < exercises.size(); ++k) {
        const auto e = parseJsonLine(exercises[k]);
        const std::string kind = e.text("lage");
        seen.insert(kind);
        const std::string row = rows[3 + k];
        EXPECT_TRUE(row.starts_with(fmt::format("{:>9}", k + 1))) << row;
        EXPECT_NE(row.find("  " + kind + " "), std::string::npos) << row;
        if (kind == "schneidend") {
            const std::string s = exercises[k].substr(exercises[k].find("\"schnittpunkt\":[") + 16);
            const std::string point3 = "(" + s.substr(0, s.find(']')) + ")";
            std::string spaced;
            for (const char ch : point3) spaced += ch == ',' ? std::string(" | ") : std::string(1, ch);
            EXPECT_NE(row.find("schneidend        –  " + spaced), std::string::npos) << row;
            EXPECT_TRUE(row.ends_with("  –")) << row;
        } else if (kind == "parallel") {
            EXPECT_TRUE(row.ends_with("–              –")) << row;
            const double d = std::stod(e.text("abstand"));
            std::string three = std::to_string(std::round(d * 1000) / 1000).substr(0, 5);
            three[1] = ',';
            EXPECT_NE(row.find("  " + three + "  "), std::string::npos) << row << " " << three;
        } else if (kind == "identisch") {
            EXPECT_TRUE(row.ends_with("identisch         –  –              –")) << row;
        } else {
            std::string three = e.text("abstand").substr(0, 5);  // 1.732051: no carry here
            three[1] = ',';
            EXPECT_EQ(row.find("–"), std::string::npos) << row;
            EXPECT_NE(row.find("windschief    " + three + "  ("), std::string::npos) << row;
        }
    }
    EXPECT_EQ(seen.size(), 4u);
    // A sheet of skew lines alone keeps its overview without the column.
    const ProgramRun skew = sheetWith({"-u", "-2", "-o", "2", "-n", "4", "-s", "1"});
    EXPECT_EQ(skew.out.find("bzw. S"), std::string::npos);
    EXPECT_NE(skew.out.find("Nr.  Abstand  F_g"), std::string::npos);
    EXPECT_EQ(skew.out.find("Lage"), std::string::npos);
}

}  // namespace
}  // namespace windschief

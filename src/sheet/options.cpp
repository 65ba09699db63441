/*
 * Turns the command line into a ParsedCommand, turns the options back into a command that repeats
 * the sheet, and writes the help and version texts. parseCommand drives getopt_long over
 * longOptions. The helpers in the anonymous namespace read and check single values and throw
 * Failure, which parseCommand catches once to set Request::Error with its message. --lage values
 * are held until every option is read, because the family they belong to may be named after them;
 * the checks between options run only after that. repeatCommand writes the options back in a fixed
 * order, and helpText builds the help with the --thema and --lage descriptions generated from the
 * tables of kinds.
 */
#include "sheet/options.hpp"

#include <getopt.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "sheet/kinds/kinds.hpp"
#include "sheet/model/names.hpp"

#ifndef WINDSCHIEF_VERSION
// The version that versionText prints when the build defines none.
#define WINDSCHIEF_VERSION "unbekannt"
#endif

namespace windschief {

namespace {

// Long options without a short letter get codes above 255, so getopt_long's return value can never
// be mistaken for a short option character.
constexpr int optionWithoutSolutions = 256;
constexpr int optionTotal = 257;
constexpr int optionWithoutPictures = 258;
constexpr int optionWhole = 259;
constexpr int optionKinds = 260;
constexpr int optionNames = 261;
constexpr int optionFamily = 262;
constexpr int optionDecimal = 263;

// getopt_long returns the val of the matched entry, either a short letter or one of the codes
// above; the all-null entry ends the table, and longName and rejected rely on it to stop.
constexpr option longOptions[] = {
    {"untere", required_argument, nullptr, 'u'},
    {"obere", required_argument, nullptr, 'o'},
    {"anzahl", required_argument, nullptr, 'n'},
    {"startwert", required_argument, nullptr, 's'},
    {"nummer", required_argument, nullptr, 'k'},
    {"format", required_argument, nullptr, 'f'},
    {"gruppen", required_argument, nullptr, 'g'},
    {"ohne-loesungen", no_argument, nullptr, optionWithoutSolutions},
    {"gesamtzahl", no_argument, nullptr, optionTotal},
    {"ohne-skizzen", no_argument, nullptr, optionWithoutPictures},
    {"ganzzahlig", no_argument, nullptr, optionWhole},
    {"thema", required_argument, nullptr, optionFamily},
    {"lage", required_argument, nullptr, optionKinds},
    {"namen", required_argument, nullptr, optionNames},
    {"dezimalzeichen", required_argument, nullptr, optionDecimal},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// Reverse lookup from option code to long name: 'u' gives "untere", and a code without an entry
// gives "?". Error messages therefore always name the long form, even when the short one was
// typed.
const char* longName(int code)
{
    for (const option& o : longOptions) {
        if (o.name != nullptr && o.val == code) return o.name;
    }
    return "?";
}

// Carries an error message from any helper up to the single catch in parseCommand.
struct Failure {
    std::string message;
};

// The value of the option, within lo..hi.
Big wholeValue(int code, const char* text, Big lo, Big hi)
{
    const std::string name = fmt::format("--{}", longName(code));
    // An empty value is reported on its own, before readWhole sees it.
    if (*text == '\0') throw Failure{fmt::format("{}: leerer Wert", name)};
    const std::optional<Big> v = readWhole(text);
    if (!v) throw Failure{fmt::format("{}: „{}“ ist keine ganze Zahl", name, text)};
    // Both bounds are inclusive: for -n, with 1 and mostExercises, both 1 and mostExercises
    // themselves pass.
    if (*v < lo || *v > hi) {
        throw Failure{fmt::format("{}: „{}“ liegt nicht zwischen {} und {}", name, text,
                                  wholeText(lo), wholeText(hi))};
    }
    return *v;
}

void addChosen(std::vector<std::uint64_t>& chosen, const char* text)
{
    if (*text == '\0') throw Failure{"--nummer: leerer Wert"};
    std::string_view rest = text;
    // Splits at each comma. "3,,5" fails on its middle item, and "3," fails too, because after the
    // last comma rest is empty and yields an empty item.
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string item(rest.substr(0, comma));
        if (item.empty())
            throw Failure{fmt::format("--nummer: „{}“ enthält eine leere Nummer", text)};
        const std::optional<Big> k = readWhole(item);
        if (!k) throw Failure{fmt::format("--nummer: „{}“ ist keine ganze Zahl", item)};
        if (*k < 1)
            throw Failure{fmt::format("--nummer: „{}“ ist keine Aufgabennummer (ab 1)", item)};
        // Refused before the cast below, so that a number within Big but beyond uint64 never
        // reaches it.
        if (*k > std::numeric_limits<std::uint64_t>::max()) {
            throw Failure{fmt::format("--nummer: „{}“ liegt nicht zwischen 1 und {}", item,
                                      std::numeric_limits<std::uint64_t>::max())};
        }
        chosen.push_back(static_cast<std::uint64_t>(*k));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // The limit covers all numbers given, because repeated -k options append to the same vector.
    if (chosen.size() > mostExercises) {
        throw Failure{
            fmt::format("--nummer: höchstens {} Aufgaben auf einem Blatt", mostExercises)};
    }
}

// The names as a sentence lists choices: "a, b oder c".
std::string choices(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // One name gives "a", two give "a oder b", and three give "a, b oder c".
        text += (k == 0 ? "" : k + 1 < names.size() ? ", " : " oder ") + names[k];
    }
    return text;
}

const Family* familyValue(const char* text)
{
    if (*text == '\0') throw Failure{"--thema: leerer Wert"};
    if (const Family* family = familyNamed(text)) return family;
    std::vector<std::string> names;
    // The error lists every family name, so the message shows the valid choices.
    for (const Family* family : familyTable()) names.emplace_back(family->name);
    throw Failure{fmt::format("--thema: unbekanntes Thema „{}“ ({})", text, choices(names))};
}

// Adds the kinds of a --lage value (names of the family's kinds separated by commas, or "alle")
// to those chosen, keeping the order of the table of kinds.
void addKinds(std::vector<PairKind>& kinds, const Family& family, const std::string& text)
{
    if (text.empty()) throw Failure{"--lage: leerer Wert"};
    const std::vector<const KindRow*> rows = familyRows(family);
    std::string_view rest = text;
    std::vector<PairKind> named;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        if (item.empty())
            throw Failure{fmt::format("--lage: „{}“ enthält eine leere Lage", text)};
        // Matched against the search name of each row of the family; "alle" is tested separately
        // below.
        const auto row = std::find_if(rows.begin(), rows.end(), [item](const KindRow* r) {
            return item == r->search->name;
        });
        if (item == "alle") {
            for (const KindRow* r : rows) named.push_back(r->kind);
        } else if (row != rows.end()) {
            named.push_back((*row)->kind);
        } else {
            std::vector<std::string> names;
            for (const KindRow* r : rows) names.emplace_back(r->search->name);
            names.emplace_back("alle");
            throw Failure{fmt::format("--lage: unbekannte Lage „{}“ ({})", std::string(item),
                                      choices(names))};
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // Rebuilds the list from the table: a kind is kept if it was chosen by an earlier value or
    // named now. Duplicates therefore collapse and the order is the table's. With rows A, B, C,
    // earlier {C} and text "B,A,B", the result is {A, B, C}.
    std::vector<PairKind> all;
    for (const KindRow* r : rows) {
        const auto has = [r](const std::vector<PairKind>& v) {
            return std::find(v.begin(), v.end(), r->kind) != v.end();
        };
        if (has(kinds) || has(named)) all.push_back(r->kind);
    }
    kinds = all;
}

SheetFormat formatValue(const char* text)
{
    const std::string_view v = text;
    for (const FormatInfo& f : sheetFormats) {
        if (v == f.name) return f.format;
    }
    // No entry has an empty name, so an empty value always falls through to this check.
    if (v.empty()) throw Failure{"--format: leerer Wert"};
    throw Failure{fmt::format(
        "--format: unbekanntes Format „{}“ (text, latex, html, json oder moodle)", text)};
}

// What went wrong with the option getopt_long did not take, argv[at].
std::string rejected(int code, const char* arg)
{
    // Any code other than 0 or '?' is one that getopt_long reported as lacking its required value.
    if (code != 0 && code != '?') return fmt::format("--{} braucht einen Wert", longName(code));
    const std::string_view a = arg;
    if (a.starts_with("--")) {
        // Without '=', find gives npos and the subtraction wraps, so substr takes the rest of the
        // word as the name.
        const std::string_view name = a.substr(2, a.find('=') - 2);
        // A known flag given with =value is reported as taking no value rather than as unknown.
        if (a.find('=') != std::string_view::npos) {
            for (const option& o : longOptions) {
                if (o.name != nullptr && o.has_arg == no_argument && name == o.name) {
                    return fmt::format("--{} nimmt keinen Wert", o.name);
                }
            }
        }
        // The message shows the option without any =value part.
        return fmt::format("unbekannte Option „{}“", std::string(a.substr(0, a.find('='))));
    }
    // For a short option, getopt_long leaves the offending letter in optopt.
    return fmt::format("unbekannte Option „-{}“", static_cast<char>(optopt));
}

// The word as a shell reads it back: as it is when it holds only characters without a meaning
// to the shell, else in single quotes (a quote inside as '\'').
std::string shellWord(std::string_view word)
{
    // A word is plain only if it is nonempty and every character is in this set; an empty word is
    // therefore written as ''.
    const bool plain = !word.empty() && word.find_first_not_of(
                                            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                            "0123456789_-+.,/:@%=") == std::string_view::npos;
    if (plain) return std::string(word);
    std::string quoted = "'";
    // A single quote closes the quoting, adds an escaped quote and reopens it, so it's becomes
    // 'it'\''s'.
    for (const char ch : word) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

}  // namespace

ParsedCommand parseCommand(int argc, char* const argv[])
{
    ParsedCommand parsed;
    SheetOptions& o = parsed.options;
    // Set by -n or -s, which may not be combined with -k.
    bool seedOrCountGiven = false;
    // The values of --lage, read once the family is known, which may be named after them.
    std::vector<std::string> kindValues;
    bool decimalGiven = false;
    optind = 0;  // a fresh start, also for a second call in the same process
    // Keeps getopt_long from printing its own messages; every error goes through Failure instead.
    opterr = 0;
    try {
        while (true) {
            // The leading ':' makes getopt_long return ':' for a missing value instead of '?', so
            // rejected can tell a missing value from an unknown option.
            const int code = getopt_long(argc, argv, ":u:o:n:s:k:f:g:hV", longOptions, nullptr);
            if (code == -1) break;
            switch (code) {
            case 'u':
                // The range passed is that of int32, so the cast keeps the value.
                o.bounds.lower = static_cast<std::int32_t>(
                    wholeValue(code, optarg, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
                break;
            case 'o':
                o.bounds.upper = static_cast<std::int32_t>(
                    wholeValue(code, optarg, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
                break;
            case 'n':
                o.n = static_cast<std::size_t>(wholeValue(code, optarg, 1, mostExercises));
                o.nGiven = true;
                seedOrCountGiven = true;
                break;
            case 's':
                o.seed = static_cast<std::uint64_t>(
                    wholeValue(code, optarg, 0, std::numeric_limits<std::uint64_t>::max()));
                seedOrCountGiven = true;
                break;
            case 'k':
                addChosen(o.chosen, optarg);
                break;
            case 'f':
                o.format = formatValue(optarg);
                break;
            case 'g':
                // fewestGroups and mostGroups bound -g alone; whether the groups fit together with
                // -n is checked after the loop.
                o.groups = static_cast<std::size_t>(
                    wholeValue(code, optarg, fewestGroups, mostGroups));
                break;
            case optionWithoutSolutions:
                o.solutions = false;
                break;
            case optionWithoutPictures:
                o.pictures = false;
                break;
            case optionTotal:
                o.totalOnly = true;
                break;
            case optionWhole:
                o.wholeDistance = true;
                break;
            case optionFamily:
                o.family = familyValue(optarg);
                break;
            case optionKinds:
                kindValues.emplace_back(optarg);
                break;
            case optionNames:
                if (*optarg == '\0') throw Failure{"--namen: leerer Wert"};
                // Only the path is kept here; the names are read elsewhere.
                o.namesFile = optarg;
                break;
            case optionDecimal:
                // Remembered so that, after the loop, the option can be refused for any format but
                // Moodle, whatever order the options came in.
                decimalGiven = true;
                if (std::string_view(optarg) == "punkt") {
                    o.decimalPoint = true;
                } else if (std::string_view(optarg) == "komma") {
                    o.decimalPoint = false;
                } else if (*optarg == '\0') {
                    throw Failure{"--dezimalzeichen: leerer Wert"};
                } else {
                    throw Failure{fmt::format(
                        "--dezimalzeichen: unbekanntes Dezimalzeichen „{}“ (komma oder punkt)",
                        optarg)};
                }
                break;
            // A help or version request is recorded, but the remaining options are still read. A
            // later error replaces the request, and of -h and -V the last one given wins.
            case 'h':
                parsed.request = Request::Help;
                break;
            case 'V':
                parsed.request = Request::Version;
                break;
            case ':':
                // A zero optopt is passed on as '?', which rejected reads as an unknown option
                // rather than a missing value; argv[optind - 1] is the word getopt_long last took.
                throw Failure{rejected(optopt == 0 ? '?' : optopt, argv[optind - 1])};
            default:
                throw Failure{rejected('?', argv[optind - 1])};
            }
        }
        // Resolved now that the family is final; each value adds to the kinds chosen by the
        // earlier ones.
        for (const std::string& value : kindValues) addKinds(o.kinds, chosenFamily(o), value);
        // Any word left after the options is refused.
        if (optind < argc) throw Failure{fmt::format("überzähliges Argument „{}“", argv[optind])};
        if (!o.chosen.empty() && seedOrCountGiven) {
            throw Failure{
                "--nummer wählt die Aufgaben selbst und geht nicht mit --anzahl oder --startwert"};
        }
        if (!o.chosen.empty() && o.groups != 0) {
            throw Failure{"--gruppen teilt gezogene Aufgaben auf und geht nicht mit --nummer"};
        }
        if (o.namesFile && o.groups != 0) {
            throw Failure{"--namen gibt jedem Namen ein Blatt und geht nicht mit --gruppen"};
        }
        if (o.namesFile && o.format == SheetFormat::Moodle) {
            throw Failure{
                "--namen macht Blätter für Namen; Moodle zieht für jeden Teilnehmer selbst "
                "(-f moodle ohne --namen)"};
        }
        if (decimalGiven && o.format != SheetFormat::Moodle) {
            throw Failure{"--dezimalzeichen gilt nur für -f moodle"};
        }
        if (o.namesFile && !o.chosen.empty()) {
            throw Failure{"--namen zieht die Aufgaben jedes Namens und geht nicht mit --nummer"};
        }
        // Without -g, groups is 0 and the product always passes. With -g 3 and -n 400 the product
        // is 1200, which is checked against mostExercises.
        if (o.groups * o.n > mostExercises) {
            throw Failure{fmt::format(
                "--gruppen: {} Gruppen zu je {} Aufgaben sind {}, höchstens {} in allem", o.groups,
                o.n, o.groups * o.n, mostExercises)};
        }
        if (!o.chosen.empty() && o.kinds.size() > 1) {
            throw Failure{
                "--nummer zählt in einer Lage und geht nur mit einer Lage in --lage"};
        }
        // With no --lage, chosenKinds gives the family's first kind, so --ganzzahlig alone passes
        // only when that kind is Skew.
        if (o.wholeDistance && chosenKinds(o) != std::vector<PairKind>{PairKind::Skew}) {
            throw Failure{"--ganzzahlig gilt nur für windschiefe Geraden (--lage windschief)"};
        }
        if (!o.chosen.empty() && o.wholeDistance) {
            throw Failure{
                "--nummer geht nicht mit --ganzzahlig (die Nummern zählen alle Aufgaben)"};
        }
    } catch (const Failure& failure) {
        // Any request recorded before the failure is replaced by the error.
        parsed.request = Request::Error;
        parsed.error = failure.message;
    }
    return parsed;
}

const Family& chosenFamily(const SheetOptions& options)
{
    // Without --thema, the first family of the table is used.
    return options.family != nullptr ? *options.family : *familyTable().front();
}

std::vector<PairKind> chosenKinds(const SheetOptions& options)
{
    // Without --lage, the family's first kind is the only one chosen.
    if (options.kinds.empty()) return {familyRows(chosenFamily(options)).front()->kind};
    return options.kinds;
}

std::string repeatCommand(const SheetOptions& o)
{
    // The bounds are always written, so the command never relies on defaults for them.
    std::string command =
        fmt::format("windschief-blatt -u {} -o {}", o.bounds.lower, o.bounds.upper);
    if (!o.chosen.empty()) {
        command += " -k ";
        for (std::size_t k = 0; k < o.chosen.size(); ++k) {
            command += fmt::format("{}{}", k == 0 ? "" : ",", o.chosen[k]);
        }
    } else {
        // Without a seed, 0 is written as the seed.
        command += fmt::format(" -n {} -s {}", o.n, o.seed.value_or(0));
        // Groups are written only on the drawn path, because parseCommand refuses -g together with
        // -k.
        if (o.groups != 0) command += fmt::format(" -g {}", o.groups);
    }
    const Family& family = chosenFamily(o);
    // Compared by address with the table's first family, the default, which is left out.
    if (&family != familyTable().front()) command += fmt::format(" --thema {}", family.name);
    // addKinds keeps each kind of the family at most once, so as many kinds as rows means all of
    // them.
    if (o.kinds.size() == familyRows(family).size()) {
        command += " --lage alle";
    } else if (!o.kinds.empty()) {
        command += " --lage ";
        for (std::size_t k = 0; k < o.kinds.size(); ++k) {
            command += fmt::format("{}{}", k == 0 ? "" : ",", kindName(o.kinds[k]));
        }
    }
    if (o.namesFile) command += " --namen " + shellWord(*o.namesFile);
    if (o.wholeDistance) command += " --ganzzahlig";
    // Text is the default format and is left out.
    if (o.format != SheetFormat::Text) {
        command += fmt::format(" -f {}", formatInfo(o.format).name);
    }
    if (o.decimalPoint) command += " --dezimalzeichen punkt";
    // --ohne-loesungen is left out for JSON. --ohne-skizzen is written only where pictures would
    // be drawn, that is, for solutions in LaTeX or HTML.
    if (!o.solutions && o.format != SheetFormat::Json) command += " --ohne-loesungen";
    const bool drawn = o.format == SheetFormat::Latex || o.format == SheetFormat::Html;
    if (!o.pictures && o.solutions && drawn) command += " --ohne-skizzen";
    return command;
}

namespace {

// An option of the help and its description, wrapped as the help's other options are: at 80
// columns, each line of the description begun in column 28, the first beside the option when it
// leaves room.
std::string helpOption(const std::string& option, const std::string& text)
{
    // The description begins in column 28, after 27 spaces of indent.
    const std::string indent(27, ' ');
    std::string out;
    std::string line = indent;
    // The option stays beside the description only if at least one space is left before column 28.
    // "      --thema=THEMA", with 19 characters, fits; a longer option gets a line of its own.
    if (option.size() + 1 < indent.size()) {
        line.replace(0, option.size(), option);
    } else {
        out = option + "\n";
    }
    bool begun = false;  // the line holds words of the description
    std::size_t at = 0;
    while (at < text.size()) {
        // Words are split at single spaces; the last word runs to the end of the text.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        // A word that would pass column 80 starts a new line, counted with characterCount. The
        // first word of a line is always placed, so an overlong word overflows instead of wrapping
        // again.
        if (begun && characterCount(line) + 1 + characterCount(word) > 80) {
            out += line + "\n";
            line = indent;
            begun = false;
        }
        line += (begun ? " " : "") + word;
        begun = true;
    }
    return out + line + "\n";
}

// The description of --thema, from the families of the table of kinds.
std::string familiesHelp()
{
    std::vector<std::string> families;
    for (const Family* family : familyTable()) {
        // The first family of the table is marked as the default.
        families.push_back(fmt::format("{} ({}{})", family->name, family->title,
                                       family == familyTable().front() ? "; Vorgabe" : ""));
    }
    return fmt::format("Thema der Aufgaben: {}; --lage wählt unter den Lagen des Themas",
                       choices(families));
}

// The description of --lage, from the table of kinds: the kinds of each family, the first
// family's first.
std::string kindsHelp()
{
    std::string text = fmt::format("{} zueinander:", familyTable().front()->kindQuestion);
    for (const Family* family : familyTable()) {
        if (family != familyTable().front()) text += fmt::format("; mit --thema {}:", family->name);
        const std::vector<const KindRow*> rows = familyRows(*family);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // Each kind is followed by a comma, and the first kind of each family is marked as the
            // default.
            text += fmt::format(" {}{},", rows[k]->search->name, k == 0 ? " (Vorgabe)" : "");
        }
        // Turns the trailing comma of the last kind into the space before "oder alle".
        text.back() = ' ';
        text += "oder alle";
    }
    // --ganzzahlig is tied to the first kind of the whole table, named here from the table itself.
    text += fmt::format(
        "; mehrere Lagen werden gleichmäßig gemischt; jede Lage nummeriert ihre "
        "Aufgaben für sich (-k nur mit einer Lage; --ganzzahlig nur mit {})",
        kindTable().front().search->name);
    return text;
}

}  // namespace

std::string helpText()
{
    // Fixed text surrounds the two option descriptions generated from the tables, so the help
    // follows the families and kinds the program has.
    return "Aufruf: windschief-blatt [OPTION]...\n"
           "Arbeitsblätter mit Aufgaben zu windschiefen Geraden und ausgearbeiteten Lösungen\n"
           "(Abstand und Lotfußpunkte). Die Aufgaben werden gleichmäßig aus allen Aufgaben\n"
           "der Grenzen gezogen; jede hat eine Nummer, ihren Platz in der Reihenfolge, in\n"
           "der windschief sie zeigt.\n"
           "\n"
           "  -u, --untere=ZAHL        untere Grenze (Vorgabe -5)\n"
           "  -o, --obere=ZAHL         obere Grenze (Vorgabe 5)\n"
           "  -n, --anzahl=N           Zahl der Aufgaben, 1 bis 1000 (Vorgabe 10)\n"
           "  -s, --startwert=ZAHL     Startwert der Ziehung, 0 bis 18446744073709551615;\n"
           "                           ohne ihn zieht das System einen; er steht auf dem\n"
           "                           Blatt\n"
           "  -k, --nummer=K[,K...]    genau diese Aufgaben, nach Nummer (ab 1), statt der\n"
           "                           Ziehung; auch mehrfach\n"
           "  -g, --gruppen=G          G Fassungen, Gruppe A, B, C, ... (G von 2 bis 26) mit\n"
           "                           je N Aufgaben: der Reihe nach die Aufgaben von\n"
           "                           -n G·N; höchstens 1000 Aufgaben in allem\n"
           "  -f, --format=FORMAT      text (Vorgabe), latex, html, json oder moodle\n"
           "                           (Moodle-XML: eine Lückentext-Frage je Aufgabe)\n"
           "      --dezimalzeichen=ZEICHEN\n"
           "                           moodle: komma (Vorgabe, wie deutschsprachige\n"
           "                           Moodle-Seiten es lesen) oder punkt (englischsprachige\n"
           "                           Seiten); die Fragen sagen, welches einzugeben ist\n"
           "      --ohne-loesungen     ohne Lösungen (text, latex, html; moodle: ohne\n"
           "                           Lösungsweg)\n"
           "      --ohne-skizzen       Lösungen ohne Schrägbild (latex, html)\n"
           "      --gesamtzahl         nur die Zahl aller Aufgaben der Grenzen ausgeben\n"
           "                           (mit --ganzzahlig: der mit ganzzahligem Abstand)\n"
           "      --ganzzahlig         nur Aufgaben mit ganzzahligem Abstand, zum Rechnen\n"
           "                           ohne Taschenrechner; jede behält ihre Nummer unter\n"
           "                           allen Aufgaben; nicht mit --nummer. Es sind wenige\n"
           "                           Abstände: bei -3 bis 3 stets 3, bei -5 bis 5 nur 3\n"
           "                           oder 6\n" +
           helpOption("      --thema=THEMA", familiesHelp()) +
           helpOption("      --lage=LAGE[,LAGE...]", kindsHelp()) +
           "      --namen=DATEI        ein Blatt für jeden Namen der Datei (ein Name je\n"
           "                           Zeile, UTF-8, höchstens 200 Namen zu je höchstens 60\n"
           "                           Zeichen; - liest die Standardeingabe) mit je N\n"
           "                           eigenen Aufgaben, die nur von Startwert, Grenzen, N\n"
           "                           und dem Namen abhängen; nicht mit -g, -k oder\n"
           "                           -f moodle\n"
           "  -h, --help               diese Hilfe anzeigen und beenden\n"
           "  -V, --version            Name und Version anzeigen und beenden\n"
           "\n"
           "Dieselben Grenzen, Anzahl und Startwert ergeben dasselbe Blatt. Grenzen, deren\n"
           "Zählen (und Suchen der Aufgaben) länger als etwa eine Minute dauern würde, lehnt\n"
           "das Programm sofort ab und nennt die ungefähre Dauer (für --gesamtzahl ab etwa\n"
           "-22 bis 22, für ein Blatt mit 10 Aufgaben ab etwa -19 bis 19).\n"
           "\n"
           "Beispiele:\n"
           "  windschief-blatt -u -2 -o 2 -n 5 -s 42\n"
           "  windschief-blatt -f latex -s 42 > blatt.tex && pdflatex blatt.tex\n"
           "  windschief-blatt -f html > blatt.html\n"
           "  windschief-blatt -g 2 -n 4 -f latex > klassenarbeit.tex\n"
           "  windschief-blatt -f moodle -n 50 > fragen.xml\n"
           "  windschief-blatt -u -3 -o 3 -n 8 --ganzzahlig\n"
           "  windschief-blatt -u -3 -o 3 -n 8 --lage alle\n"
           "  windschief-blatt --namen klasse.txt -n 5 -s 7 -f latex > blaetter.tex\n"
           "\n"
           "Exit-Status: 0 bei Erfolg, 1 wenn es zu den Grenzen keine Aufgaben (mit\n"
           "--ganzzahlig: keine mit ganzzahligem Abstand) gibt, das Zählen zu lange\n"
           "dauern würde oder die Ausgabe fehlschlägt, 2 bei einem falschen Aufruf.\n"
           "Ausführlich: man windschief-blatt\n";
}

std::string versionText()
{
    // WINDSCHIEF_VERSION falls back to the text defined at the top of this file when the build
    // gives none.
    return fmt::format("windschief-blatt (windschief) {}\n", WINDSCHIEF_VERSION);
}

}  // namespace windschief

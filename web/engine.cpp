// The web page's engine: windschief-blatt's command line, its formats and the practice, called
// from JavaScript. Every answer is one JSON object; its text lives until the next call.
#include <emscripten/emscripten.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/kinds/kinds.hpp"
#include "sheet/model/kind_steps.hpp"
#include "sheet/model/names.hpp"
#include "sheet/model/numbers.hpp"
#include "sheet/options.hpp"
#include "sheet/pictures/picture.hpp"
#include "sheet/practice/fields.hpp"
#include "sheet/practice/practice.hpp"
#include "sheet/program.hpp"
#include "sheet/model/sheet.hpp"

// Tells the page how far a count (step 0) or the search for the drawn exercises (step 1) has
// come, and in which pass of the step (from 1: a sheet of several kinds counts and searches one
// kind after another); the page decides how often to show it.
EM_JS(void, reportProgress, (int step, double done, double total, int pass), {
    if (Module["onProgress"]) Module["onProgress"](step, done, total, pass);
});

namespace windschief {
namespace {

std::string answer;

// The passes of each step of the command under way: a pass ends when it reports all done (each
// count and search does at its end), and the next report begins the next pass.
struct Passes {
    int pass = 0;
    bool ended = true;
};
Passes passes[2];

void report(int step, std::uint64_t done, std::uint64_t all)
{
    Passes& p = passes[step];
    if (p.ended) ++p.pass;
    p.ended = done >= all;
    reportProgress(step, static_cast<double>(done), static_cast<double>(all), p.pass);
}

const char* give(std::string text)
{
    answer = std::move(text);
    return answer.c_str();
}

// A JSON string: quotes, backslashes and control characters escaped, the rest as UTF-8.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned>(ch));
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// The lines of text, one item each.
std::vector<std::string> lines(const char* text)
{
    std::vector<std::string> items;
    std::string_view rest = text;
    while (true) {
        const std::size_t end = rest.find('\n');
        items.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return items;
}

// A whole number of 64 bits as the page passes it (digits), or nothing.
std::optional<std::uint64_t> whole64(std::string_view digits)
{
    const std::optional<Big> v = readWhole(digits);
    if (!v || *v < 0 || *v > static_cast<Big>(std::numeric_limits<std::uint64_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(*v);
}

// The number of all exercises the page has counted for the command's bounds already: its digits,
// or an empty text when it has not.
std::optional<std::uint64_t> counted(const char* digits)
{
    return whole64(digits);
}

// Where the page makes a sheet again, said on it in place of the command: its lines are the
// address and the note; none when it is empty.
std::optional<RepeatAddress> repeatAddress(const char* text)
{
    if (*text == '\0') return std::nullopt;
    const std::string_view all = text;
    const std::size_t end = all.find('\n');
    RepeatAddress again;
    again.address = all.substr(0, end);
    if (end != std::string_view::npos) again.note = all.substr(end + 1);
    return again;
}

// windschief-blatt with these arguments (without the program's name). A line that is only a
// form feed ends them: the lines after it are the text of the file of --namen, which the page
// has from its field instead of a file. again: where the page makes the sheet again.
SheetOutcome run(std::vector<std::string> arguments, std::optional<std::uint64_t> total,
                 std::optional<RepeatAddress> again = std::nullopt)
{
    std::optional<std::string> namesText;
    const auto feed = std::find(arguments.begin(), arguments.end(), "\f");
    if (feed != arguments.end()) {
        namesText.emplace();
        for (auto line = feed + 1; line != arguments.end(); ++line) *namesText += *line + "\n";
        arguments.erase(feed, arguments.end());
    }
    std::vector<std::string> words = {"windschief-blatt"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ParsedCommand parsed = parseCommand(static_cast<int>(words.size()), argv.data());
    if (parsed.options.namesFile) parsed.options.namesText = namesText;
    parsed.options.repeatAddress = std::move(again);
    passes[0] = passes[1] = Passes{};
    const SheetProgress progress{[](std::uint64_t done, std::uint64_t all) { report(0, done, all); },
                                 [](std::uint64_t done, std::uint64_t all) { report(1, done, all); }};
    return runSheetCommand(parsed, progress, total);
}

std::string head(const SheetOutcome& outcome)
{
    return fmt::format("\"status\":{},\"message\":{},\"total\":\"{}\"", outcome.status,
                       quoted(outcome.message), outcome.total);
}

std::string list(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (const std::string& item : items) out += (out.size() > 1 ? "," : "") + quoted(item);
    return out + "]";
}

std::string flags(const std::vector<bool>& items)
{
    std::string out = "[";
    for (const bool item : items) {
        out += (out.size() > 1 ? "," : "") + std::string(item ? "true" : "false");
    }
    return out + "]";
}

// The exercise last given to practise on, whole, with the arguments that made it: its checks name
// the typical mistakes, which need the lines and the worked solution. A check of another exercise
// (after the engine was started afresh, say) makes its exercise again from its arguments.
struct Practised {
    std::string arguments;
    WorkedExercise exercise;
};
std::optional<Practised> practised;

// The one exercise of a sheet made with these arguments, practised: asked with --lage, a skew
// exercise is practised as one of several kinds (a student's own exercise of a sheet of several
// kinds, asked by its kind and number), so that nothing gives its kind away.
SheetOutcome practiceOf(const std::vector<std::string>& words, std::optional<std::uint64_t> total)
{
    SheetOutcome outcome = run(words, total);
    if (outcome.status == 0 && outcome.exercises.size() == 1) {
        WorkedExercise& e = outcome.exercises.front();
        if (!e.kindSteps.shown && std::find(words.begin(), words.end(), "--lage") != words.end()) {
            addKindSteps(e);
        }
    }
    return outcome;
}

std::string joined(const std::vector<std::string>& words, char sep)
{
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : std::string(1, sep)) + w;
    return out;
}

const char* valueTypeName(ValueType type)
{
    switch (type) {
    case ValueType::Kind: return "kind";
    case ValueType::Point: return "point";
    case ValueType::Number: return "number";
    case ValueType::Root: return "root";
    case ValueType::Angle: return "angle";
    }
    return "";
}

std::string fieldsJson(const WorkedExercise& e)
{
    std::string out = "[";
    for (const PracticeField& f : practiceFields(e)) {
        const AnswerField& a = answerField(f.id);
        out += fmt::format(
            "{}{{\"id\":{},\"box\":{},\"label\":{},\"type\":\"{}\",\"optional\":{},"
            "\"example\":{},\"choices\":{}}}",
            out.size() > 1 ? "," : "", quoted(a.input), quoted(a.box), quoted(f.label),
            valueTypeName(a.type), f.optional ? "true" : "false", quoted(a.example),
            list(f.choices));
    }
    return out + "]";
}

}  // namespace
}  // namespace windschief

using namespace windschief;

extern "C" {

// The formats of the sheets: [{"name":..., "extension":..., "mediaType":...}, ...].
EMSCRIPTEN_KEEPALIVE const char* windschiefFormats()
{
    std::string out = "[";
    for (const FormatInfo& f : sheetFormats) {
        out += fmt::format("{}{{\"name\":{},\"extension\":{},\"mediaType\":{}}}",
                           out.size() > 1 ? "," : "", quoted(f.name), quoted(f.extension),
                           quoted(f.mediaType));
    }
    return give(out + "]");
}

// The style sheet of the pictures of the solutions, as the HTML sheet has it.
EMSCRIPTEN_KEEPALIVE const char* windschiefPictureStyle()
{
    return svgPictureStyle;
}

// The books' projection of the pictures and the sizes of their marks, for the page, which draws a
// picture anew as it turns: {"recede", "margin", "arrowLength", "arrowHalf", "tickHalf"} (see
// picture.hpp). On paper, (x1, x2, x3) lands at (x2 - recede·x1, x3 - recede·x1) times the
// picture's scale, in cm; the rest are cm.
EMSCRIPTEN_KEEPALIVE const char* windschiefProjection()
{
    return give(fmt::format(
        "{{\"recede\":{},\"margin\":{},\"arrowLength\":{},\"arrowHalf\":{},\"tickHalf\":{}}}",
        recede, pictureMargin, arrowLength, arrowHalf, tickHalf));
}

// The sheet of windschief-blatt with these arguments, one a line: {"status", "message",
// "total" (the number of all exercises of the bounds, when a sheet was made), "output"}. total:
// the number of all exercises of these bounds when the page knows it, else empty. again: empty,
// or the page's address that makes the sheet again and a line with what to do there, said on
// the sheet in place of the command (the page's sheets of names: the command's file of names
// is none its users have).
EMSCRIPTEN_KEEPALIVE const char* windschiefSheet(const char* arguments, const char* total,
                                                 const char* again)
{
    const SheetOutcome outcome = run(lines(arguments), counted(total), repeatAddress(again));
    return give(fmt::format("{{{},\"output\":{}}}", head(outcome), quoted(outcome.output)));
}

// The names of a class as windschief-blatt --namen reads them (composed, NFC), the key of each
// under the seed (nameKey, as links made before the entries carried them) and its entry in the
// class's link (classEntry). Lines: the seed (digits), then the names' text. {"status" (0, or 2
// for names that are no list), "message", "names", "keys", "entries"}.
EMSCRIPTEN_KEEPALIVE const char* windschiefNames(const char* text)
{
    const std::string_view all = text;
    const std::size_t end = all.find('\n');
    const std::uint64_t seed = whole64(all.substr(0, end)).value_or(0);
    const NameList read =
        readNames(end == std::string_view::npos ? std::string_view() : all.substr(end + 1));
    std::vector<std::string> keys;
    std::vector<std::string> entries;
    for (const std::string& name : read.names) {
        keys.push_back(nameKey(seed, name));
        entries.push_back(classEntry(seed, name));
    }
    return give(fmt::format(
        "{{\"status\":{},\"message\":{},\"names\":{},\"keys\":{},\"entries\":{}}}",
        read.error.empty() ? 0 : 2, quoted(read.error), list(read.names), list(keys),
        list(entries)));
}

// The name of the class's list that a typed name stands for, whatever its capitals and spaces
// (nameOfEntry). Lines: the seed (digits), the name as typed, then the entries of the class's
// link. {"name": the list's name, or null when the typed one stands for none}.
EMSCRIPTEN_KEEPALIVE const char* windschiefOwnName(const char* text)
{
    const std::vector<std::string> items = lines(text);
    const std::uint64_t seed = counted(items[0].c_str()).value_or(0);
    const std::string typed = items.size() > 1 ? items[1] : std::string();
    for (std::size_t k = 2; k < items.size(); ++k) {
        if (const std::optional<std::string> name = nameOfEntry(seed, items[k], typed)) {
            return give(fmt::format("{{\"name\":{}}}", quoted(*name)));
        }
    }
    return give("{\"name\":null}");
}

// The families of exercises with the names of their kinds, from the table of kinds, in its order:
// [{"name", "title", "question" (how the practice asks for the kind), "kinds"}]. The page makes
// its choice of the family (Thema) and the boxes of the family's kinds from them; the first
// family is the one chosen when none is, and its first kind likewise.
EMSCRIPTEN_KEEPALIVE const char* windschiefKinds()
{
    std::string out = "[";
    for (const Family* family : familyTable()) {
        std::vector<std::string> kinds;
        for (const KindRow* row : familyRows(*family)) kinds.emplace_back(row->search->name);
        out += fmt::format("{}{{\"name\":{},\"title\":{},\"question\":{},\"kinds\":{}}}",
                           out.size() > 1 ? "," : "", quoted(family->name), quoted(family->title),
                           quoted(family->kindQuestion), list(kinds));
    }
    return give(out + "]");
}

// One exercise to practise on: the arguments of a sheet of one exercise, one a line. Besides
// status and message: "number", "exercise", "hints", "hintsShowResult", "solution" (HTML) and
// "lage" (its kind, which the page keeps its score by, never shows) and "fields", the answers
// asked, each {"id" of its input, "box" (the id of the box around it),
// "label" (HTML), "type" (kind, point, number, root), "optional", "example", "choices" (the kinds
// to choose from, for the kind)}. total as for windschiefSheet.
EMSCRIPTEN_KEEPALIVE const char* windschiefPractice(const char* arguments, const char* total)
{
    const std::vector<std::string> words = lines(arguments);
    const SheetOutcome outcome = practiceOf(words, counted(total));
    if (outcome.status != 0 || outcome.exercises.size() != 1) {
        return give(fmt::format("{{{}}}", head(outcome)));
    }
    const WorkedExercise& e = outcome.exercises.front();
    practised = Practised{joined(words, '\t'), e};
    return give(fmt::format(
        "{{{},\"number\":\"{}\",\"exercise\":{},\"hints\":{},\"hintsShowResult\":{},"
        "\"solution\":{},\"fields\":{},\"lage\":{}}}",
        head(outcome), e.number, quoted(practiceExerciseHtml(e)), list(practiceHints(e)),
        flags(practiceHintsShowResult(e)), quoted(practiceSolutionHtml(e)), fieldsJson(e),
        quoted(kindName(e.kind))));
}

// Checks an answer. Lines: the arguments of the exercise as windschiefPractice had them, joined
// by tabs; the number of all exercises of its bounds, or an empty line; then one line for each
// field typed into, its input's id, a tab and what was typed. {"counted", "right", "feedback"},
// or {"status", "message"} when the exercise cannot be made again.
EMSCRIPTEN_KEEPALIVE const char* windschiefCheck(const char* text)
{
    std::vector<std::string> items = lines(text);
    items.resize(std::max<std::size_t>(items.size(), 2));
    if (!practised || practised->arguments != items[0]) {
        std::vector<std::string> words;
        std::string_view rest = items[0];
        while (true) {
            const std::size_t tab = rest.find('\t');
            words.emplace_back(rest.substr(0, tab));
            if (tab == std::string_view::npos) break;
            rest.remove_prefix(tab + 1);
        }
        const SheetOutcome outcome = practiceOf(words, counted(items[1].c_str()));
        if (outcome.status != 0 || outcome.exercises.size() != 1) {
            return give(fmt::format("{{{}}}", head(outcome)));
        }
        practised = Practised{items[0], outcome.exercises.front()};
    }
    std::vector<std::pair<AnswerId, std::string>> typed;
    for (std::size_t k = 2; k < items.size(); ++k) {
        const std::size_t tab = items[k].find('\t');
        if (tab == std::string::npos) continue;
        const std::string input = items[k].substr(0, tab);
        for (const AnswerField& f : answerFields) {
            if (input == f.input) typed.emplace_back(f.id, items[k].substr(tab + 1));
        }
    }
    const PracticeCheck check = checkFields(typed, practised->exercise);
    return give(fmt::format("{{\"status\":0,\"counted\":{},\"right\":{},\"feedback\":{}}}",
                            check.counted, check.right, quoted(check.feedback)));
}
}

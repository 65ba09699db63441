// The web page's engine: windschief-blatt's command line, its formats and the practice, called
// from JavaScript. Every answer is one JSON object; its text lives until the next call.
#include <emscripten/emscripten.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/model/kind_steps.hpp"
#include "sheet/model/names.hpp"
#include "sheet/options.hpp"
#include "sheet/pictures/picture.hpp"
#include "sheet/practice/practice.hpp"
#include "sheet/program.hpp"
#include "sheet/model/sheet.hpp"

// Tells the page how far a count (step 0) or the search for the drawn exercises (step 1) has
// come; the page decides how often to show it.
EM_JS(void, reportProgress, (int step, double done, double total), {
    if (Module["onProgress"]) Module["onProgress"](step, done, total);
});

namespace windschief {
namespace {

std::string answer;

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

// The number of all exercises the page has counted for the command's bounds already: its digits,
// or an empty text when it has not.
std::optional<std::uint64_t> counted(const char* digits)
{
    if (*digits == '\0') return std::nullopt;
    std::uint64_t n = 0;
    for (const char* p = digits; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    return n;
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
    const SheetProgress progress{
        [](std::uint64_t done, std::uint64_t all) {
            reportProgress(0, static_cast<double>(done), static_cast<double>(all));
        },
        [](std::uint64_t done, std::uint64_t all) {
            reportProgress(1, static_cast<double>(done), static_cast<double>(all));
        }};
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

// The exercise last given to practise on, whole: its checks name the typical mistakes, which
// need the lines and the worked solution, not only the results that the page passes back.
std::optional<WorkedExercise> practised;

bool samePoint(const Whole3& p, const Whole3& q)
{
    return p.x1 == q.x1 && p.x2 == q.x2 && p.x3 == q.x3;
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

// The names of a class as windschief-blatt --namen reads them (composed, NFC), and the key of
// each under the seed for the class's link. Lines: the seed (digits), then the names' text.
// {"status" (0, or 2 for names that are no list), "message", "names", "keys"}.
EMSCRIPTEN_KEEPALIVE const char* windschiefNames(const char* text)
{
    const std::string_view all = text;
    const std::size_t end = all.find('\n');
    std::uint64_t seed = 0;
    for (const char ch : all.substr(0, end)) {
        if (ch >= '0' && ch <= '9') seed = seed * 10 + static_cast<std::uint64_t>(ch - '0');
    }
    const NameList read =
        readNames(end == std::string_view::npos ? std::string_view() : all.substr(end + 1));
    std::vector<std::string> keys;
    for (const std::string& name : read.names) keys.push_back(nameKey(seed, name));
    return give(fmt::format("{{\"status\":{},\"message\":{},\"names\":{},\"keys\":{}}}",
                            read.error.empty() ? 0 : 2, quoted(read.error), list(read.names),
                            list(keys)));
}

// One exercise to practise on: the arguments of a sheet of one exercise, one a line. Besides
// status and message: "number", "exercise", "hints", "solution" (HTML) and "distanceSquared",
// "footG", "footH" for the check; for a sheet of several kinds (--lage) also "lage" (the
// exercise's kind, null on a sheet of skew pairs), "point" (S of intersecting lines) and
// "square" (the squared distance of parallel lines as p/q). total as for windschiefSheet.
EMSCRIPTEN_KEEPALIVE const char* windschiefPractice(const char* arguments, const char* total)
{
    const std::vector<std::string> words = lines(arguments);
    const SheetOutcome outcome = run(words, counted(total));
    if (outcome.status != 0 || outcome.exercises.size() != 1) {
        return give(fmt::format("{{{}}}", head(outcome)));
    }
    WorkedExercise e = outcome.exercises.front();
    // Asked with --lage, a skew exercise is practised as one of several kinds (a student's own
    // exercise of a sheet of several kinds, asked by its kind and number), so that nothing
    // gives its kind away.
    if (!e.kindSteps.shown && std::find(words.begin(), words.end(), "--lage") != words.end()) {
        addKindSteps(e);
    }
    practised = e;
    const auto point = [](const Whole3& p) { return fmt::format("{}, {}, {}", p.x1, p.x2, p.x3); };
    const bool mixed = e.kindSteps.shown;
    return give(fmt::format(
        "{{{},\"number\":\"{}\",\"exercise\":{},\"hints\":{},\"hintsShowResult\":{},"
        "\"solution\":{},"
        "\"distanceSquared\":\"{}\",\"distance\":{},\"footG\":{},\"footH\":{},\"lage\":{},"
        "\"point\":{},\"square\":\"{}/{}\"}}",
        head(outcome), e.number, quoted(practiceExerciseHtml(e)),
        list(practiceHints(e)), flags(practiceHintsShowResult(e)), quoted(practiceSolutionHtml(e)),
        e.distanceSquared, quoted(e.distanceText), quoted(point(e.footG)),
        quoted(point(e.footH)), mixed ? quoted(kindName(e.kind)) : "null",
        quoted(point(e.kindSteps.point)), wholeText(e.kindSteps.quotient.p), wholeText(e.kindSteps.quotient.q)));
}

// Checks an answer. Lines: the distance, the foot on g, the foot on h as typed; then the
// exercise's distanceSquared, distance (six decimals), foot on g and foot on h as
// windschiefPractice gave them. {"counted", "right", "feedback"}.
EMSCRIPTEN_KEEPALIVE const char* windschiefCheck(const char* text)
{
    std::vector<std::string> items = lines(text);
    items.resize(7);
    WorkedExercise e;
    std::uint64_t d = 0;
    for (const char ch : items[3]) {
        if (ch >= '0' && ch <= '9') d = d * 10 + static_cast<std::uint64_t>(ch - '0');
    }
    e.distanceSquared = d;
    e.root = simplifyRoot(d);
    e.distanceText = items[4];
    e.footG = readPoint(items[5]).value_or(Whole3{});
    e.footH = readPoint(items[6]).value_or(Whole3{});
    if (practised && practised->distanceSquared == e.distanceSquared &&
        samePoint(practised->footG, e.footG) && samePoint(practised->footH, e.footH)) {
        e = *practised;
    }
    const PracticeCheck check = checkPractice({items[0], items[1], items[2]}, e);
    return give(fmt::format("{{\"counted\":{},\"right\":{},\"feedback\":{}}}", check.counted,
                            check.right, quoted(check.feedback)));
}

// Checks an answer to an exercise of several kinds. Lines: the kind, S and the distance as
// typed; then the exercise's lage, point, distanceSquared, square and distance as
// windschiefPractice gave them. {"counted", "right", "feedback"}.
EMSCRIPTEN_KEEPALIVE const char* windschiefCheckKind(const char* text)
{
    std::vector<std::string> items = lines(text);
    items.resize(8);
    const auto whole = [](std::string_view digits) {
        std::uint64_t v = 0;
        for (const char ch : digits) {
            if (ch >= '0' && ch <= '9') v = v * 10 + static_cast<std::uint64_t>(ch - '0');
        }
        return v;
    };
    WorkedExercise e;
    e.kind = kindFromName(items[3]).value_or(PairKind::Skew);
    e.kindSteps.shown = true;
    e.kindSteps.point = readPoint(items[4]).value_or(Whole3{});
    e.distanceSquared = whole(items[5]);
    e.root = simplifyRoot(e.distanceSquared);
    const std::size_t slash = items[6].find('/');
    e.kindSteps.quotient = fraction(static_cast<Big>(whole(items[6].substr(0, slash))),
                               static_cast<Big>(slash == std::string::npos
                                                    ? 1
                                                    : std::max<std::uint64_t>(
                                                          1, whole(items[6].substr(slash + 1)))));
    e.distanceText = items[7];
    if (practised && practised->kindSteps.shown && practised->kind == e.kind &&
        samePoint(practised->kindSteps.point, e.kindSteps.point) &&
        practised->distanceSquared == e.distanceSquared &&
        (e.kind != PairKind::Parallel || practised->kindSteps.quotient == e.kindSteps.quotient)) {
        e = *practised;
    }
    const PracticeCheck check = checkKindPractice({items[0], items[1], items[2]}, e);
    return give(fmt::format("{{\"counted\":{},\"right\":{},\"feedback\":{}}}", check.counted,
                            check.right, quoted(check.feedback)));
}
}

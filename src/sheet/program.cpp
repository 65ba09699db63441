#include "sheet/program.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "search/cost.hpp"
#include "search/count.hpp"
#include "search/kinds.hpp"
#include "sheet/kinds/kinds.hpp"
#include "sheet/model/draw.hpp"
#include "sheet/model/kind_steps.hpp"
#include "sheet/model/names.hpp"
#include "sheet/options.hpp"
#include "sheet/progress.hpp"
#include "sheet/writers/writers.hpp"

namespace windschief {

namespace {

// Writes all of text to fd; false with errno set when that fails.
bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void say(std::string_view message)
{
    writeAll(2, fmt::format("windschief-blatt: {}\n", message));
}

// Writes the text of a usage error: the message and where to find help.
std::string usageText(std::string_view message)
{
    return fmt::format("{}\n„windschief-blatt --help“ zeigt die Hilfe.", message);
}

SheetOutcome done(std::string text)
{
    return SheetOutcome{0, std::move(text), {}, 0, {}};
}

SheetOutcome failed(std::string message)
{
    return SheetOutcome{1, {}, std::move(message), 0, {}};
}

SheetOutcome usageError(std::string_view message)
{
    return SheetOutcome{2, {}, usageText(message), 0, {}};
}

// Reports progress of the long steps on standard error, when that is a terminal: one line for
// each step, the line of a step removed when the next one begins and at the end.
struct Progress {
    ProgressLine line;

    Progress() { line.terminal = ::isatty(2) == 1; }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress() { writeAll(2, progressEnd(line)); }

    // The step's clock starts at its first report.
    CountProgress step(const char* label)
    {
        return [this, label, begun = false](std::uint64_t done, std::uint64_t total) mutable {
            const ProgressClock::time_point now = ProgressClock::now();
            if (!begun) {
                writeAll(2, progressEnd(line));
                line.label = label;
                line.start = now;
                begun = true;
            }
            writeAll(2, progressUpdate(line, done, total, now));
        };
    }
};

std::string boundsText(const SearchBounds& bounds)
{
    return fmt::format("zu den Grenzen {} und {}", bounds.lower, bounds.upper);
}

// Work estimated to take longer than this (in seconds) is not begun.
constexpr double countSecondsLimit = 60;

// About how long, to one significant digit: "etwa 3 Minuten", "etwa 50 Stunden", "etwa 400
// Tage", "etwa 2000 Jahre". The estimate of far wider bounds is rough, and nobody waits for it.
std::string durationText(double seconds)
{
    const auto amount = [](double value, const char* one, const char* many) {
        const double unit = value < 10 ? 1 : std::pow(10.0, std::floor(std::log10(value)));
        const long n = std::max(1L, std::lround(std::round(value / unit) * unit));
        return fmt::format("etwa {} {}", n, n == 1 ? one : many);
    };
    if (seconds < 90) return "mehr als eine Minute";
    if (seconds < 90 * 60) return amount(seconds / 60, "Minute", "Minuten");
    if (seconds < 36 * 3600) return amount(seconds / 3600, "Stunde", "Stunden");
    const double days = seconds / 86400;
    if (days < 548) return amount(days, "Tag", "Tage");
    const double years = days / 365.25;
    if (years >= 1e6) return "mehr als eine Million Jahre";
    return amount(years, "Jahr", "Jahre");
}

// Why a count is not begun: how long it would take (with finding `numbers` exercises after
// it), whether its number would not even fit 64 bits, and the widest bounds around zero done
// within the limit.
std::string tooLongText(const SearchBounds& bounds, const CountCost& cost, std::size_t numbers,
                        double seconds, std::int32_t widest)
{
    std::string text = fmt::format(
        "{} würde das {} der Aufgaben {} dauern", boundsText(bounds),
        numbers == 0 ? "Zählen" : "Zählen und Suchen", durationText(seconds));
    if (cost.exceeds64Bits) text += ", und es gibt mehr als 18446744073709551615 Aufgaben";
    const std::int32_t n = widest;
    text += numbers == 0
                ? fmt::format("\nInnerhalb einer Minute zählbar sind etwa die Grenzen -{} bis {}.",
                              n, n)
                : fmt::format("\nInnerhalb einer Minute geht das etwa mit den Grenzen -{} bis {}.",
                              n, n);
    return text;
}

// Seconds the kinds beside skew pairs take: their counts, and for a sheet (numbers > 0) the
// pass that finds its exercises, taken as long as the count. Skew pairs are counted and found
// once on a sheet of several kinds as on a sheet of them alone, estimated as countAndFindSeconds
// estimates that sheet.
double otherKindsSeconds(const SearchBounds& bounds, const std::vector<PairKind>& kinds,
                         std::size_t numbers)
{
    double seconds = 0;
    for (const PairKind kind : kinds) {
        if (kind != PairKind::Skew) {
            seconds += countSecondsOfKind(bounds, kind) * (numbers == 0 ? 1 : 2);
        }
    }
    return seconds;
}

// Where bounds have no skew pairs: the kinds beside them that have exercises there, with their
// counts and the --lage that draws them (" mit windschiefen Geraden; dort gibt es aber Aufgaben
// der Lagen schneidend (960) und parallel (96) (--lage schneidend,parallel)"), or nothing when
// none has or counting them would take long.
std::string otherKindsNote(const SearchBounds& bounds)
{
    const std::vector<PairKind> others{PairKind::Intersecting, PairKind::Parallel,
                                       PairKind::Identical};
    if (otherKindsSeconds(bounds, others, 0) > 1) return {};
    std::vector<PairKind> found;
    std::vector<std::string> counts;
    for (const PairKind kind : others) {
        const std::optional<std::uint64_t> count = countOfKind(bounds, kind);
        if (!count || *count == 0) continue;
        found.push_back(kind);
        counts.push_back(fmt::format("{} ({})", kindName(kind), *count));
    }
    if (found.empty()) return {};
    std::string listed;
    std::string names;
    for (std::size_t k = 0; k < found.size(); ++k) {
        listed += (k == 0 ? "" : k + 1 == found.size() ? " und " : ", ") + counts[k];
        names += (k == 0 ? "" : ",") + std::string(kindName(found[k]));
    }
    return fmt::format(" mit windschiefen Geraden; dort gibt es aber Aufgaben der Lage{} {} "
                       "(--lage {})",
                       found.size() == 1 ? "" : "n", listed, names);
}

// The widest bounds -n..n whose count of the kinds (and search for `numbers` exercises) is
// estimated within the limit: the estimate grows with n, so n is found by doubling, then
// halving the step.
std::int32_t widestKindsWithin(const std::vector<PairKind>& kinds, std::size_t numbers)
{
    const bool skew = std::find(kinds.begin(), kinds.end(), PairKind::Skew) != kinds.end();
    const auto within = [&](std::int64_t n) {
        const SearchBounds bounds{static_cast<std::int32_t>(-n), static_cast<std::int32_t>(n)};
        double seconds = otherKindsSeconds(bounds, kinds, numbers);
        if (skew) seconds += countAndFindSeconds(estimateCountCost(bounds), numbers);
        return seconds <= countSecondsLimit;
    };
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
    std::int64_t good = 1;
    while (good < most && within(std::min(2 * good, most))) good = std::min(2 * good, most);
    for (std::int64_t step = good / 2; step >= 1 && good < most; step /= 2) {
        if (good + step <= most && within(good + step)) good += step;
    }
    return static_cast<std::int32_t>(good);
}

// A sheet of kinds beside skew pairs: each kind counted and numbered on its own, every sheet
// (group, name) holding each kind about as often as the others, then each exercise drawn among
// those of its kind.
SheetOutcome runKindsSheet(SheetOptions options, const SheetProgress& progress, double seconds,
                           const CountCost& cost, std::size_t wanted,
                           const std::vector<std::string>& names)
{
    const SearchBounds& bounds = options.bounds;
    const std::vector<PairKind> kinds = chosenKinds(options);
    seconds += otherKindsSeconds(bounds, kinds, wanted);
    if (seconds > countSecondsLimit) {
        return failed(tooLongText(bounds, cost, wanted, seconds, widestKindsWithin(kinds, wanted)));
    }

    std::vector<std::pair<PairKind, std::uint64_t>> counts;
    std::uint64_t total = 0;
    for (const PairKind kind : kinds) {
        const std::optional<std::uint64_t> count = countOfKind(bounds, kind, progress.counting);
        if (!count || total + *count < total) {
            return failed(fmt::format("{} gibt es mehr als 18446744073709551615 Aufgaben",
                                      boundsText(bounds)));
        }
        counts.emplace_back(kind, *count);
        total += *count;
    }
    if (options.totalOnly) return done(fmt::format("{}\n", total));
    if (total == 0) {
        return failed(fmt::format("{} gibt es keine Aufgaben der Lage{} {}", boundsText(bounds),
                                  kinds.size() == 1 ? "" : "n", kindList(kinds)));
    }

    std::vector<KindNumber> numbers;
    if (!options.chosen.empty()) {
        const auto& [kind, count] = counts.front();
        for (const std::uint64_t k : options.chosen) {
            if (k > count) {
                return usageError(fmt::format(
                    "die Aufgabe {} gibt es nicht: {} gibt es {} Aufgaben der Lage {}", k,
                    boundsText(bounds), count, kindName(kind)));
            }
            numbers.push_back({kind, k});
        }
    } else {
        // The groups take, in order, the sheets of one drawing, each with the same kinds in an
        // order of its own; each name draws its own sheet.
        const std::size_t drawn = options.n * std::max<std::size_t>(options.groups, 1);
        if (drawn > total) {
            const std::string groups =
                options.groups == 0 ? std::string()
                                    : fmt::format(" ({} Gruppen zu je {})", options.groups,
                                                  options.n);
            return usageError(fmt::format("{} gibt es nur {} Aufgaben der Lage{} {}, nicht {}{}",
                                          boundsText(bounds), total,
                                          kinds.size() == 1 ? "" : "n", kindList(kinds), drawn,
                                          groups));
        }
        if (!options.seed) options.seed = systemSeed();
        if (names.empty()) {
            numbers = drawKindNumbers(*options.seed, counts, options.n,
                                      std::max<std::size_t>(options.groups, 1));
        } else {
            for (const std::string& name : names) {
                const std::vector<KindNumber> own =
                    drawKindNumbers(nameSeed(*options.seed, name), counts, options.n);
                numbers.insert(numbers.end(), own.begin(), own.end());
            }
        }
    }

    // The exercises of each kind found in one pass over that kind, then put back in the order
    // drawn.
    std::vector<KindPair> pairs(numbers.size());
    for (const auto& [kind, count] : counts) {
        std::vector<std::uint64_t> ks;
        std::vector<std::size_t> places;
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            if (numbers[k].kind == kind) ks.push_back(numbers[k].number), places.push_back(k);
        }
        if (ks.empty()) continue;
        const std::optional<std::vector<KindPair>> found =
            kindRow(kind).search->at(bounds, ks, progress.finding);
        if (!found || found->size() != ks.size()) {
            return failed("die gezogenen Aufgaben sind nicht zu finden");
        }
        for (std::size_t k = 0; k < ks.size(); ++k) pairs[places[k]] = (*found)[k];
    }

    Sheet sheet;
    sheet.bounds = bounds;
    sheet.total = total;
    sheet.kinds = counts;
    if (options.chosen.empty()) {
        sheet.seed = options.seed;
    } else {
        sheet.chosen = options.chosen;
    }
    sheet.command = repeatCommand(options);
    sheet.repeatAddress = options.repeatAddress;
    sheet.solutions = options.solutions;
    sheet.groups = options.groups;
    sheet.pictures = options.pictures;
    sheet.decimalPoint = options.decimalPoint;
    sheet.names = names;
    const bool mixed = mixedSheet(sheet);
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        // Each group and each name numbers its exercises from 1.
        const std::size_t position =
            options.groups == 0 && names.empty() ? k + 1 : k % options.n + 1;
        WorkedExercise e = kindRow(numbers[k].kind).work(position, numbers[k].number, pairs[k]);
        // Among other kinds every solution begins with the steps that decide the kind.
        if (mixed && !e.kindSteps.shown) addKindSteps(e);
        sheet.exercises.push_back(std::move(e));
    }
    SheetOutcome outcome = done(writeSheet(sheet, options.format));
    outcome.total = total;
    outcome.exercises = std::move(sheet.exercises);
    return outcome;
}

// The whole content of the file at path ("-": standard input), or the reason it cannot be read.
struct FileText {
    std::string text;
    std::string error;
};

FileText readWhole(const std::string& path)
{
    FileText result;
    const int fd = path == "-" ? 0 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = std::strerror(errno);
            break;
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
        if (result.text.size() > 1024 * 1024) {
            result.error = "größer als 1 MiB";
            break;
        }
    }
    if (fd != 0) ::close(fd);
    return result;
}

// How the messages name the file of --namen.
std::string namesFileShown(const std::string& path)
{
    return path == "-" ? "die Standardeingabe" : fmt::format("„{}“", path);
}

// The names of --namen, from the file's text, or why there are none.
NameList namesOf(const SheetOptions& options)
{
    const std::string shown = namesFileShown(*options.namesFile);
    NameList list = readNames(options.namesText.value_or(std::string()));
    if (!list.error.empty()) list.error = fmt::format("--namen: {}: {}", shown, list.error);
    return list;
}

// Reads the file of --namen into the options' namesText; why it cannot be read, or nothing.
// Only the program reads it: the sheet itself (and the web page's, which has the names from its
// field) never touches a file.
std::string readNamesFile(ParsedCommand& parsed)
{
    SheetOptions& options = parsed.options;
    if (parsed.request != Request::Sheet || !options.namesFile || options.totalOnly ||
        options.namesText) {
        return {};
    }
    FileText file = readWhole(*options.namesFile);
    if (!file.error.empty()) {
        return fmt::format("--namen: {} ist nicht lesbar: {}", namesFileShown(*options.namesFile),
                           file.error);
    }
    options.namesText = std::move(file.text);
    return {};
}

}  // namespace

SheetOutcome runSheetCommand(const ParsedCommand& parsed, const SheetProgress& progress,
                             std::optional<std::uint64_t> knownTotal)
{
    if (parsed.request == Request::Error) return usageError(parsed.error);
    if (parsed.request == Request::Help) return done(helpText());
    if (parsed.request == Request::Version) return done(versionText());
    SheetOptions options = parsed.options;
    const SearchBounds& bounds = options.bounds;
    // Swapped bounds have no exercises (--gesamtzahl: 0), but a sheet of them is a slip.
    if (bounds.lower > bounds.upper && !options.totalOnly) {
        return usageError(fmt::format(
            "die Grenzen sind vertauscht: die untere ({}) ist größer als die obere ({}); "
            "gemeint ist wohl -u {} -o {}",
            bounds.lower, bounds.upper, bounds.upper, bounds.lower));
    }
    std::vector<std::string> names;
    if (options.namesFile && !options.totalOnly) {
        NameList list = namesOf(options);
        if (!list.error.empty()) return usageError(list.error);
        names = std::move(list.names);
        if (names.size() * options.n > mostExercises) {
            return usageError(fmt::format(
                "--namen: {} Namen zu je {} Aufgaben sind {}, höchstens {} in allem",
                names.size(), options.n, names.size() * options.n, mostExercises));
        }
    }

    // A count, or a count and the search for the exercises of a sheet, that would take more
    // than a minute is not begun.
    const std::size_t drawn =
        options.n * std::max<std::size_t>({options.groups, names.size(), std::size_t{1}});
    const std::size_t wanted =
        options.totalOnly ? 0 : (options.chosen.empty() ? drawn : options.chosen.size());
    const std::vector<PairKind> kinds = chosenKinds(options);
    const bool skew = std::find(kinds.begin(), kinds.end(), PairKind::Skew) != kinds.end();
    const CountCost cost = skew ? estimateCountCost(bounds) : CountCost{};
    const double seconds = skew ? countAndFindSeconds(cost, wanted) : 0;
    if (kinds != std::vector<PairKind>{PairKind::Skew}) {
        return runKindsSheet(options, progress, seconds, cost, wanted, names);
    }
    if (seconds > countSecondsLimit) {
        return failed(tooLongText(bounds, cost, wanted, seconds,
                                  widestSymmetricWithin(countSecondsLimit, wanted)));
    }
    const ExerciseFilter filter =
        options.wholeDistance ? ExerciseFilter::WholeDistance : ExerciseFilter::All;
    const std::optional<std::uint64_t> total =
        knownTotal ? knownTotal : countExercises(bounds, progress.counting, filter);
    if (!total) {
        return failed(
            fmt::format("{} gibt es mehr als 18446744073709551615 Aufgaben", boundsText(bounds)));
    }
    if (options.totalOnly) return done(fmt::format("{}\n", *total));
    if (*total == 0 && options.wholeDistance) {
        // Whether there are exercises at all, but none with a whole distance.
        const std::optional<std::uint64_t> all = countExercises(bounds);
        if (all.value_or(1) != 0) {
            return failed(fmt::format("{} gibt es {} Aufgaben, aber keine mit ganzzahligem Abstand",
                                      boundsText(bounds),
                                      all ? fmt::format("{}", *all) : "sehr viele"));
        }
    }
    if (*total == 0) {
        return failed(fmt::format("{} gibt es keine Aufgaben", boundsText(bounds)) +
                      (options.wholeDistance ? std::string() : otherKindsNote(bounds)));
    }
    const char* const kind = options.wholeDistance ? " mit ganzzahligem Abstand" : "";

    std::vector<std::uint64_t> numbers;
    if (!options.chosen.empty()) {
        for (const std::uint64_t k : options.chosen) {
            if (k > *total) {
                return usageError(
                    fmt::format("die Aufgabe {} gibt es nicht: {} gibt es {} Aufgaben", k,
                                boundsText(bounds), *total));
            }
        }
        numbers = options.chosen;
    } else {
        // The groups take, in order, the exercises of one drawing of all their exercises; each
        // name draws its own.
        const std::size_t together = names.empty() ? drawn : options.n;
        if (together > *total) {
            const std::string groups =
                options.groups == 0 ? std::string()
                                    : fmt::format(" ({} Gruppen zu je {})", options.groups,
                                                  options.n);
            return usageError(fmt::format("{} gibt es nur {} Aufgaben{}, nicht {}{}",
                                          boundsText(bounds), *total, kind, together, groups));
        }
        if (!options.seed) options.seed = systemSeed();
        if (names.empty()) {
            numbers = drawNumbers(*options.seed, *total, drawn);
        } else {
            for (const std::string& name : names) {
                const std::vector<std::uint64_t> own =
                    drawNumbers(nameSeed(*options.seed, name), *total, options.n);
                numbers.insert(numbers.end(), own.begin(), own.end());
            }
        }
    }

    // With the filter the numbers drawn count only its exercises; each exercise is shown with
    // its number among all exercises, under which -k finds it.
    std::vector<std::uint64_t> allNumbers;
    const std::optional<std::vector<LinePair>> pairs =
        exercisesAt(bounds, numbers, progress.finding, filter, &allNumbers);
    if (!pairs) return failed("die gezogenen Aufgaben sind nicht zu finden");

    Sheet sheet;
    sheet.bounds = bounds;
    sheet.total = *total;
    sheet.wholeDistance = options.wholeDistance;
    if (!options.kinds.empty()) sheet.kinds = {{PairKind::Skew, *total}};
    if (options.chosen.empty()) {
        sheet.seed = options.seed;
    } else {
        sheet.chosen = options.chosen;
    }
    sheet.command = repeatCommand(options);
    sheet.repeatAddress = options.repeatAddress;
    sheet.solutions = options.solutions;
    sheet.groups = options.groups;
    sheet.pictures = options.pictures;
    sheet.decimalPoint = options.decimalPoint;
    sheet.names = names;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        // Each group and each name numbers its exercises from 1.
        const std::size_t position =
            options.groups == 0 && names.empty() ? k + 1 : k % options.n + 1;
        sheet.exercises.push_back(workExercise(position, allNumbers[k], (*pairs)[k]));
    }
    SheetOutcome outcome = done(writeSheet(sheet, options.format));
    outcome.total = *total;
    outcome.exercises = std::move(sheet.exercises);
    return outcome;
}

int runSheetProgram(int argc, char* argv[])
{
    ParsedCommand parsed = parseCommand(argc, argv);
    SheetOutcome outcome;
    const std::string unreadable = readNamesFile(parsed);
    if (!unreadable.empty()) {
        outcome = usageError(unreadable);
    } else if (parsed.request == Request::Sheet) {
        Progress progress;
        outcome = runSheetCommand(
            parsed, {progress.step("Aufgaben zählen"), progress.step("Aufgaben suchen")});
    } else {
        outcome = runSheetCommand(parsed);
    }
    if (outcome.status != 0) {
        writeAll(2, fmt::format("windschief-blatt: {}\n", outcome.message));
        return outcome.status;
    }
    if (!writeAll(1, outcome.output)) {
        say(fmt::format("Ausgabe fehlgeschlagen: {}", std::strerror(errno)));
        return 1;
    }
    return 0;
}

}  // namespace windschief

#include "sheet/program.hpp"

#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "search/count.hpp"
#include "sheet/draw.hpp"
#include "sheet/options.hpp"
#include "sheet/progress.hpp"
#include "sheet/render.hpp"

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

int usageError(std::string_view message)
{
    writeAll(2, fmt::format("windschief-blatt: {}\n„windschief-blatt --help“ zeigt die Hilfe.\n",
                            message));
    return 2;
}

int output(std::string_view text)
{
    if (!writeAll(1, text)) {
        say(fmt::format("Ausgabe fehlgeschlagen: {}", std::strerror(errno)));
        return 1;
    }
    return 0;
}

// Reports progress of a long count on standard error, when that is a terminal.
struct Progress {
    ProgressLine line;

    explicit Progress(const char* label)
    {
        line.terminal = ::isatty(2) == 1;
        line.start = ProgressClock::now();
        line.label = label;
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress() { writeAll(2, progressEnd(line)); }

    CountProgress report()
    {
        return [this](std::uint64_t done, std::uint64_t total) {
            writeAll(2, progressUpdate(line, done, total, ProgressClock::now()));
        };
    }
};

std::string boundsText(const SearchBounds& bounds)
{
    return fmt::format("zu den Grenzen {} und {}", bounds.lower, bounds.upper);
}

}  // namespace

int runSheetProgram(int argc, char* argv[])
{
    const ParsedCommand parsed = parseCommand(argc, argv);
    if (parsed.request == Request::Error) return usageError(parsed.error);
    if (parsed.request == Request::Help) return output(helpText());
    if (parsed.request == Request::Version) return output(versionText());
    SheetOptions options = parsed.options;
    const SearchBounds& bounds = options.bounds;

    std::optional<std::uint64_t> total;
    {
        Progress progress("Aufgaben zählen");
        total = countExercises(bounds, progress.report());
    }
    if (!total) {
        say(fmt::format("{} gibt es mehr als 18446744073709551615 Aufgaben", boundsText(bounds)));
        return 1;
    }
    if (options.totalOnly) return output(fmt::format("{}\n", *total));
    if (*total == 0) {
        say(fmt::format("{} gibt es keine Aufgaben", boundsText(bounds)));
        return 1;
    }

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
        if (options.n > *total) {
            return usageError(fmt::format("{} gibt es nur {} Aufgaben, nicht {}",
                                          boundsText(bounds), *total, options.n));
        }
        if (!options.seed) options.seed = systemSeed();
        numbers = drawNumbers(*options.seed, *total, options.n);
    }

    std::optional<std::vector<LinePair>> pairs;
    {
        Progress progress("Aufgaben suchen");
        pairs = exercisesAt(bounds, numbers, progress.report());
    }
    if (!pairs) {
        say("die gezogenen Aufgaben sind nicht zu finden");
        return 1;
    }

    Sheet sheet;
    sheet.bounds = bounds;
    sheet.total = *total;
    if (options.chosen.empty()) {
        sheet.seed = options.seed;
    } else {
        sheet.chosen = options.chosen;
    }
    sheet.command = repeatCommand(options);
    sheet.solutions = options.solutions;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        sheet.exercises.push_back(workExercise(k + 1, numbers[k], (*pairs)[k]));
    }
    return output(renderSheet(sheet, options.format));
}

}  // namespace windschief

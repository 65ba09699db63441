// The program windschief-blatt: reads its command line, draws or takes the exercises, and writes
// the whole sheet at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "search/count.hpp"
#include "sheet/options.hpp"
#include "sheet/model/sheet.hpp"

namespace windschief {

// What one call of windschief-blatt produces: the whole document for standard output, or a
// message for standard error, and the exit status.
struct SheetOutcome {
    int status = 0;       // 0 done, 1 failed, 2 usage error
    std::string output;   // the whole document, when status is 0
    std::string message;  // after "windschief-blatt: ", when status is not 0
    // When a sheet was made: the number of all exercises of its bounds, and its exercises.
    std::uint64_t total = 0;
    std::vector<WorkedExercise> exercises;
};

// How a long count and the search for the drawn exercises report their progress.
struct SheetProgress {
    CountProgress counting;
    CountProgress finding;
};

// The outcome of a parsed command: help, version, an error, the total or the sheet. A sheet drawn
// without a seed gets one from the system. knownTotal: the number of all exercises of the
// command's bounds (with its filter), when the caller has counted them already; it is not
// counted again. A sheet of several kinds (--lage with another kind than windschief) counts
// each of its kinds itself.
SheetOutcome runSheetCommand(const ParsedCommand& parsed, const SheetProgress& progress = {},
                             std::optional<std::uint64_t> knownTotal = std::nullopt);

// The whole program over the process's arguments, standard output and standard error.
int runSheetProgram(int argc, char* argv[]);

}  // namespace windschief

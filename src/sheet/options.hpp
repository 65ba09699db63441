// The command line of windschief-blatt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "search/geometry.hpp"
#include "search/kinds.hpp"
#include "sheet/model/sheet.hpp"

namespace windschief {

struct Family;

// The most exercises of one output, with all its groups.
inline constexpr std::size_t mostExercises = 1000;
inline constexpr std::size_t fewestGroups = 2;
inline constexpr std::size_t mostGroups = 26;  // A to Z

struct SheetOptions {
    SearchBounds bounds;
    std::size_t n = 10;  // to each group, when there are groups
    bool nGiven = false;
    std::optional<std::uint64_t> seed;
    std::vector<std::uint64_t> chosen;  // -k, in the order given
    std::size_t groups = 0;             // -g; 0 without groups
    SheetFormat format = SheetFormat::Text;
    bool solutions = true;
    bool pictures = true;
    bool totalOnly = false;
    bool wholeDistance = false;  // --ganzzahlig: only exercises with a whole-number distance
    // --thema: the family of the exercises, a row of familyTable(); none without the option (the
    // table's first family).
    const Family* family = nullptr;
    bool decimalPoint = false;   // --dezimalzeichen punkt: Moodle's students type a point
    // --lage: the kinds of the exercises, of that family, in the order of the table of kinds,
    // each once; empty without the option (the family's first kind alone).
    std::vector<PairKind> kinds;
    // --namen DATEI: a sheet for each name of the file ("-": standard input), n exercises each.
    std::optional<std::string> namesFile;
    // The text of that file: read by the program (runSheetProgram) before the sheet is made,
    // or given by the caller that has it already (the web page, from its field).
    std::optional<std::string> namesText;
    // Where the sheet is made again, said on it in place of the command: given by the web page
    // for its sheets of names, never by the command line.
    std::optional<RepeatAddress> repeatAddress;
};

// The family of the sheet: that of --thema, or the first of the table of kinds.
const Family& chosenFamily(const SheetOptions& options);

// The kinds of the sheet: those of --lage, or the family's first kind alone (skew pairs, for two
// lines).
std::vector<PairKind> chosenKinds(const SheetOptions& options);

enum class Request { Sheet, Help, Version, Error };

struct ParsedCommand {
    Request request = Request::Sheet;
    SheetOptions options;
    std::string error;  // the message after "windschief-blatt: ", for Request::Error
};

ParsedCommand parseCommand(int argc, char* const argv[]);

// The command line that makes the sheet of these options again, with this seed.
std::string repeatCommand(const SheetOptions& options);

std::string helpText();
std::string versionText();

}  // namespace windschief

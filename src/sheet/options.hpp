// The command line of windschief-blatt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "search/geometry.hpp"
#include "sheet/model/sheet.hpp"

namespace windschief {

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
    // --namen DATEI: a sheet for each name of the file ("-": standard input), n exercises each.
    std::optional<std::string> namesFile;
    // The text of that file when the caller has it already (the web page); otherwise the file
    // is read when the sheet is made.
    std::optional<std::string> namesText;
};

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

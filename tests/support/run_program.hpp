// Runs a program as a separate process with a given standard input and collects what it writes
// to standard output and standard error.
#pragma once

#include <csignal>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace windschief::testing {

struct ProgramRun {
    std::string out;
    std::string err;
    int status = -1;  // the exit status, or -1 when a signal ended it
    int signal = 0;
};

enum class Stdin { Text, Closed };

enum class Stdout { Pipe, DevFull, Closed };

// Runs argv (argv[0] the program's path) with `input` as its standard input (a file, so it ends
// where the text ends). Both outputs are read as they arrive, so that neither blocks the
// program. With a limit, it stops reading standard output after that many bytes and closes its
// end of the pipe, as a reader such as head does.
ProgramRun runCommand(const std::vector<std::string>& argv, std::string_view input,
                      std::size_t limit = std::string::npos, Stdin in = Stdin::Text,
                      Stdout out = Stdout::Pipe, bool ignoreSigpipe = false);

// The same for the built windschief, which takes no arguments.
ProgramRun runProgram(std::string_view input, std::size_t limit = std::string::npos,
                      Stdin in = Stdin::Text, Stdout out = Stdout::Pipe,
                      bool ignoreSigpipe = false);

}  // namespace windschief::testing

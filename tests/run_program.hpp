// Runs the built program as a separate process with a given standard input and collects what
// it writes to standard output and standard error.
#pragma once

#include <csignal>
#include <cstddef>
#include <string>
#include <string_view>

namespace windschief::testing {

struct ProgramRun {
    std::string out;
    std::string err;
    int status = -1;  // the exit status, or -1 when a signal ended it
    int signal = 0;
};

enum class Stdin { Text, Closed };

enum class Stdout { Pipe, DevFull, Closed };

// Runs the program with `input` as its standard input (a file, so it ends where the text ends).
// With a limit, it stops reading after that many bytes of output and closes its end of the
// pipe, as a reader such as head does.
ProgramRun runProgram(std::string_view input, std::size_t limit = std::string::npos,
                      Stdin in = Stdin::Text, Stdout out = Stdout::Pipe,
                      bool ignoreSigpipe = false);

}  // namespace windschief::testing

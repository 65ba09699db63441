// Runs a program with arguments as a separate process and collects its standard output, its
// standard error and its exit status.
#pragma once

#include <string>
#include <vector>

namespace windschief::testing {

struct CommandRun {
    std::string out;
    std::string err;
    int status = -1;  // the exit status, or -1 when a signal ended it
};

// argv[0] is the program's path. Standard input is `input`; standard output a pipe, or
// /dev/full when fullOutput is set.
CommandRun runCommand(const std::vector<std::string>& argv, const std::string& input = "",
                      bool fullOutput = false);

}  // namespace windschief::testing

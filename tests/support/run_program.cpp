/*
 * Forks a child whose standard input is an in-memory file holding `input` (or is closed), whose
 * standard output goes to a pipe, /dev/full or nowhere, and whose standard error goes to a pipe.
 * The parent polls both pipes until each ends or standard output reaches its limit, then waits for
 * the child and records its exit status or the signal that ended it. runProgram only adds the
 * built program's path.
 */
#include "run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace windschief::testing {

ProgramRun runCommand(const std::vector<std::string>& argv, std::string_view input,
                      std::size_t limit, Stdin in, Stdout out, bool ignoreSigpipe)
{
    // The file is rewound after writing because the child inherits its offset and would otherwise
    // start reading at the end, seeing no input.
    const int inputFd = ::memfd_create("input", 0);
    if (inputFd < 0 ||
        ::write(inputFd, input.data(), input.size()) != static_cast<ssize_t>(input.size()) ||
        ::lseek(inputFd, 0, SEEK_SET) != 0) {
        throw std::runtime_error("cannot prepare the input");
    }
    int outPipe[2];
    int errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) throw std::runtime_error("no pipe");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        if (in == Stdin::Text) {
            ::dup2(inputFd, 0);
        } else {
            ::close(0);
        }
        if (out == Stdout::Pipe) {
            ::dup2(outPipe[1], 1);
        } else if (out == Stdout::DevFull) {
            const int full = ::open("/dev/full", O_WRONLY);
            ::dup2(full, 1);
        } else {
            ::close(1);
        }
        ::dup2(errPipe[1], 2);
        // Descriptors 0 to 2 are skipped: one of them may already be a standard stream set up
        // above.
        for (int fd : {inputFd, outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
            if (fd > 2) ::close(fd);
        }
        std::signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(inputFd);
    ::close(outPipe[1]);
    ::close(errPipe[1]);

    ProgramRun run;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* texts[2] = {&run.out, &run.err};
    // Standard error is never cut short; npos makes its limit unreachable.
    const std::size_t limits[2] = {limit, std::string::npos};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        // A failed poll, for example one interrupted by a signal, is simply retried.
        if (::poll(fds, 2, -1) < 0) continue;
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0) continue;
            const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
            if (n > 0) texts[k]->append(buffer, static_cast<std::size_t>(n));
            // A read can overshoot the limit, e.g. a limit of 100 and a read of 65536 bytes keeps
            // only 100.
            if (n <= 0 || texts[k]->size() >= limits[k]) {
                // At the limit a program still writing finds that its reader has gone.
                if (texts[k]->size() > limits[k]) texts[k]->resize(limits[k]);
                ::close(fds[k].fd);
                fds[k].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // status keeps its -1 when a signal ended the child.
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

ProgramRun runProgram(std::string_view input, std::size_t limit, Stdin in, Stdout out,
                      bool ignoreSigpipe)
{
    return runCommand({WINDSCHIEF_BINARY}, input, limit, in, out, ignoreSigpipe);
}

}  // namespace windschief::testing

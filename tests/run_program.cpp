/*
 * Starts the built program in a forked child, with its input in an in-memory file and its output
 * and error in pipes. The parent reads output up to the limit, closes that pipe, then reads error
 * to its end, and waits for the child to record how it ended.
 */
#include "run_program.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace windschief::testing {

namespace {

// The last read may pass the limit, so the text is cut back to it afterwards.
std::string readAll(int fd, std::size_t limit)
{
    std::string text;
    char buffer[65536];
    while (text.size() < limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    if (text.size() > limit) text.resize(limit);
    return text;
}

}  // namespace

ProgramRun runProgram(std::string_view input, std::size_t limit, Stdin in, Stdout out,
                      bool ignoreSigpipe)
{
    // Rewinding to the start lets the child read the text from its first byte and then meet end of
    // file.
    const int inputFd = ::memfd_create("input", 0);
    if (inputFd < 0 || ::write(inputFd, input.data(), input.size()) != static_cast<ssize_t>(input.size()) ||
        ::lseek(inputFd, 0, SEEK_SET) != 0) {
        throw std::runtime_error("cannot prepare the input");
    }
    int outPipe[2];
    int errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) throw std::runtime_error("no pipe");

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
        // The parent sees end of file on a pipe only once every write end of it is closed;
        // descriptors 0 to 2 are kept.
        for (int fd : {inputFd, outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
            if (fd > 2) ::close(fd);
        }
        std::signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);
        ::execl(WINDSCHIEF_BINARY, "windschief", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(inputFd);
    ::close(outPipe[1]);
    ::close(errPipe[1]);

    ProgramRun run;
    run.out = readAll(outPipe[0], limit);
    ::close(outPipe[0]);  // a program still writing now finds that its reader has gone
    run.err = readAll(errPipe[0], std::string::npos);
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Status stays -1 when a signal ended the child.
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

}  // namespace windschief::testing

/*
 * Implements the buffered reader and writer declared beside it. The two factories plug in read(2)
 * and write(2) unless a replacement is given, and size each buffer once. flush loops over partial
 * writes and ends the process if writing fails. fill compacts the pending bytes, flushes the
 * linked writer and reads once; readWholeNumber and discardLine take bytes from the buffer and
 * call fill only when it runs dry. console() builds the process-wide pair once and links the
 * reader to standard output, so prompts are written before any wait.
 */
#include "dialogue/console.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace windschief {

namespace {

// Default ReadFunction, used by makeInputReader when no replacement is passed.
ssize_t systemRead(int fd, void* buffer, std::size_t size)
{
    return ::read(fd, buffer, size);
}

ssize_t systemWrite(int fd, const void* buffer, std::size_t size)
{
    return ::write(fd, buffer, size);
}

// The six characters the C locale's isspace accepts, tested without a locale lookup.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

OutputWriter makeOutputWriter(int fd, bool interactive, WriteFunction writeSome)
{
    OutputWriter out;
    out.fd = fd;
    out.interactive = interactive;
    out.writeSome = writeSome ? writeSome : systemWrite;
    // Sized once, so reserve grows it only for a single request larger than outputCapacity.
    out.buffer.resize(outputCapacity);
    return out;
}

InputReader makeInputReader(int fd, OutputWriter* flushBeforeWait, ReadFunction readSome)
{
    InputReader in;
    in.fd = fd;
    in.readSome = readSome ? readSome : systemRead;
    in.flushBeforeWait = flushBeforeWait;
    in.buffer.resize(inputCapacity);
    return in;
}

void failOutput(int error)
{
    const std::string message =
        std::string("windschief: Ausgabe fehlgeschlagen: ") + std::strerror(error) + "\n";
    // The result is ignored because standard error is the last place left to report to; _exit then
    // ends the process without running atexit handlers.
    [[maybe_unused]] const ssize_t ignored = ::write(2, message.data(), message.size());
    ::_exit(1);
}

void flush(OutputWriter& out)
{
    std::size_t done = 0;
    // Writes may be partial, so done advances until every byte is out. A zero return would loop
    // forever, so it counts as EIO; used is reset only after all bytes are written.
    while (done < out.used) {
        const ssize_t n = out.writeSome(out.fd, out.buffer.data() + done, out.used - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failOutput(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    out.used = 0;
}

bool fill(InputReader& in)
{
    // Keep what is pending (at most a sign that waits for its first digit) at the front.
    const std::size_t pending = in.end - in.begin;
    // Example: begin 10 and end 11 holding "-" becomes 0..1, and the new read lands just after the
    // sign.
    std::memmove(in.buffer.data(), in.buffer.data() + in.begin, pending);
    in.begin = 0;
    in.end = pending;
    if (in.ended) return false;
    // Prompts must appear before the program blocks on read.
    if (in.flushBeforeWait) flush(*in.flushBeforeWait);
    ssize_t n;
    do {
        n = in.readSome(in.fd, in.buffer.data() + in.end, in.buffer.size() - in.end);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {  // a read error counts as the end of input
        in.ended = true;
        return false;
    }
    in.end += static_cast<std::size_t>(n);
    return true;
}

bool readWholeNumber(InputReader& in, std::int32_t& value)
{
    for (;;) {
        if (in.begin == in.end && !fill(in)) return false;
        // Looking at a '\n' means the current line has ended, so a following discardLine has
        // nothing to drop.
        in.inLine = in.buffer[in.begin] != '\n';
        if (!isSpace(in.buffer[in.begin])) break;
        ++in.begin;
    }
    const char sign = in.buffer[in.begin];
    const bool hasSign = sign == '+' || sign == '-';
    // A sign at the very end of the buffer needs one more byte to decide. If input ends there, the
    // sign stays pending and false is returned.
    if (hasSign && in.begin + 1 == in.end && !fill(in)) return false;
    if (!isDigit(in.buffer[in.begin + (hasSign ? 1 : 0)])) return false;
    in.begin += hasSign ? 1 : 0;

    // The magnitude, held at 2^31 once it gets there.
    constexpr std::int64_t cap = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (;;) {
        if (in.begin == in.end && !fill(in)) break;
        const char c = in.buffer[in.begin];
        if (!isDigit(c)) break;
        // Digits past the cap are still consumed. Example: "99999999999" stops at 2147483648,
        // which becomes 2147483647, or -2147483648 with a minus sign.
        magnitude = std::min(cap, magnitude * 10 + (c - '0'));
        ++in.begin;
    }
    value = sign == '-' ? static_cast<std::int32_t>(-magnitude)
                        : static_cast<std::int32_t>(std::min(magnitude, cap - 1));
    return true;
}

void discardLine(InputReader& in)
{
    for (;;) {
        // No current line, or the input has ended: there is nothing more to drop.
        if (!in.inLine || (in.begin == in.end && !fill(in))) return;
        const char* first = in.buffer.data() + in.begin;
        const void* lineBreak = std::memchr(first, '\n', in.end - in.begin);
        if (lineBreak) {
            in.begin += static_cast<std::size_t>(static_cast<const char*>(lineBreak) - first) + 1;
            in.inLine = false;
            return;
        }
        // No line break has arrived yet, so everything is dropped and fill reuses the whole
        // buffer, which keeps memory bounded.
        in.begin = in.end;
    }
}

Console& console()
{
    // Every commit flushes only when fd 1 is a terminal. The link is set in a second static, after
    // c exists, so it points at c.out inside the object.
    static Console c{makeOutputWriter(1, ::isatty(1) == 1), makeInputReader(0, nullptr)};
    static const bool linked = (c.in.flushBeforeWait = &c.out, true);
    (void)linked;
    return c;
}

}  // namespace windschief

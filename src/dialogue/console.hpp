// The program's own buffered layer over standard input and standard output.
//
// Input is read in blocks; one character, a whole number or the rest of a line is taken from
// what has arrived, and the reader waits for more only when it needs more. The end of input (or a
// read error) is remembered, so that afterwards no read waits or calls the system again.
//
// Output is collected in a large buffer and written with write(2) when it is full, before any
// read that may wait, and when the program says so. When standard output is a terminal every
// text is written as soon as it is complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace windschief {

// read(2) and write(2), or a stand-in for them.
using ReadFunction = ssize_t (*)(int fd, void* buffer, std::size_t size);
using WriteFunction = ssize_t (*)(int fd, const void* buffer, std::size_t size);

struct OutputWriter {
    int fd = 1;
    bool interactive = false;  // write every text as soon as it is complete
    WriteFunction writeSome = nullptr;
    std::vector<char> buffer;
    std::size_t used = 0;
};

struct InputReader {
    int fd = 0;
    ReadFunction readSome = nullptr;
    OutputWriter* flushBeforeWait = nullptr;  // written out before every read that may wait
    std::vector<char> buffer;
    std::size_t begin = 0;  // what has arrived and is not yet taken: buffer[begin, end)
    std::size_t end = 0;
    bool ended = false;    // the end of input has been seen
    // A character of the current line (after the last line break taken) has been taken or
    // looked at: that line has arrived, and a discard drops the rest of it.
    bool inLine = false;
};

inline constexpr std::size_t outputCapacity = std::size_t{1} << 20;
inline constexpr std::size_t inputCapacity = std::size_t{1} << 16;

OutputWriter makeOutputWriter(int fd, bool interactive, WriteFunction writeSome = nullptr);
InputReader makeInputReader(int fd, OutputWriter* flushBeforeWait, ReadFunction readSome = nullptr);

// Writes out everything collected. When the output cannot be written, the program reports it on
// standard error and ends with status 1.
void flush(OutputWriter& out);

// Room for n more bytes at the end of the buffer; the caller fills some of it and then calls
// commit with how many it used.
inline char* reserve(OutputWriter& out, std::size_t n)
{
    if (out.buffer.size() - out.used < n) {
        flush(out);
        if (out.buffer.size() < n) out.buffer.resize(n);
    }
    return out.buffer.data() + out.used;
}

inline void commit(OutputWriter& out, std::size_t n)
{
    out.used += n;
    if (out.interactive) flush(out);
}

// Appends one text.
inline void put(OutputWriter& out, std::string_view text)
{
    std::memcpy(reserve(out, text.size()), text.data(), text.size());
    commit(out, text.size());
}

// Reads more input after what is pending, waiting if need be. False at the end of input.
bool fill(InputReader& in);

// The next character exactly as it comes, as an unsigned char value; -1 at the end of input.
inline int readChar(InputReader& in)
{
    if (in.begin == in.end && !fill(in)) return -1;
    const auto c = static_cast<unsigned char>(in.buffer[in.begin++]);
    in.inLine = c != '\n';
    return c;
}

// Skips white space (line breaks included), then takes an optional sign and decimal digits.
// Numbers beyond the 32-bit range saturate, and all their digits are taken. When no number
// follows, value is left as it is, false is returned and the characters stay pending.
bool readWholeNumber(InputReader& in, std::int32_t& value);

// Drops the rest of the current line, its line break included. It never waits for a new line:
// when no character after the last line break taken has been read or looked at, there is no
// current line to drop. A script read from a pipe or a file thus behaves as the same lines
// typed at a terminal, where input arrives a line at a time. Memory stays bounded however long
// the line is.
void discardLine(InputReader& in);

// The standard input and output of this process.
struct Console {
    OutputWriter out;
    InputReader in;
};
Console& console();

// Reports that standard output failed and ends the program with status 1.
[[noreturn]] void failOutput(int error);

}  // namespace windschief

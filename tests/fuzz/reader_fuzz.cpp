// Fuzzing the input reader. The first byte of the data chooses a program of reads (one character,
// a whole number, the rest of a line), the second how the input arrives in chunks; the rest is
// the input. The same program over the same input must give the same results whether the input
// arrives whole or in pieces, and the reader must keep within its buffer.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "dialogue/console.hpp"

namespace {

struct Source {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    std::size_t chunk = 0;  // 0: as much as fits
    unsigned turn = 0;
};
Source source;

ssize_t fuzzRead(int, void* buffer, std::size_t size)
{
    Source& s = source;
    if (s.chunk != 0 && ++s.turn % 5 == 0) {
        errno = EINTR;
        return -1;
    }
    std::size_t n = std::min(size, s.size - s.at);
    if (s.chunk != 0) n = std::min(n, 1 + (s.turn * 7919u) % s.chunk);
    if (n == 0) return 0;
    std::memcpy(buffer, s.data + s.at, n);
    s.at += n;
    return static_cast<ssize_t>(n);
}

std::string run(const std::uint8_t* input, std::size_t size, unsigned program, std::size_t chunk)
{
    source = Source{input, size, 0, chunk, 0};
    windschief::InputReader in = windschief::makeInputReader(0, nullptr, fuzzRead);
    std::string results;
    for (int step = 0; step < 64; ++step) {
        switch ((program >> (2 * (step % 4))) % 3 + static_cast<unsigned>(step) % 2) {
        case 0:
        case 3: results += std::to_string(windschief::readChar(in)) + ","; break;
        case 1: {
            std::int32_t value = 42;
            const bool read = windschief::readWholeNumber(in, value);
            results += (read ? "=" : "!") + std::to_string(value) + ",";
            break;
        }
        default: windschief::discardLine(in); results += "|";
        }
        if (in.begin > in.end || in.end > in.buffer.size() ||
            in.buffer.size() != windschief::inputCapacity) {
            __builtin_trap();
        }
    }
    return results;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const unsigned program = data[0];
    const std::size_t chunk = data[1] % 9;
    const std::string whole = run(data + 2, size - 2, program, 0);
    const std::string pieces = run(data + 2, size - 2, program, chunk == 0 ? 1 : chunk);
    if (whole != pieces) __builtin_trap();
    return 0;
}

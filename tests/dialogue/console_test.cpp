#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "dialogue/console.hpp"

namespace windschief {
namespace {

// A stand-in for standard input: delivers its text in chunks of random size (as a pipe may),
// now and then interrupted by a signal.
struct FakeInput {
    std::string text;
    // A run of one character, this long, between text and tail: a line or number far larger
    // than any buffer, made as it is read.
    char fill = 0;
    std::size_t fillLength = 0;
    std::string tail;

    std::size_t at = 0;
    std::size_t maxChunk = 0;  // 0: as much as fits
    std::mt19937 random{7};
    int callsAfterEnd = 0;
};
FakeInput fakeInput;

ssize_t fakeRead(int, void* buffer, std::size_t size)
{
    FakeInput& f = fakeInput;
    if (f.maxChunk != 0 && f.random() % 8 == 0) {
        errno = EINTR;
        return -1;
    }
    std::size_t n = size;
    if (f.maxChunk != 0) n = std::min(n, 1 + f.random() % f.maxChunk);
    auto* out = static_cast<char*>(buffer);
    const std::size_t fillEnd = f.text.size() + f.fillLength;
    if (f.at < f.text.size()) {
        n = std::min(n, f.text.size() - f.at);
        std::memcpy(out, f.text.data() + f.at, n);
    } else if (f.at < fillEnd) {
        n = std::min(n, fillEnd - f.at);
        std::memset(out, f.fill, n);
    } else if (f.at < fillEnd + f.tail.size()) {
        n = std::min(n, fillEnd + f.tail.size() - f.at);
        std::memcpy(out, f.tail.data() + (f.at - fillEnd), n);
    } else {
        ++f.callsAfterEnd;
        return 0;
    }
    f.at += n;
    return static_cast<ssize_t>(n);
}

// Runs a program of reads over the input and writes down what each read gave:
// c: one character, n: a whole number, d: drop the rest of the line.
std::string transcript(const std::string& input, const std::string& program,
                       std::size_t maxChunk = 0)
{
    fakeInput = FakeInput{};
    fakeInput.text = input;
    fakeInput.maxChunk = maxChunk;
    InputReader in = makeInputReader(0, nullptr, fakeRead);
    std::string result;
    for (char op : program) {
        if (op == 'c') {
            const int c = readChar(in);
            result += c < 0 ? "[end]" : "[" + std::to_string(c) + "]";
        } else if (op == 'n') {
            std::int32_t value = 42;
            const bool read = readWholeNumber(in, value);
            result += (read ? "=" : "!") + std::to_string(value);
        } else {
            discardLine(in);
            result += "|";
        }
    }
    return result;
}

TEST(InputReader, ReadsAsTyped)
{
    struct Case {
        std::string input;
        std::string program;
        std::string expected;
    };
    const Case cases[] = {
        {"ja\n-2 3\n", "cdnnd", "[106]|=-2=3|"},
        {"j -2 3\n7\n", "cdn", "[106]|=7"},
        {"\n", "cdc", "[10]|[end]"},                     // a bare Enter is the answer itself
        {"n\nx", "cdc", "[110]|[120]"},                 // the discard does not eat the next line
        {"j\nabc\n5\n", "cdnndn", "[106]|!42!42|=5"},   // letters stay pending until dropped
        {"  \n\t-17x", "nc", "=-17[120]"},
        {"+8 -0", "nn", "=8=0"},
        {"- 1", "nc", "!42[45]"},                       // a sign without digits stays pending
        {"-", "nc", "!42[45]"},
        {"2147483647 2147483648 -2147483648 -2147483649", "nnnn",
         "=2147483647=2147483647=-2147483648=-2147483648"},
        {"99999999999999999999999999x", "nc", "=2147483647[120]"},
        {"", "cndc", "[end]!42|[end]"},
        {"abc", "cdc", "[97]|[end]"},
        {std::string("a\0b\n\xff", 5), "cccdc", "[97][0][98]|[255]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transcript(c.input, c.program), c.expected) << c.input;
    }
}

TEST(InputReader, SameResultsWhateverTheChunksOfArrival)
{
    std::mt19937 random(2024);
    const std::string alphabet = std::string("0123456789+-  \t\n\n\rjaxy\0\xff", 24);
    for (int round = 0; round < 300; ++round) {
        std::string input;
        const std::size_t length = random() % 60;
        for (std::size_t i = 0; i < length; ++i) input += alphabet[random() % alphabet.size()];
        std::string program;
        for (int i = 0; i < 12; ++i) program += "cnd"[random() % 3];
        const std::string whole = transcript(input, program);
        for (std::size_t chunk : {1u, 2u, 3u, 7u}) {
            EXPECT_EQ(transcript(input, program, chunk), whole)
                << "input of " << input.size() << " bytes, program " << program;
        }
    }
}

TEST(InputReader, NeverAsksAgainAfterTheEnd)
{
    transcript("j", "cdnndccccc");
    EXPECT_EQ(fakeInput.callsAfterEnd, 1);
}

TEST(InputReader, LongLinesAndNumbersInBoundedMemory)
{
    constexpr std::size_t hundredMegabytes = std::size_t{100} << 20;
    struct Case {
        std::string text;
        char fill;
        std::string tail;
        std::string program;
        std::string expected;
    };
    const Case cases[] = {
        {"j", 'x', "\n5\n", "cdn", "[106]|=5"},
        {"-", '7', " 3", "nn", "=-2147483648=3"},
        {"", ' ', "-4", "n", "=-4"},
    };
    for (const Case& c : cases) {
        fakeInput = FakeInput{};
        fakeInput.text = c.text;
        fakeInput.fill = c.fill;
        fakeInput.fillLength = hundredMegabytes;
        fakeInput.tail = c.tail;
        InputReader in = makeInputReader(0, nullptr, fakeRead);
        std::string result;
        for (char op : c.program) {
            std::int32_t value = 42;
            if (op == 'c') result += "[" + std::to_string(readChar(in)) + "]";
            if (op == 'd') {
                discardLine(in);
                result += "|";
            }
            if (op == 'n') {
                const bool read = readWholeNumber(in, value);
                result += (read ? "=" : "!") + std::to_string(value);
            }
        }
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(in.buffer.size(), inputCapacity);
    }
}

// A stand-in for standard output that takes a few bytes at a time and is now and then
// interrupted by a signal.
std::string written;
std::mt19937 writeRandom{3};
ssize_t fakeWrite(int, const void* buffer, std::size_t size)
{
    if (writeRandom() % 5 == 0) {
        errno = EINTR;
        return -1;
    }
    const std::size_t n = std::min<std::size_t>(size, 1 + writeRandom() % 1000);
    written.append(static_cast<const char*>(buffer), n);
    return static_cast<ssize_t>(n);
}

TEST(OutputWriter, WritesEverythingInOrderThroughShortWrites)
{
    written.clear();
    OutputWriter out = makeOutputWriter(1, false, fakeWrite);
    std::string expected;
    for (int i = 0; i < 100000; ++i) {
        const std::string text = "Zeile " + std::to_string(i) + "\n";
        put(out, text);
        expected += text;
    }
    const std::string huge(3 * outputCapacity, 'z');  // larger than the whole buffer
    put(out, huge);
    expected += huge;
    flush(out);
    EXPECT_EQ(written, expected);
}

TEST(OutputWriter, InteractiveWritesEachTextAtOnce)
{
    written.clear();
    OutputWriter out = makeOutputWriter(1, true, fakeWrite);
    put(out, "untere Grenze eingeben\n");
    EXPECT_EQ(written, "untere Grenze eingeben\n");
}

TEST(InputReader, WritesPendingOutputBeforeItWaits)
{
    written.clear();
    OutputWriter out = makeOutputWriter(1, false, fakeWrite);
    fakeInput = FakeInput{};
    fakeInput.text = "j\n";
    InputReader in = makeInputReader(0, &out, fakeRead);
    put(out, "Wollen Sie die Grenzen aendern (j/n)?\n");
    EXPECT_EQ(written, "");
    readChar(in);
    EXPECT_EQ(written, "Wollen Sie die Grenzen aendern (j/n)?\n");
}

}  // namespace
}  // namespace windschief

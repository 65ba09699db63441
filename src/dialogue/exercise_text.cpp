#include "dialogue/exercise_text.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace windschief {

namespace {

// The block has eleven lines. Six of them show two whole numbers each (the point and the
// direction of one coordinate), one shows the distance. The thirteen numbers are counted in the
// order printed: a1 u1 a2 u2 a3 u3 b1 w1 b2 w2 b3 w3 distance.
constexpr std::size_t distanceLine = 9;
constexpr std::size_t distanceNumber = 12;
constexpr std::size_t a3Number = 4;
constexpr std::size_t b3Number = 10;

// The text of each line up to its first number.
constexpr std::string_view lineHeads[ExerciseText::lineCount] = {
    "Die 2 windschiefen Geraden mit der Parameterform:\n",
    "(g):\n",
    "x1= ",
    "x2= ",
    "x3= ",
    "(h):\n",
    "x1= ",
    "x2= ",
    "x3= ",
    "haben keinen Schnittpunkt und den Abstand ",
    "Weitere Aufgabe mit Loesung: Bitte Taste druecken\n\n",
};
constexpr std::size_t headWidth = 4;  // "x1= "

constexpr bool showsNumbers(std::size_t line)
{
    return line >= 2 && line <= distanceLine && line != 5;
}

// The line that shows number k, and the first number of a line.
constexpr std::size_t lineOf(std::size_t k)
{
    return k < 6 ? 2 + k / 2 : k < 12 ? 3 + k / 2 : distanceLine;
}

constexpr std::size_t firstNumberOf(std::size_t line)
{
    return line < 5 ? 2 * (line - 2) : line < distanceLine ? 2 * (line - 3) : distanceNumber;
}

// The whole numbers -smallLimit..smallLimit as text, each in an eight-byte slot.
constexpr int smallLimit = 999;

struct SmallNumber {
    char text[7];
    std::uint8_t length;
};

constexpr std::array<SmallNumber, 2 * smallLimit + 1> smallNumbers = [] {
    std::array<SmallNumber, 2 * smallLimit + 1> table{};
    for (int v = -smallLimit; v <= smallLimit; ++v) {
        SmallNumber& s = table[static_cast<std::size_t>(v + smallLimit)];
        int m = v < 0 ? -v : v;
        char digits[4];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + m % 10);
            m /= 10;
        } while (m != 0);
        std::uint8_t at = 0;
        if (v < 0) s.text[at++] = '-';
        while (n > 0) s.text[at++] = digits[--n];
        s.length = at;
    }
    return table;
}();

// The table entry of v, if v is one of the small whole numbers (-0 is not: it prints as "-0").
const SmallNumber* smallNumber(double v)
{
    if (!(v >= -smallLimit && v <= smallLimit)) return nullptr;
    const int whole = static_cast<int>(v);
    if (whole != v || (whole == 0 && std::signbit(v))) return nullptr;
    return &smallNumbers[static_cast<std::size_t>(whole + smallLimit)];
}

char* append(char* out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

double number(const ExerciseText& block, std::size_t k)
{
    return std::bit_cast<double>(block.shown[k]);
}

// Renders one line from the numbers in block.shown and notes the widths of its whole numbers.
std::size_t renderLine(ExerciseText& block, char* out, std::size_t line)
{
    char* end = append(out, lineHeads[line]);
    if (line == distanceLine) {
        end = appendSixDecimals(end, number(block, distanceNumber));
        end = append(end, " \n");
    } else if (showsNumbers(line)) {
        const std::size_t k = firstNumberOf(line);
        char* const first = end;
        end = appendWhole(end, number(block, k));
        block.width[k] = static_cast<std::uint16_t>(end - first);
        end = append(end, line < 5 ? " + r*" : " + s*");
        char* const second = end;
        end = appendWhole(end, number(block, k + 1));
        block.width[k + 1] = static_cast<std::uint16_t>(end - second);
        *end++ = '\n';
    }
    return static_cast<std::size_t>(end - out);
}

void renderAll(ExerciseText& block)
{
    std::size_t at = 0;
    for (std::size_t line = 0; line < ExerciseText::lineCount; ++line) {
        block.lineStart[line] = static_cast<std::uint16_t>(at);
        at += renderLine(block, block.text.data() + at, line);
    }
    block.lineStart[ExerciseText::lineCount] = static_cast<std::uint16_t>(at);
}

// Renders a line again and puts it in place of the old one, moving the lines after it.
void rerenderLine(ExerciseText& block, std::size_t line)
{
    char fresh[1024];
    const std::size_t length = renderLine(block, fresh, line);
    const std::size_t start = block.lineStart[line];
    const std::size_t oldEnd = block.lineStart[line + 1];
    const std::size_t newEnd = start + length;
    if (newEnd != oldEnd) {
        const std::size_t total = block.lineStart[ExerciseText::lineCount];
        std::memmove(block.text.data() + newEnd, block.text.data() + oldEnd, total - oldEnd);
        for (std::size_t k = line + 1; k <= ExerciseText::lineCount; ++k) {
            block.lineStart[k] = static_cast<std::uint16_t>(block.lineStart[k] + newEnd - oldEnd);
        }
    }
    std::memcpy(block.text.data() + start, fresh, length);
}

// Where whole number k starts: after "x1= ", or after "x1= A + r*".
std::size_t numberAt(const ExerciseText& block, std::size_t k)
{
    const std::size_t start = block.lineStart[lineOf(k)] + headWidth;
    return k % 2 == 0 ? start : start + block.width[k - 1] + 5;
}

// Shows v as number k: a small whole number of the same width as the old text is written over
// it with one eight-byte store, everything else renders its line again.
void updateNumber(ExerciseText& block, std::size_t k, double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    if (bits == block.shown[k]) return;
    block.shown[k] = bits;
    const SmallNumber* s = k == distanceNumber ? nullptr : smallNumber(v);
    if (s == nullptr || s->length != block.width[k]) {
        rerenderLine(block, lineOf(k));
        return;
    }
    char* at = block.text.data() + numberAt(block, k);
    std::uint64_t old;
    std::uint64_t fresh;
    std::memcpy(&old, at, sizeof old);
    std::memcpy(&fresh, s->text, sizeof fresh);
    const std::uint64_t mask = (std::uint64_t{1} << (8 * s->length)) - 1;  // little-endian
    const std::uint64_t merged = (old & ~mask) | (fresh & mask);
    std::memcpy(at, &merged, sizeof merged);
}

std::array<double, 13> numbersOf(const LinePair& t)
{
    return {t.a.x1, t.u.x1, t.a.x2, t.u.x2, t.a.x3, t.u.x3,
            t.b.x1, t.w.x1, t.b.x2, t.w.x2, t.b.x3, t.w.x3, t.distance};
}

// True when every number of the block but a3 and b3 is the one already shown. In search order
// this is the common case: only the innermost value p3 changed.
bool onlyX3Changed(const ExerciseText& block, const LinePair& t)
{
    auto differs = [&](double v, std::size_t k) { return std::bit_cast<std::uint64_t>(v) ^ block.shown[k]; };
    const std::uint64_t any = differs(t.a.x1, 0) | differs(t.u.x1, 1) | differs(t.a.x2, 2) |
                              differs(t.u.x2, 3) | differs(t.u.x3, 5) | differs(t.b.x1, 6) |
                              differs(t.w.x1, 7) | differs(t.b.x2, 8) | differs(t.w.x2, 9) |
                              differs(t.w.x3, 11) | differs(t.distance, distanceNumber);
    return any == 0;
}

}  // namespace

char* appendWhole(char* out, double v)
{
    if (const SmallNumber* s = smallNumber(v)) {
        std::memcpy(out, s->text, sizeof s->text);
        return out + s->length;
    }
    const bool plainWhole =
        v == std::trunc(v) && std::fabs(v) < 0x1p63 && !(v == 0 && std::signbit(v));
    if (!plainWhole) {  // fractions, huge values, -0, infinities and NaN
        char text[400];
        const int n = std::snprintf(text, sizeof text, "%.0f", v);
        return append(out, std::string_view(text, static_cast<std::size_t>(n)));
    }
    const auto whole = static_cast<std::int64_t>(v);
    std::uint64_t magnitude =
        whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    if (whole < 0) *out++ = '-';
    char digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (n > 0) *out++ = digits[--n];
    return out;
}

char* appendSixDecimals(char* out, double v)
{
    char text[400];
    const int n = std::snprintf(text, sizeof text, "%f", v);
    return append(out, std::string_view(text, static_cast<std::size_t>(n)));
}

std::string_view renderExercise(ExerciseText& block, const LinePair& pair)
{
    if (block.rendered && onlyX3Changed(block, pair)) {
        updateNumber(block, a3Number, pair.a.x3);
        updateNumber(block, b3Number, pair.b.x3);
    } else {
        const std::array<double, 13> v = numbersOf(pair);
        if (!block.rendered) {
            for (std::size_t k = 0; k < v.size(); ++k) block.shown[k] = std::bit_cast<std::uint64_t>(v[k]);
            renderAll(block);
            block.rendered = true;
        }
        for (std::size_t k = 0; k < v.size(); ++k) updateNumber(block, k, v[k]);
    }
    return {block.text.data(), block.lineStart[ExerciseText::lineCount]};
}

}  // namespace windschief

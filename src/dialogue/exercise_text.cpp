#include "dialogue/exercise_text.hpp"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace windschief {

namespace {

constexpr std::string_view fixedLines[ExerciseText::lineCount] = {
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

constexpr std::size_t distanceLine = 9;

char* append(char* out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The numbers a line shows; lines without numbers show none.
std::array<double, 2> numbersOf(const LinePair& t, std::size_t line)
{
    switch (line) {
    case 2: return {t.a.x1, t.u.x1};
    case 3: return {t.a.x2, t.u.x2};
    case 4: return {t.a.x3, t.u.x3};
    case 6: return {t.b.x1, t.w.x1};
    case 7: return {t.b.x2, t.w.x2};
    case 8: return {t.b.x3, t.w.x3};
    case distanceLine: return {t.distance, 0.0};
    default: return {0.0, 0.0};
    }
}

bool hasNumbers(std::size_t line)
{
    return (line >= 2 && line <= 4) || (line >= 6 && line <= distanceLine);
}

// Renders one line into out and returns its length.
std::size_t renderLine(char* out, std::size_t line, const std::array<double, 2>& v)
{
    char* end = append(out, fixedLines[line]);
    if (line == distanceLine) {
        end = appendSixDecimals(end, v[0]);
        end = append(end, " \n");
    } else if (hasNumbers(line)) {
        end = appendWhole(end, v[0]);
        end = append(end, line < 5 ? " + r*" : " + s*");
        end = appendWhole(end, v[1]);
        *end++ = '\n';
    }
    return static_cast<std::size_t>(end - out);
}

// Puts a newly rendered line in place of the old one, moving the lines after it as needed.
void replaceLine(ExerciseText& block, std::size_t line, const char* fresh, std::size_t length)
{
    const std::size_t start = block.lineStart[line];
    const std::size_t oldEnd = block.lineStart[line + 1];
    const std::size_t total = block.lineStart[ExerciseText::lineCount];
    const std::size_t newEnd = start + length;
    if (newEnd != oldEnd) {
        std::memmove(block.text.data() + newEnd, block.text.data() + oldEnd, total - oldEnd);
        for (std::size_t k = line + 1; k <= ExerciseText::lineCount; ++k) {
            block.lineStart[k] = static_cast<std::uint16_t>(block.lineStart[k] + newEnd - oldEnd);
        }
    }
    std::memcpy(block.text.data() + start, fresh, length);
}

}  // namespace

char* appendWhole(char* out, double v)
{
    const bool plainWhole = v == std::trunc(v) && std::fabs(v) < 0x1p63 && !(v == 0 && std::signbit(v));
    if (!plainWhole) {  // fractions, huge values, -0, infinities and NaN
        char text[400];
        const int n = std::snprintf(text, sizeof text, "%.0f", v);
        return append(out, std::string_view(text, static_cast<std::size_t>(n)));
    }
    const auto whole = static_cast<std::int64_t>(v);
    std::uint64_t magnitude = whole < 0 ? 0 - static_cast<std::uint64_t>(whole)
                                        : static_cast<std::uint64_t>(whole);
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
    char fresh[1024];
    std::size_t at = 0;
    for (std::size_t line = 0; line < ExerciseText::lineCount; ++line) {
        if (!block.rendered) {
            block.lineStart[line] = static_cast<std::uint16_t>(at);
            at += renderLine(block.text.data() + at, line, numbersOf(pair, line));
            block.lineStart[line + 1] = static_cast<std::uint16_t>(at);
        }
        if (!hasNumbers(line)) continue;
        const std::array<double, 2> v = numbersOf(pair, line);
        const std::array<std::uint64_t, 2> bits = {std::bit_cast<std::uint64_t>(v[0]),
                                                   std::bit_cast<std::uint64_t>(v[1])};
        auto& shown = block.shown[line - 2];
        if (block.rendered && shown != bits) {
            replaceLine(block, line, fresh, renderLine(fresh, line, v));
        }
        shown = bits;
    }
    block.rendered = true;
    return {block.text.data(), block.lineStart[ExerciseText::lineCount]};
}

}  // namespace windschief

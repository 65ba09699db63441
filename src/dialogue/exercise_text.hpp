// The text block of one exercise: the two lines in parametric form and their distance.
//
// Consecutive exercises of the search differ in few numbers (usually only those of the two x3
// lines), so the block of the previous exercise is kept and only the lines whose numbers changed
// are rendered again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "search/geometry.hpp"

namespace windschief {

struct ExerciseText {
    static constexpr std::size_t lineCount = 11;
    // Room for the longest block: every number of a double printed in full.
    static constexpr std::size_t capacity = 8192;  // with room for eight-byte stores at the end

    std::array<char, capacity> text{};
    std::array<std::uint16_t, lineCount + 1> lineStart{};  // lines 1..11 and the end
    // The thirteen numbers of the block, by bit pattern, as last rendered.
    std::array<std::uint64_t, 13> shown{};
    // The width of the text of each whole number.
    std::array<std::uint16_t, 12> width{};
    bool rendered = false;
};

// Brings the block up to date for the pair and returns it.
std::string_view renderExercise(ExerciseText& block, const LinePair& pair);

// Appends a number as "%.0f" prints it; returns the end of what was written. It may write up
// to 320 characters, and for short numbers up to seven bytes beyond the end returned.
char* appendWhole(char* out, double v);

// Appends a number as "%f" prints it.
char* appendSixDecimals(char* out, double v);

}  // namespace windschief

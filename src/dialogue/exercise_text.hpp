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
    static constexpr std::size_t capacity = 8192;

    std::array<char, capacity> text{};
    std::array<std::uint16_t, lineCount + 1> lineStart{};  // lines 1..11 and the end
    // The numbers shown in the lines 3 to 10, by bit pattern, as last rendered.
    std::array<std::array<std::uint64_t, 2>, 8> shown{};
    bool rendered = false;
};

// Brings the block up to date for the pair and returns it.
std::string_view renderExercise(ExerciseText& block, const LinePair& pair);

// Appends a number as "%.0f" prints it; returns the end of what was written (at most 320
// characters).
char* appendWhole(char* out, double v);

// Appends a number as "%f" prints it.
char* appendSixDecimals(char* out, double v);

}  // namespace windschief

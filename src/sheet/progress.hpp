// A progress line on standard error for counts that take longer than about a second: one line,
// overwritten as the count goes on, and removed at the end. Only at a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace windschief {

using ProgressClock = std::chrono::steady_clock;

struct ProgressLine {
    bool terminal = false;
    ProgressClock::time_point start;
    std::string label;      // what is being done, e.g. "Aufgaben zählen"
    int shownPercent = -1;  // -1: nothing shown
};

inline constexpr std::chrono::milliseconds progressDelay{1000};

// What to write to standard error when the work has come to done of total at the time now:
// nothing before the delay, at other than a terminal, or when the percentage shown is unchanged.
std::string progressUpdate(ProgressLine& line, std::uint64_t done, std::uint64_t total,
                           ProgressClock::time_point now);

// What removes the line, if one is shown.
std::string progressEnd(ProgressLine& line);

}  // namespace windschief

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
    std::string shownLeft;  // the estimated time left, as shown
};

inline constexpr std::chrono::milliseconds progressDelay{1000};

// What to write to standard error when the work has come to done of total at the time now: the
// share done and the time left at the pace so far. Nothing before the delay, at other than a
// terminal, or when neither the percentage nor the time left shown has changed.
std::string progressUpdate(ProgressLine& line, std::uint64_t done, std::uint64_t total,
                           ProgressClock::time_point now);

// What removes the line, if one is shown.
std::string progressEnd(ProgressLine& line);

}  // namespace windschief

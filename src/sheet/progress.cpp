#include "sheet/progress.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace windschief {

namespace {

// The time left when done of total took elapsed, supposing the rest goes at the same pace:
// ", noch etwa 40 s" or ", noch etwa 3 min"; nothing when all is done or nothing yet.
std::string timeLeft(std::uint64_t done, std::uint64_t total, ProgressClock::duration elapsed)
{
    if (done == 0 || done >= total) return {};
    const double seconds = std::chrono::duration<double>(elapsed).count() *
                           static_cast<double>(total - done) / static_cast<double>(done);
    if (seconds < 59.5) return fmt::format(", noch etwa {} s", std::max(1L, std::lround(seconds)));
    return fmt::format(", noch etwa {} min", std::lround(seconds / 60));
}

}  // namespace

std::string progressUpdate(ProgressLine& line, std::uint64_t done, std::uint64_t total,
                           ProgressClock::time_point now)
{
    if (!line.terminal || now - line.start < progressDelay) return {};
    const auto fraction =
        total == 0 ? 1.0L : static_cast<long double>(done) / static_cast<long double>(total);
    const int percent = static_cast<int>(fraction * 100);
    const std::string left = timeLeft(done, total, now - line.start);
    if (percent == line.shownPercent && left == line.shownLeft) return {};
    line.shownPercent = percent;
    line.shownLeft = left;
    // The rest of the line is cleared, as the time left may have grown shorter.
    return fmt::format("\rwindschief-blatt: {} … {:3} %{}\033[K", line.label, percent, left);
}

std::string progressEnd(ProgressLine& line)
{
    if (line.shownPercent < 0) return {};
    line.shownPercent = -1;
    line.shownLeft.clear();
    return "\r\033[K";
}

}  // namespace windschief

#include "sheet/progress.hpp"

#include <fmt/format.h>

namespace windschief {

std::string progressUpdate(ProgressLine& line, std::uint64_t done, std::uint64_t total,
                           ProgressClock::time_point now)
{
    if (!line.terminal || now - line.start < progressDelay) return {};
    const auto fraction =
        total == 0 ? 1.0L : static_cast<long double>(done) / static_cast<long double>(total);
    const int percent = static_cast<int>(fraction * 100);
    if (percent == line.shownPercent) return {};
    line.shownPercent = percent;
    return fmt::format("\rwindschief-blatt: {} … {:3} %", line.label, percent);
}

std::string progressEnd(ProgressLine& line)
{
    if (line.shownPercent < 0) return {};
    line.shownPercent = -1;
    return "\r\033[K";
}

}  // namespace windschief

/*
 * Formats a window's frame statistics as text. It gives the overall frame rate, then, when some
 * frames were timed, each phase's milliseconds per timed frame and its share of the timed total.
 */
#include "FrameStats.h"

#include <utility>

#include <fmt/format.h>

namespace host {

std::string FrameStatsReport(const FrameStats& s) {
    // `!(wall > 0)` also catches a NaN, so the division that follows never uses a zero or unusable
    // wall time.
    if (s.frames == 0 || !(s.wall > 0)) return "frames 0\n";
    std::string report =
        fmt::format("frames {}, {:.1f} s, fps {:.1f}\n", s.frames, s.wall, static_cast<double>(s.frames) / s.wall);
    if (s.timedFrames == 0) return report;
    const double timed = static_cast<double>(s.timedFrames), total = s.simulation + s.scene + s.hud + s.swap;
    // For example, 10 timed frames totalling 0.05 s print 5.00 ms each.
    report += fmt::format("phases of {} timed frames, {:.2f} ms each:\n", s.timedFrames, 1e3 * total / timed);
    const std::pair<const char*, double> phases[] = {
        {"simulation", s.simulation}, {"scene", s.scene}, {"hud", s.hud}, {"swap", s.swap}};
    for (const auto& [name, seconds] : phases)
        report += fmt::format("  {:<10} {:7.3f} ms {:5.1f}%\n", name, 1e3 * seconds / timed, 100 * seconds / total);
    return report;
}

}  // namespace host

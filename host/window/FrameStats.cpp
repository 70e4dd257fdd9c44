#include "FrameStats.h"

#include <utility>

#include <fmt/format.h>

namespace host {

std::string FrameStatsReport(const FrameStats& s) {
    if (s.frames == 0 || !(s.wall > 0)) return "frames 0\n";
    const double frames = static_cast<double>(s.frames);
    std::string report = fmt::format("frames {}, {:.1f} s, fps {:.1f}\n", s.frames, s.wall, frames / s.wall);
    const std::pair<const char*, double> phases[] = {
        {"simulation", s.simulation}, {"scene", s.scene}, {"hud", s.hud}, {"swap", s.swap},
        {"other", s.wall - s.simulation - s.scene - s.hud - s.swap}};
    for (const auto& [name, seconds] : phases)
        report += fmt::format("  {:<10} {:7.3f} ms/frame {:5.1f}%\n", name, 1e3 * seconds / frames, 100 * seconds / s.wall);
    return report;
}

}  // namespace host

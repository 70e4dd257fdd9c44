/*
 * Writes one autopilot fighter's scenario block at a metre offset from a fixed point, and reads
 * this thread's processor time for timing battles.
 */
#include "BattleSetup.h"

#include <cmath>
#include <ctime>

#include <fmt/core.h>

namespace bench {

std::string FighterBlock(int team, int index, int skill, double north, double east, double altitude, double heading) {
    // Offsets become degrees on a flat map, with east scaled by cos(latitude): 1000 m east here
    // comes to about 0.0131 degrees of longitude.
    constexpr double kLat = 46.5, kLng = 7.5, kMetresPerDegree = 111195;
    return fmt::format(
        "VESSEL T{}-{}:Corvex\n  LATITUDE {:.6f}\n  LONGITUDE {:.6f}\n  ALTITUDE {:.0f}\n  HEADING {:.1f}\n"
        "  AIRSPEED 180\n  FLYING\n  TEAM {}\n  AIMODE 1\n{}END\n",
        team, index, kLat + north / kMetresPerDegree, kLng + east / (kMetresPerDegree * std::cos(kLat * M_PI / 180)),
        altitude, heading, team, skill > 0 ? fmt::format("  SKILL {}\n", skill) : "");
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace bench

// What the battle benchmarks share: a fighter's scenario block placed over open country, and the
// processor time a battle took.
#pragma once

#include <string>

namespace bench {

// A Corvex of `team` named T<team>-<index>, `north` and `east` metres from a point in the Alps,
// flying at 180 m/s on `heading` (degrees, 0 to 360) under its autopilot; skill 0 writes no
// SKILL line.
std::string FighterBlock(int team, int index, int skill, double north, double east, double altitude, double heading);

// The processor time of this thread: what one core spent, however busy the machine is with others.
double CpuSeconds();

}  // namespace bench

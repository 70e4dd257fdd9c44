// What the player is told when a mission or battle ends, in the window and on the terminal alike.
#pragma once

#include <string>
#include <vector>

#include "MissionTracker.h"
#include "core/PlayerScore.h"

namespace host::mission {

// "3:05" for 185 s.
std::string MinutesAndSeconds(double seconds);

// "Kills 2", "Losses 4", "Hits 3 of 25 shots (12%)", "Time flown 3:05".
std::vector<std::string> ScoreLines(const PlayerScore& score, double secondsFlown);

// "MISSION ACCOMPLISHED" or "MISSION FAILED: out of time", then each objective and the score.
std::vector<std::string> DebriefLines(const MissionTracker& mission, const PlayerScore& score, double secondsFlown);

// The headless run's last line: "mission NAME: success" or "mission NAME: failure (REASON)".
std::string EndLine(const MissionTracker& mission);

}  // namespace host::mission

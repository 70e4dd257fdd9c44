/*
 * Builds the text shown when a mission ends. DebriefLines puts a headline from the tracker's
 * outcome first, then the tracker's objective lines indented by two spaces, then the score lines.
 * EndLine gives the same outcome as a single line that starts with the mission's title.
 */
#include "Debrief.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace host::mission {

std::string MinutesAndSeconds(double seconds) {
    // Negative times count as zero, and the rest rounds to whole seconds before the split, so
    // 184.6 s becomes 185 and then "3:05".
    const long s = std::lround(std::max(0.0, seconds));
    return fmt::format("{}:{:02}", s / 60, s % 60);
}

std::vector<std::string> ScoreLines(const PlayerScore& s, double secondsFlown) {
    return {fmt::format("Kills {}", s.kills), fmt::format("Losses {}", s.losses),
            fmt::format("Hits {} of {} shots ({:.0f}%)", s.hits, s.shots, 100 * s.HitShare()),
            fmt::format("Time flown {}", MinutesAndSeconds(secondsFlown))};
}

std::vector<std::string> DebriefLines(const MissionTracker& mission, const PlayerScore& score, double secondsFlown) {
    const Outcome& outcome = mission.Result();
    std::vector<std::string> lines;
    // Only Done and Failed get a verdict; a tracker still Open when this is called reports the
    // mission as not finished.
    if (outcome.state == State::Done)
        lines.push_back("MISSION ACCOMPLISHED");
    else if (outcome.state == State::Failed)
        lines.push_back("MISSION FAILED: " + outcome.reason);
    else
        lines.push_back("MISSION NOT FINISHED");
    for (const std::string& line : mission.ObjectiveLines()) lines.push_back("  " + line);
    for (const std::string& line : ScoreLines(score, secondsFlown)) lines.push_back(line);
    return lines;
}

std::string EndLine(const MissionTracker& mission) {
    const Outcome& outcome = mission.Result();
    const std::string name = "mission " + mission.Of().title + ": ";
    if (outcome.state == State::Done) return name + "success";
    // The outcome's reason is used only when it is Failed; an Open outcome gets the fixed "not
    // finished when the run ended" instead.
    return name + "failure (" + (outcome.state == State::Failed ? outcome.reason : "not finished when the run ended") + ")";
}

}  // namespace host::mission

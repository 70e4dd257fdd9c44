// A mission: what a scenario's MISSION section asks of the player (docs/scenario-format.md).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::mission {

struct Objective {
    // Destroy: `count` fighters of `team` (any hostile team when unset), or the one named `name`.
    // Survive: stay in the fight for `seconds`. Protect: the fighter named `name` must not fall.
    enum class Kind { Destroy, Survive, Protect };
    Kind kind = Kind::Destroy;
    int count = 1;
    std::optional<int> team;
    std::string name;
    double seconds = 0;
    int line = 0;  // in the scenario file, for messages
};

struct Mission {
    std::string title;
    std::string briefing;  // paragraphs separated by an empty line
    std::vector<Objective> objectives;
    std::optional<double> deadline;  // s after the start: not won by then is lost
};

// The scenario's mission, or none when it has no MISSION section. Throws host::Error as
// "file:line: problem" for a line the section does not know or a value out of range.
std::optional<Mission> ReadMission(std::string_view scenarioText, const std::string& fileName);

// "Destroy 3 fighters of team 1", "Protect Tanker", "Survive 2:00".
std::string ObjectiveText(const Objective& objective);

}  // namespace host::mission

// The scenarios a player can pick on the start screen, each with what its opening comment says.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace host {

struct ScenarioEntry {
    std::string path;
    std::string title;        // the file's name without .scn
    std::string description;  // the file's opening comment, a line per paragraph
};

// The .scn files of a directory in name order; none if it cannot be read.
std::vector<ScenarioEntry> ListScenarios(const std::filesystem::path& dir);
// The comment lines at the top of a scenario file, without their '#'; empty if unreadable.
std::string OpeningComment(const std::filesystem::path& file);

}  // namespace host

// The replays a player can watch from the start screen: those the game saved in its replay folder,
// newest first, each with when it was saved and the scenario it began from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace host {

struct ReplayEntry {
    std::string path;
    std::string saved;     // "2026-12-13 07:31", local time
    std::string scenario;  // the name of the scenario it began from, as its FROM line says
};

// The .replay files of a directory, newest first; none if it cannot be read.
std::vector<ReplayEntry> ListReplays(const std::filesystem::path& dir);

}  // namespace host

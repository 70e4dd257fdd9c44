// Where the program finds its data and puts what it writes.
#pragma once

#include <filesystem>

namespace corvex {

// scenarios/skirmish.scn in the game's data (host::DataDirectory).
std::filesystem::path DefaultScenario();
// out/<scenario name>-end.scn under the current directory, or -end-2.scn, -end-3.scn, ... the
// first that does not exist yet: a default save never replaces an earlier one.
std::filesystem::path DefaultSavePath(const std::filesystem::path& scenario);

}  // namespace corvex

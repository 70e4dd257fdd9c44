// Where the program finds its data and puts what it writes.
#pragma once

#include <filesystem>

namespace corvex {

// scenarios/skirmish.scn in the game's data (host::DataDirectory).
std::filesystem::path DefaultScenario();
// The n-th name a default save may take, under the current directory: out/<scenario name>-end.scn
// for 1, then -end-2.scn, -end-3.scn, ... A default save never replaces an earlier one: it takes the
// first name free as it is written (host::WriteNewFile).
std::filesystem::path DefaultSaveName(const std::filesystem::path& scenario, int n);
// The first of those free before the run, where the run checks it could save.
std::filesystem::path DefaultSavePath(const std::filesystem::path& scenario);

}  // namespace corvex

/*
 * Names the default scenario and default saves. DefaultSavePath tries DefaultSaveName with n = 1,
 * 2, ... until no entry is there.
 */
#include "Paths.h"

#include "base/ProgramDirectory.h"

namespace corvex {

std::filesystem::path DefaultScenario() {
    return host::DataDirectory() / "scenarios" / "skirmish.scn";
}

std::filesystem::path DefaultSaveName(const std::filesystem::path& scenario, int n) {
    const std::string name = scenario.stem().string() + "-end";
    return std::filesystem::path("out") / (n == 1 ? name + ".scn" : name + "-" + std::to_string(n) + ".scn");
}

std::filesystem::path DefaultSavePath(const std::filesystem::path& scenario) {
    std::error_code ec;
    int n = 1;
    while (std::filesystem::exists(std::filesystem::symlink_status(DefaultSaveName(scenario, n), ec))) ++n;
    return DefaultSaveName(scenario, n);
}

}  // namespace corvex

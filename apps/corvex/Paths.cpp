#include "Paths.h"

#include "base/ProgramDirectory.h"

namespace corvex {

std::filesystem::path DefaultScenario() {
    return host::DataDirectory() / "scenarios" / "skirmish.scn";
}

std::filesystem::path DefaultSavePath(const std::filesystem::path& scenario) {
    const std::string name = scenario.stem().string() + "-end";
    std::filesystem::path path = std::filesystem::path("out") / (name + ".scn");
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(path, ec)); ++n)
        path = std::filesystem::path("out") / (name + "-" + std::to_string(n) + ".scn");
    return path;
}

}  // namespace corvex

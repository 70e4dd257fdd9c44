// Where the running program lives: the host finds its modules and data beside it.
#pragma once

#include <filesystem>
#include <system_error>

namespace host {

// Empty if the system does not say.
inline std::filesystem::path ProgramDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// The game's data: beside the program (the build's bin/data), else where the package puts it
// relative to the program (lib/games/corvex/ beside share/games/corvex/data), so an unpacked
// package runs from any folder. Neither there: the one beside, for messages to name.
inline std::filesystem::path DataDirectory() {
    const std::filesystem::path program = ProgramDirectory();
    const std::filesystem::path beside = program / "data";
    const std::filesystem::path packaged = (program / "../../../share/games/corvex/data").lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside;
    if (std::filesystem::is_directory(packaged, ec)) return packaged;
    return beside;
}

}  // namespace host

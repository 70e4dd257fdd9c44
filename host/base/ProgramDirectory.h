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

}  // namespace host

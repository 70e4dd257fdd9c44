// Writing a player's file whole or not at all: a new file next to it, then renamed over it, so a
// crash or a full disk leaves the old one as it was.
#pragma once

#include <filesystem>
#include <string>

namespace host {

// Makes the folder if need be. Throws host::Error naming the file when it cannot.
void WriteWholeFile(const std::filesystem::path& path, const std::string& text);

}  // namespace host

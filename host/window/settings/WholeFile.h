// A player's file (settings, pilot record, quick battle) written whole or not at all, as every
// output is (base/OutputFile), in a folder made if need be.
#pragma once

#include <filesystem>
#include <string>

namespace host {

// Makes the folder if need be. Throws host::Error naming the file when it cannot.
void WriteWholeFile(const std::filesystem::path& path, const std::string& text);

}  // namespace host

// What a client must share with the server to play in step with it: the same program and modules.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace host::net {

// A hash of the names and bytes of the files, and of every file within the folders given, in
// name order, so any change to the program or a module tells. Files that cannot be read count as
// empty.
std::uint64_t BuildHash(const std::vector<std::filesystem::path>& filesAndFolders);

}  // namespace host::net

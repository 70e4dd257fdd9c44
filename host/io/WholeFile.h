// Writing a file whole: through a temporary one beside it, so an existing file is replaced only
// by a complete one.
#pragma once

#include <filesystem>
#include <string_view>

namespace host {

// Throws Error naming the file when it cannot.
void WriteWholeFile(const std::filesystem::path& path, std::string_view text);

}  // namespace host

#include "WholeFile.h"

#include <system_error>

#include "base/InputFile.h"
#include "base/OutputFile.h"

namespace host {

std::string ReadPlayerFile(const std::filesystem::path& path, std::string_view what) {
    return ReadInputFile(path, what, kMaxPlayerFileSize);
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    // A first game has no folder for the player's files yet; ReplaceFile names any other problem.
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    ReplaceFile(path, text);
}

}  // namespace host

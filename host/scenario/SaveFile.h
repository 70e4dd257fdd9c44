// Where a save may go, and writing it there without ever leaving half a file or replacing what is
// not a save: only a regular file is replaced, or a new one made.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host::scenario {

// What keeps `path` from taking a save, empty if nothing does: a directory, a device, FIFO or
// socket; a folder that does not exist or takes no new file; a name longer than the folder allows.
// A symbolic link counts as the file it points to.
std::string SaveProblem(const std::filesystem::path& path);

// Writes the text to a new file in the same folder, then puts it in the place of `path` (of the
// file a symbolic link points to, keeping the link), so the old file is replaced only by a
// complete new one. Throws Error naming the file and the problem.
void ReplaceFile(const std::filesystem::path& path, std::string_view text);

}  // namespace host::scenario

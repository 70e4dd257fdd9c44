// Writing an output file so that a crash, a kill or a full disk never leaves half a file where a
// good one was: the text goes to a hidden temporary file in the same folder, every write checked,
// is flushed to the disk and only then renamed over the old file (or, for a new file that must not
// replace any, linked under its name). Only a regular file is replaced
// (through a symbolic link, the file it points to, and the link stays). A temporary file that a
// killed run left behind is removed by the next write to its folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace host {

// What keeps `path` from taking an output, empty if nothing does: a directory, a device, FIFO or
// socket; a folder that does not exist or takes no new file; a name longer than the folder allows.
std::string OutputProblem(const std::filesystem::path& path);

// Writes the text in place of `path`. Throws Error naming the file and the problem.
void ReplaceFile(const std::filesystem::path& path, std::string_view text);

// Writes the text to a new file under the first of name(1), name(2), ... that nothing bears, taken
// only if it is still free at that moment, so runs writing at once each keep a file of their own.
// Returns the name taken. Throws Error naming the file and the problem.
std::filesystem::path WriteNewFile(const std::function<std::filesystem::path(int)>& name, std::string_view text);

// An output written as it grows (the event log): the same promise, the old file replaced only when
// Finish() succeeds. Until then the text written and flushed lies in the hidden temporary file.
class GrowingFile {
public:
    // Throws Error naming the file when no temporary file can be made beside it.
    explicit GrowingFile(const std::filesystem::path& path);
    ~GrowingFile();
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;

    // Writes the text to the temporary file; a failure is kept for Finish() to tell.
    void Write(std::string_view text);
    // Syncs and renames over the file. Throws Error naming the file and the first problem met.
    void Finish();

private:
    std::filesystem::path path, target, temporary;
    int fd = -1;
    int error = 0;  // errno of the first write that failed
};

}  // namespace host

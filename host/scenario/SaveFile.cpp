/*
 * Checks whether a path can take a save, and writes a save so the old file is only ever swapped
 * for a complete new one. The text goes to a fresh temporary file in the target's folder, is
 * flushed to disk, then renamed over the target. SaveProblem and ReplaceFile both resolve a
 * symbolic link first, so the file it points to is replaced and the link stays. ReplaceFile runs
 * SaveProblem before writing, and SaveProblem makes and removes a probe file through the same
 * CreateTemporary the save uses.
 */
#include "SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/Error.h"

namespace host::scenario {

namespace fs = std::filesystem;

namespace {

// Follows a symbolic link, so that a save replaces the file and the link stays.
fs::path Target(const fs::path& path) {
    // Errors land in ec; a path whose status cannot be read counts as no link and is returned
    // unchanged.
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    // weakly_canonical resolves the link even when its final target does not exist yet; if
    // resolving fails, the link path itself is used.
    const fs::path target = fs::weakly_canonical(path, ec);
    return ec ? path : target;
}

// A bare name such as "save.txt" has no parent path, so its folder is the current directory.
fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// A new, empty file of a name no one else uses, in the folder; -1 and errno set when none can be made.
int CreateTemporary(const fs::path& folder, fs::path& made) {
    // Shared by every call and advanced on every attempt, so a name found taken is never tried
    // again.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = folder / (".corvex-save-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        const int fd = open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only EEXIST leads to another name; any other failure (permissions, a read-only disk)
        // returns at once with errno intact. After 100 taken names the result is -1 with errno
        // still EEXIST.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        // A zero-byte write counts as failure, so the loop cannot spin; a short write just trims
        // the text and loops.
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string SaveProblem(const fs::path& path) {
    if (path.empty()) return "no file name";
    // A path ending in a separator, such as "saves/", has no file name.
    if (!path.has_filename()) return "names a directory, not a file";
    const fs::path target = Target(path);
    std::error_code ec;
    // A file that does not exist yet gives a not-found status, which passes both checks below.
    const fs::file_status status = fs::status(target, ec);
    if (fs::is_directory(status)) return "is a directory, not a file";
    if (fs::exists(status) && !fs::is_regular_file(status))
        return "is not a regular file (a device, a FIFO or a socket); a save replaces only a regular file";
    const fs::path folder = FolderOf(target);
    if (!fs::is_directory(folder, ec))
        return fs::exists(folder, ec) ? folder.string() + " is not a folder" : "the folder " + folder.string() + " does not exist";
    // pathconf gives -1 when the limit is unknown, and the length test is then skipped.
    const long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax > 0 && target.filename().string().size() > static_cast<std::size_t>(nameMax))
        return "the file name is longer than the " + std::to_string(nameMax) + " characters its folder allows";
    // Only making a file shows whether the folder takes one (permissions, a read-only disk).
    fs::path probe;
    const int fd = CreateTemporary(folder, probe);
    if (fd < 0) return "cannot write in the folder " + folder.string() + ": " + std::strerror(errno);
    close(fd);
    unlink(probe.c_str());
    return {};
}

void ReplaceFile(const fs::path& path, std::string_view text) {
    const std::string name = path.string();
    // Problems are reported under the name as given, not the resolved target.
    if (const std::string problem = SaveProblem(path); !problem.empty()) throw Error(name + ": " + problem);
    const fs::path target = Target(path);
    fs::path temporary;
    const int fd = CreateTemporary(FolderOf(target), temporary);
    if (fd < 0) throw Error(name + ": cannot write: " + std::strerror(errno));
    // If the target does not exist yet, stat fails and the new file keeps the mode open gave it;
    // otherwise only the permission bits are copied, not the type bits of st_mode.
    struct stat old {};
    // The new file keeps the permissions of the one it replaces.
    bool ok = (stat(target.c_str(), &old) != 0 || fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, text) &&
              fsync(fd) == 0;
    // Saved before close can overwrite errno.
    const int writeError = errno;
    // close runs even after a failure, to free the descriptor, and a failing close also fails the
    // save.
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temporary.c_str(), target.c_str()) != 0) {
        // If writing succeeded, the failure was rename and errno is current; otherwise the saved
        // write error is reported.
        const int error = ok ? errno : writeError;
        unlink(temporary.c_str());
        throw Error(name + ": cannot write: " + std::strerror(error));
    }
}

}  // namespace host::scenario

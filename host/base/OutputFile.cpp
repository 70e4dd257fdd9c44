#include "OutputFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "Error.h"
#include "Text.h"

namespace host {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryPrefix = ".corvex-write-";
// What temporary files were called before every output shared them.
constexpr std::string_view kOldTemporaryPrefix = ".corvex-save-";
// Enough of the file's own name to tell what a left-behind temporary file was, within any NAME_MAX.
constexpr std::size_t kNameShown = 64;

// Follows a symbolic link, so that the file is replaced and the link stays.
fs::path Target(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path target = fs::weakly_canonical(path, ec);
    return ec ? path : target;
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// The process that made a temporary file, 0 if the name is not one of ours.
pid_t MakerOf(std::string_view name) {
    for (std::string_view prefix : {kTemporaryPrefix, kOldTemporaryPrefix}) {
        if (!name.starts_with(prefix)) continue;
        name.remove_prefix(prefix.size());
        pid_t pid = 0;
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
        return ec == std::errc() && end != name.data() && *end == '-' ? pid : 0;
    }
    return 0;
}

// Temporary files of runs that are gone: killed before they could rename or remove them.
void RemoveLeftBehind(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t maker = MakerOf(it->path().filename().native());
        if (maker <= 0 || maker == getpid() || !it->is_regular_file(ec)) continue;
        if (kill(maker, 0) != 0 && errno == ESRCH) fs::remove(it->path(), ec);
    }
}

// A new, empty file of a name no one else uses, in the folder of `target`; -1 and errno set when
// none can be made.
int CreateTemporary(const fs::path& target, fs::path& made) {
    static unsigned counter = 0;
    const fs::path folder = FolderOf(target);
    RemoveLeftBehind(folder);
    const std::string shown = target.filename().string().substr(0, kNameShown);
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = folder / (std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-" + std::to_string(counter++) +
                         "-" + shown);
        const int fd = open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// 0, or the errno of the failure.
int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return ENOSPC;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Syncs and closes the file: 0, or the errno of the first failure (`error`, if one came before).
int SyncAndClose(int fd, int error) {
    if (!error && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && !error) error = errno;
    return error;
}

// Syncs and closes the temporary file and renames it over the target: 0, or the errno of the
// first failure, the temporary file then removed.
int Commit(int fd, const fs::path& temporary, const fs::path& target, int error) {
    struct stat old {};
    // The new file keeps the permissions of the one it replaces.
    if (!error && stat(target.c_str(), &old) == 0 && fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    error = SyncAndClose(fd, error);
    if (!error && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error) unlink(temporary.c_str());
    return error;
}

// Gives the temporary file the name unless something bears it already (EEXIST): 0, or the errno.
int TakeName(const fs::path& temporary, const fs::path& name) {
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // A file system that cannot rename without replacing can still link.
    if (errno != EINVAL) return errno;
    if (link(temporary.c_str(), name.c_str()) != 0) return errno;
    unlink(temporary.c_str());
    return 0;
}

[[noreturn]] void Fail(const fs::path& path, int error) {
    throw Error(ShownFileName(path.native()) + ": cannot write: " + std::strerror(error));
}

}  // namespace

std::string OutputProblem(const fs::path& path) {
    if (path.empty()) return "no file name";
    if (!path.has_filename()) return "names a directory, not a file";
    const fs::path target = Target(path);
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (fs::is_directory(status)) return "is a directory, not a file";
    if (fs::exists(status) && !fs::is_regular_file(status))
        return "is not a regular file (a device, a FIFO or a socket); only a regular file is replaced";
    const fs::path folder = FolderOf(target);
    if (!fs::is_directory(folder, ec))
        return fs::exists(folder, ec) ? ShownFileName(folder.native()) + " is not a folder"
                                      : "the folder " + ShownFileName(folder.native()) + " does not exist";
    const long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax > 0 && target.filename().string().size() > static_cast<std::size_t>(nameMax))
        return "the file name is longer than the " + std::to_string(nameMax) + " characters its folder allows";
    // Only making a file shows whether the folder takes one (permissions, a read-only disk).
    fs::path probe;
    const int fd = CreateTemporary(target, probe);
    if (fd < 0) return "cannot write in the folder " + ShownFileName(folder.native()) + ": " + std::strerror(errno);
    close(fd);
    unlink(probe.c_str());
    return {};
}

void ReplaceFile(const fs::path& path, std::string_view text) {
    GrowingFile file(path);
    file.Write(text);
    file.Finish();
}

fs::path WriteNewFile(const std::function<fs::path(int)>& name, std::string_view text) {
    fs::path temporary;
    const int fd = CreateTemporary(name(1), temporary);
    if (fd < 0) Fail(name(1), errno);
    if (const int error = SyncAndClose(fd, WriteAll(fd, text))) {
        unlink(temporary.c_str());
        Fail(name(1), error);
    }
    for (int n = 1;; ++n) {
        const int error = TakeName(temporary, name(n));
        if (error == 0) return name(n);
        if (error != EEXIST) {
            unlink(temporary.c_str());
            Fail(name(n), error);
        }
    }
}

GrowingFile::GrowingFile(const fs::path& path) : path(path), target(Target(path)) {
    if (const std::string problem = OutputProblem(path); !problem.empty()) throw Error(ShownFileName(path.native()) + ": " + problem);
    fd = CreateTemporary(target, temporary);
    if (fd < 0) Fail(path, errno);
}

GrowingFile::~GrowingFile() {
    if (fd < 0) return;
    close(fd);
    unlink(temporary.c_str());
}

void GrowingFile::Write(std::string_view text) {
    if (!error) error = WriteAll(fd, text);
}

void GrowingFile::Finish() {
    if (fd < 0) return;
    const int failed = Commit(fd, temporary, target, error);
    fd = -1;
    if (failed) Fail(path, failed);
}

}  // namespace host

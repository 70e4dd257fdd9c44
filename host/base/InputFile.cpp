/*
 * Reads input files whole with POSIX calls, refusing anything that is not a regular file within a
 * size limit. StatusProblem is the shared test of a stat result. InputProblem applies it to a path
 * before any reading, and ReadInputFile applies it again to the opened descriptor, then reads in
 * 64 KiB chunks while checking the limit again. Each failure becomes an Error naming the file.
 */
#include "InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Error.h"
#include "Text.h"

namespace host {

namespace {

std::string TooLarge(std::string_view what, std::uintmax_t limit) {
    // The shift gives whole MiB: 64 << 20 is shown as 64, and a limit under 1 MiB is shown as 0.
    return "larger than " + std::to_string(limit >> 20) + " MiB, not " + std::string(what);
}

std::string StatusProblem(const struct stat& status, std::string_view what, std::uintmax_t limit) {
    if (S_ISDIR(status.st_mode)) return "is a directory, not " + std::string(what);
    // A FIFO or a device would never end, or never start.
    if (!S_ISREG(status.st_mode)) return "not a regular file (a FIFO, a device or a socket), not " + std::string(what);
    if (static_cast<std::uintmax_t>(status.st_size) > limit) return TooLarge(what, limit);
    return {};
}

}  // namespace

std::string InputProblem(const std::filesystem::path& file, std::string_view what) {
    struct stat status {};
    // A stat failure, such as a missing file, gives no problem; ReadInputFile reports it when it
    // tries to open the file.
    if (stat(file.c_str(), &status) != 0) return {};
    return StatusProblem(status, what, kMaxInputFileSize);
}

std::string ReadInputFile(const std::filesystem::path& file, std::string_view what, std::uintmax_t limit) {
    const std::string name = ShownFileName(file.native());
    // Not blocking, so a FIFO without a writer opens at once and is refused below.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw Error(name + ": cannot open: " + std::strerror(errno));
    struct stat status {};
    // fstat looks at the very file that was opened, so a path swapped after a check cannot slip
    // past.
    std::string problem = fstat(fd, &status) == 0 ? StatusProblem(status, what, limit) : std::strerror(errno);
    std::string content;
    while (problem.empty()) {
        char buffer[1 << 16];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) problem = std::string("cannot read: ") + std::strerror(errno);
        // 0 means end of file. A failed read breaks out here with its problem already recorded.
        if (got <= 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
        // It may have grown since it was looked at.
        if (content.size() > limit) problem = TooLarge(what, limit);
    }
    // The descriptor is closed on every path before any throw.
    close(fd);
    if (!problem.empty()) throw Error(name + ": " + problem);
    return content;
}

}  // namespace host

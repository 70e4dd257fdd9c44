// Reading an input file whole, the one way every reader does: a regular file within one size
// limit, so a FIFO, a device or a runaway file can neither hang nor exhaust the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace host {

constexpr std::uintmax_t kMaxInputFileSize = 64u << 20;

// What keeps `file` from being read as an input, empty if nothing does: a directory, not a
// regular file, larger than kMaxInputFileSize. `what` names the kind of file ("a replay").
// A missing file is no problem here; reading it says so.
std::string InputProblem(const std::filesystem::path& file, std::string_view what);

// The file's bytes. Throws Error "FILE: problem" for what InputProblem finds or a read that fails;
// a file that is read by `limit` rather than kMaxInputFileSize is refused beyond that.
std::string ReadInputFile(const std::filesystem::path& file, std::string_view what,
                          std::uintmax_t limit = kMaxInputFileSize);

}  // namespace host

// A player's file (settings, pilot record, quick battle) read as every input is (base/InputFile),
// within a limit far above what the game writes, and written whole or not at all, as every output
// is (base/OutputFile), in a folder made if need be.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// Settings and a pilot record are a few kilobytes; anything near this is no file of the game's.
constexpr std::uintmax_t kMaxPlayerFileSize = 1u << 20;

// The file's bytes. Throws host::Error naming the file: not a regular file, larger than
// kMaxPlayerFileSize, missing or unreadable. `what` names it ("a pilot record").
std::string ReadPlayerFile(const std::filesystem::path& path, std::string_view what);

// Makes the folder if need be. Throws host::Error naming the file when it cannot.
void WriteWholeFile(const std::filesystem::path& path, const std::string& text);

}  // namespace host

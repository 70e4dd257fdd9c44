// Changing one setting in the settings file's text as the player wrote it: the line's value is
// replaced and everything else (comments, order, blank lines) stays.
#pragma once

#include <filesystem>
#include <string>

namespace host {

// `value` is TOML as the file holds it ("0.5", "true", "\"#59FF73\"", "[\"Up\", \"Keypad 8\"]").
// A key the section lacks is added at its end; a section the file lacks, at the file's end.
std::string EditSetting(const std::string& text, const std::string& section, const std::string& key,
                        const std::string& value);
// Reads the file (or the defaults, if there is none), edits it and writes it whole, once the new
// text reads back with the change and every other value as the file held it. Throws host::Error
// naming the file, and leaves it as it is, when it cannot be read, is no TOML, would not read back
// so, or cannot be written.
void SaveSetting(const std::filesystem::path& path, const std::string& section, const std::string& key,
                 const std::string& value);

}  // namespace host

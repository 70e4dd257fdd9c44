#include "SettingEdit.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "Settings.h"
#include "WholeFile.h"
#include "base/Error.h"

namespace host {

namespace {

std::string_view Trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// "[hud]" -> "hud"; not a header: empty.
std::string SectionOf(std::string_view line) {
    line = Trimmed(line);
    if (line.size() < 3 || line.front() != '[' || line.back() != ']' || line[1] == '[') return {};
    return std::string(Trimmed(line.substr(1, line.size() - 2)));
}

// The key of a "key = value" line, quotes taken off; empty for anything else.
std::string KeyOf(std::string_view line) {
    line = Trimmed(line);
    const std::size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string_view::npos) return {};
    std::string_view key = Trimmed(line.substr(0, eq));
    if (key.size() >= 2 && key.front() == '"' && key.back() == '"') key = key.substr(1, key.size() - 2);
    return std::string(key);
}

// Where the value's trailing comment starts, outside any string; npos if none.
std::size_t CommentOf(std::string_view line, std::size_t from) {
    bool quoted = false;
    for (std::size_t i = from; i < line.size(); ++i) {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
        if (line[i] == '#' && !quoted) return i;
    }
    return std::string_view::npos;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

std::string EditSetting(const std::string& text, const std::string& section, const std::string& key,
                        const std::string& value) {
    std::vector<std::string> lines = Lines(text);
    std::string current;
    std::size_t insertAt = std::string::npos;  // after the section's header or its last setting
    bool replaced = false;
    for (std::size_t i = 0; i < lines.size() && !replaced; ++i) {
        if (const std::string header = SectionOf(lines[i]); !header.empty()) {
            current = header;
            if (current == section) insertAt = i + 1;
            continue;
        }
        if (current != section || KeyOf(lines[i]).empty()) continue;
        insertAt = i + 1;
        if (KeyOf(lines[i]) != key) continue;
        const std::size_t eq = lines[i].find('=');
        std::size_t kept = CommentOf(lines[i], eq + 1);
        if (kept == std::string::npos) kept = lines[i].size();
        // The blanks before a comment stay, so comments keep their column.
        while (kept > eq + 1 && kept < lines[i].size() && (lines[i][kept - 1] == ' ' || lines[i][kept - 1] == '\t'))
            --kept;
        lines[i] = lines[i].substr(0, eq) + "= " + value + lines[i].substr(kept);
        replaced = true;
    }
    if (!replaced && insertAt != std::string::npos) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), key + " = " + value);
    } else if (!replaced) {
        lines.insert(lines.end(), {"", "[" + section + "]", key + " = " + value});
    }
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

void SaveSetting(const std::filesystem::path& path, const std::string& section, const std::string& key,
                 const std::string& value) {
    std::string text = DefaultSettingsText();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        if (!in) throw Error(path.string() + ": cannot read the settings to change " + key);
        text = read.str();
    }
    WriteWholeFile(path, EditSetting(text, section, key, value));
}

}  // namespace host

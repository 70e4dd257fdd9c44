#include "SettingEdit.h"

#include <algorithm>

#include <toml++/toml.h>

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

// Where the line's comment starts, outside any string; npos if none.
std::size_t CommentOf(std::string_view line, std::size_t from = 0) {
    char quote = 0;
    for (std::size_t i = from; i < line.size(); ++i) {
        if (quote == '"' && line[i] == '\\') {
            ++i;
        } else if (quote) {
            if (line[i] == quote) quote = 0;
        } else if (line[i] == '"' || line[i] == '\'') {
            quote = line[i];
        } else if (line[i] == '#') {
            return i;
        }
    }
    return std::string_view::npos;
}

// "[hud]", "[ hud ]   # mine" -> "hud"; not a header: empty.
std::string SectionOf(std::string_view line) {
    line = Trimmed(line.substr(0, CommentOf(line)));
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

// Just past the last character of the value that starts at `from`: an array or inline table runs
// on over lines to its closing bracket, a multi-line string to its closing quotes; a comment or
// the blanks after the value are not part of it.
std::size_t ValueEnd(std::string_view text, std::size_t from) {
    int depth = 0;
    std::size_t end = from;
    for (std::size_t i = from; i < text.size();) {
        const char c = text[i];
        if (c == '#') {
            i = text.find('\n', i);
            if (i == std::string_view::npos) break;
        } else if (c == '\n') {
            if (depth <= 0) break;
            ++i;
        } else if (text.substr(i, 3) == "\"\"\"" || text.substr(i, 3) == "'''") {
            const std::string_view fence = text.substr(i, 3);
            std::size_t close = i + 3;
            while (close < text.size() && text.substr(close, 3) != fence) close += fence[0] == '"' && text[close] == '\\' ? 2 : 1;
            close = std::min(text.size(), close + 3);
            // Up to two quotes more belong to the string: """a"""" ends in a quote.
            for (int more = 0; more < 2 && close < text.size() && text[close] == fence[0]; ++more) ++close;
            i = end = close;
        } else if (c == '"' || c == '\'') {
            std::size_t close = i + 1;
            while (close < text.size() && text[close] != c && text[close] != '\n') close += c == '"' && text[close] == '\\' ? 2 : 1;
            i = end = std::min(text.size(), close + 1);
        } else {
            if (c == '[' || c == '{') ++depth;
            if (c == ']' || c == '}') --depth;
            if (c != ' ' && c != '\t' && c != '\r') end = i + 1;
            ++i;
        }
    }
    return end;
}

// Just past the newline that ends the line holding `at`.
std::size_t NextLine(std::string_view text, std::size_t at) {
    const std::size_t newline = text.find('\n', at);
    return newline == std::string_view::npos ? text.size() : newline + 1;
}

toml::table Parsed(const std::string& text, const std::filesystem::path& path, const std::string& what) {
    try {
        return toml::parse(text, path.string());
    } catch (const toml::parse_error& e) {
        throw Error(path.string() + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description()) +
                    "; " + what);
    }
}

// Before the edited text replaces the file: it must hold the new value and every other setting as
// the file did, or the edit went wrong and the player's file is better left as it is.
void CheckEdit(const std::filesystem::path& path, const std::string& before, const std::string& after,
               const std::string& section, const std::string& key, const std::string& value) {
    const std::string change = section + "." + key + " = " + value;
    toml::table expected =
        Parsed(before, path, "the change " + change + " is not saved; mend the file, or remove it to have the defaults back");
    const toml::table wanted = Parsed("value = " + value, "the new value", "the change " + change + " is not saved");
    toml::table* table = expected.emplace<toml::table>(section).first->second.as_table();
    if (table) table->insert_or_assign(key, *wanted.get("value"));
    const toml::table edited = Parsed(after, path, "the change " + change + " would break the file, which is left as it is");
    if (!table || edited != expected)
        throw Error(path.string() + ": the change " + change +
                    " would change other settings too, or not take; the file is left as it is");
}

}  // namespace

std::string EditSetting(const std::string& original, const std::string& section, const std::string& key,
                        const std::string& value) {
    std::string text = original;
    if (!text.empty() && text.back() != '\n') text += '\n';
    std::string current;
    std::size_t insertAt = std::string::npos;  // after the section's header or its last setting
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = NextLine(text, at);
        const std::string_view line = std::string_view(text).substr(at, next - at - 1);  // without its newline
        if (const std::string header = SectionOf(line); !header.empty()) {
            current = header;
            if (current == section) insertAt = next;
            at = next;
            continue;
        }
        const std::string lineKey = KeyOf(line);
        if (lineKey.empty()) {
            at = next;
            continue;
        }
        const std::size_t valueStart = at + line.find('=') + 1;
        const std::size_t valueEnd = ValueEnd(text, valueStart);
        if (current == section && lineKey == key) return text.replace(valueStart, valueEnd - valueStart, " " + value);
        at = NextLine(text, valueEnd);
        if (current == section) insertAt = at;
    }
    if (insertAt != std::string::npos) return text.insert(insertAt, key + " = " + value + "\n");
    return text + "\n[" + section + "]\n" + key + " = " + value + "\n";
}

void SaveSetting(const std::filesystem::path& path, const std::string& section, const std::string& key,
                 const std::string& value) {
    std::string text = DefaultSettingsText();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) text = ReadPlayerFile(path, "a settings file");
    const std::string edited = EditSetting(text, section, key, value);
    CheckEdit(path, text, edited, section, key, value);
    WriteWholeFile(path, edited);
}

}  // namespace host

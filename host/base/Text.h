// Small helpers for reading text input and speaking of it in messages.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The parts of the text between separators: "a::b" at ':' gives "a", "", "b".
inline std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// A piece of input in a message: shortened, and with control bytes spelled out, so a NUL cannot
// cut the message short and a huge word cannot flood the terminal.
inline std::string Shown(std::string_view text, std::size_t shown = 40) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return text.size() > shown ? out + "..." : out;
}

// The same between quotes.
inline std::string Quote(std::string_view text, std::size_t shown = 40) { return "'" + Shown(text, shown) + "'"; }

// A file's name at the head of a message: any real file's whole, one longer than a file system
// takes (as a command line may give) cut short.
inline std::string ShownFileName(std::string_view name) { return Shown(name, 200); }

}  // namespace host

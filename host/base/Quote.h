// Quoting a piece of input in a message: shortened, and with control bytes spelled out, so a NUL
// cannot cut the message short and a huge word cannot flood the terminal.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace host {

inline std::string Quote(std::string_view text, std::size_t shown = 40) {
    std::string quoted = "'";
    for (std::size_t i = 0; i < text.size() && i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            quoted += hex;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + (text.size() > shown ? "...'" : "'");
}

}  // namespace host

// libFuzzer target: any bytes as a key script, and as the command-line key option, must end in an
// error naming where, or in keys at finite times from 0 on.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "base/Error.h"
#include "io/KeyScript.h"

namespace {

void CheckKeys(const std::vector<host::KeyEvent>& keys) {
    for (const host::KeyEvent& e : keys)
        if (!std::isfinite(e.time) || e.time < 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        std::istringstream script(text);
        CheckKeys(host::ParseKeyScript(script, "fuzz.keys"));
    } catch (const host::Error& e) {
        if (std::string_view(e.what()).rfind("fuzz.keys:", 0) != 0) __builtin_trap();
    }
    try {
        CheckKeys(host::ParseKeyOption(text));
    } catch (const host::Error& e) {
        if (std::string_view(e.what()).rfind("key '", 0) != 0) __builtin_trap();
    }
    return 0;
}

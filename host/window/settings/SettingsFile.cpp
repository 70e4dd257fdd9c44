/*
 * Loads the player's settings from a TOML file. LoadSettings writes the default text when no file
 * exists. Otherwise it parses the file and hands the table to Reader, which checks each section
 * and key against a range or form, writes accepted values into the Settings it shares with the
 * load, and collects a file:line message for each value it refuses. DefaultSettingsText builds the
 * same file from a default-constructed Settings, so reading and writing share key names and the
 * kControls order. LoadSettings turns the failures it catches into messages and falls back to
 * defaults.
 */
#include "Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <SDL2/SDL_keyboard.h>
#include <toml++/toml.h>

#include "WholeFile.h"
#include "base/Error.h"
#include "base/OutputFile.h"
#include "io/KeyNames.h"

namespace host {

namespace {

// Every control the [controls] section may name, in the order DefaultSettingsText writes them;
// Control looks names up only here, so a control left out could be neither read nor written.
constexpr WindowControl kControls[] = {
    WindowControl::PitchUp,    WindowControl::PitchDown, WindowControl::BankLeft,   WindowControl::BankRight,
    WindowControl::YawLeft,    WindowControl::YawRight,  WindowControl::ThrottleUp, WindowControl::ThrottleDown,
    WindowControl::Mute,       WindowControl::Pause,     WindowControl::Menu,       WindowControl::Help,
    WindowControl::TimeFaster, WindowControl::TimeSlower, WindowControl::CameraMode, WindowControl::NextView,
    WindowControl::OwnView,    WindowControl::Screenshot, WindowControl::FrameRate, WindowControl::Assist,
    WindowControl::MouseAim,
};

// Uses the stream's default format of six significant digits, so 0.8 shows as "0.8" and 1 as "1"
// rather than "1.000000"; both messages and the default text use it.
std::string Shown(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Rounds each 0-to-1 channel to the nearest of 0 to 255: kHudGreen's 0.35, 1 and 0.45 become
// 89.75, 255.5 and 115.25, truncated to 89, 255 and 115, giving "#59FF73". The eight chars hold
// "#RRGGBB" and its terminator.
std::string ColourText(const float (&colour)[3]) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(colour[0] * 255 + 0.5f),
                  static_cast<unsigned>(colour[1] * 255 + 0.5f), static_cast<unsigned>(colour[2] * 255 + 0.5f));
    return text;
}

// Holds references to the caller's Settings and message list, so it must not outlive them; a
// refused value leaves its field untouched, which is the default because LoadSettings starts from
// a default Settings and TOML allows a key once per table.
class Reader {
public:
    Reader(const std::filesystem::path& path, Settings& settings, std::vector<std::string>& messages)
        : file(path.string()), settings(settings), messages(messages) {}

    void Read(const toml::table& root) {
        for (auto&& [name, node] : root) {
            const toml::table* table = node.as_table();
            const std::string section(name.str());
            if (!table) {
                Problem(node, "'" + section + "' is not a section; it is skipped");
            } else if (section == "window") {
                Each(*table, section, [&](const std::string& key, const toml::node& value) {
                    if (key == "width") return Whole(value, settings.width, 16, 16384);
                    if (key == "height") return Whole(value, settings.height, 16, 16384);
                    if (key == "full_screen") return Flag(value, settings.fullScreen);
                    if (key == "field_of_view") return Number(value, settings.fieldOfView, 10, 120);
                    if (key == "frame_cap") return Whole(value, settings.frameCap, 0, 1000);
                    return false;
                });
            } else if (section == "hud") {
                Each(*table, section, [&](const std::string& key, const toml::node& value) {
                    if (key == "colour") return Colour(value, settings.hudColour);
                    if (key == "scale") return Number(value, settings.hudScale, 0.25, 4);
                    return false;
                });
            } else if (section == "sound") {
                Each(*table, section, [&](const std::string& key, const toml::node& value) {
                    if (key == "muted") return Flag(value, settings.muted);
                    // Number always reports the key as known, so only a key other than volume
                    // yields false and the unknown-setting message.
                    return key == "volume" && Number(value, settings.volume, 0, 1);
                });
            } else if (section == "input") {
                Each(*table, section, [&](const std::string& key, const toml::node& value) {
                    if (key == "mouse_sensitivity") return Number(value, settings.mouseSensitivity, 0.05, 20);
                    if (key == "mouse_aim") return Flag(value, settings.mouseAim);
                    if (key == "aim_sensitivity") return Number(value, settings.aimSensitivity, 0.05, 20);
                    if (key == "controller_sensitivity") return Number(value, settings.controllerSensitivity, 0.05, 20);
                    if (key == "controller_dead_zone") return Number(value, settings.controllerDeadZone, 0, 0.9);
                    return false;
                });
            } else if (section == "controls") {
                Each(*table, section, [&](const std::string& key, const toml::node& value) { return Control(key, value); });
            } else if (section == "keys") {
                // Keys here are physical key names of the player's choosing, not a fixed list, so
                // this section bypasses Each and its unknown-setting message.
                for (auto&& [key, value] : *table) VesselKey(std::string(key.str()), value);
            } else {
                Problem(node, "unknown section [" + section + "] (window, hud, sound, input, controls or keys); it is skipped");
            }
        }
    }

private:
    // Each message reads file:line: text, with the line where the offending node starts.
    void Problem(const toml::node& where, const std::string& text) {
        messages.push_back(file + ":" + std::to_string(where.source().begin.line) + ": " + text);
    }

    // Reads each setting of a section; read(key, value) is false for a key it does not know.
    template <class Read>
    void Each(const toml::table& table, const std::string& section, Read read) {
        // current is set before read runs because Invalid builds its message from it, so Whole,
        // Number, Flag and Colour only work inside Each.
        for (auto&& [key, value] : table) {
            current = std::string(key.str());
            if (!read(current, value))
                Problem(value, "unknown setting '" + current + "' in [" + section + "]; it is skipped");
        }
    }

    void Invalid(const toml::node& value, const std::string& expected, const std::string& fallback) {
        Problem(value, current + " must be " + expected + "; the default " + fallback + " is used");
    }

    // value_exact accepts only a TOML integer, so 1280.0 or "1280" is refused just as 20000 is;
    // the range is checked on the 64-bit value before narrowing. True is returned even on refusal,
    // since the key was known and has had its message.
    bool Whole(const toml::node& value, int& target, int low, int high) {
        const std::optional<std::int64_t> read = value.value_exact<std::int64_t>();
        if (read && *read >= low && *read <= high)
            target = static_cast<int>(*read);
        else
            Invalid(value, "a whole number from " + std::to_string(low) + " to " + std::to_string(high),
                    std::to_string(target));
        return true;
    }

    bool Number(const toml::node& value, double& target, double low, double high) {
        // TOML integers and floats both pass is_number, so volume = 1 reads as 1.0; strings and
        // booleans are refused.
        const std::optional<double> read = value.is_number() ? value.value<double>() : std::nullopt;
        if (read && *read >= low && *read <= high)
            target = *read;
        else
            Invalid(value, "a number from " + Shown(low) + " to " + Shown(high), Shown(target));
        return true;
    }

    bool Flag(const toml::node& value, bool& target) {
        if (const std::optional<bool> read = value.value_exact<bool>())
            target = *read;
        else
            Invalid(value, "true or false", target ? "true" : "false");
        return true;
    }

    bool Colour(const toml::node& value, float (&target)[3]) {
        const std::optional<std::string> text = value.value_exact<std::string>();
        unsigned rgb = 0;
        int used = 0;
        // The length and hex-digit check comes first because %6x alone would take fewer digits or
        // a sign; %n then confirms all seven characters were consumed.
        const bool written = text && text->size() == 7 && (*text)[0] == '#' &&
                             std::all_of(text->begin() + 1, text->end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (written && std::sscanf(text->c_str(), "#%6x%n", &rgb, &used) == 1 && used == 7) {
            // Red sits in bits 16 to 23, so i = 0 shifts by 16, green by 8 and blue by 0;
            // "#59FF73" yields 89, 255 and 115, each divided by 255.
            for (int i = 0; i < 3; ++i) target[i] = static_cast<float>((rgb >> (16 - 8 * i)) & 0xFF) / 255.0f;
        } else {
            Invalid(value, "a colour written \"#RRGGBB\"", "\"" + ColourText(target) + "\"");
        }
        return true;
    }

    // Returns false only for a name outside kControls; every other problem is reported here and
    // still returns true, so Each adds no second message.
    bool Control(const std::string& name, const toml::node& value) {
        WindowControl control = WindowControl::None;
        for (WindowControl c : kControls)
            if (name == ControlName(c)) control = c;
        if (control == WindowControl::None) return false;
        std::vector<SDL_Scancode> keys;
        const toml::array* list = value.as_array();
        bool valid = list != nullptr;
        if (list)
            for (const toml::node& item : *list) {
                const std::optional<std::string> keyName = item.value_exact<std::string>();
                const SDL_Scancode key = keyName ? SDL_GetScancodeFromName(keyName->c_str()) : SDL_SCANCODE_UNKNOWN;
                // One bad entry discards the whole list, names already read included, so the
                // control keeps all its default keys rather than a partial set.
                if (key == SDL_SCANCODE_UNKNOWN) {
                    Problem(item, "no key is named " + (keyName ? "'" + *keyName + "'" : std::string("so")) +
                                      " (SDL's key names, such as \"Up\", \"Keypad 8\" or \"Left Shift\"); " + name +
                                      " keeps its default keys");
                    return true;
                }
                keys.push_back(key);
            }
        if (!valid) {
            Problem(value, name + " must be a list of key names, such as [\"Up\", \"Keypad 8\"]; it keeps its default keys");
            return true;
        }
        // An empty list passes and, after this erase, leaves the control with no key. A listed key
        // that another control held by default moves to this one, because the assignment below
        // overwrites that key's entry.
        std::erase_if(settings.bindings.controls, [&](const auto& bound) { return bound.second == control; });
        for (SDL_Scancode key : keys) settings.bindings.controls[key] = control;
        return true;
    }

    // The TOML key is the physical key's SDL name and its value the host key to hand on; "none" is
    // accepted with code still 0, so that key maps to 0.
    void VesselKey(const std::string& physical, const toml::node& value) {
        const SDL_Scancode key = SDL_GetScancodeFromName(physical.c_str());
        const std::optional<std::string> hostName = value.value_exact<std::string>();
        DWORD code = 0;
        if (key == SDL_SCANCODE_UNKNOWN)
            Problem(value, "no key is named '" + physical + "' (SDL's key names, such as \"Return\" or \"Keypad 0\"); it is skipped");
        else if (!hostName || (*hostName != "none" && !ParseKey(*hostName, code)))
            Problem(value, "the key " + physical + " must hand on a host key name such as \"Space\" or \"N\", or \"none\"; it keeps its own");
        else
            settings.bindings.vesselKeys[key] = code;
    }

    std::string file;
    Settings& settings;
    std::vector<std::string>& messages;
    std::string current;  // the setting being read
};

}  // namespace

// An empty XDG_CONFIG_HOME or HOME counts as unset; with neither, the path is relative:
// .config/corvex/settings.toml under the working directory.
std::filesystem::path SettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    if (config && *config)
        base = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        base = ".config";
    return base / "corvex" / "settings.toml";
}

// Numeric defaults come from a default-constructed Settings through Shown and ColourText, so a
// freshly written file holds the values the reader starts from.
std::string DefaultSettingsText() {
    const Settings defaults;
    std::string out =
        "# Corvex air combat settings. Remove a line to have its default back, or the file for all of them.\n"
        "\n[window]\n";
    out += "width = " + std::to_string(defaults.width) + "\n";
    out += "height = " + std::to_string(defaults.height) + "\n";
    out += "full_screen = false\n";
    out += "field_of_view = " + Shown(defaults.fieldOfView) + "   # degrees, top to bottom of the window\n";
    out += "frame_cap = " + std::to_string(defaults.frameCap) + "   # frames a second at most; 0 follows the display\n";
    out += "\n[hud]\ncolour = \"" + ColourText(defaults.hudColour) + "\"\n";
    out += "scale = " + Shown(defaults.hudScale) + "\n";
    out += "\n[sound]\nvolume = " + Shown(defaults.volume) + "   # 0 to 1\n";
    out += "muted = false   # start with the sound off; F8 turns it on and off in the game\n";
    out += "\n[input]\nmouse_sensitivity = " + Shown(defaults.mouseSensitivity) + "\n";
    out += "mouse_aim = true   # the mouse points the nose; K turns it off and on in the game\n";
    out += "aim_sensitivity = " + Shown(defaults.aimSensitivity) + "   # how far the aim marker moves per mouse movement\n";
    out += "controller_sensitivity = " + Shown(defaults.controllerSensitivity) + "\n";
    out += "controller_dead_zone = " + Shown(defaults.controllerDeadZone) + "   # of the stick's travel, 0 to 0.9\n";
    out += "\n# The window's own controls, each a list of physical keys by SDL's names. A key bound here never\n"
           "# reaches the fighter.\n[controls]\n";
    // Each control's keys are found by scanning the whole default binding map, so several keys
    // come in the map's iteration order and a control with none is written as [].
    for (WindowControl control : kControls) {
        out += std::string(ControlName(control)) + " = [";
        const char* separator = "";
        for (const auto& [key, bound] : defaults.bindings.controls)
            if (bound == control) {
                out += separator + std::string("\"") + SDL_GetScancodeName(key) + "\"";
                separator = ", ";
            }
        out += "]\n";
    }
    out += "\n# Keys that hand the focus fighter another host key than their own, as \"physical key\" = \"host key\":\n"
           "# the fighter fires on Space, picks the next target on N, smokes on M and opens the cannon MFD on Q.\n"
           "# \"none\" hands it nothing.\n[keys]\n"
           "# \"Return\" = \"Space\"\n";
    return out;
}

SettingsLoad LoadSettings(const std::filesystem::path& path) {
    SettingsLoad load;
    load.path = path;
    std::error_code ec;
    // exists reports false when it cannot tell, with the error in ec, so an unreachable location
    // also goes to the write attempt, whose failure becomes a message.
    if (!std::filesystem::exists(path, ec)) {
        std::filesystem::create_directories(path.parent_path(), ec);
        try {
            ReplaceFile(path, DefaultSettingsText());
            load.written = true;
        } catch (const Error& e) {
            load.messages.push_back(std::string(e.what()) + "; the default settings are used all the same");
        }
        // The defaults just written are used as they stand; the file is not read back.
        return load;
    }
    std::string text;
    try {
        // A missing, oversize (over kMaxPlayerFileSize) or unreadable file throws host::Error; its
        // text is kept and the fallback is added.
        text = ReadPlayerFile(path, "a settings file");
    } catch (const Error& e) {
        load.messages.push_back(std::string(e.what()) + "; the default settings are used");
        return load;
    }
    try {
        // The path as source name lets toml++ name the file in its errors; a syntax error anywhere
        // rejects the whole file before Reader runs, so none of its settings are used.
        const toml::table root = toml::parse(text, path.string());
        Reader(path, load.settings, load.messages).Read(root);
    } catch (const toml::parse_error& e) {
        load.messages.push_back(path.string() + ":" + std::to_string(e.source().begin.line) + ": " +
                                std::string(e.description()) + "; the default settings are used");
    }
    return load;
}

}  // namespace host

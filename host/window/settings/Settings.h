// The player's settings, kept in a TOML file under the user's configuration directory
// ($XDG_CONFIG_HOME/corvex/settings.toml, or ~/.config/corvex/settings.toml), written with the
// defaults on first run. Each setting that is not valid keeps its default, with a message naming
// the file, the line and the problem.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Bindings.h"
#include "StickFeel.h"
#include "ViewSettings.h"

namespace host {

struct Settings {
    // [window]
    int width = 1280, height = 720;
    bool fullScreen = false;
    double fieldOfView = kDefaultFieldOfView;  // vertical, degrees
    int frameCap = 0;  // frames a second at most; 0 follows the display
    // [hud]
    float hudColour[3] = {kHudGreen.r, kHudGreen.g, kHudGreen.b};
    double hudScale = 1;
    // [sound]
    double volume = 0.8;  // 0 to 1
    bool muted = false;   // at the start; F8 toggles it in the game
    // [input]
    double mouseSensitivity = 1, controllerSensitivity = 1;
    bool mouseAim = true;       // the mouse points the nose rather than orbiting the camera
    double aimSensitivity = 1;  // of the aim marker's movement
    double controllerDeadZone = StickFeel{}.deadZone;  // of the stick's travel, around its centre
    // [controls] and [keys]
    Bindings bindings = DefaultBindings();
};

struct SettingsLoad {
    Settings settings;
    std::filesystem::path path;
    bool written = false;               // the file did not exist and now holds the defaults
    std::vector<std::string> messages;  // "file:line: problem; the default ... is used"
};

// The settings file's place: $XDG_CONFIG_HOME, else $HOME/.config, then corvex/settings.toml.
std::filesystem::path SettingsPath();
// Reads the file, or writes the defaults to it if there is none. Never throws: a file that cannot
// be read or written, or is not TOML, gives a message and the defaults.
SettingsLoad LoadSettings(const std::filesystem::path& path);
// The defaults as the file holds them, with a comment on each setting.
std::string DefaultSettingsText();

}  // namespace host

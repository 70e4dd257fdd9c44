// The settings file: written with the defaults on first run, edits applied, bad lines reported
// with their defaults kept, and a rebound key reaching the fighter.
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>

#include "HostFixture.h"
#include "KeyCodes.h"
#include "scenario/Scenario.h"
#include "window/settings/Settings.h"

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test runs that share one temporary directory from using
        // each other's files.
        dir = std::filesystem::path(::testing::TempDir()) / ("corvex-settings-" + std::to_string(::getpid()));
        // Anything left by an earlier run is cleared, so each test starts with no settings file at
        // all.
        std::filesystem::remove_all(dir);
        // Only the path is set here; the directories under it are not made, and the first-run test
        // relies on both being absent.
        path = dir / "corvex" / "settings.toml";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes the given text over the settings file, making its directories first, and loads it.
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // LoadSettings reads the file.
    host::SettingsLoad Load(const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return host::LoadSettings(path);
    }
    // The prefix every line-bound message starts with. For n = 2 it is the file's path followed by
    // ":2: ".
    std::string Line(int n) const { return path.string() + ":" + std::to_string(n) + ": "; }

    std::filesystem::path dir, path;
};

TEST_F(SettingsFile, LivesUnderTheUsersConfigurationDirectory) {
    // The value is copied into a string because a later setenv may invalidate the pointer getenv
    // returned.
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string before = saved ? saved : "";
    // The variable is changed for the whole process, so it is put back at the end, where it is
    // restored only if it was set before.
    setenv("XDG_CONFIG_HOME", "/tmp/somewhere", 1);
    EXPECT_EQ(host::SettingsPath(), std::filesystem::path("/tmp/somewhere/corvex/settings.toml"));
    unsetenv("XDG_CONFIG_HOME");
    // With the variable unset, the path falls back to HOME's .config directory. The test assumes
    // HOME is set.
    EXPECT_EQ(host::SettingsPath(), std::filesystem::path(std::getenv("HOME")) / ".config/corvex/settings.toml");
    if (saved) setenv("XDG_CONFIG_HOME", before.c_str(), 1);
}

TEST_F(SettingsFile, TheDefaultsAreWrittenOnFirstRunAndReadBackTheSame) {
    // The directories do not exist yet, so this load must create them as well as write the
    // defaults.
    const host::SettingsLoad first = host::LoadSettings(path);
    EXPECT_TRUE(first.written);
    EXPECT_TRUE(first.messages.empty());
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, host::DefaultSettingsText());
    // A spot check that the default text writes a control's binding as a list of key names.
    EXPECT_NE(text.find("pitch_up = [\"Down\", \"Keypad 2\"]"), std::string::npos) << text;

    // The file now exists, so this second load reads it rather than writing it.
    const host::SettingsLoad again = host::LoadSettings(path);
    EXPECT_FALSE(again.written);
    EXPECT_TRUE(again.messages.empty()) << again.messages.front();
    const host::Settings defaults;
    EXPECT_EQ(again.settings.width, defaults.width);
    EXPECT_EQ(again.settings.hudColour[1], defaults.hudColour[1]);
    EXPECT_EQ(again.settings.controllerDeadZone, defaults.controllerDeadZone);
    EXPECT_EQ(again.settings.bindings.controls, defaults.bindings.controls);
    // The defaults hand no key on as another key.
    EXPECT_TRUE(again.settings.bindings.vesselKeys.empty());
}

TEST_F(SettingsFile, EditsAreApplied) {
    const host::SettingsLoad load = Load(
        "[window]\nwidth = 800\nheight = 600\nfull_screen = true\nfield_of_view = 70.5\nframe_cap = 60\n"
        "[hud]\ncolour = \"#FF8000\"\nscale = 1.5\n[sound]\nvolume = 0\nmuted = true\n"
        "[input]\nmouse_sensitivity = 2\ncontroller_sensitivity = 0.5\ncontroller_dead_zone = 0.25\n"
        "mouse_aim = false\naim_sensitivity = 3\n"
        "[controls]\npitch_up = [\"W\", \"Keypad 2\"]\nmenu = []\nmouse_aim = [\"Tab\"]\n"
        "[keys]\n\"Return\" = \"Space\"\n\"Space\" = \"none\"\n\"Keypad 0\" = \"0x31\"\n");
    EXPECT_TRUE(load.messages.empty()) << load.messages.front();
    const host::Settings& s = load.settings;
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 600);
    EXPECT_TRUE(s.fullScreen);
    EXPECT_EQ(s.fieldOfView, 70.5);
    EXPECT_EQ(s.frameCap, 60);
    EXPECT_EQ(s.hudColour[0], 1.0f);
    // "#FF8000" is read byte by byte as a fraction of 255: FF gives 1, 80 gives 128/255 and 00
    // gives 0.
    EXPECT_EQ(s.hudColour[1], 128 / 255.0f);
    EXPECT_EQ(s.hudColour[2], 0.0f);
    EXPECT_EQ(s.hudScale, 1.5);
    EXPECT_EQ(s.volume, 0);
    EXPECT_TRUE(s.muted);
    EXPECT_EQ(s.mouseSensitivity, 2);
    EXPECT_EQ(s.controllerSensitivity, 0.5);
    EXPECT_EQ(s.controllerDeadZone, 0.25);
    EXPECT_FALSE(s.mouseAim);
    EXPECT_EQ(s.aimSensitivity, 3);
    const host::Bindings& b = s.bindings;
    EXPECT_EQ(host::ControlOf(b, SDL_SCANCODE_TAB), host::WindowControl::MouseAim);
    EXPECT_EQ(host::ControlOf(b, SDL_SCANCODE_K), host::WindowControl::None);
    // The pitch_up list replaces the default list rather than adding to it: W and Keypad 2 now
    // pitch up, and Down, bound by default, pitches nothing.
    EXPECT_EQ(host::ControlOf(b, SDL_SCANCODE_W), host::WindowControl::PitchUp);
    EXPECT_EQ(host::ControlOf(b, SDL_SCANCODE_KP_2), host::WindowControl::PitchUp);
    EXPECT_EQ(host::ControlOf(b, SDL_SCANCODE_DOWN), host::WindowControl::None);
    // After menu = [], Escape maps to no control.
    EXPECT_EQ(host::ControlOf(b, SDL_SCANCODE_ESCAPE), host::WindowControl::None);
    EXPECT_EQ(host::ControlOf(b, SDL_SCANCODE_UP), host::WindowControl::PitchDown);  // untouched
    // A [keys] value can be a host key name (Space), "none" (0) or a number written in hex (0x31);
    // a key not listed, such as N, hands on its own host key.
    EXPECT_EQ(host::VesselKeyOf(b, SDL_SCANCODE_RETURN), static_cast<DWORD>(OAPI_KEY_SPACE));
    EXPECT_EQ(host::VesselKeyOf(b, SDL_SCANCODE_SPACE), 0u);
    EXPECT_EQ(host::VesselKeyOf(b, SDL_SCANCODE_KP_0), 0x31u);
    EXPECT_EQ(host::VesselKeyOf(b, SDL_SCANCODE_N), static_cast<DWORD>(OAPI_KEY_N));  // its own
}

// Each bad file must give exactly one message, which starts with the file, the line and the
// expected text. An empty expected text checks only the location, because the TOML parser words
// its own errors.
TEST_F(SettingsFile, BadLinesAreReportedAndKeepTheirDefaults) {
    const struct {
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {"[window]\nwidth = 5\n", 2, "width must be a whole number from 16 to 16384; the default 1280 is used"},
        {"[window]\n\nheight = \"tall\"\n", 3, "height must be a whole number from 16 to 16384; the default 720 is used"},
        {"[window]\nfull_screen = 1\n", 2, "full_screen must be true or false; the default false is used"},
        {"[window]\nfield_of_view = 500\n", 2, "field_of_view must be a number from 10 to 120; the default 50 is used"},
        {"[window]\nframe_cap = 1.5\n", 2, "frame_cap must be a whole number from 0 to 1000"},
        {"[hud]\ncolour = \"green\"\n", 2, "colour must be a colour written \"#RRGGBB\"; the default \"#59FF73\" is used"},
        {"[hud]\ncolour = \"#12345G\"\n", 2, "colour must be a colour written"},
        {"[hud]\ncolour = \"#-1FFFF\"\n", 2, "colour must be a colour written"},
        {"[hud]\ncolour = \"# FFFFF\"\n", 2, "colour must be a colour written"},
        {"[hud]\nscale = -1\n", 2, "scale must be a number from 0.25 to 4; the default 1 is used"},
        {"[sound]\nvolume = 2\n", 2, "volume must be a number from 0 to 1; the default 0.8 is used"},
        {"[input]\ncontroller_dead_zone = 1\n", 2, "controller_dead_zone must be a number from 0 to 0.9"},
        {"[input]\naim_sensitivity = 0\n", 2, "aim_sensitivity must be a number from 0.05 to 20; the default 1 is used"},
        {"[input]\nmouse_aim = \"yes\"\n", 2, "mouse_aim must be true or false; the default true is used"},
        {"[input]\nmouse_speed = 1\n", 2, "unknown setting 'mouse_speed' in [input]; it is skipped"},
        {"[graphics]\nwidth = 800\n", 1, "unknown section [graphics]"},
        {"volume = 1\n", 1, "'volume' is not a section"},
        {"[controls]\npitch_up = [\"Down\", \"Stick\"]\n", 2, "no key is named 'Stick'"},
        {"[controls]\npitch_up = \"Down\"\n", 2, "pitch_up must be a list of key names"},
        {"[controls]\nloop = [\"L\"]\n", 2, "unknown setting 'loop' in [controls]"},
        {"[keys]\n\"Enterr\" = \"Space\"\n", 2, "no key is named 'Enterr'"},
        {"[keys]\n\"Return\" = \"Fire\"\n", 2, "the key Return must hand on a host key name"},
        {"[window]\nwidth = 800\nwidth = 900\n", 3, ""},  // TOML's own: a key defined twice
        {"[window\n", 1, ""},
    };
    const host::Settings defaults;
    for (const auto& c : cases) {
        const host::SettingsLoad load = Load(c.text);
        // ASSERT stops the loop at the first case that gives the wrong number of messages, so
        // messages[0] below always exists.
        ASSERT_EQ(load.messages.size(), 1u) << c.text;
        // rfind with position 0 finds the text only at the very start, so this is a starts-with
        // test: the message may go on after the expected words.
        EXPECT_EQ(load.messages[0].rfind(Line(c.line) + c.message, 0), 0u) << c.text << "\ngave: " << load.messages[0];
        // The default is kept even where the bad file sets the value as well. The duplicate width
        // case gives 1280, not 800 or 900, and the [graphics] case does not apply its width.
        EXPECT_EQ(load.settings.width, defaults.width) << c.text;
        EXPECT_EQ(load.settings.volume, defaults.volume) << c.text;
        EXPECT_EQ(load.settings.bindings.controls, defaults.bindings.controls) << c.text;
        EXPECT_TRUE(load.settings.bindings.vesselKeys.empty()) << c.text;
    }
}

// A settings file that is no file is named, and the defaults used, without waiting on it or reading
// it without end; nothing is written over it.
TEST_F(SettingsFile, WhatIsNotAFileIsNamedAndTheDefaultsUsed) {
    // The parent directory is made once, so each case varies only what sits at the settings path
    // itself.
    std::filesystem::create_directories(path.parent_path());
    const struct {
        std::function<void()> make;
        std::string message;
    } cases[] = {
        {[&] { std::filesystem::create_directories(path); }, ": is a directory, not a settings file"},
        {[&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, ": not a regular file (a FIFO, a device or a socket), not a settings file"},
        {[&] { std::filesystem::create_symlink("/dev/zero", path); }, ": not a regular file (a FIFO, a device or a socket), not a settings file"},
    };
    for (const auto& c : cases) {
        // Removes the previous case's directory, FIFO or link before the next one is made at the
        // same path.
        std::filesystem::remove_all(path);
        c.make();
        const host::SettingsLoad load = host::LoadSettings(path);
        ASSERT_EQ(load.messages.size(), 1u) << c.message;
        EXPECT_EQ(load.messages[0], path.string() + c.message + "; the default settings are used");
        // Nothing is written over what is there, not even the defaults.
        EXPECT_FALSE(load.written);
        EXPECT_EQ(load.settings.width, host::Settings{}.width);
    }
}

// Uses the host fixture, which provides the simulated host the scenario runs in.
class Rebinding : public HostTest {};

TEST_F(Rebinding, ARemappedKeyFiresTheFightersGunThroughTheKeyboardQueue) {
    // A flat file in the temporary directory, named by process id, separate from the SettingsFile
    // fixture's directory.
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / ("corvex-rebinding-" + std::to_string(::getpid()) + ".toml");
    // Rebinds the physical F key to hand on the host's Space key.
    std::ofstream(path) << "[keys]\n\"F\" = \"Space\"\n";
    const host::SettingsLoad load = host::LoadSettings(path);
    // The file is removed before any assertion, so a failing check does not leave it behind.
    std::filesystem::remove(path);
    // The rebinding must load without a single complaint before the key is tried.
    ASSERT_TRUE(load.messages.empty()) << load.messages.front();

    host::scenario::LoadScenario(host, std::string(CORVEX_GAME_TEST_DATA) + "/duel.scn");
    while (host.clock.Now() < 1) host.Step();
    std::vector<std::string> created;
    // The subscription comes after the scenario has settled, so only vessels made by the key press
    // are counted.
    host.events.Subscribe([&](const host::Event& e) {
        if (e.kind == host::Event::Kind::VesselCreated) created.push_back(e.name + " " + e.className);
    });
    // What the window does with a physical key the player presses.
    host.keyboard.Push({host.clock.Now(), host::VesselKeyOf(load.settings.bindings, SDL_SCANCODE_F), true});
    // One step takes the queued key press and fires the gun. The bound host key must reach the
    // fighter for the bullet to appear.
    host.Step();
    EXPECT_EQ(created, std::vector<std::string>{"bullet Pellix"});
}

}  // namespace

// Plays the host in a window: the world, the HUD and the annotations drawn every frame, the
// simulation stepped in real time at its fixed step whatever the frame rate (paused, slowed or
// sped up at the player's word), sound, keys, mouse and game controller to the focus vessel and the
// camera, the menus and the message line.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FrameStats.h"
#include "hud/HudFrame.h"
#include "hud/MfdDisplay.h"
#include "io/FlightCommand.h"
#include "mission/Mission.h"
#include "window/input/PlayState.h"
#include "window/settings/Bindings.h"
#include "window/settings/Settings.h"
#include "window/settings/StickFeel.h"
#include "window/settings/ViewSettings.h"
#include "window/ui/GameOverlay.h"
#include "window/ui/Menus.h"
#include "window/ui/ScenarioList.h"
#include "window/view/Camera.h"

namespace host {

class Host;

// What one frame showed, for tests that drive the window.
struct FrameReport {
    std::uint64_t frame = 0;
    double simTime = 0;
    int steps = 0;  // simulation steps run for this frame
    const PlayState* play = nullptr;
    const HudFrame* hud = nullptr;    // empty when the view is not the focus vessel's cockpit
    const HudFrame* radar = nullptr;  // the radar and the target nearest the nose, likewise
    const std::array<MfdDisplay, 2>* mfds = nullptr;  // left and right, as their modes drew them
    const Overlay* overlay = nullptr;
    const MenuFrame* menus = nullptr;
    Eye eye;
    bool gameOver = false;
};

// A replay chosen on the start screen, its game loaded and played unseen to where it is worth
// watching.
struct WatchedReplay {
    std::function<void()> beforeStep;  // hands on the inputs of the step about to run
    std::uint64_t steps = 0;           // where it ends
};

// A networked game: the steps the server closed run instead of the window's clock, and the player's
// keys and flight controls go to the server rather than to the fighter, so every machine applies
// them at the same step.
struct NetworkedPlay {
    std::function<int()> runSteps;  // runs the steps closed since the last frame; how many
    std::function<void(DWORD key, bool down)> key;
    std::function<void(const FlightCommand& command)> command;
    std::function<void(const std::string& text)> say;            // a chat line typed
    std::function<std::vector<std::string>()> heard;             // chat lines come since the last frame
    std::function<std::vector<std::string>()> players;           // the players and their round trips
    std::size_t longestChat = 0;
};

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullScreen = false;  // the whole display, at its own size
    ViewSettings view;
    double endTime = -1;  // simulation time at which to stop; negative: when the player quits
    // Not empty: no real time, no input and no sound; run to endTime, save that frame there and stop.
    std::string screenshot;
    std::function<bool()> stopRequested;  // polled once a frame, e.g. for Ctrl-C
    bool vsync = true;      // wait for the display's refresh where it has one
    double maxFps = 0;      // frames a second at most; 0: as many as vsync lets through
    // Positive: stop after this many frames, and time the phases of some (see FrameStats.h).
    std::int64_t frames = -1;
    double volume = 0.8;  // 0..1
    bool muted = false;   // at the start; F8 toggles
    bool assist = true;   // the flight assist at the start; L toggles
    bool startScreen = false;             // open on the start screen rather than in the air
    std::vector<ScenarioEntry> scenarios;  // the quick battles the start screen offers
    std::vector<ScenarioEntry> campaign;   // the campaign's missions, in order
    std::optional<mission::Mission> mission;  // the first game's, if it is a mission
    // Where the pilot record is kept (empty: none is kept), where the settings page writes, what
    // it starts from, and where a quick battle's scenario is written before it is flown.
    std::filesystem::path pilotRecord, settingsPath;
    Settings settings;
    std::filesystem::path quickBattle = "out/quick-battle.scn";
    std::string scenario;                 // the one loaded, which Restart loads again
    // Resets the host and loads a scenario; throws Error if it cannot. Without it the menus offer
    // neither restart nor other scenarios.
    std::function<void(const std::string& path)> loadScenario;
    // The start screen's replays: where they are, and how one is loaded (throws Error if it cannot).
    std::filesystem::path replayDir = "out/replays";
    std::function<WatchedReplay(const std::string& path)> watchReplay;
    // Whether the start screen's Join may leave the window for a networked game: why not, or empty.
    std::function<std::string(const std::string& address, const std::string& name)> checkJoin;
    std::string screenshotDir = "screenshots";  // where the screenshot key saves
    // Above 0: every frame counts as this much real time, so a run is the same on any machine.
    double frameSeconds = 0;
    // Called after each frame is drawn; returning false closes the window.
    std::function<bool(const FrameReport&)> onFrame;
    Bindings bindings = DefaultBindings();
    StickFeel stickFeel;
    double mouseSensitivity = 1;  // of the external camera's orbit
    bool mouseAim = false;        // the mouse points the nose (the settings file's default); K toggles
    double aimSensitivity = 1;    // of the mouse aim's marker
    // Set while watching a replay: called before every step to hand on its inputs; the player's
    // flight controls and the vessel's keys are then not handed on (the view stays the player's).
    std::function<void()> beforeStep;
    // Called when the player presses the record key (F9), which starts and stops recording;
    // returns what to show, such as where the replay went.
    std::function<std::string()> recordKey;
    std::function<void()> eachFrame;  // called once a frame, after its steps
    NetworkedPlay networked;          // set (runSteps) for a networked game
};

struct WindowResult {
    std::uint64_t steps = 0;
    double wallSeconds = 0;
    FrameStats frames;
    std::string soundProblem;  // why there was no sound, if there was none
    std::string screenshotProblem;  // why --screenshot's file could not be written
    // The start screen's Join was chosen: the game to join, and the player's name in it.
    std::string joinAddress, joinName;
};

// Throws Error if no window can be opened (no display, no OpenGL 3.3).
WindowResult PlayInWindow(Host& host, const WindowOptions& options);

}  // namespace host

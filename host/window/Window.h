// Plays the host in a window: the world, the HUD and the annotations drawn every frame, the
// simulation stepped in real time at its fixed step whatever the frame rate, sound, keys to the
// focus vessel and the player's flight controls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Bindings.h"
#include "FrameStats.h"

namespace host {

class Host;

struct WindowOptions {
    int width = 1280, height = 720;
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
    Bindings bindings = DefaultBindings();
    // Set while watching a replay: called before every step to hand on its inputs; the player's
    // flight controls and the vessel's keys are then not handed on (the view stays the player's).
    std::function<void()> beforeStep;
    // Called when the player presses the record key (F9), which starts and stops recording;
    // returns what to show, such as where the replay went.
    std::function<std::string()> recordKey;
};

struct WindowResult {
    std::uint64_t steps = 0;
    double wallSeconds = 0;
    FrameStats frames;
    std::string soundProblem;  // why there was no sound, if there was none
};

// Throws Error if no window can be opened (no display, no OpenGL 3.3) or the screenshot cannot be
// written.
WindowResult PlayInWindow(Host& host, const WindowOptions& options);

}  // namespace host

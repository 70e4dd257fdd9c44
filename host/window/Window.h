// Plays the host in a window: the world, the HUD and the annotations drawn every frame, the
// simulation stepped in real time, keys to the focus vessel and the player's flight controls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Bindings.h"

namespace host {

class Host;

struct WindowOptions {
    int width = 1280, height = 720;
    double endTime = -1;  // simulation time at which to stop; negative: when the player quits
    // Not empty: no real time and no input; run to endTime, save that frame there and stop.
    std::string screenshot;
    std::function<bool()> stopRequested;  // polled once a frame, e.g. for Ctrl-C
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
};

// Throws Error if no window can be opened (no display, no OpenGL) or the screenshot cannot be
// written.
WindowResult PlayInWindow(Host& host, const WindowOptions& options);

}  // namespace host

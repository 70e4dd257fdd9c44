// What the window itself tells the player over the world: PAUSED, the time factor, the frame
// rate, the message line, whom the camera watches, short notices and the help overlay. Built as
// plain data each frame, which the renderer draws and tests read.
#pragma once

#include <string>
#include <vector>

#include "window/render/Overlay.h"

namespace host {

struct PlayState;

struct OverlayInput {
    int width = 0, height = 0;
    double realNow = 0;      // s since the window opened, for notices
    double framesPerSecond = 0;
    std::vector<std::string> messages;  // the message line, oldest first
    std::string watching;               // the vessel the camera watches, if not the player's
    bool assist = false;                // the flight assist is on
};

Overlay BuildOverlay(const PlayState& play, const OverlayInput& in);

}  // namespace host

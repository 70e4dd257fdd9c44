// The HUD of the vessel that has the input focus, one frame at a time.
#pragma once

#include "HudFrame.h"

namespace host {

class Host;

// Has the focus vessel draw one frame through its clbkDrawHUD, handing the mode on, and returns
// what it drew. No focus vessel gives an empty frame; so do HUD dimensions nothing can be drawn in
// (a size that is not 1 to 16384 pixels, a centre off the HUD, a scale that is not a positive
// number, a negative marker size), which is reported.
HudFrame DrawFocusHud(Host& host, const HUDPAINTSPEC& spec, int mode);
// The same, the vessel handed only `area` to draw its own marks in: a part of the screen with its
// centre on the screen's, where its target box and edge arrow stay clear of the host's
// instruments around it. Its marks are moved onto the screen's pixels.
HudFrame DrawFocusHud(Host& host, const HUDPAINTSPEC& spec, int mode, const HUDPAINTSPEC& area);

// The middle of the screen the focus vessel draws its own marks in: half its width and height.
// The host's instruments, radar and MFDs lie around it.
HUDPAINTSPEC FighterArea(const HUDPAINTSPEC& screen);

}  // namespace host

// What the player's keys, mouse and game controller do in the window: the window's own controls
// (pause, time, camera, views, help, menus) and the rest passed on to the focus vessel.
#pragma once

#include <functional>

#include <SDL2/SDL_events.h>

#include "Controller.h"
#include "FlightControls.h"
#include "PlayState.h"
#include "window/settings/Bindings.h"

namespace host {

class Host;

struct GameInput {
    FlightControls controls;
    Bindings bindings = DefaultBindings();
    StickFeel stickFeel;
    double mouseSensitivity = 1;  // of the external camera's orbit
    double aimSensitivity = 1;    // of the mouse aim's marker
    // While a replay is watched it flies on its own inputs: the vessel gets none of the player's.
    bool watching = false;
    // Set in a networked game: the vessel's keys go to the server, not straight to the vessel.
    std::function<void(DWORD key, bool down)> vesselKey;
    bool screenshotWanted = false;
    bool muteWanted = false;    // the window owns the sound
    bool recordWanted = false;  // F9: the program starts or stops recording
};

// Acts on one control the window keeps, pressed (down) or released.
void ApplyControl(Host& host, PlayState& play, GameInput& input, WindowControl control, bool down);
// Keys, mouse and controller events; those the window does not keep reach the focus vessel.
void HandleInputEvent(Host& host, PlayState& play, GameInput& input, const SDL_Event& event);
// Once a frame: the mouse is held in the window, its pointer hidden, while it aims; free in the
// menus, while a replay is watched and with the mouse aim off. The external camera follows the aim.
void FollowMouse(Host& host, const PlayState& play, const GameInput& input);

}  // namespace host

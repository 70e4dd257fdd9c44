// An SDL game controller: the left stick pitches and banks, the right stick yaws, the triggers move
// the throttle, and buttons press the fighter's keys or the window's own.
#pragma once

#include <SDL2/SDL_events.h>

#include "HostTypes.h"
#include "window/settings/KeyMap.h"
#include "window/settings/StickFeel.h"

namespace host {

struct FlightControls;

// What a controller button does: a window control, or a host key for the focus vessel.
struct PadButton {
    WindowControl control = WindowControl::None;
    DWORD hostKey = 0;
};
PadButton PadButtonOf(int button);  // an SDL_GameControllerButton

// Moves the stick and throttle lever for an axis event; false for an event that is no axis.
bool ApplyPadAxis(const SDL_ControllerAxisEvent& axis, const StickFeel& feel, FlightControls& controls);

// Opens a controller that was plugged in (or was there at start), so its events arrive.
void OpenPad(int deviceIndex);

}  // namespace host

// Which physical key does what in the window: the window's own controls, and the host key code
// each other key hands the focus vessel. The fighter expects its own codes (Space fires, N, M,
// Q); a binding maps any physical key to such a code.
#pragma once

#include <map>

#include <SDL2/SDL_scancode.h>

#include "HostTypes.h"
#include "KeyMap.h"

namespace host {

struct Bindings {
    std::map<SDL_Scancode, WindowControl> controls;
    // Keys that hand the vessel another code than their own; 0 hands it none.
    std::map<SDL_Scancode, DWORD> vesselKeys;
};

// The controls of KeyMap.h, and every key its own code.
Bindings DefaultBindings();

WindowControl ControlOf(const Bindings& bindings, SDL_Scancode key);
// The code a key hands the focus vessel; 0 for none.
DWORD VesselKeyOf(const Bindings& bindings, SDL_Scancode key);

// "pitch_up", "throttle_down", "pause", ... as the settings file names them.
const char* ControlName(WindowControl control);

}  // namespace host

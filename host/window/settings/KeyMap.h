// The window's keys: which go to the focus vessel as host key codes, and which the window keeps
// for its own flight controls and game controls.
#pragma once

#include <span>

#include <SDL2/SDL_scancode.h>

#include "HostTypes.h"

namespace host {

// The host key code of a key on a PC keyboard's main block; 0 for a key without one.
DWORD HostKeyOf(SDL_Scancode key);

enum class WindowControl {
    None,
    PitchUp, PitchDown, BankLeft, BankRight, YawLeft, YawRight,
    ThrottleUp, ThrottleDown,
    Mute, Pause, Menu, Help, TimeFaster, TimeSlower, CameraMode, NextView, OwnView, Screenshot, FrameRate, Assist, MouseAim,
    Count,
};

// A key the window handles itself never reaches the vessel.
WindowControl WindowControlOf(SDL_Scancode key);

// Every key a player can press, as the help overlay and the README list them.
struct HelpLine {
    const char* keys;
    const char* action;
};
std::span<const HelpLine> HelpLines();

}  // namespace host

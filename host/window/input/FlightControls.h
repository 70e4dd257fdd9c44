// The player's stick and throttle, flown by the window on the focus vessel.
#pragma once

#include <array>

#include "window/settings/KeyMap.h"

namespace host {

class Host;

struct FlightControls {
    std::array<bool, static_cast<int>(WindowControl::Count)> held{};
    // Axes the window commanded last time; released to 0 once, so a module's own commands are
    // left alone while the player keeps hands off.
    std::array<bool, 3> commanding{};
    // A game controller's stick, -1..1 on pitch (back positive), yaw (left positive) and bank
    // (right positive), and its throttle lever moving the throttle, -1..1 of the keys' rate.
    std::array<double, 3> stick{};
    double throttleLever = 0;
    // While the stick is left alone, hold the wings level and the height (the player can turn it
    // off for aerobatics).
    bool assist = true;

    void Press(WindowControl control, bool down) { held[static_cast<int>(control)] = down; }
    bool Held(WindowControl control) const { return held[static_cast<int>(control)]; }
};

// Full-scale commands on pitch, yaw and bank while their keys are held (else the stick's, else
// the assist's), and the main engine's throttle moved at half its range a second. For one step of dt seconds.
void ApplyFlightControls(Host& host, FlightControls& controls, double dt);

}  // namespace host

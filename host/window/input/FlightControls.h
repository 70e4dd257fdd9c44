// The player's stick and throttle, flown by the window on the focus vessel.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "io/FlightCommand.h"
#include "window/settings/KeyMap.h"

namespace host {

class Host;

struct FlightControls {
    std::array<bool, static_cast<int>(WindowControl::Count)> held{};
    // The axes the window commanded last time, by FlightAxis (the throttle's unused); released to 0
    // once, so a module's own commands are left alone while the player keeps hands off.
    std::array<bool, kFlightAxisCount> commanding{};
    // A game controller's stick, -1..1 on pitch (back positive), yaw (left positive) and bank
    // (right positive), and its throttle lever moving the throttle, -1..1 of the keys' rate.
    std::array<double, 3> stick{};
    double throttleLever = 0;
    // While the stick is left alone, level the wings and hold the height, gently (the player can
    // turn it off for aerobatics).
    bool assist = true;
    // The mouse points the nose: the fly-by-wire flies it to `aim` while no key or stick is held.
    bool mouseAim = false;
    glm::dvec3 aim{0};  // global frame, unit; zero follows the nose

    void Press(WindowControl control, bool down) { held[static_cast<int>(control)] = down; }
    bool Held(WindowControl control) const { return held[static_cast<int>(control)]; }
};

// For dt seconds: the keys' or the stick's pitch, yaw and bank through the fly-by-wire while held
// (the marker then follows the nose), else the mouse aim's, else the assist's; the main engine's
// throttle moved at half its range a second. What the focus vessel is to be told, in order.
std::vector<FlightCommand> FlightCommands(Host& host, FlightControls& controls, double dt);
// The same, told the focus vessel for one step.
void ApplyFlightControls(Host& host, FlightControls& controls, double dt);

}  // namespace host

/*
 * Turns the held window controls into commands for the focus vessel once a frame. Each rotation
 * axis is sent while held, plus once on release. The throttle is moved from the main thruster
 * group's current level at a fixed rate.
 */
#include "FlightControls.h"

#include "Vessel.h"
#include "core/FlightControl.h"
#include "core/Host.h"

namespace host {

namespace {

constexpr double kThrottleRate = 0.5;  // of full thrust per second

// Gives +1 or -1 for the held key, and 0 when both or neither is held.
double AxisLevel(const FlightControls& c, WindowControl positive, WindowControl negative) {
    return (c.Held(positive) ? 1.0 : 0.0) - (c.Held(negative) ? 1.0 : 0.0);
}

}  // namespace

void ApplyFlightControls(Host& host, FlightControls& controls, double dt) {
    VesselRecord* rec = host.vessels.Find(host.view.focus);
    // Without a live focus vessel that has an interface, nothing is sent and `commanding` keeps
    // its old values.
    if (!rec || rec->deleted || !rec->iface) return;
    // The axes in the order the host numbers them: pitch, yaw, bank.
    const double levels[3] = {
        AxisLevel(controls, WindowControl::PitchUp, WindowControl::PitchDown),
        AxisLevel(controls, WindowControl::YawLeft, WindowControl::YawRight),
        AxisLevel(controls, WindowControl::BankRight, WindowControl::BankLeft),
    };
    for (int axis = 0; axis < 3; ++axis) {
        const bool active = levels[axis] != 0;
        // A level of 0 is sent once, on the frame after release, so the axis returns to rest;
        // after that, idle axes send nothing.
        if (active || controls.commanding[axis]) CommandFocus(host, {static_cast<FlightAxis>(axis), levels[axis]});
        controls.commanding[axis] = active;
    }
    const double throttle = AxisLevel(controls, WindowControl::ThrottleUp, WindowControl::ThrottleDown);
    if (throttle != 0) {
        const double level = rec->iface->GetThrusterGroupLevel(THGROUP_MAIN);
        // The throttle moves from the engines' present level. Holding it up for dt = 0.02 s at
        // level 0.4 asks for 0.4 + 0.5 × 0.02 = 0.41.
        CommandFocus(host, {FlightAxis::Throttle, level + throttle * kThrottleRate * dt});
    }
}

}  // namespace host

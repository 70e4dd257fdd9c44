#include "FlightControls.h"

#include <algorithm>
#include <cmath>

#include "core/FlightControl.h"
#include "core/Host.h"
#include "core/ThrusterLevels.h"
#include "hud/FlightReadings.h"

namespace host {

namespace {

constexpr double kThrottleRate = 0.5;  // of full thrust per second

double AxisLevel(const FlightControls& c, WindowControl positive, WindowControl negative) {
    return (c.Held(positive) ? 1.0 : 0.0) - (c.Held(negative) ? 1.0 : 0.0);
}

constexpr double kDeg = M_PI / 180;

// Hands off the stick, the assist levels the wings and holds the height: first the wings, then a
// pitch that brings the climb or sink to nothing. One axis a step, as pitch and bank may share
// thrusters. Too slow for the wing to hold the height, it does what a pilot recovering from a
// stall does: nose down and the engine up, so a fighter respawned at rest in the air, its engine
// off, flies away. Returns the throttle's rate, -1..1 of the keys'.
double Assist(const FlightReadings& r, double levels[3]) {
    constexpr double kWingsFirst = 5 * kDeg, kFullBank = 20 * kDeg, kFullPitch = 6 * kDeg;
    constexpr double kPitchPerSink = 0.4 * kDeg;  // per m/s of sink
    constexpr double kSlow = 110, kStalled = 70;    // m/s: the recovery begins, and is whole
    constexpr double kRecoveryPitch = -10 * kDeg;
    const double throttle = r.airspeed < kSlow && r.mainThrottle < 1 ? 1 : 0;
    if (std::abs(r.bank) > kWingsFirst || std::abs(r.pitch) > 60 * kDeg) {
        levels[2] = std::clamp(r.bank / kFullBank, -1.0, 1.0);
        return throttle;
    }
    const double level = std::clamp(2 * kDeg - kPitchPerSink * r.verticalSpeed, -10 * kDeg, 15 * kDeg);
    const double slow = std::clamp((kSlow - r.airspeed) / (kSlow - kStalled), 0.0, 1.0);
    const double wanted = level + slow * (kRecoveryPitch - level);
    levels[0] = std::clamp((wanted - r.pitch) / kFullPitch, -1.0, 1.0);
    return throttle;
}

}  // namespace

void ApplyFlightControls(Host& host, FlightControls& controls, double dt) {
    VesselRecord* rec = host.vessels.Find(host.view.focus);
    if (!rec || rec->deleted || !rec->iface) return;
    // The axes in the order the host numbers them: pitch, yaw, bank.
    double levels[3] = {
        AxisLevel(controls, WindowControl::PitchUp, WindowControl::PitchDown),
        AxisLevel(controls, WindowControl::YawLeft, WindowControl::YawRight),
        AxisLevel(controls, WindowControl::BankRight, WindowControl::BankLeft),
    };
    for (int axis = 0; axis < 3; ++axis)
        if (levels[axis] == 0) levels[axis] = controls.stick[axis];
    double assistThrottle = 0;
    if (controls.assist && levels[0] == 0 && levels[2] == 0 && !rec->body.state.landed)
        assistThrottle = Assist(ReadFlight(*rec), levels);
    for (int axis = 0; axis < 3; ++axis) {
        const bool active = levels[axis] != 0;
        if (active || controls.commanding[axis]) CommandFocus(host, {static_cast<FlightAxis>(axis), levels[axis]});
        controls.commanding[axis] = active;
    }
    double throttle = AxisLevel(controls, WindowControl::ThrottleUp, WindowControl::ThrottleDown);
    if (throttle == 0) throttle = controls.throttleLever;
    if (throttle == 0) throttle = assistThrottle;
    if (throttle != 0) {
        const double level = GroupLevel(*rec, THGROUP_MAIN);
        CommandFocus(host, {FlightAxis::Throttle, level + throttle * kThrottleRate * dt});
    }
}

}  // namespace host

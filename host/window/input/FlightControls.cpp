#include "FlightControls.h"

#include <algorithm>
#include <cmath>

#include "FlyByWire.h"
#include "MouseAim.h"
#include "core/FlightControl.h"
#include "core/Host.h"
#include "core/ThrusterLevels.h"
#include "hud/FlightReadings.h"

namespace host {

namespace {

constexpr double kThrottleRate = 0.5;  // of full thrust per second
constexpr double kDeg = M_PI / 180;
constexpr double kSlow = 110, kStalled = 70;  // m/s: a stall recovery begins, and is whole
constexpr double kClimbAway = 5 * kDeg;

double AxisLevel(const FlightControls& c, WindowControl positive, WindowControl negative) {
    return (c.Held(positive) ? 1.0 : 0.0) - (c.Held(negative) ? 1.0 : 0.0);
}

// The throttle's rate, -1..1 of the keys': full ahead while too slow to fly well.
double ThrottleWhenSlow(const FlightReadings& r) { return r.airspeed < kSlow && r.mainThrottle < 1 ? 1 : 0; }

// Hands off the stick, the assist levels the wings and holds the height: first the wings, then a
// pitch that brings the climb or sink to nothing. One axis a step, as pitch and bank may share
// thrusters. It never fights the pilot: it pulls at most 2 g and pushes at most -1 g, eases a
// steep climb or dive towards level, and holds a climb or sink of a few degrees only. Too slow for
// the wing to hold the height, it does what a pilot recovering from a stall does: nose down and the
// engine up, so a fighter respawned at rest in the air, its engine off, flies away; with the ground
// near it pulls out as hard as it must. Returns the throttle's rate, -1..1 of the keys'.
double Assist(const FlightReadings& r, const FlightState& s, FlightLevels& out) {
    constexpr double kWingsFirst = 5 * kDeg, kFullBank = 20 * kDeg, kSteep = 60 * kDeg;
    constexpr double kPitchPerSink = 0.4 * kDeg;  // per m/s of sink
    constexpr double kHeldClimb = 5 * kDeg;
    constexpr double kPitchGain = 9.5, kPitchDamping = 3;  // level per rad, per rad/s
    constexpr double kMostG = 2, kLeastG = -1, kLevelPerG = 0.5, kLevelPerRate = 10, kGravity = 9.81;
    constexpr double kRecoveryPitch = -10 * kDeg;
    const double throttle = ThrottleWhenSlow(r);
    if (std::abs(r.bank) > kWingsFirst && std::abs(r.pitch) < kSteep) {
        out.bank = std::clamp(r.bank / kFullBank, -1.0, 1.0);
        return throttle;
    }
    const double level = std::clamp(2 * kDeg - kPitchPerSink * r.verticalSpeed, -kHeldClimb, kHeldClimb);
    const double slow = std::clamp((kSlow - r.airspeed) / (kSlow - kStalled), 0.0, 1.0);
    const double wanted = level + slow * (kRecoveryPitch - level);
    // Upside down the nose comes towards level the other way round.
    const double upright = std::cos(r.bank) >= 0 ? 1 : -1;
    double pitch = upright * kPitchGain * (wanted - r.pitch) - kPitchDamping * s.pitchRate;
    if (!PullUpWarning(r)) {
        // Held within the load limits as they stand and as the pitch rate is about to make them.
        const double speed = std::max(r.airspeed, 50.0), across = std::cos(r.pitch) * upright;
        const double mostRate = (kMostG - across) * kGravity / speed, leastRate = (kLeastG - across) * kGravity / speed;
        pitch = std::clamp(pitch, kLevelPerRate * (leastRate - s.pitchRate), kLevelPerRate * (mostRate - s.pitchRate));
        pitch = std::clamp(pitch, -kLevelPerG * (r.loadFactor - kLeastG), kLevelPerG * (kMostG - r.loadFactor));
    }
    out.pitch = std::clamp(pitch, -1.0, 1.0);
    return throttle;
}

void Command(std::vector<FlightCommand>& out, FlightControls& controls, FlightAxis axis, double level) {
    const auto index = static_cast<std::size_t>(axis);
    const bool active = level != 0;
    if (active || controls.commanding[index]) out.push_back({axis, level});
    controls.commanding[index] = active;
}

}  // namespace

std::vector<FlightCommand> FlightCommands(Host& host, FlightControls& controls, double dt) {
    std::vector<FlightCommand> out;
    VesselRecord* rec = host.vessels.Find(host.view.focus);
    if (!rec || rec->deleted || !rec->iface) return out;
    // The axes in the order the host numbers them: pitch, yaw, bank.
    double stick[3] = {
        AxisLevel(controls, WindowControl::PitchUp, WindowControl::PitchDown),
        AxisLevel(controls, WindowControl::YawLeft, WindowControl::YawRight),
        AxisLevel(controls, WindowControl::BankRight, WindowControl::BankLeft),
    };
    for (int axis = 0; axis < 3; ++axis)
        if (stick[axis] == 0) stick[axis] = controls.stick[axis];
    const bool handsOn = stick[0] != 0 || stick[1] != 0 || stick[2] != 0;
    const bool flying = !rec->body.state.landed;
    const FlightState state = SenseFlight(*rec);
    const FlightReadings readings = ReadFlight(*rec);
    FlightLevels levels;
    double assistThrottle = 0;
    if (handsOn) {
        levels = StickCommand(state, stick[0], stick[1], stick[2]);
        // The marker waits where the keys leave the nose.
        controls.aim = glm::dvec3(0);
    } else if (controls.mouseAim && flying && readings.airspeed >= kStalled) {
        // Let go, the marker stays where the nose was; with the ground coming up it goes to the
        // horizon ahead, so no marker left low flies the fighter into the ground.
        controls.aim = AimOf(host, controls);
        if (PullUpWarning(readings)) AimAt(host, controls, kClimbAway);
        levels = SteerNose(state, glm::transpose(rec->body.state.rot) * controls.aim);
        assistThrottle = ThrottleWhenSlow(readings);
    } else if ((controls.assist || controls.mouseAim) && flying) {
        assistThrottle = Assist(readings, state, levels);
        // Recovered, the mouse aim climbs away gently.
        if (controls.mouseAim) AimAt(host, controls, kClimbAway);
    }
    Command(out, controls, FlightAxis::Pitch, levels.pitch);
    Command(out, controls, FlightAxis::Yaw, levels.yaw);
    Command(out, controls, FlightAxis::Bank, levels.bank);
    double throttle = AxisLevel(controls, WindowControl::ThrottleUp, WindowControl::ThrottleDown);
    if (throttle == 0) throttle = controls.throttleLever;
    if (throttle == 0) throttle = assistThrottle;
    if (throttle != 0) {
        const double level = GroupLevel(*rec, THGROUP_MAIN);
        out.push_back({FlightAxis::Throttle, level + throttle * kThrottleRate * dt});
    }
    // The axes in their own order, as a replay hands them on.
    Command(out, controls, FlightAxis::Hover, levels.hover);
    return out;
}

void ApplyFlightControls(Host& host, FlightControls& controls, double dt) {
    for (const FlightCommand& command : FlightCommands(host, controls, dt)) CommandFocus(host, command);
}

}  // namespace host

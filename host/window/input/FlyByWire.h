// The player's fly-by-wire: what the airframe can do, read off the host's record of the vessel,
// and the laws that fly it there as the best pilot would (bank and pull, the hover engine's lift in
// a hard pull, never past the stall). Plain numbers in, levels out, so the laws are tested alone.
#pragma once

#include <glm/glm.hpp>

namespace host {

struct VesselRecord;

// The vessel's flight in its own frame (+x right, +y up, +z along the nose).
struct FlightState {
    glm::dvec3 velocity{0};  // through the air, m/s
    glm::dvec3 gravity{0};   // m/s^2
    glm::dvec3 up{0, 1, 0};  // the local vertical
    double pitchRate = 0, rollRate = 0, yawRate = 0;  // rad/s: nose up, right wing down, nose right
    double aoa = 0;          // rad, air from below the nose positive
    double stallAoA = 0;     // rad: where the wing's lift peaks
    double maxLift = 0;      // m/s^2 the wing gives at the stall angle now
    double hoverLift = 0;    // m/s^2 the hover engine adds at full
};

FlightState SenseFlight(const VesselRecord& rec);

// Levels for the host's pitch, yaw and bank axes (-1..1) and the hover engine (0..1).
struct FlightLevels {
    double pitch = 0, yaw = 0, bank = 0, hover = 0;
};

// Flies the nose onto a direction in the vessel's frame: far off, bank it above the canopy and pull
// (with the hover engine once the wing gives all it has); close to the nose, pitch and yaw point it.
FlightLevels SteerNose(const FlightState& s, const glm::dvec3& aim);

// The player's stick, -1..1 on pitch (back positive), yaw (left positive) and bank (right
// positive): the bank asks the airframe's best roll rate, the pull its best sustained turn, the
// hover engine's lift added and the pull eased short of the stall.
FlightLevels StickCommand(const FlightState& s, double pitch, double yaw, double bank);

}  // namespace host

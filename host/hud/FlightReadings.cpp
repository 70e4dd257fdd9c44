/*
 * Turns a vessel record into what its instruments show: speeds, throttles, height, attitude, angle
 * of attack, fuel fraction and load factor. The time to the ground and the pull-up warning are
 * then judged from these readings alone.
 */
#include "FlightReadings.h"

#include <algorithm>
#include <cmath>

#include "core/VesselRecord.h"
#include "physics/Aerodynamics.h"
#include "physics/Gravity.h"
#include "physics/Atmosphere.h"
#include "physics/Frames.h"

namespace host {

namespace {


// The mean level of the group's thrusters, or 0 for a group with none. For example, two thrusters
// at 0.4 and 1.0 read 0.7.
double GroupLevel(const VesselRecord& rec, THGROUP_TYPE group) {
    const std::vector<int>& members = rec.def.groups[group];
    if (members.empty()) return 0;
    double sum = 0;
    for (int t : members) sum += rec.body.def.thrusters[t].level;
    return sum / static_cast<double>(members.size());
}

}  // namespace

FlightReadings ReadFlight(const VesselRecord& rec) {
    const RigidState& s = rec.body.state;
    FlightReadings r;
    // The air is at rest in the global frame.
    const glm::dvec3 airVel = glm::transpose(s.rot) * s.vel;
    r.airspeed = glm::length(s.vel);
    r.mainThrottle = GroupLevel(rec, THGROUP_MAIN);
    r.hoverThrottle = GroupLevel(rec, THGROUP_HOVER);
    r.altitude = physics::Altitude(s.pos);
    // The velocity along the outward radial, so climbing reads positive. At the frame's origin
    // there is no radial, and it reads 0.
    r.verticalSpeed = glm::length(s.pos) > 0 ? glm::dot(s.vel, glm::normalize(s.pos)) : 0;
    const physics::Attitude attitude = physics::AttitudeOf(s.pos, s.rot);
    r.heading = attitude.heading;
    r.pitch = attitude.pitch;
    r.bank = attitude.bank;
    // Below 1 m/s through the air, the angle reads 0.
    r.angleOfAttack = r.airspeed > 1 ? physics::AngleOfAttack(airVel) : 0;
    r.landed = s.landed;

    double capacity = 0, mass = 0;
    for (const Tank& tank : rec.body.def.tanks) {
        capacity += tank.capacity;
        mass += tank.mass;
    }
    // Mass over capacity summed over all tanks, not a mean of each tank's fraction. With no
    // capacity at all, it reads 0.
    r.propellant = capacity > 0 ? mass / capacity : 0;

    // What the pilot feels: every force but gravity, along the seat's up axis, in units of weight.
    const double totalMass = TotalMass(rec);
    // When landed or without mass, loadFactor keeps its default of 1.
    if (totalMass > 0 && !s.landed) {
        const physics::Air air = physics::AtmosphereAt(r.altitude);
        const physics::Load aero = physics::AeroLoad(rec.body.def, airVel, air.density, rec.body.def.pmi * totalMass);
        glm::dvec3 thrust(0);
        for (const Thruster& t : rec.body.def.thrusters) thrust += t.dir * (t.maxThrust * t.level);
        r.loadFactor = (aero.force.y + thrust.y) / (totalMass * physics::kStandardGravity);
    }
    return r;
}

double SecondsToGround(const FlightReadings& r) {
    constexpr double kNever = 1e9;
    if (r.landed || r.verticalSpeed >= 0) return kNever;
    // A vessel 400 m up sinking at 50 m/s gives 8 s. The cap keeps a tiny sink rate from giving a
    // huge time.
    return std::min(kNever, r.altitude / -r.verticalSpeed);
}

// A vessel 20 m up sinking at 3 m/s is under 7 s away, but there is no warning because 3 m/s is
// not past 5 m/s. At 400 m sinking at 50 m/s, it warns.
bool PullUpWarning(const FlightReadings& r) {
    // A gentle descent close to the ground is a landing, not a crash.
    return SecondsToGround(r) < kPullUpSeconds && r.verticalSpeed < -5;
}

}  // namespace host

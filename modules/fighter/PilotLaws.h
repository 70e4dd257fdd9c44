// The skilled pilot's laws on plain numbers: steering the nose onto a direction by banking and
// pulling, and the gun's lead with the shell's drop.
#pragma once

#include "HostTypes.h"

// Turn rates in the fighter's frame, rad/s: nose up, right wing down, nose right.
struct BodyRates {
    double pitch, roll, yaw;
};

// Levels for the host's attitude axes 0 (pitch), 1 (yaw) and 2 (bank).
struct AttitudeLevels {
    double pitch, yaw, bank;
};

struct SteeringGains {
    double pull;          // pitch level for the greatest lift the wing gives
    double maxAoA;        // rad; no pull beyond this angle of attack
};

// What the steering needs, all in the fighter's frame.
struct Steering {
    VECTOR3 dir;       // where the pilot wants to go
    VECTOR3 velocity;  // through the air, m/s
    VECTOR3 gravity;   // m/s^2
    BodyRates rates;
    double aoa;        // angle of attack, rad
    double maxLift;    // the greatest lift acceleration the wing gives now, m/s^2
};

// Turns the flight path towards the direction as a pilot does: works out the lift that takes,
// gravity allowed for, rolls it above the canopy and then pulls for it (pitch and bank share their
// thrusters, so rolling comes first). A little below the path the pilot unloads rather than roll
// over. Close to the nose, pitch and yaw aim it.
AttitudeLevels SteerTowards(const Steering& in, const SteeringGains& gains);

// Where to point the nose so that a shell leaving it at `speed` (plus the shooter's velocity)
// meets a target at relPos moving at relVel, the shell falling at `gravity` (all in the shooter's
// frame, target and shooter holding their velocities). False if the shell cannot meet it. The
// aim is the shell's direction scaled to the target's distance then; time is the flight time.
bool LeadWithDrop(const VECTOR3& relPos, const VECTOR3& relVel, const VECTOR3& gravity, double speed, VECTOR3& aim,
                  double& time);

// Closest distance of a point to a shell's path along `dir` (unit) out to `reach` metres.
double MissDistance(const VECTOR3& point, const VECTOR3& dir, double reach);

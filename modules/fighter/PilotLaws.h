// The skilled pilot's laws on plain numbers: steering the nose onto a direction by banking and
// pulling (or, close to the nose, by pitch and yaw with trim), and the gun's lead for a shell that
// slows in the air and falls.
#pragma once

#include "HostTypes.h"

// Turn rates in the fighter's frame, rad/s: nose up, right wing down, nose right.
struct BodyRates {
    double pitch, roll, yaw;
};

// What the pilot has trimmed in on pitch and yaw while aiming fine: the levels that hold the nose
// against the air's moments without an error left standing. Carried from step to step.
struct AimTrim {
    double pitch = 0, yaw = 0;
    // The aim's errors in the last step (rad), so the pilot sees how fast the aim moves.
    double pitchError = 0, yawError = 0;
    bool aiming = false;
};

// Levels for the host's attitude axes 0 (pitch), 1 (yaw) and 2 (bank), and for the hover engine,
// which lifts through the centre of mass and so adds to the wing's lift in a hard turn.
struct AttitudeLevels {
    double pitch, yaw, bank;
    double hover = 0;
    AimTrim trim{};  // for the next step
};

struct SteeringGains {
    double pull;          // pitch level for the greatest lift the wing gives
    double maxAoA;        // rad; no pull beyond this angle of attack
    double hoverLift = 0; // m/s^2 the hover engine adds at full; 0 leaves it off
    double fineAim = 0.1; // rad off the nose within which pitch and yaw point the nose alone
    double liftLimit = 1e9; // m/s^2 of the wing's lift the pilot pulls to at most
    double rollLevel = 1;   // the bank level it rolls at most with
    double rudderWithin = 0;  // rad off the nose within which the rudder swings it while it rolls
};

// What the steering needs, all in the fighter's frame.
struct Steering {
    VECTOR3 dir;       // where the pilot wants to go
    VECTOR3 velocity;  // through the air, m/s
    VECTOR3 gravity;   // m/s^2
    BodyRates rates;
    double aoa;        // angle of attack, rad
    double maxLift;    // the greatest lift acceleration the wing gives now, m/s^2
    AimTrim trim{};    // as the last step left it
    double dt = 0;     // s since then; 0 leaves the trim as it is
};

// Turns the flight path towards the direction as a pilot does: works out the lift that takes,
// gravity allowed for, rolls it above the canopy and then pulls for it (pitch and bank share their
// thrusters, so rolling comes first). A little below the path the pilot unloads rather than roll
// over. Close to the nose, pitch and yaw aim it.
AttitudeLevels SteerTowards(const Steering& in, const SteeringGains& gains);

// A shot as the shooter sees it, all in its own frame: where the target is and how it moves, how
// the shooter moves, and the shell.
struct Shot {
    VECTOR3 relPos;        // target, m
    VECTOR3 relVel;        // target's velocity less the shooter's, m/s
    VECTOR3 ownVelocity;   // shooter's, m/s
    VECTOR3 targetAccel;   // target's acceleration, m/s^2 (zero: it holds its velocity)
    VECTOR3 gravity;       // m/s^2; the shell falls at this
    double muzzleSpeed;    // m/s on top of the shooter's velocity, along the nose
    double drag;           // 1/m: the air slows the shell at drag * speed^2
    double timeGuess = 0;  // s: a flight time to start from (the last step's); 0 for none
};

// Where to point the nose so that the shell meets the target: the shell leaves along the nose at
// the muzzle speed plus the shooter's velocity, slows in the air and falls. False if it cannot
// meet it. The aim is the nose's direction scaled to the distance the shell flies; time is the
// flight time.
bool LeadShot(const Shot& shot, VECTOR3& aim, double& time);

// How close a shell fired along `nose` (unit) comes within `fuse` seconds to the body the shot
// describes (its relPos and relVel; targetAccel and timeGuess are not used), the shell slowing and
// falling as in LeadShot: a friend crossing the line of fire is missed only if this is wide.
double ClosestPass(const Shot& shot, const VECTOR3& nose, double fuse);

// Closest distance of a point to a shell's path along `dir` (unit) out to `reach` metres.
double MissDistance(const VECTOR3& point, const VECTOR3& dir, double reach);

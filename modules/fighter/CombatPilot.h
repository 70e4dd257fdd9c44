// What a skilled pilot remembers between steps: the fighters around it, found a few at a time, a
// break turn or pull-up under way, its aim's trim, how its target has been moving and how the
// chase of it goes.
#pragma once

#include <cstdint>
#include <vector>

#include "HostTypes.h"
#include "PilotLaws.h"

struct PilotMemory {
    std::vector<OBJHANDLE> nearby;  // the nearest fighters within sight, refreshed a few vessels a glance
    DWORD scanCursor = 0;           // next vessel index the scan looks at
    double nextGlance = 0;          // simulation time of the next glance around
    double breakUntil = -1;         // simulation time a break turn lasts to
    double breakSide = 1;           // +1 breaks right, -1 left
    double nextCheckSix = 0;        // simulation time of the next look behind
    double pullUpUntil = -1;        // simulation time a ground-avoidance pull lasts to
    OBJHANDLE lastTarget = nullptr; // the target the last step aimed at
    double leadTime = 0;            // the shell's flight to it then: where the next lead starts
    AimTrim trim;                   // pitch and yaw trim of the fine aim
    double lastStep = 0;            // simulation time the pilot last flew
    // The target's acceleration, global frame, from its velocity step to step: a turning target
    // is led along its turn.
    VECTOR3 trackedVelocity{0, 0, 0};
    double trackedTime = -1;
    VECTOR3 trackedAcceleration{0, 0, 0};
    // The chase of the present target: since when, the closest it got, and whether it fired.
    OBJHANDLE chaseTarget = nullptr;
    double chaseSince = 0, chaseClosest = 0;
    bool firedInChase = false;
    OBJHANDLE givenUp = nullptr;  // a target it broke off from, left alone until givenUpUntil
    double givenUpUntil = -1;
    // A pilot that does not watch its target all the time flies by its last look at it:
    // where it was and how it moved, global frame, relative to the pilot.
    double lookedAt = 0, nextLook = 0;
    VECTOR3 lookedPos{0, 0, 0}, lookedVel{0, 0, 0};
    // The aim's error, rad up and right, drifting towards a fresh draw every so often.
    double aimErrorUp = 0, aimErrorRight = 0, aimGoalUp = 0, aimGoalRight = 0, nextAimDraw = 0;
    std::uint64_t dice = 0;  // the pilot's own random numbers; 0 until it first needs one
};

// A rigid body as the flight physics sees it: what defines it (mass, inertia, thrusters and
// tanks, aerodynamic coefficients, touchdown points) and how it moves. Plain data: the host's
// vessel record holds one, and tests and benchmarks can build one on their own.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace host::physics {

// Lift coefficient as a function of the angle of attack (rad).
using LiftCurve = double (*)(double aoa);

struct Tank {
    double capacity = 0;  // kg
    double mass = 0;      // kg
    double efficiency = 1;
};

struct Thruster {
    glm::dvec3 pos{0}, dir{0, 0, 1};
    double maxThrust = 0;  // N
    int tank = -1;         // index into tanks, -1 for none
    double isp = 0, ispRef = 0, pRef = 101.4e3;
    double level = 0;      // 0..1
};

// Defaults are what a body gets when nothing sets them.
struct BodyDefinition {
    double size = 1;
    double emptyMass = 1;
    double cwZPos = 0, cwZNeg = 0, cwX = 0, cwY = 0;
    double wingAspect = 1, wingEffectiveness = 0;
    glm::dvec3 crossSections{1, 1, 1};
    glm::dvec3 rotDrag{0, 0, 0};
    double pitchMomentScale = 0, bankMomentScale = 0;
    glm::dvec3 pmi{1, 1, 1};
    LiftCurve liftCoeff = nullptr;
    std::array<glm::dvec3, 3> touchdown{glm::dvec3{0, -1, 1}, glm::dvec3{-1, -1, -1}, glm::dvec3{1, -1, -1}};
    double frictionLng = 0.1, frictionLat = 0.5;
    std::vector<Tank> tanks;
    std::vector<Thruster> thrusters;
};

// Kinematic state in the planet-centred global frame. rot takes body-frame vectors to global.
struct RigidState {
    glm::dvec3 pos{0}, vel{0};
    glm::dmat3 rot{1.0};
    glm::dvec3 angVel{0};  // body frame, rad/s
    bool landed = false;
};

struct Body {
    BodyDefinition def;
    RigidState state;
    bool groundContact = false;
    bool motionFaulted = false;  // its motion broke down once and it was stopped
};

inline double TotalMass(const BodyDefinition& def) {
    double mass = def.emptyMass;
    for (const Tank& tank : def.tanks) mass += tank.mass;
    return mass;
}

}  // namespace host::physics

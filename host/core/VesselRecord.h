// The host's own record of one vessel: what its module defined and how it moves.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "HostTypes.h"
#include "physics/Body.h"

class VESSEL;
class VESSEL2;

namespace host {

struct Module;
struct Mesh;

using physics::RigidState;
using physics::Tank;
using physics::Thruster;

struct Exhaust {
    int thruster = -1;
    double length = 1, width = 1;
    glm::dvec3 pos{0}, dir{0, 0, -1};
    SURFHANDLE texture = nullptr;
};

// A particle stream reads its level through a pointer for as long as it lives; an exhaust stream
// runs at its thruster's level instead.
struct ParticleStream {
    PARTICLESTREAMSPEC spec{};
    glm::dvec3 pos{0}, dir{0, 0, -1};
    const double* level = nullptr;
    int thruster = -1;
    bool alive = true;
};

struct MeshRef {
    std::string name;
    glm::dvec3 offset{0};
    std::shared_ptr<const Mesh> mesh;  // null if it could not be read: nothing to draw
};

// What the vessel's class capabilities set beyond its body: how it looks, docks and is grouped.
struct Definition {
    double trimScale = 0;
    glm::dvec3 cameraOffset{0};
    glm::dvec3 dockPos{0}, dockDir{0, 0, 1}, dockRot{0, 1, 0};
    double cogElev = 0;
    bool focusEnabled = true;
    std::array<std::vector<int>, THGROUP_COUNT> groups;  // thruster indexes of each group
    std::vector<Exhaust> exhausts;
    std::vector<ParticleStream> streams;
    std::vector<MeshRef> meshes;
};

struct VesselRecord {
    std::string name;
    std::string className;
    OBJHANDLE handle = nullptr;
    Module* module = nullptr;
    VESSEL2* instance = nullptr;  // what ovcInit returned, as the host's callbacks see it
    VESSEL* iface = nullptr;      // the same object's VESSEL part, as ovcInit returned it
    physics::Body body;  // what the flight physics moves
    Definition def;
    std::array<double, 3> attitudeRotLevel{0, 0, 0};  // pitch, yaw, bank as last commanded
    // What its module said it means to the game: its side, whether it is a round of gunfire, and
    // whether its autopilot flies it.
    std::optional<int> team;
    bool projectile = false;
    bool autopilot = false;
    bool deleted = false;
};

// Teams 0 and below fly on the player's side.
inline bool OnPlayersSide(int team) { return team <= 0; }

inline double TotalMass(const VesselRecord& rec) { return physics::TotalMass(rec.body.def); }

}  // namespace host

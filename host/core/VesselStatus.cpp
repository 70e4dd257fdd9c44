/*
 * Converts between a vessel record and the API's VESSELSTATUS. The fields are position, velocity,
 * spin, orientation as angles, the first tank's fill as a fraction, the main and hover group
 * levels, and whether the vessel is landed. ApplyStatus writes the same fields back into the
 * record.
 */
#include "VesselStatus.h"

#include <algorithm>
#include <cmath>

#include "Registry.h"
#include "ThrusterLevels.h"
#include "VesselRecord.h"
#include "base/LastResult.h"
#include "physics/Frames.h"

namespace host {

VESSELSTATUS StatusOf(const VesselRecord& rec) {
    const RigidState& state = rec.body.state;
    const physics::BodyDefinition& body = rec.body.def;
    VESSELSTATUS s{};
    s.rpos = ToVector3(state.pos);
    s.rvel = ToVector3(state.vel);
    s.vrot = ToVector3(state.angVel);
    // Modules read their status several times a step from one orientation.
    static LastResult<glm::dmat3, glm::dvec3> angles;
    // The cache is static, so one cache serves every vessel and every call.
    s.arot = ToVector3(angles.Get(state.rot, [](const glm::dmat3& rot) { return physics::AnglesFromRotation(rot); }));
    // A missing tank or a tank of zero capacity reads as empty rather than dividing by zero; e.g.
    // 300 kg in a 1200 kg tank gives 0.25.
    s.fuel = body.tanks.empty() || body.tanks[0].capacity <= 0 ? 0.0 : body.tanks[0].mass / body.tanks[0].capacity;
    auto groupLevel = [&](THGROUP_TYPE type) {
        const auto& group = rec.def.groups[type];
        // The group's first thruster stands for the whole group, read from its set level as
        // SetGroupLevel writes it.
        return group.empty() ? 0.0 : body.thrusters[group[0]].level;
    };
    s.eng_main = groupLevel(THGROUP_MAIN);
    s.eng_hovr = groupLevel(THGROUP_HOVER);
    s.status = state.landed ? 1 : 0;
    // Every status names the planet as its reference body.
    s.rbody = Registry::PlanetHandle();
    return s;
}

void ApplyStatus(VesselRecord& rec, const VESSELSTATUS& s) {
    RigidState& state = rec.body.state;
    physics::BodyDefinition& body = rec.body.def;
    state.pos = ToGlm(s.rpos);
    state.vel = ToGlm(s.rvel);
    state.angVel = ToGlm(s.vrot);
    state.rot = physics::RotationFromAngles(ToGlm(s.arot));
    state.landed = s.status == 1;
    // The fraction is held to 0..1 before scaling, so a status cannot overfill the tank or make
    // its mass negative.
    if (!body.tanks.empty()) body.tanks[0].mass = std::clamp(s.fuel, 0.0, 1.0) * body.tanks[0].capacity;
    // SetGroupLevel ignores NaN, so a NaN level leaves the group as it was.
    SetGroupLevel(rec, THGROUP_MAIN, s.eng_main);
    SetGroupLevel(rec, THGROUP_HOVER, s.eng_hovr);
}

bool MakeFinite(VESSELSTATUS& s) {
    bool finite = true;
    for (double* x : {&s.rpos.x, &s.rpos.y, &s.rpos.z, &s.rvel.x, &s.rvel.y, &s.rvel.z, &s.vrot.x, &s.vrot.y,
                      &s.vrot.z, &s.arot.x, &s.arot.y, &s.arot.z, &s.fuel, &s.eng_main, &s.eng_hovr}) {
        if (std::isfinite(*x)) continue;
        *x = 0;
        finite = false;
    }
    return finite;
}

}  // namespace host

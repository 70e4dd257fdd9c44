// VESSEL members that read a vessel's state.
#include <cmath>

#include "StateMemo.h"
#include "Vessel.h"
#include "core/Host.h"
#include "core/VesselStatus.h"
#include "physics/Frames.h"
#include "physics/Gravity.h"

namespace phys = host::physics;

namespace {

// Each member looks the handle up afresh. If no vessel is found, it gives a neutral value instead:
// an empty status, a zero vector, its input unchanged, false or 0.
const host::VesselRecord* Rec(OBJHANDLE h) { return host::Host::Instance().vessels.Find(h); }

}  // namespace

void VESSEL::GetStatus(VESSELSTATUS& status) const {
    const host::VesselRecord* rec = Rec(handle);
    status = rec ? host::StatusOf(*rec) : VESSELSTATUS{};
}

void VESSEL::GetGlobalVel(VECTOR3& vel) const {
    const host::VesselRecord* rec = Rec(handle);
    vel = rec ? host::ToVector3(rec->body.state.vel) : VECTOR3{0, 0, 0};
}

void VESSEL::GetAngularVel(VECTOR3& avel) const {
    const host::VesselRecord* rec = Rec(handle);
    avel = rec ? host::ToVector3(rec->body.state.angVel) : VECTOR3{0, 0, 0};
}

void VESSEL::GlobalRot(const VECTOR3& rloc, VECTOR3& rglob) const {
    const host::VesselRecord* rec = Rec(handle);
    // state.rot takes a vector from the vessel frame to the global one. With no vessel, the vector
    // comes back unrotated.
    rglob = rec ? host::ToVector3(rec->body.state.rot * host::ToGlm(rloc)) : rloc;
}

void VESSEL::HorizonInvRot(const VECTOR3& rhorizon, VECTOR3& rloc) const {
    const host::VesselRecord* rec = Rec(handle);
    if (!rec) {
        rloc = rhorizon;
        return;
    }
    // HorizonAt takes horizon vectors to global ones, and transposing the rotation inverts it,
    // taking global back to local. The product applies the two in that order.
    const glm::dmat3 horizonToLocal = glm::transpose(rec->body.state.rot) * host::HorizonAt(rec->body.state.pos);
    rloc = host::ToVector3(horizonToLocal * host::ToGlm(rhorizon));
}

// The velocity is brought into the horizon frame by the transpose of the horizon basis.
bool VESSEL::GetHorizonAirspeedVector(VECTOR3& v) const {
    const host::VesselRecord* rec = Rec(handle);
    if (!rec) return false;
    // The planet does not turn and has no wind: the air is at rest in the global frame.
    v = host::ToVector3(glm::transpose(host::HorizonAt(rec->body.state.pos)) * rec->body.state.vel);
    return true;
}

bool VESSEL::GetWeightVector(VECTOR3& G) const {
    const host::VesselRecord* rec = Rec(handle);
    if (!rec) return false;
    // A position at the origin is refused before GravityAt is asked about it.
    if (rec->body.state.pos == glm::dvec3(0)) return false;
    // Acceleration times total mass gives the force in the global frame, and the transposed
    // rotation expresses it in the vessel frame. For example, 9.81 m/s² on 1000 kg gives 9810 N.
    G = host::ToVector3(glm::transpose(rec->body.state.rot) * phys::GravityAt(rec->body.state.pos) * host::TotalMass(*rec));
    return true;
}

double VESSEL::GetPitch() const {
    const host::VesselRecord* rec = Rec(handle);
    return rec ? host::AttitudeNow(*rec).pitch : 0;
}

double VESSEL::GetBank() const {
    const host::VesselRecord* rec = Rec(handle);
    return rec ? host::AttitudeNow(*rec).bank : 0;
}

double VESSEL::GetAltitude() const {
    const host::VesselRecord* rec = Rec(handle);
    return rec ? phys::Altitude(rec->body.state.pos) : 0;
}

bool VESSEL::GroundContact() const {
    const host::VesselRecord* rec = Rec(handle);
    // The result is false both for a missing vessel and for one without contact.
    return rec && rec->body.groundContact;
}

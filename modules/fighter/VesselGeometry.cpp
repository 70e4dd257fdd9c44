/*
 * Converts vectors between the global frame and a vessel's own frame, and applies the fire-control
 * geometry to vessels by reading their current state from the host. GlobalToLocal keeps the matrix
 * of the last orientation it was asked about in function statics shared by every caller.
 * RelativeTo gathers a target's position and velocity relative to own, turned into own's frame,
 * together with own's weight, for the two aim solvers. BearingAndClimb reads both vessels'
 * equatorial positions and altitudes and passes them on with the straight-line range.
 */
#include "VesselGeometry.h"

#include <cstring>

VECTOR3 GlobalToLocal(const VESSEL& vessel, VECTOR3 v) {
    VESSELSTATUS status;
    vessel.GetStatus(status);
    // A pilot turns several vectors a step into its own frame: the matrix of the orientation
    // last asked about is kept, bit for bit the one worked out afresh.
    static VECTOR3 lastOrientation;
    static Matrix3 lastMatrix;
    static bool known = false;
    // The orientation is compared byte for byte, so a different vessel or any change in attitude
    // works the matrix out again, and an equal orientation reuses it.
    if (!known || std::memcmp(&status.arot, &lastOrientation, sizeof lastOrientation) != 0) {
        lastMatrix = GlobalToLocalMatrix(status.arot);
        lastOrientation = status.arot;
        known = true;
    }
    return Transform(lastMatrix, v);
}

VECTOR3 LocalToGlobal(const VESSEL& vessel, VECTOR3 v) {
    VECTOR3 global;
    vessel.GlobalRot(v, global);
    return global;
}

namespace {

struct Relative {
    VECTOR3 pos, vel, weight;  // own frame
};

bool RelativeTo(OBJHANDLE own, OBJHANDLE target, Relative& r) {
    const VESSEL* self = oapiGetVesselInterface(own);
    if (!self) return false;
    VECTOR3 relPos{}, relVel{};
    // Position and velocity come in the global frame and are turned into own's frame below.
    oapiGetRelativePos(target, own, &relPos);
    oapiGetRelativeVel(target, own, &relVel);
    // Zeroed first, so the weight reads as zero unless GetWeightVector fills it.
    r.weight = {};
    self->GetWeightVector(r.weight);
    r.pos = GlobalToLocal(*self, relPos);
    r.vel = GlobalToLocal(*self, relVel);
    return true;
}

}  // namespace

bool SolveIntercept(OBJHANDLE own, OBJHANDLE target, double speed, VECTOR3& aim) {
    Relative r;
    // The solver runs only if own has a vessel interface; otherwise aim is left as the caller
    // passed it.
    return RelativeTo(own, target, r) && SolveIntercept(r.pos, r.vel, r.weight, speed, aim);
}

bool LeadInClosedForm(OBJHANDLE own, OBJHANDLE target, double speed, VECTOR3& aim) {
    Relative r;
    return RelativeTo(own, target, r) && LeadInClosedForm(r.pos, r.vel, speed, aim);
}

void BearingAndClimb(OBJHANDLE own, OBJHANDLE target, double& heading, double& climb) {
    GeoPoint from{}, to{};
    oapiGetEquPos(own, &from.longitude, &from.latitude, nullptr);
    oapiGetEquPos(target, &to.longitude, &to.latitude, nullptr);
    oapiGetAltitude(own, &from.altitude);
    oapiGetAltitude(target, &to.altitude);
    VECTOR3 relPos{};
    oapiGetRelativePos(target, own, &relPos);
    // The range given is the straight-line distance between the vessels, not one worked out from
    // the two geographic points.
    BearingAndClimb(from, to, VectorLength(relPos), heading, climb);
}

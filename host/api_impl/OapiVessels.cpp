// oapi functions for vessel life, state queries, time, chance and the view.
#include <cmath>
#include <random>
#include <vector>

#include "HostAPI.h"
#include "StateMemo.h"
#include "Vessel.h"
#include "core/Host.h"
#include "core/ViewControl.h"
#include "core/VesselStatus.h"
#include "physics/Frames.h"

namespace phys = host::physics;

namespace {

host::Host& H() { return host::Host::Instance(); }

// A live vessel, or null for a stale, deleted or foreign handle.
host::VesselRecord* Live(OBJHANDLE h) { return H().vessels.FindLive(h); }

// The position and velocity of any object the host knows: a vessel or the planet.
bool Kinematics(OBJHANDLE h, glm::dvec3& pos, glm::dvec3& vel) {
    // The planet is treated as the origin and at rest, so its position and velocity are both zero.
    if (h == host::Registry::PlanetHandle()) {
        pos = vel = glm::dvec3(0);
        return true;
    }
    const host::VesselRecord* rec = H().vessels.Find(h);
    if (!rec) return false;
    pos = rec->body.state.pos;
    vel = rec->body.state.vel;
    return true;
}

}  // namespace

OBJHANDLE oapiCreateVessel(const char* name, const char* classname, const VESSELSTATUS& status) {
    // A null name or class creates nothing and returns null without a report.
    if (!name || !classname) return nullptr;
    try {
        // Instantiate and Place may throw host::Error. The error goes to ReportError and the
        // caller gets null, so no exception leaves the API.
        host::VesselRecord& rec = H().Instantiate(name, classname);
        H().Place(rec, status);
        return rec.handle;
    } catch (const host::Error& e) {
        H().ReportError(e.what());
        return nullptr;
    }
}

bool oapiDeleteVessel(OBJHANDLE hVessel, OBJHANDLE hAlternativeCameraTarget) {
    host::VesselRecord* rec = Live(hVessel);
    if (!rec) return false;
    // The focus and the camera move to the alternative vessel when there is one that can take them.
    const host::VesselRecord* alternative =
        hAlternativeCameraTarget != hVessel ? Live(hAlternativeCameraTarget) : nullptr;
    if (H().view.focus == hVessel)
        host::SetFocus(H(), alternative && alternative->def.focusEnabled ? alternative->handle : nullptr);
    // The camera moves only when an alternative exists, and it keeps its current mode. Both moves
    // happen before Delete, while rec is still valid.
    if (H().view.cameraTarget == hVessel && alternative)
        host::AttachCamera(H(), alternative->handle, H().view.cameraMode);
    H().Delete(*rec);
    return true;
}

VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel) {
    host::VesselRecord* rec = Live(hVessel);
    return rec ? rec->iface : nullptr;
}

bool oapiIsVessel(OBJHANDLE hVessel) { return Live(hVessel) != nullptr; }

DWORD oapiGetVesselCount() { return static_cast<DWORD>(H().vessels.Count()); }

OBJHANDLE oapiGetVesselByIndex(int index) {
    // A negative index is rejected before the cast, where it would otherwise become a huge size_t.
    if (index < 0) return nullptr;
    host::VesselRecord* rec = H().vessels.At(static_cast<std::size_t>(index));
    return rec ? rec->handle : nullptr;
}

OBJHANDLE oapiGetVesselByName(const char* name) {
    if (!name) return nullptr;
    host::VesselRecord* rec = H().vessels.FindByName(name);
    return rec ? rec->handle : nullptr;
}

DWORD oapiGetVesselsNear(OBJHANDLE hRef, double radius, OBJHANDLE* list, DWORD max) {
    const host::VesselRecord* ref = Live(hRef);
    if (!ref) return 0;
    // The result buffer is static, so its storage is reused from one call to the next.
    static std::vector<std::size_t> found;
    H().nearby.Find(H().vessels, ref->body.state.pos, radius, found);
    DWORD count = 0;
    for (const std::size_t i : found) {
        const OBJHANDLE h = H().vessels.At(i)->handle;
        // The reference vessel is left out of its own neighbours.
        if (h == hRef) continue;
        // Only the first max handles are written, but count keeps rising, so a null or short list
        // still learns the total. For example, five vessels near with max 3 writes three handles
        // and returns 5.
        if (list && count < max) list[count] = h;
        ++count;
    }
    return count;
}

void oapiGetRelativePos(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3* pos) {
    glm::dvec3 p1, v1, p2, v2;
    if (!pos) return;
    *pos = Kinematics(hObj, p1, v1) && Kinematics(hRef, p2, v2) ? host::ToVector3(p1 - p2) : VECTOR3{0, 0, 0};
}

void oapiGetRelativeVel(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3* vel) {
    glm::dvec3 p1, v1, p2, v2;
    if (!vel) return;
    *vel = Kinematics(hObj, p1, v1) && Kinematics(hRef, p2, v2) ? host::ToVector3(v1 - v2) : VECTOR3{0, 0, 0};
}

bool oapiGetAirspeedVector(OBJHANDLE hVessel, VECTOR3* speedvec) {
    const host::VesselRecord* rec = H().vessels.Find(hVessel);
    if (!rec || !speedvec) return false;
    *speedvec = host::ToVector3(rec->body.state.vel);
    return true;
}

bool oapiGetHeading(OBJHANDLE hVessel, double* heading) {
    const host::VesselRecord* rec = H().vessels.Find(hVessel);
    if (!rec || !heading) return false;
    *heading = host::AttitudeNow(*rec).heading;
    return true;
}

bool oapiGetAltitude(OBJHANDLE hVessel, double* alt) {
    const host::VesselRecord* rec = H().vessels.Find(hVessel);
    if (!rec || !alt) return false;
    *alt = phys::Altitude(rec->body.state.pos);
    return true;
}

bool oapiGetEquPos(OBJHANDLE hVessel, double* longitude, double* latitude, double* radius) {
    const host::VesselRecord* rec = H().vessels.Find(hVessel);
    if (!rec) return false;
    const phys::EquPos e = phys::ToEquPos(rec->body.state.pos);
    // Each output pointer may be null, so a caller can ask for only the values it needs.
    if (longitude) *longitude = e.lng;
    if (latitude) *latitude = e.lat;
    if (radius) *radius = e.radius;
    return true;
}

double oapiGetSize(OBJHANDLE hObj) {
    // The planet's size is its radius. An unknown handle gives 0.
    if (hObj == host::Registry::PlanetHandle()) return phys::kPlanetRadius;
    const host::VesselRecord* rec = H().vessels.Find(hObj);
    return rec ? rec->body.def.size : 0;
}

double oapiGetSimTime() { return H().clock.Now(); }

double oapiRand() {
    // 53 random bits scaled by 2^-53 - 1: both 0 and 1 can come out.
    return static_cast<double>(H().rng() >> 11) / static_cast<double>((std::uint64_t{1} << 53) - 1);
}

OBJHANDLE oapiSetFocusObject(OBJHANDLE hVessel) {
    const OBJHANDLE previous = H().view.focus;
    // The previous focus is returned only when TakeFocus accepts the new vessel; otherwise the
    // result is null.
    return host::TakeFocus(H(), hVessel) ? previous : nullptr;
}

OBJHANDLE oapiGetFocusObject() { return H().view.focus; }

void oapiCameraAttach(OBJHANDLE hObj, int mode) {
    if (!Live(hObj)) return;
    // Any nonzero mode is folded to 1, so only modes 0 and 1 ever reach AttachCamera.
    host::AttachCamera(H(), hObj, mode == 0 ? 0 : 1);
}

void oapiCameraScaleDist(double dscale) {
    // Zero, negative, infinite and NaN scales are all ignored.
    if (std::isfinite(dscale) && dscale > 0) host::ScaleCameraDistance(H(), dscale);
}

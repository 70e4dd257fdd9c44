// VESSEL members that define a vessel: the host records each so that physics and drawing read it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/Handles.h"
#include "Vessel.h"
#include "core/Host.h"
#include "core/ThrusterLevels.h"
#include "core/VesselStatus.h"
#include "physics/Frames.h"

using host::HandleIndex;
using host::ItemOf;
using host::IndexHandle;
using host::ToGlm;

namespace {

host::VesselRecord* Rec(OBJHANDLE h) { return host::Host::Instance().vessels.Find(h); }

template <class F>
void Define(OBJHANDLE h, F change) {
    if (host::VesselRecord* rec = Rec(h)) change(*rec);
}

std::string Show(double x) {
    char text[32];
    // %g keeps the numbers in messages short: 0.5 prints as 0.5 and 0.0000001 as 1e-07. The
    // 32-character buffer is more than %g needs for a double.
    std::snprintf(text, sizeof text, "%g", x);
    return text;
}
std::string Show(const VECTOR3& v) { return "(" + Show(v.x) + ", " + Show(v.y) + ", " + Show(v.z) + ")"; }

// Each of these tests fails NaN and both infinities, so a non-number is never accepted as a size
// or coefficient.
bool Positive(double x) { return std::isfinite(x) && x > 0; }
bool NotNegative(double x) { return std::isfinite(x) && x >= 0; }
bool Finite(double x) { return std::isfinite(x); }
template <class Test>
bool All(const VECTOR3& v, Test test) {
    // All three components must pass; one bad component fails the whole vector.
    return test(v.x) && test(v.y) && test(v.z);
}

// Says which vessel's definition call was wrong, and how.
void Complain(OBJHANDLE h, const std::string& problem) {
    // For an unknown handle nothing is reported, which matches the silent no-op in Define.
    if (const host::VesselRecord* rec = Rec(h))
        host::Host::Instance().ReportError("vessel '" + rec->name + "' (" + rec->className + "): " + problem);
}

// A value the physics cannot use never enters the definition: the old one stays.
template <class F>
void DefineChecked(OBJHANDLE h, bool ok, const std::string& call, const char* rule, F change) {
    // For example, SetSize(-2) reports "vessel 'X' (C): SetSize(-2): a size must be positive; the
    // old value stays" and leaves the size as it was.
    if (ok)
        Define(h, change);
    else
        Complain(h, call + ": " + rule + "; the old value stays");
}

}  // namespace

VESSEL::VESSEL(OBJHANDLE hVessel, int fmodel) : handle(hVessel), flightModel(fmodel) {}

OBJHANDLE VESSEL::GetHandle() const { return handle; }

const char* VESSEL::GetName() const {
    const host::VesselRecord* rec = Rec(handle);
    // An unknown vessel gives an empty name here, but GetClassNameA gives null, so callers must
    // check the class name before using it.
    return rec ? rec->name.c_str() : "";
}

const char* VESSEL::GetClassNameA() const {
    const host::VesselRecord* rec = Rec(handle);
    return rec ? rec->className.c_str() : nullptr;
}

int VESSEL::GetFlightModel() const { return flightModel; }

void VESSEL::SetSize(double size) const {
    // Positive rejects zero as well, so SetSize(0) is refused in the same way as a negative size.
    DefineChecked(handle, Positive(size), "SetSize(" + Show(size) + ")", "a size must be positive",
                  [&](auto& v) { v.body.def.size = size; });
}
void VESSEL::SetEmptyMass(double mass) const {
    DefineChecked(handle, Positive(mass), "SetEmptyMass(" + Show(mass) + ")", "a mass must be positive",
                  [&](auto& v) { v.body.def.emptyMass = mass; });
}
void VESSEL::SetCW(double zp, double zn, double x, double y) const {
    // All four coefficients must pass, or none of them is stored. Zero is allowed.
    const bool ok = NotNegative(zp) && NotNegative(zn) && NotNegative(x) && NotNegative(y);
    DefineChecked(handle, ok, "SetCW(" + Show(zp) + ", " + Show(zn) + ", " + Show(x) + ", " + Show(y) + ")",
                  "drag coefficients must not be negative",
                  [&](auto& v) { v.body.def.cwZPos = zp, v.body.def.cwZNeg = zn, v.body.def.cwX = x, v.body.def.cwY = y; });
}
void VESSEL::SetWingAspect(double aspect) const {
    // An aspect of 0 is accepted; only negative and non-finite values are refused.
    DefineChecked(handle, NotNegative(aspect), "SetWingAspect(" + Show(aspect) + ")",
                  "an aspect ratio must not be negative", [&](auto& v) { v.body.def.wingAspect = aspect; });
}
void VESSEL::SetWingEffectiveness(double eff) const {
    DefineChecked(handle, NotNegative(eff), "SetWingEffectiveness(" + Show(eff) + ")",
                  "an effectiveness must not be negative", [&](auto& v) { v.body.def.wingEffectiveness = eff; });
}
void VESSEL::SetCrossSections(const VECTOR3& cs) const {
    // Each of the three cross-section areas is checked on its own, and one bad area rejects the
    // whole vector.
    DefineChecked(handle, All(cs, NotNegative), "SetCrossSections" + Show(cs), "areas must not be negative",
                  [&](auto& v) { v.body.def.crossSections = ToGlm(cs); });
}
void VESSEL::SetRotDrag(const VECTOR3& rd) const {
    DefineChecked(handle, All(rd, NotNegative), "SetRotDrag" + Show(rd), "drag coefficients must not be negative",
                  [&](auto& v) { v.body.def.rotDrag = ToGlm(rd); });
}
void VESSEL::SetPitchMomentScale(double s) const {
    // Pitch and bank scales may be negative or zero; only NaN and infinities are refused.
    DefineChecked(handle, Finite(s), "SetPitchMomentScale(" + Show(s) + ")", "a scale must be a finite number",
                  [&](auto& v) { v.body.def.pitchMomentScale = s; });
}
void VESSEL::SetBankMomentScale(double s) const {
    DefineChecked(handle, Finite(s), "SetBankMomentScale(" + Show(s) + ")", "a scale must be a finite number",
                  [&](auto& v) { v.body.def.bankMomentScale = s; });
}
void VESSEL::SetPMI(const VECTOR3& pmi) const {
    // All three principal moments must be strictly positive, so a zero moment on any axis rejects
    // the vector.
    DefineChecked(handle, All(pmi, Positive), "SetPMI" + Show(pmi), "principal moments must be positive",
                  [&](auto& v) { v.body.def.pmi = ToGlm(pmi); });
}
void VESSEL::SetTrimScale(double s) const {
    DefineChecked(handle, Finite(s), "SetTrimScale(" + Show(s) + ")", "a scale must be a finite number",
                  [&](auto& v) { v.def.trimScale = s; });
}
// The camera offset, lift function, dock parameters and focus flag are stored without any check.
void VESSEL::SetCameraOffset(const VECTOR3& co) const { Define(handle, [&](auto& v) { v.def.cameraOffset = ToGlm(co); }); }
// A null function pointer is stored just as it is given.
void VESSEL::SetLiftCoeffFunc(LiftCoeffFunc f) const { Define(handle, [&](auto& v) { v.body.def.liftCoeff = f; }); }
void VESSEL::SetDockParams(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const {
    Define(handle, [&](auto& v) { v.def.dockPos = ToGlm(pos), v.def.dockDir = ToGlm(dir), v.def.dockRot = ToGlm(rot); });
}
void VESSEL::SetTouchdownPoints(const VECTOR3& p1, const VECTOR3& p2, const VECTOR3& p3) const {
    // A single non-finite coordinate among the nine rejects all three points together.
    DefineChecked(handle, All(p1, Finite) && All(p2, Finite) && All(p3, Finite),
                  "SetTouchdownPoints(" + Show(p1) + ", " + Show(p2) + ", " + Show(p3) + ")",
                  "points must be finite", [&](auto& v) { v.body.def.touchdown = {ToGlm(p1), ToGlm(p2), ToGlm(p3)}; });
}
void VESSEL::SetSurfaceFrictionCoeff(double lng, double lat) const {
    // Zero friction is allowed on either axis.
    DefineChecked(handle, NotNegative(lng) && NotNegative(lat),
                  "SetSurfaceFrictionCoeff(" + Show(lng) + ", " + Show(lat) + ")",
                  "friction coefficients must not be negative",
                  [&](auto& v) { v.body.def.frictionLng = lng, v.body.def.frictionLat = lat; });
}
void VESSEL::SetCOG_elev(double h) const {
    DefineChecked(handle, Finite(h), "SetCOG_elev(" + Show(h) + ")", "a height must be finite",
                  [&](auto& v) { v.def.cogElev = h; });
}
void VESSEL::SetEnableFocus(bool enable) const { Define(handle, [&](auto& v) { v.def.focusEnabled = enable; }); }

PROPELLANT_HANDLE VESSEL::CreatePropellantResource(double maxmass, double mass, double efficiency) const {
    host::VesselRecord* rec = Rec(handle);
    if (!rec) return nullptr;
    const std::string call = "CreatePropellantResource(" + Show(maxmass) + ", " + Show(mass) + ", " +
                             Show(efficiency) + ")";
    host::Tank tank;
    // A negative or non-finite capacity becomes 0. For example, CreatePropellantResource(-5, 3,
    // 0.9) gets capacity 0 and then mass min(3, 0) = 0.
    if (!NotNegative(maxmass)) Complain(handle, call + ": a capacity must not be negative; the tank holds nothing");
    tank.capacity = NotNegative(maxmass) ? maxmass : 0;
    if (std::isnan(mass)) Complain(handle, call + ": the propellant mass is not a number; the tank is filled");
    // A negative or NaN mass fills the tank to capacity, and only the NaN case is reported. Any
    // other mass is capped at the capacity: with capacity 100, a mass of 150 stores 100 and a mass
    // of -1 stores 100.
    tank.mass = mass < 0 || std::isnan(mass) ? tank.capacity : std::min(mass, tank.capacity);
    if (!Positive(efficiency)) Complain(handle, call + ": an efficiency must be positive; it is taken as 1");
    // An efficiency that is zero, negative or not finite is replaced by 1.
    tank.efficiency = Positive(efficiency) ? efficiency : 1;
    rec->body.def.tanks.push_back(tank);
    // The handle encodes the tank's index, starting at 0, and GetPropellantHandleByIndex rebuilds
    // the same handle from that index.
    return IndexHandle<PROPELLANT_HANDLE>(rec->body.def.tanks.size() - 1);
}

PROPELLANT_HANDLE VESSEL::GetPropellantHandleByIndex(DWORD idx) const {
    const host::VesselRecord* rec = Rec(handle);
    // An index past the last tank, or an unknown vessel, gives null.
    return rec && idx < rec->body.def.tanks.size() ? IndexHandle<PROPELLANT_HANDLE>(idx) : nullptr;
}

void VESSEL::SetPropellantMass(PROPELLANT_HANDLE ph, double mass) const {
    host::VesselRecord* rec = Rec(handle);
    host::Tank* tank = rec ? ItemOf(rec->body.def.tanks, ph) : nullptr;
    // An unknown tank or a NaN mass leaves the mass unchanged. Any other value is clamped to the
    // range from 0 to the capacity, so 120 in a tank of 100 stores 100.
    if (!tank || std::isnan(mass)) return;
    tank->mass = std::clamp(mass, 0.0, tank->capacity);
}

double VESSEL::GetPropellantMass(PROPELLANT_HANDLE ph) const {
    host::VesselRecord* rec = Rec(handle);
    const host::Tank* tank = rec ? ItemOf(rec->body.def.tanks, ph) : nullptr;
    // An unknown vessel or tank reads as 0.
    return tank ? tank->mass : 0;
}

THRUSTER_HANDLE VESSEL::CreateThruster(const VECTOR3& pos, const VECTOR3& dir, double maxth0, PROPELLANT_HANDLE hp,
                                       double isp0, double isp_ref, double p_ref) const {
    host::VesselRecord* rec = Rec(handle);
    if (!rec) return nullptr;
    // Thrusters are numbered from 1 in messages, which is the index the new one will get plus one.
    const std::string call = "CreateThruster: thruster " + std::to_string(rec->body.def.thrusters.size() + 1);
    host::Thruster th;
    th.pos = ToGlm(pos);
    th.dir = ToGlm(dir);
    th.maxThrust = maxth0;
    // A handle that names none of this vessel's tanks stores -1 as the tank.
    th.tank = ItemOf(rec->body.def.tanks, hp) ? static_cast<int>(HandleIndex(hp)) : -1;
    th.isp = isp0;
    th.ispRef = isp_ref;
    th.pRef = p_ref;
    // A thruster the physics cannot fire is kept, so handles stay in step, but gives no thrust.
    const double length = glm::length(th.dir);
    // A non-finite position, a zero or non-finite direction, or a negative or NaN maximum thrust
    // disables the thruster.
    if (!All(pos, Finite) || !std::isfinite(length) || length == 0 || !NotNegative(maxth0)) {
        Complain(handle, call + " at " + Show(pos) + " along " + Show(dir) + " with " + Show(maxth0) +
                             " N cannot push; it gives no thrust");
        // Position, direction and thrust are zeroed, but the thruster is still appended below.
        th.pos = th.dir = glm::dvec3(0);
        th.maxThrust = 0;
    } else {
        // The direction is normalised, so any length works: (0, 0, 2) becomes (0, 0, 1).
        th.dir /= length;
    }
    // These two checks only report. The tank index and isp keep the values given.
    if (th.tank < 0) Complain(handle, call + " has no propellant tank; it gives no thrust");
    if (!Positive(isp0)) Complain(handle, call + " has specific impulse " + Show(isp0) + "; it gives no thrust");
    // An ispRef of 0 skips this check. Any other value needs a non-negative reference impulse and
    // a positive reference pressure, or it is reset to 0; a NaN isp_ref is reset too, since NaN !=
    // 0.
    if (th.ispRef != 0 && !(NotNegative(isp_ref) && Positive(p_ref))) {
        Complain(handle, call + " has reference impulse " + Show(isp_ref) + " at " + Show(p_ref) +
                             " Pa; its thrust does not depend on pressure");
        th.ispRef = 0;
    }
    rec->body.def.thrusters.push_back(th);
    return IndexHandle<THRUSTER_HANDLE>(rec->body.def.thrusters.size() - 1);
}

THGROUP_HANDLE VESSEL::CreateThrusterGroup(THRUSTER_HANDLE* th, int nth, THGROUP_TYPE thgt) const {
    host::VesselRecord* rec = Rec(handle);
    // Null is returned for an unknown vessel, a type outside [0, THGROUP_COUNT), a negative count,
    // or a null array with members.
    if (!rec || thgt < 0 || thgt >= THGROUP_COUNT || nth < 0 || (nth > 0 && !th)) return nullptr;
    std::vector<int> members;
    for (int i = 0; i < nth; ++i) {
        // Handles that name no thruster of this vessel are dropped silently, so a group can end up
        // empty.
        if (ItemOf(rec->body.def.thrusters, th[i])) members.push_back(static_cast<int>(HandleIndex(th[i])));
    }
    // The new group replaces any earlier group of the same type.
    rec->def.groups[thgt] = std::move(members);
    host::MixAttitude(*rec);
    // The group handle comes from the type, so creating the same type twice returns the same
    // handle.
    return IndexHandle<THGROUP_HANDLE>(static_cast<std::size_t>(thgt));
}

void VESSEL::SetThrusterLevel(THRUSTER_HANDLE th, double level) const {
    host::VesselRecord* rec = Rec(handle);
    host::Thruster* thruster = rec ? ItemOf(rec->body.def.thrusters, th) : nullptr;
    if (!thruster || std::isnan(level)) return;
    // A NaN level is ignored. Other levels are clamped to the range 0 to 1, so 1.5 stores 1.
    thruster->level = std::clamp(level, 0.0, 1.0);
}

double VESSEL::GetThrusterLevel(THRUSTER_HANDLE th) const {
    host::VesselRecord* rec = Rec(handle);
    const host::Thruster* thruster = rec ? ItemOf(rec->body.def.thrusters, th) : nullptr;
    // The reading comes from physics::RunLevel applied to the thruster, not from the level field
    // read directly.
    return thruster ? host::physics::RunLevel(*thruster) : 0;
}

void VESSEL::SetThrusterGroupLevel(THGROUP_TYPE thgt, double level) const {
    // Group and attitude levels are handed to the ThrusterLevels functions; an unknown vessel does
    // nothing.
    if (host::VesselRecord* rec = Rec(handle)) host::SetGroupLevel(*rec, thgt, level);
}

double VESSEL::GetThrusterGroupLevel(THGROUP_TYPE thgt) const {
    const host::VesselRecord* rec = Rec(handle);
    return rec ? host::GroupLevel(*rec, thgt) : 0;
}

void VESSEL::SetAttitudeRotLevel(int axis, double level) const {
    if (host::VesselRecord* rec = Rec(handle)) host::SetAttitudeLevel(*rec, axis, level);
}

UINT VESSEL::AddMesh(const char* meshname, const VECTOR3* ofs) const {
    host::VesselRecord* rec = Rec(handle);
    // Nothing is added for an unknown vessel or a null mesh name.
    if (!rec || !meshname) return 0;
    // A mesh that cannot be read is reported and left empty: the vessel still flies, unseen.
    host::Host& h = host::Host::Instance();
    // Any problem reading the mesh goes to ReportError through this callback.
    auto mesh = h.meshes.Get(meshname, [&](const std::string& problem) { h.ReportError(problem); });
    rec->def.meshes.push_back({meshname, ofs ? ToGlm(*ofs) : glm::dvec3(0), std::move(mesh)});
    // Meshes are numbered from 0 in the order they are added.
    return static_cast<UINT>(rec->def.meshes.size() - 1);
}

bool VESSEL::ClearMeshes(bool) const {
    host::VesselRecord* rec = Rec(handle);
    if (!rec) return false;
    // Every mesh is removed, and a MeshesCleared event carrying the vessel's name and class
    // follows.
    rec->def.meshes.clear();
    host::Host& h = host::Host::Instance();
    h.events.Emit({host::Event::Kind::MeshesCleared, h.clock.Now(), handle, h.inCallbackOf, rec->name, rec->className, 0});
    return true;
}

UINT VESSEL::AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, const VECTOR3& pos, const VECTOR3& dir,
                        SURFHANDLE tex) const {
    host::VesselRecord* rec = Rec(handle);
    if (!rec) return 0;
    rec->def.exhausts.push_back({static_cast<int>(HandleIndex(th)), lscale, wscale, ToGlm(pos), ToGlm(dir), tex});
    // Exhausts are numbered from 0 in the order they are added.
    return static_cast<UINT>(rec->def.exhausts.size() - 1);
}

namespace {

PSTREAM_HANDLE AddStream(OBJHANDLE h, const PARTICLESTREAMSPEC* pss, const VECTOR3& pos, const VECTOR3& dir,
                         const double* level, long thruster) {
    host::VesselRecord* rec = Rec(h);
    if (!rec) return nullptr;
    host::ParticleStream s;
    // A null spec leaves the stream's spec as it was default-built.
    if (pss) s.spec = *pss;
    s.pos = ToGlm(pos);
    s.dir = ToGlm(dir);
    // The caller's pointer is stored, not the value it points to; exhaust streams pass null.
    s.level = level;
    // -1 ties the stream to no thruster.
    s.thruster = static_cast<int>(thruster);
    rec->def.streams.push_back(s);
    return IndexHandle<PSTREAM_HANDLE>(rec->def.streams.size() - 1);
}

}  // namespace

PSTREAM_HANDLE VESSEL::AddExhaustStream(THRUSTER_HANDLE th, const VECTOR3& pos, PARTICLESTREAMSPEC* pss) const {
    // Exhaust streams point against their thruster's thrust.
    host::VesselRecord* rec = Rec(handle);
    const host::Thruster* thruster = rec ? ItemOf(rec->body.def.thrusters, th) : nullptr;
    // An unknown thruster gives the direction (0, 0, -1).
    const VECTOR3 dir = thruster ? host::ToVector3(-thruster->dir) : VECTOR3{0, 0, -1};
    return AddStream(handle, pss, pos, dir, nullptr, HandleIndex(th));
}

bool VESSEL::DelExhaustStream(PSTREAM_HANDLE ch) const {
    host::VesselRecord* rec = Rec(handle);
    host::ParticleStream* stream = rec ? ItemOf(rec->def.streams, ch) : nullptr;
    // Deleting only marks the stream dead, so later streams keep their indices and handles. A
    // second delete of the same stream returns false.
    if (!stream || !stream->alive) return false;
    stream->alive = false;
    return true;
}

PSTREAM_HANDLE VESSEL::AddParticleStream(PARTICLESTREAMSPEC* pss, const VECTOR3& pos, const VECTOR3& dir,
                                         double* lvl) const {
    // A particle stream is tied to no thruster, hence -1.
    return AddStream(handle, pss, pos, dir, lvl, -1);
}

/*
 * Changes the host's view state: focus, camera target, mode, distance and orbit angles. Each real
 * change of focus, camera or distance is announced as an event carrying the vessel's name, class,
 * camera mode and distance. SetFocus also calls clbkFocusChanged on the vessel losing the focus
 * and on the one gaining it. TakeFocus and NextWatchable only pick vessels that are not deleted
 * and allow focus. Setting a value equal to the current one emits nothing, and orbiting emits no
 * event at all.
 */
#include "ViewControl.h"

#include <algorithm>
#include <cmath>

#include "Host.h"
#include "Vessel.h"

namespace host {

namespace {

void EmitView(Host& host, Event::Kind kind, OBJHANDLE vessel) {
    const VesselRecord* rec = host.vessels.Find(vessel);
    // A handle with no record still gives an event, with an empty name and class; inCallbackOf
    // records whose callback was running at the time.
    Event e{kind, host.clock.Now(), vessel, host.inCallbackOf, rec ? rec->name : std::string(),
            rec ? rec->className : std::string(), host.view.cameraMode};
    e.distance = host.view.cameraDistance;
    host.events.Emit(e);
}

}  // namespace

void SetFocus(Host& host, OBJHANDLE vessel) {
    const OBJHANDLE previous = host.view.focus;
    if (vessel == previous) return;
    host.view.focus = vessel;
    // The event goes out before either vessel is told of the change.
    EmitView(host, Event::Kind::FocusChanged, vessel);
    // Records are found afresh: the first callback may delete the other vessel.
    if (VesselRecord* old = host.vessels.Find(previous); old && old->instance && !old->deleted)
        old->instance->clbkFocusChanged(false, vessel, previous);
    if (VesselRecord* now = host.vessels.Find(vessel); now && now->instance && !now->deleted)
        now->instance->clbkFocusChanged(true, vessel, previous);
}

bool TakeFocus(Host& host, OBJHANDLE vessel) {
    const VesselRecord* rec = host.vessels.FindLive(vessel);
    if (!rec || !rec->def.focusEnabled) return false;
    SetFocus(host, vessel);
    return true;
}

void AttachCamera(Host& host, OBJHANDLE target, int mode) {
    if (target == host.view.cameraTarget && mode == host.view.cameraMode) return;
    host.view.cameraTarget = target;
    host.view.cameraMode = mode;
    EmitView(host, Event::Kind::CameraChanged, target);
}

void ScaleCameraDistance(Host& host, double factor) {
    // Zero, negatives, NaN and infinity are rejected, so the distance can never collapse to 0 or
    // flip sign.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    SetCameraDistance(host, host.view.cameraDistance * factor);
}

void SetCameraDistance(Host& host, double distance) {
    if (!std::isfinite(distance)) return;
    // E.g. a distance of 6 scaled by 2 gives 12, which is held to 8.
    distance = std::clamp(distance, kMinCameraDistance, kMaxCameraDistance);
    // The comparison comes after clamping, so scaling again at a limit emits no event.
    if (distance == host.view.cameraDistance) return;
    host.view.cameraDistance = distance;
    EmitView(host, Event::Kind::CameraChanged, host.view.cameraTarget);
}

void OrbitCamera(Host& host, double yaw, double pitch) {
    constexpr double kLowest = -0.1, kHighest = 1.5;  // rad
    // remainder keeps yaw within -pi..pi however many turns are added; e.g. 3 plus 1 gives about
    // -2.28.
    host.view.orbitYaw = std::remainder(host.view.orbitYaw + yaw, 2 * M_PI);
    host.view.orbitPitch = std::clamp(host.view.orbitPitch + pitch, kLowest, kHighest);
}

}  // namespace host

namespace host {

OBJHANDLE NextWatchable(const Host& host, OBJHANDLE current) {
    const std::vector<VesselRecord*>& all = host.vessels.InOrder();
    if (all.empty()) return nullptr;
    const auto at = std::find_if(all.begin(), all.end(), [&](const VesselRecord* r) { return r->handle == current; });
    // An unknown current starts the search at the last index, so the first candidate is index 0.
    const std::size_t start = at == all.end() ? all.size() - 1 : static_cast<std::size_t>(at - all.begin());
    // i runs up to the size, so current itself is the last candidate; with only one flyable
    // vessel, that vessel is returned.
    for (std::size_t i = 1; i <= all.size(); ++i) {
        const VesselRecord* rec = all[(start + i) % all.size()];
        if (!rec->deleted && rec->def.focusEnabled) return rec->handle;
    }
    return nullptr;
}

}  // namespace host

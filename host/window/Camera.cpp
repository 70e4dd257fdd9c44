/*
 * Works out where the window's camera stands and which way it faces. It uses the camera target, or
 * the focus vessel when the mode is 0 or the target is not live. If neither is live, the previous
 * eye is returned unchanged. Mode 0 sits at the vessel's camera offset with the vessel's axes; any
 * other mode sits behind and above the vessel and turns to face it.
 */
#include "Camera.h"

#include "core/Host.h"

namespace host {

namespace {

// A handle counts only while its record exists and is not flagged deleted.
const VesselRecord* Live(const Host& host, OBJHANDLE handle) {
    const VesselRecord* rec = host.vessels.Find(handle);
    return rec && !rec->deleted ? rec : nullptr;
}

}  // namespace

Eye EyeOf(const Host& host, const Eye& previous) {
    const VesselRecord* target = Live(host, host.view.cameraTarget);
    if (host.view.cameraMode == 0 || !target) target = Live(host, host.view.focus);
    if (!target) return previous;
    const glm::dmat3& rot = target->body.state.rot;
    Eye eye;
    eye.right = rot[0];
    eye.up = rot[1];
    eye.forward = rot[2];
    if (host.view.cameraMode == 0) {
        eye.pos = target->body.state.pos + rot * target->def.cameraOffset;
        return eye;
    }
    const double distance = kExternalSizes * target->body.def.size * host.view.cameraDistance;
    // The eye sits back along the vessel's own -z and up by 0.3 of that distance: at 100 m back it
    // is 30 m up.
    eye.pos = target->body.state.pos + rot * glm::dvec3(0, 0.3 * distance, -distance);
    // Look down at the target so it sits in the middle of the view.
    eye.forward = glm::normalize(target->body.state.pos - eye.pos);
    // Right is built from the vessel's up and the new forward, so the view keeps the vessel's
    // roll. Up is then crossed back so that the three axes stay square.
    eye.right = glm::normalize(glm::cross(rot[1], eye.forward));
    eye.up = glm::cross(eye.forward, eye.right);
    return eye;
}

}  // namespace host

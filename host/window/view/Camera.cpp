#include "Camera.h"

#include <algorithm>
#include <cmath>

#include "core/Host.h"
#include "physics/Frames.h"

namespace host {

namespace {

// Orbits the target upright with its local horizon, however the target lies (a wreck may be on
// its back), and never goes below the ground.
Eye ExternalEye(const Host& host, const VesselRecord& target) {
    const glm::dvec3 centre = target.body.state.pos;
    const glm::dmat3 horizon = physics::HorizonToGlobal(centre);
    const glm::dvec3 up = horizon[1];
    glm::dvec3 nose = target.body.state.rot[2] - up * glm::dot(target.body.state.rot[2], up);
    // Nose straight up or down: any horizontal direction will do.
    nose = glm::length(nose) > 1e-6 ? glm::normalize(nose) : horizon[2];
    const glm::dvec3 side = glm::cross(up, nose);
    const double yaw = host.view.orbitYaw, pitch = host.view.orbitPitch;
    const glm::dvec3 from = std::cos(pitch) * (-std::cos(yaw) * nose + std::sin(yaw) * side) + std::sin(pitch) * up;
    const double distance = kExternalSizes * target.body.def.size * host.view.cameraDistance;
    Eye eye;
    eye.pos = centre + distance * from;
    const double height = physics::Altitude(eye.pos);
    if (height < kMinEyeHeight) eye.pos += (kMinEyeHeight - height) * glm::normalize(eye.pos);
    eye.forward = glm::normalize(centre - eye.pos);
    eye.right = glm::normalize(glm::cross(up, eye.forward));
    eye.up = glm::cross(eye.forward, eye.right);
    return eye;
}

}  // namespace

Eye EyeOf(const Host& host, const Eye& previous) {
    const VesselRecord* target = host.vessels.FindLive(host.view.cameraTarget);
    if (host.view.cameraMode == 0 || !target) target = host.vessels.FindLive(host.view.focus);
    if (!target) return previous;
    if (host.view.cameraMode != 0) return ExternalEye(host, *target);
    const glm::dmat3& rot = target->body.state.rot;
    Eye eye;
    eye.right = rot[0];
    eye.up = rot[1];
    eye.forward = rot[2];
    eye.pos = target->body.state.pos + rot * target->def.cameraOffset;
    return eye;
}

}  // namespace host

#include "MouseAim.h"

#include <algorithm>
#include <cmath>

#include "FlightControls.h"
#include "core/Host.h"

namespace host {

namespace {

constexpr double kHighest = 85 * M_PI / 180;  // the marker's elevation either way
constexpr double kCameraAbove = 0.15;          // rad the camera looks down over the fighter

const VesselRecord* Focus(const Host& host) { return host.vessels.FindLive(host.view.focus); }

glm::dvec3 LocalUp(const VesselRecord& rec) {
    const glm::dvec3& pos = rec.body.state.pos;
    return glm::length(pos) > 0 ? glm::normalize(pos) : glm::dvec3{0, 1, 0};
}

}  // namespace

glm::dvec3 AimOf(const Host& host, const FlightControls& controls) {
    const VesselRecord* rec = Focus(host);
    if (!rec) return glm::dvec3(0);
    return glm::length(controls.aim) > 0 ? controls.aim : rec->body.state.rot[2];
}

void AimAt(const Host& host, FlightControls& controls, double elevation) {
    controls.aim = glm::dvec3(0);
    MoveAim(host, controls, 0, -M_PI);
    MoveAim(host, controls, 0, kHighest + elevation);
}

void MoveAim(const Host& host, FlightControls& controls, double right, double up) {
    const VesselRecord* rec = Focus(host);
    if (!rec || !std::isfinite(right) || !std::isfinite(up)) return;
    const glm::dvec3 aim = AimOf(host, controls), vertical = LocalUp(*rec);
    const double elevation = std::asin(std::clamp(glm::dot(aim, vertical), -1.0, 1.0));
    glm::dvec3 level = aim - vertical * glm::dot(aim, vertical);
    // Straight up or down: the nose's heading will do.
    if (glm::length(level) < 1e-6) level = rec->body.state.rot[2] - vertical * glm::dot(rec->body.state.rot[2], vertical);
    if (glm::length(level) < 1e-6) return;
    level = glm::normalize(level);
    // Right of the heading, seen from above (the vessel's frame turns the same way as the world's).
    const glm::dvec3 side = glm::cross(vertical, level);
    const glm::dvec3 heading = std::cos(right) * level + std::sin(right) * side;
    const double raised = std::clamp(elevation + up, -kHighest, kHighest);
    controls.aim = glm::normalize(std::cos(raised) * heading + std::sin(raised) * vertical);
}

void FollowAim(Host& host, const FlightControls& controls) {
    const VesselRecord* rec = Focus(host);
    if (!controls.mouseAim || !rec || host.view.cameraMode == 0) return;
    if (host.view.cameraTarget && host.view.cameraTarget != host.view.focus) return;
    // The orbit counts round from behind the nose's heading and up from the horizon.
    const glm::dvec3 aim = AimOf(host, controls), vertical = LocalUp(*rec);
    glm::dvec3 nose = rec->body.state.rot[2] - vertical * glm::dot(rec->body.state.rot[2], vertical);
    if (glm::length(nose) < 1e-6) return;
    nose = glm::normalize(nose);
    const glm::dvec3 side = glm::cross(vertical, nose);
    host.view.orbitYaw = std::atan2(-glm::dot(aim, side), glm::dot(aim, nose));
    host.view.orbitPitch = std::clamp(kCameraAbove - std::asin(std::clamp(glm::dot(aim, vertical), -1.0, 1.0)), -0.1, 1.5);
}

}  // namespace host

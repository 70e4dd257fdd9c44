#include "AimMarks.h"

#include <algorithm>
#include <cmath>

#include "core/Host.h"

namespace host {

namespace {

constexpr double kMarkDistance = 2000;  // m ahead of the vessel a direction is drawn at

// Where a point lands on the screen, held within its edges; straight behind the eye, at the bottom.
glm::ivec2 OnScreen(const HUDPAINTSPEC& spec, const EyeBasis& eye, const glm::dvec3& point, int margin) {
    const glm::dvec3 d = point - eye.pos;
    const double ahead = glm::dot(d, eye.forward), x = glm::dot(d, eye.right), y = glm::dot(d, eye.up);
    const double pixelsPerRadian = spec.Scale * 180 / M_PI;
    glm::dvec2 at{x, -y};
    if (ahead > 1e-6 * glm::length(d)) {
        at *= pixelsPerRadian / ahead;
    } else {
        // Behind: pushed out to the edge in its direction across the screen.
        at = glm::length(at) > 0 ? glm::normalize(at) * 1e6 : glm::dvec2{0, 1e6};
    }
    const double halfW = spec.W / 2.0 - margin, halfH = spec.H / 2.0 - margin;
    const double shrink = std::max({1.0, std::abs(at.x) / halfW, std::abs(at.y) / halfH});
    at /= shrink;
    return {spec.CX + static_cast<int>(std::lround(at.x)), spec.CY + static_cast<int>(std::lround(at.y))};
}

}  // namespace

HudFrame DrawAimMarks(const Host& host, const HUDPAINTSPEC& spec, const EyeBasis& eye, const glm::dvec3& aim) {
    HudFrame frame;
    frame.spec = spec;
    const VesselRecord* rec = host.vessels.Find(host.view.focus);
    if (!rec || rec->deleted || !(glm::length(aim) > 0)) return frame;
    const glm::dvec3& pos = rec->body.state.pos;
    const int r = std::max(6, spec.Markersize);
    const glm::ivec2 a = OnScreen(spec, eye, pos + kMarkDistance * aim, r + 2);
    frame.ellipses.push_back({a.x - r, a.y - r, a.x + r, a.y + r});
    frame.lines.push_back({a.x, a.y - r - r / 2, a.x, a.y - r});  // a tick on top, so it reads as the aim
    const int c = std::max(4, r / 2);
    const glm::ivec2 n = OnScreen(spec, eye, pos + kMarkDistance * rec->body.state.rot[2], c + 2);
    frame.lines.push_back({n.x - c, n.y - c, n.x + c, n.y + c});
    frame.lines.push_back({n.x - c, n.y + c, n.x + c, n.y - c});
    return frame;
}

}  // namespace host

// The mouse aim's marks over the world: a circle where the aim marker points and a small cross
// where the nose points, both seen from the eye as directions from the focus vessel.
#pragma once

#include <glm/glm.hpp>

#include "HudFrame.h"

namespace host {

class Host;

// The eye the marks are seen from, global frame.
struct EyeBasis {
    glm::dvec3 pos{0}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
};

// The marks for the focus vessel and an aim direction (global, unit); an empty frame without a
// focus vessel. A mark behind the eye or off the screen is held at the screen's edge.
HudFrame DrawAimMarks(const Host& host, const HUDPAINTSPEC& spec, const EyeBasis& eye, const glm::dvec3& aim);

}  // namespace host

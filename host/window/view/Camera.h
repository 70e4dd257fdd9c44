// Where the window looks from: the host's view turned into an eye and its axes.
#pragma once

#include <glm/glm.hpp>

#include "window/settings/ViewSettings.h"

namespace host {

class Host;

// Axes in the global frame; right, up and forward keep the vessel frame's handedness, so a
// vessel's right side shows on the right of the screen.
struct Eye {
    glm::dvec3 pos{0};
    glm::dvec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    double fieldOfView = kDefaultFieldOfView;  // degrees, vertical
};

// The external camera's distance from its target at a camera distance of 1, in vessel sizes.
constexpr double kExternalSizes = 4;
constexpr double kMinEyeHeight = 3;  // m above the ground

// Mode 0 sits at the focus vessel's camera offset looking along its nose; mode 1 orbits the camera
// target (the focus vessel if none) where the host's orbit angles put it, upright with the
// horizon, at a distance that scales with the host's camera distance, and at least kMinEyeHeight
// above the ground. With no vessel to look from, the eye stays where it was.
Eye EyeOf(const Host& host, const Eye& previous);

}  // namespace host

// How the player likes the view drawn: what the settings file says, handed to the renderer.
#pragma once

#include <glm/glm.hpp>

namespace host {

constexpr double kDefaultFieldOfView = 50;  // degrees, vertical
// The HUD's colour unless the player's settings choose another.
constexpr glm::vec3 kHudGreen{0.35f, 1.0f, 0.45f};

struct ViewSettings {
    double fieldOfView = kDefaultFieldOfView;  // degrees, vertical; the HUD's pixels per degree follow it
    glm::vec3 hudColour = kHudGreen;          // of the HUD's and the radar's marks
    double hudScale = 1;                      // of the HUD's marks and texts; their places stay true
};

}  // namespace host

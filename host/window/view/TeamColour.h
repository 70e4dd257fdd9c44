// The colour a fighter is painted in. The host cannot see a module's team, so the team is read
// from the vessel's name the way a player reads it: "Red-2", "Red-2*" and "RED" fly together.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace host {

// A colour named in the name's stem (the letters before a digit, '-', '_', '*' or space) paints
// the vessel in it; another stem picks a colour of a fixed palette by its letters, case aside.
glm::vec3 TeamColourOf(const std::string& vesselName);

}  // namespace host

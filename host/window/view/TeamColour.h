// The colour a vessel is painted in, by the team its module gave it (oapiSetVesselTeam).
#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace host {

// The player's side (team 0 and below) in a colour of its own; teams 1, 2, 3, 4 in red, blue,
// green and gold, as the bundled battles name them, and further teams in further colours; a
// vessel without a team in grey.
glm::vec3 TeamColourOf(std::optional<int> team);

}  // namespace host

/*
 * Maps a vessel's optional team number to a paint colour: grey with no team, one colour for the
 * player's side, and a repeating palette for every other team.
 */
#include "TeamColour.h"

#include <iterator>

#include "core/VesselRecord.h"

namespace host {

namespace {

constexpr glm::vec3 kPlayerSide{0.25f, 0.65f, 0.60f};
constexpr glm::vec3 kNoTeam{0.50f, 0.52f, 0.55f};
constexpr glm::vec3 kTeams[] = {
    {0.80f, 0.16f, 0.12f},  // red
    {0.16f, 0.32f, 0.85f},  // blue
    {0.20f, 0.62f, 0.22f},  // green
    {0.85f, 0.66f, 0.18f},  // gold
    {0.95f, 0.48f, 0.10f},  // orange
    {0.52f, 0.22f, 0.68f},  // purple
    {0.92f, 0.92f, 0.92f},  // white
    {0.88f, 0.50f, 0.45f},  // salmon
};

}  // namespace

glm::vec3 TeamColourOf(std::optional<int> team) {
    if (!team) return kNoTeam;
    if (OnPlayersSide(*team)) return kPlayerSide;
    // Cycles through the eight colours: team 1 gets red, team 8 salmon, team 9 red again and team
    // 10 blue.
    return kTeams[(*team - 1) % static_cast<int>(std::size(kTeams))];
}

}  // namespace host

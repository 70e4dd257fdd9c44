// The start of a networked game, made by the server from its scenario and the players who joined.
#pragma once

#include <string>
#include <vector>

#include "Messages.h"

namespace host {
class Host;
}

namespace host::net {

struct PlayerWish {
    std::string name;
    int team = 0;
};

// The scenario with a fighter for every player, by slot: the scenario's focus fighter for the first
// player of its team; for every other player a new fighter named after the player (made unique),
// beside the first fighter of the player's team (or the focus fighter), with the autopilot off.
// Start::slot is left for each receiver. Throws Error naming the scenario when it does not read or
// has no fighter to fly beside.
Start ComposeStart(const std::string& scenarioText, const std::string& source, const std::vector<PlayerWish>& players);

// A player who joins the game under way: a new fighter named after the player (made unique), in
// echelon off the first fighter in play of the player's team (or any in play) high enough that
// the echelon's place is in the air, at the step given. Throws Error when none flies so high.
Newcomer ComposeNewcomer(const Host& host, const PlayerWish& player, int slot, std::uint64_t step);

}  // namespace host::net

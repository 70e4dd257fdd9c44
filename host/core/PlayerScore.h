// The player's own score, counted by the host from who shot whom: the shells the player's side
// fired, the vessels they brought down and the player's side's own losses. The game's FRAGS count
// every enemy lost by its rules, whoever shot it; this counts what the player did. The player's
// side is team 0 and below (VesselRecord::team).
#pragma once

#include <memory>
#include <set>

#include "HostTypes.h"
#include "base/Events.h"

namespace host {

class Host;
struct VesselRecord;

struct PlayerScore {
    int shots = 0;   // shells the player's side fired
    int hits = 0;    // vessels those shells brought down, friends included
    int kills = 0;   // of those, vessels of another team
    int losses = 0;  // the player's side's vessels brought down, by gunfire or a crash

    // Hits per shot, 0 before the first shot.
    double HitShare() const { return shots > 0 ? static_cast<double>(hits) / shots : 0; }
};

// The vessel with a side that this event wrecks (it lost its looks), else null. A shell's burst
// is no loss.
const VesselRecord* WreckedBy(const Host& host, const Event& event);

class ScoreKeeper {
public:
    // Counts from now until the host's next reset.
    void Listen(Host& host);
    const PlayerScore& Score() const { return state->score; }

private:
    struct State {
        std::set<OBJHANDLE> playerShells;  // live shells the player's side fired
        PlayerScore score;
    };
    std::shared_ptr<State> state = std::make_shared<State>();  // shared with the listener
};

}  // namespace host

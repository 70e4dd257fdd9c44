/*
 * Counts the player's score from the host's event stream. A listener notes each shell made during
 * the step of a player's-side vessel and forgets it when the shell is deleted. When a vessel with
 * a side loses its meshes, the listener checks whether this happened during one of those shells'
 * steps. The listener holds its own shared pointer to the state, so the counts live as long as
 * either the keeper or the subscription.
 */
#include "PlayerScore.h"

#include "core/Host.h"

namespace host {

namespace {

bool OnPlayerSide(const VesselRecord* rec) { return rec && rec->team && OnPlayersSide(*rec->team); }

}  // namespace

const VesselRecord* WreckedBy(const Host& host, const Event& event) {
    if (event.kind != Event::Kind::MeshesCleared) return nullptr;
    const VesselRecord* lost = host.vessels.Find(event.vessel);
    return lost && !lost->projectile && lost->team ? lost : nullptr;
}

void ScoreKeeper::Listen(Host& host) {
    std::shared_ptr<State> s = state;
    host.events.Subscribe([s, &host](const Event& e) {
        switch (e.kind) {
            case Event::Kind::VesselCreated: {
                const VesselRecord* made = host.vessels.Find(e.vessel);
                // e.during names the vessel in whose step the new vessel was made; only a
                // projectile made in a player's-side vessel's step counts as its shot.
                if (made && made->projectile && OnPlayerSide(host.vessels.Find(e.during))) {
                    s->playerShells.insert(e.vessel);
                    ++s->score.shots;
                }
                return;
            }
            // Dropping a deleted shell keeps the set to live shells; since handles are never
            // reused, a stale entry could not name a later shell anyway.
            case Event::Kind::VesselDeleted: s->playerShells.erase(e.vessel); return;
            case Event::Kind::MeshesCleared: {
                const VesselRecord* lost = WreckedBy(host, e);
                if (!lost) return;
                // A loss is counted whoever caused it, before the shooter is looked at.
                if (OnPlayerSide(lost)) ++s->score.losses;
                // Only a wreck during the step of a shell the player's side fired is a hit; a
                // crash or another side's shot stops here.
                if (!s->playerShells.contains(e.during)) return;
                ++s->score.hits;
                if (!OnPlayerSide(lost)) ++s->score.kills;
                return;
            }
            default: return;
        }
    });
}

}  // namespace host

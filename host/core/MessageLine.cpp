/*
 * Turns host events into lines of the battle: Listen subscribes a callback that shares its state
 * with this object, records which vessel's callback made each live vessel, and on a wreck, a
 * respawn or the game's end stores a line and sends it back on the bus as a Message event; Showing
 * picks the recent lines to display.
 */
#include "MessageLine.h"

#include "core/Host.h"

namespace host {

namespace {

// A handle no longer in the registry is named "?".
std::string NameOf(const Host& host, OBJHANDLE vessel) {
    const VesselRecord* rec = host.vessels.Find(vessel);
    return rec ? rec->name : std::string("?");
}

}  // namespace

void MessageLine::Listen(Host& host) {
    // The callback holds its own copy of the shared pointer, so the state outlives this object
    // while the subscription lasts.
    std::shared_ptr<State> s = state;
    host.events.Subscribe([s, &host](const Event& e) {
        std::string text;
        switch (e.kind) {
            case Event::Kind::VesselCreated:
                // during is the vessel whose callback was running at creation, null if none was.
                s->createdDuring[e.vessel] = e.during;
                return;
            case Event::Kind::VesselDeleted:
                s->createdDuring.erase(e.vessel);
                return;
            case Event::Kind::MeshesCleared: {
                // Only what a player can fly counts: a shell that bursts is no news.
                const VesselRecord* rec = host.vessels.Find(e.vessel);
                if (!rec || !rec->def.focusEnabled) return;
                // Wrecked with no callback running, or by its own, counts as a crash.
                if (!e.during || e.during == e.vessel) {
                    text = e.name + " crashed";
                } else {
                    // The shell's step wrecked it: the shell's maker fired it.
                    const auto maker = s->createdDuring.find(e.during);
                    // Credit goes to the maker of the vessel that caused it: fighter A fires shell
                    // S, S's step wrecks B, so createdDuring[S] is A and the line reads "B shot
                    // down by A"; with no known maker, the causer itself.
                    const OBJHANDLE shooter = maker != s->createdDuring.end() && maker->second ? maker->second : e.during;
                    text = e.name + " shot down by " + NameOf(host, shooter);
                }
                break;
            }
            case Event::Kind::FocusChanged: {
                const auto maker = s->createdDuring.find(e.vessel);
                // A respawn is the focus moving to a vessel made during the callback of the vessel
                // that moved it.
                if (!e.vessel || !e.during || maker == s->createdDuring.end() || maker->second != e.during) return;
                text = e.name + " respawns";
                break;
            }
            case Event::Kind::GameOver:
                text = "GAME OVER";
                break;
            default:
                return;
        }
        s->told.push_back({e.time, text});
        // A Message event falls to the default case above, so sending it from inside this callback
        // tells nothing again.
        host.events.Emit({Event::Kind::Message, e.time, nullptr, e.during, text, {}, 0});
    });
}

std::vector<std::string> MessageLine::Showing(double now) const {
    std::vector<std::string> lines;
    // A line told at t = 10 shows for now from 10 up to, not including, 15.
    for (const Message& m : state->told)
        if (m.time <= now && now - m.time < kShowSeconds) lines.push_back(m.text);
    // Only the newest kShowAtMost are kept: of 6 lines, the first 2 are dropped.
    if (lines.size() > kShowAtMost) lines.erase(lines.begin(), lines.end() - kShowAtMost);
    return lines;
}

const std::vector<Message>& MessageLine::All() const { return state->told; }

}  // namespace host

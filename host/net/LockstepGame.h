// The game every machine of a networked game runs alike: the same start, then each closed step's
// inputs handed to the slots' fighters before the step runs. AI pilots fly on every machine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Messages.h"
#include "core/PlayerSlots.h"
#include "scenario/Scenario.h"

namespace host {
class Host;
}

namespace host::net {

class LockstepGame {
public:
    explicit LockstepGame(Host& host) : host(host) {}

    // Loads the game's scenario, puts the random numbers where the start says and gives each slot
    // its fighter. Throws Error when the scenario does not load or a slot's fighter is not in it.
    scenario::LoadReport Begin(const Start& start, const std::string& source);
    // Runs the next step: its newcomers' fighters brought into play, then its inputs (all of this
    // step's, in order). Throws Error when a newcomer's block does not load.
    void RunStep(const ClosedStep& step);
    // Told each newcomer as its fighter comes into play (the server's recording keeps it).
    std::function<void(const Newcomer&)> seated;
    int Slots() const { return slots.Count(); }
    std::uint64_t Steps() const;
    // The hash a replay's end state is proved with. The state's text is kept for a while, so
    // that a machine found out of step can show its state at the step the hashes differ.
    std::uint64_t StateHash();
    // The text of the state hashed at the step, or empty if it is no longer kept.
    std::string StateAt(std::uint64_t step) const;
    // Saves the state hashed at the step as FOLDER/desync-STEP-WHO.scn; says where, or why not.
    std::string SaveStateAt(std::uint64_t step, const std::filesystem::path& folder, const std::string& who) const;
    const std::string& Scenario() const { return start.scenario; }
    const std::vector<std::string>& Fighters() const { return start.fighters; }
    // The slot's fighter's name now (it follows respawns); empty for a slot not yet in play.
    std::string FighterOf(int slot) const;
    // A window's machine looks through its slot's fighter from now on (-1: through the game's focus
    // again, as before a save). The game's own focus, which the modules move and the state holds,
    // is put back around each step and each hash.
    void LookFrom(int slot);

private:
    // While it lives the host holds the game's focus; after, this machine's own again.
    class GameFocus {
    public:
        explicit GameFocus(LockstepGame& game);
        ~GameFocus();
        GameFocus(const GameFocus&) = delete;
        GameFocus& operator=(const GameFocus&) = delete;

    private:
        LockstepGame& game;
        OBJHANDLE fighter, camera;  // this machine's, before
    };

    Host& host;
    PlayerSlots slots;
    Start start;
    std::map<std::uint64_t, std::string> hashed;  // the latest states hashed, by step
    int lookingFrom = -1;            // the slot this machine looks through, if not the game's focus
    OBJHANDLE gameFocus = nullptr;   // kept aside while it looks through its own
};

}  // namespace host::net

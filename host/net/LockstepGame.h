// The game every machine of a networked game runs alike: the same start, then each closed step's
// inputs handed to the slots' fighters before the step runs. AI pilots fly on every machine.
#pragma once

#include <cstdint>
#include <functional>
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
    // The hash a replay's end state is proved with.
    std::uint64_t StateHash() const;
    const std::string& Scenario() const { return start.scenario; }
    const std::vector<std::string>& Fighters() const { return start.fighters; }
    // The slot's fighter's name now (it follows respawns); empty for a slot not yet in play.
    std::string FighterOf(int slot) const;

private:
    Host& host;
    PlayerSlots slots;
    Start start;
};

}  // namespace host::net

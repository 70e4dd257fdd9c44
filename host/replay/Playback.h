// Plays a replay: the game loaded as it began, then each step's inputs handed to the host just
// before the step runs, exactly as they were when it was recorded.
//
//     const host::Replay replay = host::ReadReplay(path);
//     host::LoadReplayStart(host, replay, path);
//     host::ReplayFeed feed(replay, path);
//     while (!feed.Finished(host)) {
//         feed.BeforeStep(host);
//         host.Step();
//     }
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PlayerSlots.h"
#include "io/ReplayFile.h"
#include "scenario/Scenario.h"

namespace host {

class Host;

// Loads the replay's scenario and puts its random numbers where they were. Throws Error naming the
// replay file and the line: of the scenario that does not load or has no vessels, or of the END
// line of a replay longer than a run may last.
scenario::LoadReport LoadReplayStart(Host& host, const Replay& replay, const std::string& fileName);

// Brings a player's fighter, the one vessel of a VESSEL block, into the game under way. Throws Error
// naming the source's line where the block does not load.
OBJHANDLE JoinFighter(Host& host, const std::string& block, const std::string& source);

// ContentHash of the state as a save would hold it, which a replay that ends here must reach.
std::uint64_t EndStateHash(Host& host);

class ReplayFeed {
public:
    ReplayFeed(const Replay& replay, std::string fileName) : replay(replay), fileName(std::move(fileName)) {}

    // The players who join at the step about to run brought into play, then the step's flight
    // controls applied and its keys, due at once. Throws Error naming the replay's line of a joining
    // fighter's block that does not load.
    void BeforeStep(Host& host);
    bool Finished(const Host& host) const;
    std::uint64_t Steps() const { return replay.steps; }

private:
    const Replay& replay;
    std::string fileName;
    std::size_t next = 0;
    std::size_t nextJoin = 0;               // the first input not yet begun
    std::vector<std::size_t> holding;   // flight controls begun and not yet over, by axis
    PlayerSlots slots;                  // a networked game's players' fighters
    bool slotsFound = false;
};

}  // namespace host

// Plays a replay: the game loaded as it began, then each step's inputs handed to the host just
// before the step runs, exactly as they were when it was recorded.
//
//     const host::Replay replay = host::ReadReplay(path);
//     host::LoadReplayStart(host, replay, path);
//     host::ReplayFeed feed(replay);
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

// ContentHash of the state as a save would hold it, which a replay that ends here must reach.
std::uint64_t EndStateHash(Host& host);

class ReplayFeed {
public:
    explicit ReplayFeed(const Replay& replay) : replay(replay) {}

    // The flight controls of the step about to run, applied now, and its keys, due at once.
    void BeforeStep(Host& host);
    bool Finished(const Host& host) const;
    std::uint64_t Steps() const { return replay.steps; }

private:
    const Replay& replay;
    std::size_t next = 0;               // the first input not yet begun
    std::vector<std::size_t> holding;   // flight controls begun and not yet over, by axis
    PlayerSlots slots;                  // a networked game's players' fighters
    bool slotsFound = false;
};

}  // namespace host

// Follows a mission as it is flown: each objective's state from the host's events (fighters
// wrecked, the game's end) and the clock, and the mission's outcome once it is decided.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Mission.h"

namespace host {
class Host;
}

namespace host::mission {

enum class State { Open, Done, Failed };

struct ObjectiveState {
    State state = State::Open;
    int destroyed = 0;  // of a Destroy objective's count
};

struct Outcome {
    State state = State::Open;  // Done: success
    std::string reason;         // why it failed
};

class MissionTracker {
public:
    // Follows the mission from now, the start, until the host's next reset. Throws host::Error as
    // "file:line: problem" when an objective cannot mean what it says: a name no fighter bears, a
    // DESTROY NAME that several bear or that is the player's own fighter, a TEAM no fighter is on.
    void Start(Host& host, const Mission& mission, const std::string& fileName);
    // After each step: the clock's objectives and the outcome.
    void Update(const Host& host);

    const Mission& Of() const { return state->mission; }
    const Outcome& Result() const { return state->outcome; }
    double Started() const { return state->start; }
    // "Shoot down 3 enemy fighters (1/3)", "Protect Tanker: lost".
    std::vector<std::string> ObjectiveLines() const;

private:
    struct Shared {
        Mission mission;
        std::vector<ObjectiveState> objectives;
        Outcome outcome;
        double start = 0;
        bool gameOver = false;
    };
    std::shared_ptr<Shared> state = std::make_shared<Shared>();  // shared with the listener
};

}  // namespace host::mission

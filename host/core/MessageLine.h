// The battle told in short lines from what the host observes: a fighter shot down and by whose
// shell, a crash, a respawn, the end of the game. Each line is also sent on the host's event bus as
// a Message event, so the event log keeps it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostTypes.h"

namespace host {

class Host;

struct Message {
    double time;  // simulation time, s
    std::string text;
};

class MessageLine {
public:
    static constexpr double kShowSeconds = 5;
    static constexpr std::size_t kShowAtMost = 4;

    // Listens from now until the host's next reset.
    void Listen(Host& host);
    // The lines told in the last kShowSeconds before `now`, oldest first.
    std::vector<std::string> Showing(double now) const;
    const std::vector<Message>& All() const;

private:
    struct State {
        std::map<OBJHANDLE, OBJHANDLE> createdDuring;  // a live vessel and the one whose callback made it
        std::vector<Message> told;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace host

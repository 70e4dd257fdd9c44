// A player's machine in a networked game: joins the server, runs the game it is sent, one closed
// step at a time and never past the last one closed, and sends its player's inputs for the step
// they may land on: as far ahead of what it has run as a round trip takes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LockstepGame.h"
#include "io/KeyEvent.h"

namespace host::net {

// A chat line the player says once the game reaches the time.
struct ChatLine {
    double time = 0;
    std::string text;
};

struct JoinOptions {
    std::string address;  // HOST:PORT
    std::string name;
    int team = 0;
    std::uint64_t build = 0;
    std::vector<KeyEvent> keys;  // the player's keys by simulation time: a key script
    bool autopilot = false;      // the autopilot flies the player's fighter from the start
    std::vector<ChatLine> chat;  // by time
    std::function<bool()> stopRequested;
    std::function<void(const std::string&)> say;  // what the player reads, chat lines among it
    std::function<void(LockstepGame&)> begun;
    std::function<void()> afterStep;
    std::filesystem::path dumps = "out";  // where this machine's state goes when it is out of step
};

// From sending a control to running the step it landed on, on the player's own machine.
struct InputDelay {
    std::size_t count = 0;
    double median = 0, p95 = 0;  // s
};

struct JoinResult {
    std::uint64_t steps = 0;
    double wallSeconds = 0;
    bool interrupted = false;
    bool ended = false;   // the server ended the game and this machine reached its end
    std::string problem;  // refused, out of step, or the server gone
    double roundTrip = 0;                      // s, as ENet measured it last
    InputDelay inputDelay;
    Roster roster;                             // who was in, as the server said last
    double caughtUpSeconds = 0;                // come to a game under way: from connecting to flying
    double bytesUpPerSecond = 0, bytesDownPerSecond = 0;
};

// Throws Error when the address does not read or the game sent does not load.
JoinResult Join(Host& host, const JoinOptions& options);

}  // namespace host::net

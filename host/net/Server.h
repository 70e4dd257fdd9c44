// The dedicated server: waits for its players, starts the game and runs it at the host's 128 steps
// a second, never waiting for a slow client. Each step closes with the inputs stamped for it, runs
// on the server's own game and goes to every player; every kHashEvery steps the players' hashes are
// held against the server's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "LockstepGame.h"

namespace host::net {

struct ServeOptions {
    std::string scenarioText, source;
    int port = 0;
    int players = 1;
    int slots = 16;  // players taken at most, the later ones into the game under way
    std::uint64_t steps = UINT64_MAX;  // how long the game lasts, unless it is over before
    std::uint64_t build = 0;
    std::function<bool()> stopRequested;
    std::function<void(const std::string&)> say;        // what the operator reads
    std::function<void(LockstepGame&)> begun;           // the game loaded, before its first step
    std::function<void()> afterStep;
    std::filesystem::path dumps = "out";  // where the states go when a player is out of step
};

struct ServeResult {
    std::uint64_t steps = 0;
    double wallSeconds = 0;
    bool interrupted = false;
    std::string problem;  // a player out of step: the game stopped
    std::uint64_t lateSteps = 0;  // steps run more than a step's time after they were due
    double latestBy = 0;          // s, the most any step was late
};

// Throws Error when the port cannot be had or the scenario does not load.
ServeResult Serve(Host& host, const ServeOptions& options);

}  // namespace host::net

// Steps the host headless until the time is up or the user stops it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "core/Host.h"

namespace corvex {

struct RunOptions {
    double seconds = 180;       // simulated time to run
    bool untilStopped = false;  // ignore seconds, run until interrupted
    bool progress = false;      // keep a progress line on the terminal
    std::function<void()> afterStep;  // called after every step, if set
    std::function<bool()> finished;   // ends the run early when it says so, if set
};

struct RunResult {
    std::uint64_t steps = 0;
    double simSeconds = 0;
    double wallSeconds = 0;
    bool interrupted = false;
    std::string problem;  // an output of the run itself that could not be written (the screenshot)
};

// Ctrl-C (or SIGTERM) ends the run after the current step, so the end state can still be saved.
void InstallStopHandler();
bool StopRequested();
// The signal that asked to stop, 0 if none did.
int StopSignal();

RunResult Run(host::Host& host, const RunOptions& options, std::FILE* terminal);

}  // namespace corvex

/*
 * SIGINT and SIGTERM set a flag that the loops here poll. Run steps the host until the asked time,
 * a stop, or options.finished. It calls afterStep after each step and shows progress at most every
 * 200 ms.
 */
#include "Runner.h"

#include <chrono>
#include <cmath>
#include <csignal>

#include <fmt/core.h>

namespace corvex {

namespace {

// A volatile sig_atomic_t is what a signal handler may write.
volatile std::sig_atomic_t stopRequested = 0;

// The signal number is stored, so StopSignal can tell which signal stopped the run.
extern "C" void RequestStop(int signal) { stopRequested = signal; }

void ShowProgress(std::FILE* terminal, const host::Host& host, double simSeconds, double wallSeconds) {
    const double factor = wallSeconds > 0 ? simSeconds / wallSeconds : 0;
    fmt::print(terminal, "\r  t = {:10.2f} s   {:8.1f}x real time   {:4} vessels ", host.clock.Now(), factor,
               host.vessels.Count());
    std::fflush(terminal);
}

}  // namespace

void InstallStopHandler() {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
}

bool StopRequested() { return stopRequested != 0; }

int StopSignal() { return stopRequested; }

RunResult Run(host::Host& host, const RunOptions& options, std::FILE* terminal) {
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    // UINT64_MAX serves as no limit. Otherwise the count is rounded up, so 1 s at a 0.3 s step
    // gives 4 steps.
    const std::uint64_t wanted =
        options.untilStopped ? UINT64_MAX : static_cast<std::uint64_t>(std::ceil(options.seconds / host.clock.step));
    auto lastShown = began;
    RunResult result;
    while (result.steps < wanted && !stopRequested) {
        host.Step();
        ++result.steps;
        if (options.afterStep) options.afterStep();
        if (options.finished && options.finished()) break;
        // The speed factor is simulated seconds over wall seconds since the start.
        if (options.progress && Clock::now() - lastShown > std::chrono::milliseconds(200)) {
            lastShown = Clock::now();
            ShowProgress(terminal, host, static_cast<double>(result.steps) * host.clock.step,
                         std::chrono::duration<double>(lastShown - began).count());
        }
    }
    result.simSeconds = static_cast<double>(result.steps) * host.clock.step;
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();
    result.interrupted = stopRequested != 0;
    if (options.progress) {
        ShowProgress(terminal, host, result.simSeconds, result.wallSeconds);
        fmt::print(terminal, "\n");
    }
    return result;
}

}  // namespace corvex

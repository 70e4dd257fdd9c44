/*
 * Helpers for replays. PlayUntil steps the host under a ReplayFeed, KeysAfter drops script keys
 * that a resumed replay already covers, and SaveReplay writes one to disk.
 */
#include "Replaying.h"

#include <chrono>
#include <filesystem>

#include <fmt/core.h>

#include "base/OutputFile.h"

namespace corvex {

RunResult PlayUntil(host::Host& host, host::ReplayFeed& feed, std::uint64_t step, const std::function<void()>& afterStep) {
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    RunResult result;
    const double start = host.clock.Now();
    // The loop stops at the feed's end, at the asked step count, or on a stop request.
    while (!feed.Finished(host) && host.clock.steps < step && !StopRequested()) {
        feed.BeforeStep(host);
        host.Step();
        ++result.steps;
        afterStep();
    }
    result.simSeconds = host.clock.Now() - start;
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();
    result.interrupted = StopRequested();
    return result;
}

std::vector<host::KeyEvent> KeysAfter(const host::Replay& replay, const host::Host& host,
                                      const std::vector<host::KeyEvent>& keys) {
    // An empty replay covers no step, so every key stays.
    if (replay.steps == 0) return keys;
    // The time of the replay's last step, as the host's clock reads it.
    const double lastStep = host.clock.start + static_cast<double>(replay.steps - 1) * host.clock.step;
    std::vector<host::KeyEvent> after;
    for (const host::KeyEvent& key : keys)
        if (key.time > lastStep) after.push_back(key);
    return after;
}

void SaveReplay(const std::string& path, const host::Replay& replay) {
    std::error_code ec;
    if (std::filesystem::path(path).has_parent_path())
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    host::ReplaceFile(path, host::ReplayText(replay));
}

}  // namespace corvex

// Recording and replaying games from the command line: --record, --replay and --resume.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Runner.h"
#include "core/Host.h"
#include "io/KeyEvent.h"
#include "io/ReplayFile.h"
#include "replay/Recorder.h"
#include "replay/Playback.h"

namespace corvex {

// Plays the replay's inputs headless up to the step (or its end), as fast as the machine allows,
// or until the user stops it, calling afterStep after each step.
RunResult PlayUntil(host::Host& host, host::ReplayFeed& feed, std::uint64_t step, const std::function<void()>& afterStep);

// A resumed replay already holds what was pressed before its end: of the keys given on the
// command line, only those due at or after the step it ends on are still to come.
std::vector<host::KeyEvent> KeysAfter(const host::Replay& replay, const host::Host& host,
                                      const std::vector<host::KeyEvent>& keys);

// Writes the replay, making its folder if need be, and replacing only a regular file, by a complete
// one. Throws host::Error naming the file.
void SaveReplay(const std::string& path, const host::Replay& replay);

}  // namespace corvex

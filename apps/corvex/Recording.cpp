/*
 * Writes the whole replay that the recorder holds each time, to path, or under the first free
 * numbered name while numbered is set. Tick writes at most once a second. RecordKey toggles the
 * key's recording. NextGame closes one game's file and picks the next. Finish makes the last
 * write.
 */
#include "Recording.h"

#include <filesystem>

#include <fmt/core.h>

#include "Replaying.h"
#include "base/OutputFile.h"

namespace corvex {

namespace {

// out/replays/<name>-<n>.replay
std::filesystem::path ReplayName(const std::string& name, int n) {
    return std::filesystem::path("out") / "replays" / (name + "-" + std::to_string(n) + ".replay");
}

// game.replay, game-2.replay, game-3.replay, ...
std::string NumberedPath(const std::string& path, int game) {
    if (game == 1) return path;
    const std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + "-" + std::to_string(game) + p.extension().string())).string();
}

}  // namespace

Recording::Recording(host::Host& host, const host::Recorder& recorder, std::string recordPath, std::string gameName)
    : host(host), recorder(recorder), recordPath(std::move(recordPath)), gameName(std::move(gameName)),
      path(this->recordPath) {}

void Recording::Write() {
    host::Replay replay = recorder.Finish(host);
    if (watchFrom) replay.watchFrom = *watchFrom;
    if (numbered) {
        // The name is taken as the file is made, so two games recorded at once never share one.
        std::error_code ec;
        std::filesystem::create_directories(ReplayName(gameName, 1).parent_path(), ec);
        // WriteNewFile takes the first free n. Clearing numbered then makes later writes replace
        // that same path.
        path = host::WriteNewFile([&](int n) { return ReplayName(gameName, n); }, host::ReplayText(replay)).string();
        numbered = false;
    } else {
        SaveReplay(path, replay);
    }
    lastWritten = std::chrono::steady_clock::now();
}

void Recording::Tick() {
    // Nothing is written without a path or a pending numbered name, or within a second of the last
    // write.
    if ((path.empty() && !numbered) || std::chrono::steady_clock::now() - lastWritten < std::chrono::seconds(1)) return;
    try {
        Write();
    } catch (const host::Error&) {
        // Told when the game ends and it is written for good.
        lastWritten = std::chrono::steady_clock::now();
    }
}

std::string Recording::RecordKey() {
    if (!keyRecording) {
        // The current step count becomes the replay's watchFrom.
        watchFrom = host.clock.steps;
        if (path.empty()) {
            numbered = true;
            try {
                Write();
            } catch (const host::Error& e) {
                // A failed first write undoes the start, leaving nothing being recorded.
                numbered = false;
                watchFrom.reset();
                return e.what();
            }
        }
        keyRecording = true;
        return fmt::format("recording from t = {:.1f} s to {}: F9 again saves it", host.clock.Now(), path);
    }
    keyRecording = false;
    try {
        Write();
    } catch (const host::Error& e) {
        return e.what();
    }
    fmt::print("saved the replay to {}\n", path);
    const std::string saved = "replay saved to " + path;
    // With --record, the path is kept and play goes on into it. Otherwise it is cleared, so the
    // next press starts a new numbered file.
    if (recordPath.empty()) path.clear();
    watchFrom.reset();
    return saved;
}

void Recording::NextGame(const std::string& nextName) {
    if (!path.empty() || numbered) {
        try {
            Write();
            fmt::print("recorded the game to {}\n", path);
        } catch (const host::Error& e) {
            problems.push_back(e.what());
        }
    }
    ++game;
    gameName = nextName;
    watchFrom.reset();
    if (!recordPath.empty()) {
        // For example, game 2 of "x/game.replay" goes to "x/game-2.replay".
        path = NumberedPath(recordPath, game);
    } else if (keyRecording) {
        path.clear();
        numbered = true;
    }
    // The timer is reset so that Tick does not write the new game at once.
    lastWritten = std::chrono::steady_clock::now();
}

std::string Recording::Finish() {
    if (path.empty() && !numbered) return {};
    Write();
    return path;
}

}  // namespace corvex

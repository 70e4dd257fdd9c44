// The file a game is recorded to while it is played: --record's, or the one the window's record
// key (F9) starts. Written out whole at least each second as far as the game has gone, so a kill
// loses at most the last second; a restart closes it and the next game gets a file of its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Host.h"
#include "replay/Recorder.h"

namespace corvex {

class Recording {
public:
    // recordPath: --record's file, or empty to write only what the record key starts. gameName
    // names those: out/replays/<gameName>-<n>.replay with the first n free when the file is made.
    Recording(host::Host& host, const host::Recorder& recorder, std::string recordPath, std::string gameName);

    // After each step or frame: the file in progress written out if a second has gone by since.
    void Tick();
    // The record key: the first press marks where the recording is worth watching from and starts
    // its file, the next saves it there (with --record the game goes on into the same file).
    // Returns what to show.
    std::string RecordKey();
    // Before the host loads the next game: the game in progress is written whole and closed. The
    // next goes to --record's file with "-2", "-3", ... before its extension, or, if the record key
    // was recording, to a new numbered file of gameName's.
    void NextGame(const std::string& gameName);
    // At the end: the file in progress written whole. Throws host::Error naming the file. Returns
    // where it went, or empty if nothing was being recorded.
    std::string Finish();
    // Writes that failed on the way (a restart's), for the end of the run to tell.
    const std::vector<std::string>& Problems() const { return problems; }

private:
    void Write();

    host::Host& host;
    const host::Recorder& recorder;
    std::string recordPath, gameName;
    std::string path;                        // the file in progress; empty: none yet
    bool numbered = false;                   // its name is to be the first of gameName's free as it is written
    std::optional<std::uint64_t> watchFrom;  // where the record key started it
    bool keyRecording = false;               // the record key's recording is on
    int game = 1;
    std::chrono::steady_clock::time_point lastWritten = std::chrono::steady_clock::now();
    std::vector<std::string> problems;
};

}  // namespace corvex

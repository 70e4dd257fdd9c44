// Replay files: a game's starting scenario and every input the host handed on, step by step, in
// plain text a person can read and edit:
//
//     CORVEX REPLAY 3
//     FROM data/scenarios/skirmish.scn          # where the scenario came from, for people
//     SEED 20060425 0                           # the random numbers' seed and draws made
//     WATCH FROM 3840                           # where the recording was started: a window shows
//                                               # the replay from here, the steps before unseen
//     SCENARIO
//     > ENVIRONMENT                             # the starting scenario, each line after "> "
//     > ...
//     END SCENARIO
//     SLOT 1 Bob                                # a networked game's player: the slot and the fighter
//                                               # it flew from the start (it follows its respawns)
//     96 KEY Space down                         # step 96: a key pressed for the focus vessel
//                                               # (a held key's repeats are made again, not kept)
//     96 KEY Space up
//     1200..1450 PITCH 1                        # each step from 1200 to 1450: a flight control
//     1451 THROTTLE 0.53125
//     1460 S1 KEY Space down                    # an input of slot 1's fighter
//     3000 S2 JOIN                              # a player who joined the game under way: the
//     > VESSEL Cid:Corvex                       # next slot, and its fighter's block, brought
//     >   RELATIVE "Player" 150 0 -50            # into play before the step
//     >   TEAM 0
//     > END
//     1500 VIEW external 2.5 Red-1              # the player turned the camera: its mode, distance
//                                               # and target (none if left out), before the step
//     END 7680 INPUTS 4 HASH 8c3e... STATE 5d21...
//                                               # the replay ends after this many steps; the count
//                                               # of inputs and a hash of every byte above and of
//                                               # the END line's numbers prove the file whole, and
//                                               # STATE is the hash of the end state as saved, to
//                                               # tell the replay reached it
//
// Steps count from the scenario's start; the scenario's STEP says how long one lasts. Inputs come
// in step order; within a step, flight controls act before the step and keys at its start, each
// kind in the order written; a slot's flight controls act before its keys, both before the step;
// the player's camera changes come first, as they were made between the steps. Blank lines and '#' comments outside the scenario are skipped.
// Replays of version 1, without the END line's proof, and of version 2, whose HASH covers only the
// lines above the END line, are read as they always were.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FlightCommand.h"
#include "HostTypes.h"

namespace host {

// The camera as the player set it between two steps.
struct ReplayView {
    std::string target;  // the vessel's name; empty: none
    int mode = 0;        // 0 cockpit, 1 external
    double distance = 1;
};

struct ReplayInput {
    std::uint64_t step = 0;
    std::uint64_t lastStep = 0;  // a flight control holds from step to lastStep; a key has lastStep = step
    bool isKey = true;
    DWORD key = 0;  // a key pressed (down) or released
    bool down = true;
    FlightCommand command;  // otherwise a flight control
    bool isView = false;    // neither: a camera change
    ReplayView view;
    int slot = -1;          // a networked player's slot whose fighter it went to; -1: the focus vessel
};

// A networked player who joined the game under way, and the fighter it was given.
struct ReplayJoin {
    std::uint64_t step = 0;
    int slot = 0;
    std::string block;  // the fighter's VESSEL block, as a scenario holds it
    int line = 0;       // of the replay file, where the block begins
};

struct Replay {
    std::string from;               // the scenario file it began from
    std::uint64_t seed = 0, draws = 0;
    std::string scenario;           // the starting scenario's text
    int scenarioLine = 0;           // the line of the replay file where the scenario begins
    std::vector<std::string> slots;  // each networked player's fighter at the start, by slot
    std::vector<ReplayInput> inputs;
    std::vector<ReplayJoin> joins;  // in step order, each the next slot after the SLOT lines'
    std::uint64_t watchFrom = 0;    // the step from which it is worth watching
    std::uint64_t steps = 0;        // how long it lasts
    int endLine = 0;                // the line of the replay file that says so
    std::uint64_t endState = 0;     // ContentHash of the end state as saved, when known
    bool endStateKnown = false;
    double stepSeconds = 0;         // when known, times are written beside the steps as comments
    double startTime = 0;
};

// FNV-1a of the bytes; going on from `hash`, the hash of the bytes before them.
std::uint64_t ContentHash(std::string_view text, std::uint64_t hash = 0xcbf29ce484222325ull);

std::string ReplayText(const Replay& replay);
// Throws Error naming the file, the line and the problem. A UTF-8 byte order mark is skipped.
Replay ParseReplay(std::string_view text, const std::string& fileName);
Replay ReadReplay(const std::filesystem::path& file);

}  // namespace host

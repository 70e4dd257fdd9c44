// Records a game as it is played: every key the host delivers and every flight control it hands
// the focus vessel, by step, with the scenario the game started from.
//
//     host::scenario::LoadScenarioText(host, text, path);  // the clock at its step 0
//     host::Recorder recorder;
//     recorder.Start(host, text, path);
//     ... play ...
//     const std::string text = host::ReplayText(recorder.Finish(host));
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "io/ReplayFile.h"

namespace host {

class Host;

class Recorder {
public:
    // Call right after the scenario is loaded and before the first step: a replay can only begin
    // where a game begins, since a scenario does not carry lives, wrecks or shells in flight.
    // Throws Error if the host has already stepped.
    void Start(Host& host, std::string scenarioText, std::string from);
    // A networked game's players' fighters at the start, by slot, whose inputs it records by slot.
    void Slots(std::vector<std::string> fighters);
    // A player joined the game under way: the next slot, its fighter's block brought into play
    // before the step now.
    void Join(const Host& host, std::string block);
    // The replay of the game up to the host's step now, with the hash of its state now. Recording
    // goes on.
    Replay Finish(Host& host) const;

private:
    struct State;
    std::shared_ptr<State> state;  // shared with the event listener, which may outlive this
};

}  // namespace host

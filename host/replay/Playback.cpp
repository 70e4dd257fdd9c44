/*
 * Replays a recorded game. LoadReplayStart loads the embedded scenario, then sets the random
 * generator to where the recording began. Before every step, ReplayFeed::BeforeStep looks up its
 * player slots (on the first call only). It then adds fighters that join at this step, applies
 * camera changes, and sends held commands and key presses to the focus or to a slot. Finished
 * reports when the recorded step count is reached. EndStateHash hashes the scenario text the host
 * would save.
 */
#include "Playback.h"

#include <algorithm>

#include "core/FlightControl.h"
#include "core/Host.h"
#include "core/ViewControl.h"
#include "scenario/Document.h"

namespace host {

namespace {

// As long as the program runs a game for (-t).
constexpr double kMostSeconds = 1e7;

// The player's camera change, made between the steps as it was.
void ApplyView(Host& host, const ReplayView& view) {
    // An empty name, or a name no vessel carries, passes a null handle.
    const VesselRecord* target = view.target.empty() ? nullptr : host.vessels.FindByName(view.target);
    AttachCamera(host, target ? target->handle : nullptr, view.mode);
    SetCameraDistance(host, view.distance);
}

}  // namespace

OBJHANDLE JoinFighter(Host& host, const std::string& block, const std::string& source) {
    // The block is parsed here only to count its vessels. It is added afterwards as text.
    if (scenario::ParseDocument(block, source).vessels.size() != 1)
        throw Error(source + ": a joining player's block must hold one fighter");
    const std::size_t before = host.vessels.Count();
    scenario::AddVesselsText(host, block, source);
    // Nothing to fly if the vessel went as it loaded.
    return host.vessels.Count() > before ? host.vessels.InOrder().back()->handle : nullptr;
}

scenario::LoadReport LoadReplayStart(Host& host, const Replay& replay, const std::string& fileName) {
    // Blank lines in front, so the scenario's messages name the lines of the replay file.
    const std::string text = std::string(static_cast<std::size_t>(std::max(replay.scenarioLine - 1, 0)), '\n') +
                             replay.scenario;
    scenario::LoadReport report = scenario::LoadScenarioText(host, text, fileName);
    if (report.vessels == 0)
        throw Error(fileName + ":" + std::to_string(std::max(replay.scenarioLine, 1)) + ": the scenario has no vessels: no game to replay");
    // With a step of 1/128 s, more than 1.28e9 steps exceeds the limit.
    if (static_cast<double>(replay.steps) * host.clock.step > kMostSeconds)
        throw Error(fileName + ":" + std::to_string(replay.endLine) + ": " + std::to_string(replay.steps) +
                    " steps last longer than the " + std::to_string(static_cast<long>(kMostSeconds)) +
                    " s a game may last");
    // Seeding after the scenario has loaded means no draws made while loading shift the sequence.
    // Discarding replays the recorded number of draws.
    host.rng.seed(replay.seed);
    host.rng.discard(replay.draws);
    return report;
}

std::uint64_t EndStateHash(Host& host) {
    // The warnings are collected and dropped: only the text counts.
    std::vector<std::string> warnings;
    return ContentHash(scenario::ScenarioText(host, warnings));
}

void ReplayFeed::BeforeStep(Host& host) {
    const std::uint64_t step = host.clock.steps;
    if (!slotsFound) {
        slotsFound = true;
        slots.Listen(host);
        for (const std::string& name : replay.slots) {
            const VesselRecord* fighter = host.vessels.FindByName(name);
            // A name no vessel carries still adds a slot, with a null handle, so the slot indices
            // keep the recording's numbering.
            slots.Add(host, fighter ? fighter->handle : nullptr);
        }
    }
    // Joins are consumed in list order up to this step, padded with newlines the same way as the
    // scenario.
    for (; nextJoin < replay.joins.size() && replay.joins[nextJoin].step <= step; ++nextJoin) {
        const ReplayJoin& join = replay.joins[nextJoin];
        slots.Add(host, JoinFighter(host, std::string(static_cast<std::size_t>(std::max(join.line - 1, 0)), '\n') + join.block,
                                    fileName));
    }
    // Held inputs are re-sent every step until their last step has passed.
    std::erase_if(holding, [&](std::size_t i) { return replay.inputs[i].lastStep < step; });
    std::vector<std::size_t> keys;
    // Inputs are consumed in list order: the first one due later stops the scan.
    for (; next < replay.inputs.size() && replay.inputs[next].step <= step; ++next) {
        const ReplayInput& input = replay.inputs[next];
        if (input.lastStep < step) continue;  // over before the replay reached it
        if (input.isView) ApplyView(host, input.view);
        else (input.isKey ? keys : holding).push_back(next);
    }
    // In the order the window gives them, so the event log reads as the live game's did.
    std::sort(holding.begin(), holding.end(),
              [&](std::size_t a, std::size_t b) { return replay.inputs[a].command.axis < replay.inputs[b].command.axis; });
    for (std::size_t i : holding) {
        const ReplayInput& input = replay.inputs[i];
        // A negative slot means the focused vessel. A slot beyond those present is ignored.
        if (input.slot < 0) CommandFocus(host, input.command);
        else if (input.slot < slots.Count()) slots.Command(host, input.slot, input.command);
    }
    for (std::size_t i : keys) {
        const ReplayInput& input = replay.inputs[i];
        // Keys for the focus enter the keyboard queue stamped with the current time.
        if (input.slot < 0) host.keyboard.Push({host.clock.Now(), input.key, input.down});
        else if (input.slot < slots.Count()) slots.Key(host, input.slot, input.key, input.down);
    }
    slots.Repeats(host);
}

bool ReplayFeed::Finished(const Host& host) const { return host.clock.steps >= replay.steps; }

}  // namespace host

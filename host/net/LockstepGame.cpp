#include "LockstepGame.h"

#include "base/Error.h"
#include "core/Host.h"
#include "replay/Playback.h"

namespace host::net {

scenario::LoadReport LockstepGame::Begin(const Start& begin, const std::string& source) {
    start = begin;
    scenario::LoadReport report = scenario::LoadScenarioText(host, start.scenario, source);
    host.rng.seed(start.seed);
    host.rng.discard(start.draws);
    slots.Listen(host);
    for (const std::string& name : start.fighters) {
        const VesselRecord* fighter = host.vessels.FindByName(name);
        if (!fighter) throw Error(source + ": the game has no fighter '" + name + "' for a player");
        slots.Add(host, fighter->handle);
    }
    return report;
}

void LockstepGame::RunStep(const ClosedStep& step) {
    for (const Newcomer& newcomer : step.newcomers) {
        // Only the next slot: anything else the reader let through is not this game's.
        if (newcomer.slot != slots.Count()) continue;
        slots.Add(host, JoinFighter(host, newcomer.block, "the block of " + newcomer.player + "'s fighter"));
        if (seated) seated(newcomer);
    }
    const std::vector<StepInput>& inputs = step.inputs;
    // Flight controls before keys, as a replay of the game applies them.
    for (const StepInput& in : inputs)
        if (in.slot < slots.Count() && in.control.kind == InputKind::Command)
            slots.Command(host, in.slot, {static_cast<FlightAxis>(in.control.code), in.control.level});
    for (const StepInput& in : inputs) {
        if (in.slot >= slots.Count()) continue;
        if (in.control.kind == InputKind::Key) slots.Key(host, in.slot, in.control.code, in.control.down);
        else if (in.control.kind == InputKind::Leave) slots.HandToAutopilot(host, in.slot);
        else if (in.control.kind == InputKind::Return) slots.TakeBack(host, in.slot);
    }
    slots.Repeats(host);
    host.Step();
}

std::uint64_t LockstepGame::Steps() const { return host.clock.steps; }

std::uint64_t LockstepGame::StateHash() const { return EndStateHash(host); }


std::string LockstepGame::FighterOf(int slot) const {
    if (slot < 0 || slot >= slots.Count()) return {};
    const VesselRecord* rec = host.vessels.Find(slots.Fighter(slot));
    return rec ? rec->name : std::string();
}

}  // namespace host::net

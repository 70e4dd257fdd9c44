#include "Recorder.h"

#include <array>
#include <bit>

#include "Playback.h"
#include "core/Host.h"
#include "core/Stepping.h"

namespace host {

struct Recorder::State {
    Replay replay;
    // Each axis's latest input, which a command of the same level in the next step extends.
    std::array<std::ptrdiff_t, kFlightAxisCount> lastOfAxis = NoneOfEach();

    static std::array<std::ptrdiff_t, kFlightAxisCount> NoneOfEach() {
        std::array<std::ptrdiff_t, kFlightAxisCount> none;
        none.fill(-1);
        return none;
    }

    void Command(std::uint64_t step, const FlightCommand& command, int slot) {
        const std::ptrdiff_t last = slot < 0 ? lastOfAxis[static_cast<int>(command.axis)] : -1;
        if (last >= 0) {
            ReplayInput& held = replay.inputs[static_cast<std::size_t>(last)];
            if (held.lastStep + 1 == step &&
                std::bit_cast<std::uint64_t>(held.command.level) == std::bit_cast<std::uint64_t>(command.level)) {
                held.lastStep = step;
                return;
            }
        }
        // A networked player's levels of one control for one step (a late one moved on to a step that
        // had one already): the last is what the fighter holds, and a replay takes one a step.
        for (auto it = replay.inputs.rbegin(); slot >= 0 && it != replay.inputs.rend() && it->step == step; ++it)
            if (it->slot == slot && !it->isKey && !it->isView && it->command.axis == command.axis) {
                it->command.level = command.level;
                return;
            }
        ReplayInput input;
        input.step = input.lastStep = step;
        input.isKey = false;
        input.command = command;
        input.slot = slot;
        if (slot >= 0) return replay.inputs.push_back(input);
        lastOfAxis[static_cast<int>(command.axis)] = static_cast<std::ptrdiff_t>(replay.inputs.size());
        replay.inputs.push_back(input);
    }
};

void Recorder::Start(Host& host, std::string scenarioText, std::string from) {
    if (host.clock.steps != 0) throw Error("a recording starts where its scenario starts, before the first step");
    state = std::make_shared<State>();
    state->replay.from = std::move(from);
    state->replay.scenario = std::move(scenarioText);
    state->replay.seed = host.rng.Seed();
    state->replay.draws = host.rng.Draws();
    host.events.Subscribe([recording = state, &host](const Event& e) {
        const std::uint64_t step = host.clock.steps;
        // A held key's repeats follow from its press and release, and come again in the replay.
        if (e.kind == Event::Kind::KeyDelivered && !e.repeat) {
            ReplayInput input;
            input.step = input.lastStep = step;
            input.slot = e.slot;
            input.key = static_cast<DWORD>(e.value);
            input.down = e.down;
            recording->replay.inputs.push_back(input);
        } else if (e.kind == Event::Kind::CameraChanged && !Stepping(host)) {
            // The player's, between steps; the game's own follow from the steps again.
            ReplayInput input;
            input.step = input.lastStep = step;
            input.isKey = false;
            input.isView = true;
            input.view = {e.vessel ? e.name : std::string(), e.value, e.distance};
            recording->replay.inputs.push_back(input);
        } else if (e.kind == Event::Kind::FlightCommanded) {
            recording->Command(step, {static_cast<FlightAxis>(e.value), e.level}, e.slot);
        }
    });
}

void Recorder::Slots(std::vector<std::string> fighters) {
    if (!state) throw Error("slots belong to a recording started");
    state->replay.slots = std::move(fighters);
}

void Recorder::Join(const Host& host, std::string block) {
    if (!state) throw Error("a join belongs to a recording started");
    Replay& replay = state->replay;
    replay.joins.push_back({host.clock.steps, static_cast<int>(replay.slots.size() + replay.joins.size()), std::move(block), 0});
}

Replay Recorder::Finish(Host& host) const {
    if (!state) throw Error("nothing was recorded");
    Replay replay = state->replay;
    // A camera change after the last step has no step left to come before.
    std::erase_if(replay.inputs, [&](const ReplayInput& input) { return input.step >= host.clock.steps; });
    replay.endState = EndStateHash(host);
    replay.steps = host.clock.steps;
    replay.stepSeconds = host.clock.step;
    replay.startTime = host.clock.start;
    return replay;
}

}  // namespace host

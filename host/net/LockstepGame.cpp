#include "LockstepGame.h"

#include <algorithm>

#include "base/Error.h"
#include "base/OutputFile.h"
#include "core/Host.h"
#include "io/ReplayFile.h"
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
    const GameFocus focus(*this);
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

namespace {
// Hashes arrive at the server a round trip and an input delay late: 64 x 32 steps is 16 s.
constexpr std::size_t kStatesKept = 64;
}  // namespace

std::uint64_t LockstepGame::StateHash() {
    const GameFocus focus(*this);
    std::vector<std::string> warnings;
    std::string text = scenario::ScenarioText(host, warnings);
    const std::uint64_t hash = ContentHash(text);
    hashed[Steps()] = std::move(text);
    if (hashed.size() > kStatesKept) hashed.erase(hashed.begin());
    return hash;
}

std::string LockstepGame::StateAt(std::uint64_t step) const {
    const auto kept = hashed.find(step);
    return kept == hashed.end() ? std::string() : kept->second;
}

std::string LockstepGame::SaveStateAt(std::uint64_t step, const std::filesystem::path& folder,
                                      const std::string& who) const {
    const std::string number = std::to_string(step);
    const std::string text = StateAt(step);
    if (text.empty()) return "state at step " + number + " is no longer kept";
    const std::filesystem::path path = folder / ("desync-" + number + "-" + who + ".scn");
    std::error_code ignored;  // a folder that cannot be made shows in the write's problem
    std::filesystem::create_directories(folder, ignored);
    try {
        ReplaceFile(path, text);
    } catch (const Error& e) {
        return "state at step " + number + " could not be saved: " + e.what();
    }
    return "state at step " + number + " is in " + path.string();
}


std::string LockstepGame::FighterOf(int slot) const {
    if (slot < 0 || slot >= slots.Count()) return {};
    const VesselRecord* rec = host.vessels.Find(slots.Fighter(slot));
    return rec ? rec->name : std::string();
}

void LockstepGame::LookFrom(int slot) {
    if (slot >= slots.Count()) return;
    if (lookingFrom < 0) gameFocus = host.view.focus;
    else host.view.focus = gameFocus;
    lookingFrom = std::max(slot, -1);
    if (lookingFrom >= 0) {
        const GameFocus focus(*this);
    }
}

// Set straight, not through the host's focus calls: no module hears of a machine's own view.
LockstepGame::GameFocus::GameFocus(LockstepGame& game)
    : game(game), fighter(game.host.view.focus), camera(game.host.view.cameraTarget) {
    if (game.lookingFrom >= 0) game.host.view.focus = game.gameFocus;
}

LockstepGame::GameFocus::~GameFocus() {
    Host& host = game.host;
    game.gameFocus = host.view.focus;
    if (game.lookingFrom < 0) return;
    const OBJHANDLE own = game.slots.Fighter(game.lookingFrom);
    const bool ownLives = host.vessels.FindLive(own) != nullptr;
    host.view.focus = ownLives ? own : host.view.focus;
    // The camera stays where this machine put it, and follows its fighter into a new life.
    if (own != fighter && ownLives) host.view.cameraTarget = own;
    else if (host.vessels.FindLive(camera)) host.view.cameraTarget = camera;
}

}  // namespace host::net

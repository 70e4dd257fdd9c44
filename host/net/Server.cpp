#include "Server.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "Enet.h"
#include "ServerRoom.h"
#include "base/Error.h"
#include "core/Host.h"

namespace host::net {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kStepsPerSecond = 128;
constexpr double kFarewellSeconds = 10;  // for the players to reach the end and say Bye

// Hands the room's packets to ENet and says what it logged.
// The copies go in datagrams of their own: ENet packs what is queued for a peer into one, and a
// copy in the reliable packet's datagram would be lost with it.
void Pass(ServerRoom& room, EnetHost& net, const ServeOptions& options) {
    const std::vector<Outgoing> outgoing = room.TakeOutgoing();
    for (const Outgoing& out : outgoing)
        if (out.reliable) net.Send(out.peer, out.bytes);
    for (int peer : room.TakeDropped()) net.Drop(peer);
    for (const std::string& line : room.TakeLog()) options.say(line);
    net.Flush();
    for (const Outgoing& out : outgoing)
        if (!out.reliable) net.SendCopy(out.peer, out.bytes);
    net.Flush();
}

// The room's times run from the server's opening, before the game and during it alike: a peer's
// rate counts from its packets before the start, so the clock must not go back at the start.
void Serve(ServerRoom& room, EnetHost& net, const ServeOptions& options, const Clock::time_point& opened, int timeoutMs) {
    for (const Arrival& a : net.Service(timeoutMs)) {
        const double now = std::chrono::duration<double>(Clock::now() - opened).count();
        switch (a.kind) {
            case Arrival::Kind::Connected: room.Connected(a.peer); break;
            case Arrival::Kind::Packet: room.Received(a.peer, a.bytes, now); break;
            case Arrival::Kind::Disconnected: room.Disconnected(a.peer); break;
        }
    }
    Pass(room, net, options);
}

// Players come to the game under way get their fighters at the next open step.
void Seat(ServerRoom& room, EnetHost& net, const Host& host, const ServeOptions& options) {
    while (const std::optional<Seating> seating = room.NextSeating()) {
        try {
            room.Seat(seating->peer, ComposeNewcomer(host, seating->wish, seating->slot, room.NextOpen()));
        } catch (const Error& e) {
            room.Refuse(seating->peer, e.what());
        }
    }
    Pass(room, net, options);
}

}  // namespace

ServeResult Serve(Host& host, const ServeOptions& options) {
    // What a client may send is held to kLongestClientPacket by the reader; the limit here is on what
    // the server sends, the Start among it.
    EnetHost net(options.port, static_cast<std::size_t>(options.slots) * 2 + 16, kLongestServerPacket);
    ServerRoom room({options.players, options.slots, options.build});
    const Clock::time_point opened = Clock::now();
    options.say("waiting for " + std::to_string(options.players) + " players on UDP port " + std::to_string(options.port));
    ServeResult result;
    while (!room.Full()) {
        if (options.stopRequested()) return result.interrupted = true, result;
        Serve(room, net, options, opened, 50);
    }
    const Start start = ComposeStart(options.scenarioText, options.source, room.Players());
    LockstepGame game(host);
    game.Begin(start, options.source);
    options.begun(game);
    room.Begin(start);
    Pass(room, net, options);
    for (std::size_t slot = 0; slot < start.fighters.size(); ++slot)
        options.say("slot " + std::to_string(slot) + ": " + start.players[slot] + " flies " + start.fighters[slot]);

    const Clock::time_point began = Clock::now();
    Closed batch{game.Steps(), 0, {}, {}};
    std::uint64_t nextRoster = 0;
    auto send = [&] {
        if (batch.count == 0) return;
        room.Broadcast(batch);
        batch = Closed{game.Steps(), 0, {}, {}};
    };
    while (game.Steps() < options.steps && !host.gameOver) {
        if (options.stopRequested()) {
            result.interrupted = true;
            break;
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();
        const auto due = static_cast<std::uint64_t>(elapsed * kStepsPerSecond);
        while (game.Steps() < due && game.Steps() < options.steps && !host.gameOver) {
            const double late = elapsed - static_cast<double>(game.Steps() + 1) / kStepsPerSecond;
            if (late > 1 / kStepsPerSecond) ++result.lateSteps;
            result.latestBy = std::max(result.latestBy, late);
            ClosedStep step = room.CloseStep();
            game.RunStep(step);
            options.afterStep();
            batch.inputs.insert(batch.inputs.end(), step.inputs.begin(), step.inputs.end());
            batch.newcomers.insert(batch.newcomers.end(), step.newcomers.begin(), step.newcomers.end());
            ++batch.count;
            if (game.Steps() % kHashEvery == 0) room.OwnHash(game.Steps(), game.StateHash());
        }
        // Two steps a packet halves the packets; a step with an input goes at once.
        if (batch.count >= 2 || !batch.inputs.empty() || !batch.newcomers.empty()) send();
        const double next = static_cast<double>(game.Steps() + 1) / kStepsPerSecond;
        const double wait = next - std::chrono::duration<double>(Clock::now() - began).count();
        Serve(room, net, options, opened, wait > 0.001 ? static_cast<int>(wait * 1000) : 0);
        Seat(room, net, host, options);
        if (game.Steps() >= nextRoster) {
            nextRoster = game.Steps() + static_cast<std::uint64_t>(kStepsPerSecond);
            room.SendRoster([&](int peer) { return net.RoundTripSeconds(peer); });
        }
        if (!room.Mismatch().empty()) break;
    }
    send();
    result.steps = game.Steps();
    if (room.Mismatch().empty()) {
        room.Broadcast(End{game.Steps()});
        Pass(room, net, options);
        const Clock::time_point ending = Clock::now();
        while (!room.AllDone() && room.Mismatch().empty() &&
               std::chrono::duration<double>(Clock::now() - ending).count() < kFarewellSeconds)
            Serve(room, net, options, opened, 10);
    }
    if (!room.Mismatch().empty()) {
        const std::uint64_t step = room.MismatchStep();
        result.problem = room.Mismatch() + "; the server's " + game.SaveStateAt(step, options.dumps, "server");
        room.Broadcast(Stop{"stopped: " + result.problem, step});
        Pass(room, net, options);
    }
    // What is queued goes out before the players are hung up on.
    for (int i = 0; i < 20; ++i) net.Service(5);
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();
    return result;
}

}  // namespace host::net

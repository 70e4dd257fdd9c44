// The server's side of the protocol, apart from any network: who is in, what each peer may say,
// the inputs waiting for their steps and the hashes to compare. The transport hands it each peer's
// packets and sends what it gives back, so tests drive it in memory.
//
//     ServerRoom room({2, BuildHash(...)});
//     room.Connected(peer);  room.Received(peer, bytes, now);  ...
//     if (room.Full()) room.Begin(ComposeStart(text, source, room.Players()));
//     while (auto s = room.NextSeating()) room.Seat(s->peer, ComposeNewcomer(host, s->wish, s->slot, room.NextOpen()));
//     ClosedStep step = room.CloseStep();                  // each step, in time
//     room.Broadcast(Closed{...});
//     for (const Outgoing& out : room.TakeOutgoing()) ...
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "GameSetup.h"
#include "Messages.h"
#include "Packet.h"

namespace host::net {

struct RoomOptions {
    int players = 1;   // the game begins when this many are in
    int slots = 16;    // players it takes at most, the later ones joining the game under way
    std::uint64_t build = 0;
    double packetsPerSecond = 500;  // each peer's sustained rate; more is dropped
    double burst = 1000;            // packets a peer may send at once
};

// A player come to the game under way, for a fighter of its own in the slot.
struct Seating {
    int peer = 0;
    int slot = 0;
    PlayerWish wish;
};

struct Outgoing {
    int peer = 0;
    Bytes bytes;
    bool reliable = true;  // false: a copy, on the unreliable channel
};

// A packet of closed steps at most this long goes twice, the second time as an unreliable copy: one
// datagram (ENet would send a longer one in reliable fragments).
constexpr std::size_t kLongestCopy = 1024;

// An input may land this many steps after the next open one, and no further.
constexpr std::uint64_t kMostStepsAhead = 512;
// An input meant for a step this far before the next open one is refused, not moved on.
constexpr std::uint64_t kMostStepsLate = 1024;

class ServerRoom {
public:
    explicit ServerRoom(RoomOptions options) : options(options) {}

    void Connected(int peer);
    void Received(int peer, std::span<const std::uint8_t> bytes, double now);
    // A player who leaves the game hands its fighter to the autopilot at the next open step.
    void Disconnected(int peer);
    // Hangs up on the peer, telling it why.
    void Refuse(int peer, const std::string& reason);

    // Every player is in; until the game begins.
    bool Full() const;
    std::vector<PlayerWish> Players() const;
    // Sends each player the start, with its own slot. Inputs are taken from now on.
    void Begin(Start begin);

    // The first player waiting for a fighter in the game under way, if any.
    std::optional<Seating> NextSeating() const;
    // Gives the player its fighter at the next open step, and sends it the start and every step
    // closed so far to play forward.
    void Seat(int peer, Newcomer newcomer);

    // The next open step's newcomers and inputs, which close with it.
    ClosedStep CloseStep();
    std::uint64_t NextOpen() const { return nextOpen; }
    // The server's own hash of a step, which players' hashes of it must match.
    void OwnHash(std::uint64_t step, std::uint64_t hash);
    // Why the game must stop: a player's state differs from the server's. Empty while all agree.
    const std::string& Mismatch() const { return mismatch; }
    std::uint64_t MismatchStep() const { return mismatchStep; }

    // To every player; closed steps twice, the copy sooner where the reliable channel waits behind
    // a lost datagram.
    void Broadcast(const ServerMessage& message);
    // Tells every player who is in, and each one's round trip (s) as the transport measures it.
    void SendRoster(const std::function<double(int peer)>& roundTrip);
    void SendTo(int peer, const ServerMessage& message);
    std::vector<Outgoing> TakeOutgoing();
    // Peers to drop: refused, or flooding.
    std::vector<int> TakeDropped();
    // What happened that the server's operator should read: joins, refusals, leaves.
    std::vector<std::string> TakeLog();
    // Every player said Bye or is gone.
    bool AllDone() const;
    // Each playing peer's slot, for the transport's own tables.
    int SlotOf(int peer) const;
    std::string PlayerName(int slot) const;

private:
    enum class Stage { Greeting, Waiting, Seating, Playing, Done, Gone };
    struct Peer {
        Stage stage = Stage::Greeting;
        PlayerWish wish;
        int slot = -1;
        double tokens = 0, lastTime = -1;
        std::uint64_t dropped = 0;
    };
    void Greet(int peer, Peer& p, const Hello& hello);
    // Sends a player coming to the game under way the start and the steps closed so far.
    void CatchUp(int peer, int slot);
    void Remember(const Closed& closed);
    // The peer flying the slot now, or -1.
    int HolderOf(int slot) const;
    bool WithinRate(Peer& peer, double now);
    void Take(int peer, Peer& p, const Input& input);
    void Check(int peer, const Peer& p, const Hash& hash);

    RoomOptions options;
    std::map<int, Peer> peers;
    std::vector<int> joinOrder;  // players before the game begins, in the order they came
    std::vector<std::string> names;  // by slot
    bool begun = false;
    std::uint64_t nextOpen = 0;
    Start start;
    std::vector<Closed> history;  // every step closed so far, in packets as large as a packet takes
    std::vector<int> seatingOrder;  // peers waiting for a fighter, in the order they came
    std::vector<Newcomer> arriving;  // for the next open step
    std::multimap<std::uint64_t, StepInput> pending;  // by step, in the order they came
    std::map<std::uint64_t, std::uint64_t> ownHashes;
    std::string mismatch;
    std::uint64_t mismatchStep = 0;
    std::vector<Outgoing> outgoing;
    std::vector<int> dropped;
    std::vector<std::string> log;
};

}  // namespace host::net

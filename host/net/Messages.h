// What the server and the players' machines say to each other, as plain records. Packet.h turns
// them into bytes and back.
//
// A client says Hello (its build's hash, its name and team); the server answers Welcome or Refuse.
// Once every player is in, Start carries the game (scenario, random numbers, each slot's fighter);
// a player who comes later gets the same Start and then every step closed so far, to play forward;
// from then on clients send Input (each change of their controls, for a step they hope it lands on)
// and Hash (their state's hash every kHashEvery steps), and the server sends Closed (steps nobody
// can add to any more, with every player's inputs in them; each twice, on the reliable channel and
// as an unreliable copy that may come sooner), then End or Stop.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "HostTypes.h"

namespace host::net {

constexpr std::uint32_t kProtocol = 3;
constexpr std::uint64_t kHashEvery = 32;  // steps between two state hashes
constexpr int kMostSlots = 32;
constexpr std::size_t kLongestName = 24;
constexpr int kHighestTeam = 99;
constexpr std::size_t kMostInputsPerPacket = 16;
constexpr std::size_t kLongestBlock = 4096;  // a joining player's fighter's VESSEL block
constexpr std::size_t kLongestChat = 120;    // bytes of a chat line, printable ASCII

enum class InputKind : std::uint8_t { Key = 1, Command = 2, Leave = 3, Return = 4 };

// One change of a player's controls: a key pressed or let go, a flight control at a level, or (the
// server's alone) the player gone, its fighter handed to the autopilot, or back, the autopilot let go.
struct Control {
    InputKind kind = InputKind::Key;
    std::uint8_t code = 0;  // the key (OAPI_KEY_...) or the flight axis
    bool down = false;
    double level = 0;
};

// A control in a closed step, for a slot.
struct StepInput {
    std::uint64_t step = 0;
    std::uint8_t slot = 0;
    Control control;
};

// A player who joined the game under way: its fighter comes into play before the step's inputs.
struct Newcomer {
    std::uint64_t step = 0;
    std::uint8_t slot = 0;  // the next slot
    std::string player;
    std::string block;  // the fighter's VESSEL block
};

// What one closed step holds: who joins at it, then every player's inputs.
struct ClosedStep {
    std::vector<Newcomer> newcomers;
    std::vector<StepInput> inputs;
};

struct Hello {
    std::uint32_t protocol = kProtocol;
    std::uint64_t build = 0;  // BuildHash(): the same program, modules and data as the server's
    std::string name;
    std::int32_t team = 0;
};
struct Welcome {
    std::uint8_t slot = 0;
    std::uint8_t players = 0;  // the game starts when this many are in
};
struct Refuse {
    std::string reason;
};
struct Start {
    std::uint64_t seed = 0, draws = 0;
    std::string scenario;                // the game's starting scenario, every player's fighter in it
    std::vector<std::string> fighters;   // each slot's fighter, by name
    std::vector<std::string> players;    // each slot's player
    std::uint8_t slot = 0;               // the receiver's own
    std::uint64_t from = 0;              // the receiver flies from this step on; before, it catches up
};
struct Input {
    std::uint8_t slot = 0;
    std::uint64_t step = 0;  // where the client hopes it lands; the server moves a late one on
    std::vector<Control> controls;
};
struct Closed {
    std::uint64_t first = 0;  // steps first .. first + count - 1 are closed
    std::uint32_t count = 0;
    std::vector<StepInput> inputs;  // in step order, each within the range
    std::vector<Newcomer> newcomers;  // in step order, each within the range
};
struct Hash {
    std::uint64_t step = 0;
    std::uint64_t hash = 0;
};
struct End {
    std::uint64_t steps = 0;  // the game ends after this step
};
struct Stop {
    std::string reason;
    std::uint64_t outOfStep = 0;  // the step whose states differ, when that is why; else 0
};
struct Bye {};
// A chat line: said by a player, passed on by the server to every player with the speaker's name.
// Chat is no part of the game: it never enters a step or the state.
struct Say {
    std::string text;
};
struct Chat {
    std::string name;
    std::string text;
};
// Who is in the game, sent by the server now and then.
struct RosterEntry {
    std::uint8_t slot = 0;
    std::string name;
    std::uint32_t roundTripMs = 0;
    bool here = false;  // connected now; otherwise its fighter is on the autopilot
};
struct Roster {
    std::vector<RosterEntry> players;
};

using ClientMessage = std::variant<Hello, Input, Hash, Bye, Say>;
using ServerMessage = std::variant<Welcome, Refuse, Start, Closed, End, Stop, Chat, Roster>;

// The fighter's keys a player may send: fire, next target, smoke, cannon MFD, autopilot.
bool GameKey(std::uint32_t key);
// 1 to kLongestChat bytes, each a printable ASCII character: nothing a terminal or the message line
// would take as a command.
bool ChatFits(const std::string& text);

}  // namespace host::net

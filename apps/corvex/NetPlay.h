// The program's networked games: --serve runs a dedicated headless server, --join a player's
// machine, in the window or headless (on the autopilot or a key script).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Runner.h"
#include "core/Host.h"
#include "io/KeyEvent.h"
#include "net/Client.h"
#include "net/LockstepGame.h"

namespace corvex {

struct NetPlay {
    std::string serve;  // the scenario to serve
    int port = 0;
    int players = 0;
    int slots = 16;
    std::string join;   // HOST:PORT
    std::string name = "Pilot";
    int team = 0;
    std::vector<host::KeyEvent> keys;
    std::vector<std::string> chat;  // SECONDS:TEXT
    bool autopilot = false;
    std::string moduleDir;
    std::function<void(host::net::LockstepGame&)> begun;
    std::function<void()> afterStep;
    // Set: the player flies in the window, which turns the client from when the game starts and
    // takes the chat lines heard (each also printed) from the list.
    std::function<void(host::net::Client&, std::vector<std::string>& heard)> inWindow;
};

// The hash a client and its server must share: the program, the host library and the modules.
std::uint64_t ThisBuild(const std::string& moduleDir);

// Why the start screen's Join cannot go to this game as this player (an address that is not
// HOST:PORT, a name the server would refuse), or empty.
std::string JoinProblem(const std::string& address, const std::string& name);

// "Ann (slot 0) 12 ms", "Bob (slot 1) away": each player the server told of, with its round trip.
std::vector<std::string> RosterLines(const host::net::Roster& roster);

// Runs the server or the client for the simulated time asked (a client until the server ends the
// game) and says how it went. RunResult::problem tells a refusal, a lost server or a state out of
// step. Throws host::Error when the game cannot begin.
RunResult PlayNetworked(host::Host& host, const NetPlay& play, const RunOptions& run);

}  // namespace corvex

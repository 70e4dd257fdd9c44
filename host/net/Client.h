// A player's machine in a networked game: joins the server, runs the game it is sent, one closed
// step at a time and never past the last one closed, and sends its player's inputs for the step
// they may land on: as far ahead of what it has run as a round trip takes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LockstepGame.h"
#include "io/KeyEvent.h"

namespace host::net {

// A chat line the player says once the game reaches the time.
struct ChatLine {
    double time = 0;
    std::string text;
};

struct JoinOptions {
    std::string address;  // HOST:PORT
    std::string name;
    int team = 0;
    std::uint64_t build = 0;
    std::vector<KeyEvent> keys;  // the player's keys by simulation time: a key script
    bool autopilot = false;      // the autopilot flies the player's fighter from the start
    std::vector<ChatLine> chat;  // by time
    std::function<bool()> stopRequested;
    std::function<void(const std::string&)> say;  // what the player reads, chat lines among it
    std::function<void(const std::string&)> heard;  // set: chat lines ("NAME: text") go here instead
    std::function<void(LockstepGame&)> begun;
    std::function<void()> afterStep;
    std::filesystem::path dumps = "out";  // where this machine's state goes when it is out of step
};

// From sending a control to running the step it landed on, on the player's own machine.
struct InputDelay {
    std::size_t count = 0;
    double median = 0, p95 = 0;  // s
};

struct JoinResult {
    std::uint64_t steps = 0;
    double wallSeconds = 0;
    bool interrupted = false;
    bool ended = false;   // the server ended the game and this machine reached its end
    std::string problem;  // refused, out of step, or the server gone
    double roundTrip = 0;                      // s, as ENet measured it last
    InputDelay inputDelay;
    Roster roster;                             // who was in, as the server said last
    double caughtUpSeconds = 0;                // come to a game under way: from connecting to flying
    double bytesUpPerSecond = 0, bytesDownPerSecond = 0;
};

// A player's machine turned by its caller, such as a window's frame loop: Open, then Turn until
// Over, then Finish.
class Client {
public:
    Client(Host& host, JoinOptions options);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Connects and waits for the game to start; false (Finish says why) if it does not. Throws
    // Error when the address does not read or the game sent does not load.
    bool Open();
    LockstepGame& Game();
    int Slot() const;
    // A change of the player's own controls, sent with the next turn for the step it can reach the
    // server by. Keys outside the game's are left out, levels held within their axis's range.
    void Send(const Control& control);
    // A chat line, at once; false if it is not one the server takes.
    bool Say(const std::string& text);
    // Sends what is due, runs the steps closed so far (a bounded number) and looks at the link,
    // waiting up to waitMs when there was nothing to run. Returns the steps run.
    int Turn(int waitMs);
    // The game ended and this machine ran it to its end, or the link failed, or a stop was asked.
    bool Over() const;
    const Roster& Players() const;
    double RoundTrip() const;  // s
    // Says goodbye to the server if the game ended, and how it went.
    JoinResult Finish();

private:
    struct Session;
    Host& host;
    JoinOptions options;
    std::unique_ptr<Session> session;
};

// Plays the whole game headless. Throws Error when the address does not read or the game sent does
// not load.
JoinResult Join(Host& host, const JoinOptions& options);

}  // namespace host::net

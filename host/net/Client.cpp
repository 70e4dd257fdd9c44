#include "Client.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>

#include "ClosedSteps.h"
#include "Enet.h"
#include "KeyCodes.h"
#include "base/Error.h"
#include "core/Host.h"
#include "io/FlightCommand.h"

namespace host::net {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kConnectSeconds = 15;  // for a server still starting
// Steps played forward between two looks at the link, so the server does not think it lost.
constexpr int kMostStepsBetweenListens = 512;

double Since(const Clock::time_point& t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Connects, retrying while the server is not up yet. The peer, or -1.
int Reach(EnetHost& net, const JoinOptions& options) {
    const Clock::time_point began = Clock::now();
    while (Since(began) < kConnectSeconds && !options.stopRequested()) {
        const int peer = net.Connect(options.address);
        for (const Clock::time_point tried = Clock::now(); Since(tried) < 1.0;) {
            bool lost = false;
            for (const Arrival& a : net.Service(20)) {
                if (a.kind == Arrival::Kind::Connected) return peer;
                if (a.kind == Arrival::Kind::Disconnected) lost = true;
            }
            if (lost) break;
        }
        net.Drop(peer);
        net.Service(0);
    }
    return -1;
}

// The player's keys from the step it flies from: all of them from the start, and for a player come
// to the game under way those still to come. The autopilot takes the fighter first, if asked.
std::vector<KeyEvent> KeysFrom(const JoinOptions& options, std::uint64_t from, double now) {
    std::vector<KeyEvent> keys;
    for (const KeyEvent& key : options.keys)
        if (from == 0 || key.time >= now) keys.push_back(key);
    if (options.autopilot) keys.insert(keys.begin(), {{now, OAPI_KEY_A, true}, {now, OAPI_KEY_A, false}});
    return keys;
}

InputDelay DelayOf(std::vector<double> delays) {
    if (delays.empty()) return {};
    std::sort(delays.begin(), delays.end());
    auto at = [&](double share) { return delays[static_cast<std::size_t>(share * static_cast<double>(delays.size() - 1))]; };
    return {delays.size(), at(0.5), at(0.95)};
}

struct Link {
    EnetHost net{0, 1, kLongestServerPacket};
    int peer = -1;
    std::optional<Start> start;
    ClosedSteps closed;
    std::optional<std::uint64_t> end;
    std::string problem;
    std::uint64_t outOfStep = 0;  // the step the server found this machine's state differs at
    std::function<void(const std::string&)> heard;  // a chat line, as "NAME: text"
    Roster roster;

    void Take(const ServerMessage& message, bool reliable) {
        if (const Refuse* refuse = std::get_if<Refuse>(&message)) problem = "refused by the server: " + refuse->reason;
        else if (const Stop* stop = std::get_if<Stop>(&message)) {
            problem = "the server stopped the game: " + stop->reason;
            outOfStep = stop->outOfStep;
        }
        else if (const Start* s = std::get_if<Start>(&message)) start = *s;
        else if (const End* e = std::get_if<End>(&message)) end = e->steps;
        else if (const Closed* c = std::get_if<Closed>(&message)) Append(*c, reliable);
        else if (const Chat* chat = std::get_if<Chat>(&message)) heard(chat->name + ": " + chat->text);
        else if (const Roster* r = std::get_if<Roster>(&message)) roster = *r;
    }
    void Append(const Closed& c, bool reliable) {
        // A copy may overtake the start on the reliable channel.
        if (!start) {
            if (reliable) problem = "the server closed steps before it started the game";
            return;
        }
        // A copy past a lost one is left for the reliable channel, which brings every step in turn.
        if (closed.Take(c) == Taking::Gap && reliable)
            problem = "the server closed step " + std::to_string(c.first) + " out of turn (expected " +
                      std::to_string(closed.end) + ")";
    }
    void Listen(int timeoutMs) {
        for (const Arrival& a : net.Service(timeoutMs)) {
            if (!problem.empty()) return;
            if (a.kind == Arrival::Kind::Disconnected) {
                problem = "the server hung up";
                return;
            }
            if (a.kind != Arrival::Kind::Packet) continue;
            const ServerRead read = ReadServerPacket(a.bytes);
            if (!read.problem.empty()) {
                problem = "a malformed packet from the server: " + read.problem;
                return;
            }
            // Only closed steps come as copies.
            if (a.reliable || std::holds_alternative<Closed>(read.message)) Take(read.message, a.reliable);
        }
    }
    void Send(const ClientMessage& message) { net.Send(peer, Encode(message)); }
};

}  // namespace

struct Client::Session {
    Link link;
    std::optional<LockstepGame> game;
    Clock::time_point began = Clock::now(), playing;
    std::uint64_t bytesSent = 0, bytesReceived = 0;
    std::vector<KeyEvent> keys;
    std::size_t nextKey = 0, nextChat = 0;
    std::vector<Control> queued;              // the player's own, for the next turn
    std::deque<Clock::time_point> sentAt;  // of each control sent and not yet run, in order
    std::vector<double> delays;
    bool flying = false, interrupted = false;
    JoinResult result;
};

Client::Client(Host& host, JoinOptions options)
    : host(host), options(std::move(options)), session(std::make_unique<Session>()) {}

Client::~Client() = default;

bool Client::Open() {
    Session& s = *session;
    Link& link = s.link;
    link.heard = options.heard ? options.heard : options.say;
    link.peer = Reach(link.net, options);
    if (link.peer < 0) {
        s.interrupted = options.stopRequested();
        link.problem = "no server answered at " + options.address;
        return false;
    }
    link.Send(Hello{kProtocol, options.build, options.name, options.team});
    options.say("joined " + options.address + " as " + options.name + ", waiting for the game to start");
    while (!link.start && link.problem.empty()) {
        if (options.stopRequested()) return s.interrupted = true, false;
        link.Listen(50);
    }
    if (!link.problem.empty()) return false;
    const Start& start = *link.start;
    s.game.emplace(host);
    s.game->Begin(start, options.address);
    options.begun(*s.game);
    if (start.from == 0)
        options.say("the game began: slot " + std::to_string(start.slot) + ", flying " + s.game->FighterOf(start.slot));
    else
        options.say("the game is under way: playing forward to step " + std::to_string(start.from) + ", slot " +
                    std::to_string(start.slot));
    s.bytesSent = link.net.BytesSent();
    s.bytesReceived = link.net.BytesReceived();
    s.playing = Clock::now();
    return true;
}

LockstepGame& Client::Game() { return *session->game; }

int Client::Slot() const { return session->link.start ? session->link.start->slot : -1; }

void Client::Send(const Control& control) {
    if (control.kind == InputKind::Key && GameKey(control.code)) session->queued.push_back(control);
    if (control.kind != InputKind::Command || control.code >= kFlightAxisCount || !std::isfinite(control.level)) return;
    // Held within the axis's range, as the fighter would hold it, so the server takes it.
    Control held = control;
    held.level = std::clamp(control.level, LowestLevel(static_cast<FlightAxis>(control.code)), 1.0);
    session->queued.push_back(held);
}

bool Client::Say(const std::string& text) {
    if (!ChatFits(text) || !session->game) return false;
    session->link.Send(net::Say{text});
    return true;
}

int Client::Turn(int waitMs) {
    Session& s = *session;
    Link& link = s.link;
    LockstepGame& game = *s.game;
    const Start& start = *link.start;
    if (options.stopRequested()) {
        s.interrupted = true;
        return 0;
    }
    // Its fighter is in play, or back in its hands, once the step it comes at has run.
    if (!s.flying && (start.from == 0 || game.Steps() > start.from)) {
        // A player who came to the game under way flies once it has played the game so far.
        s.flying = true;
        s.keys = KeysFrom(options, start.from, host.clock.Now());
        if (start.from > 0) {
            s.result.caughtUpSeconds = Since(s.began);
            options.say("caught up with the game under way: " + std::to_string(start.from) + " steps in " +
                        std::to_string(std::lround(s.result.caughtUpSeconds * 1000)) + " ms; flying " +
                        game.FighterOf(start.slot));
        }
    }
    // Each key due by the time of the next step to run, for the step it can reach the server by:
    // rounded down, as one that comes a little late lands on the next open step anyway.
    Input input{start.slot, 0, {}};
    const auto ahead = static_cast<std::uint64_t>(std::floor(link.net.RoundTripSeconds(link.peer) * 128));
    input.step = link.closed.end + std::max<std::uint64_t>(ahead, 1);
    for (; s.flying && s.nextKey < s.keys.size() && s.keys[s.nextKey].time <= host.clock.Now() &&
           input.controls.size() < kMostInputsPerPacket;
         ++s.nextKey)
        if (GameKey(s.keys[s.nextKey].key))
            input.controls.push_back({InputKind::Key, static_cast<std::uint8_t>(s.keys[s.nextKey].key), s.keys[s.nextKey].down, 0});
    // The player's own, in order; what does not fit goes with the next turn.
    std::size_t taken = 0;
    for (; s.flying && taken < s.queued.size() && input.controls.size() < kMostInputsPerPacket; ++taken)
        input.controls.push_back(s.queued[taken]);
    s.queued.erase(s.queued.begin(), s.queued.begin() + static_cast<std::ptrdiff_t>(taken));
    for (; s.flying && s.nextChat < options.chat.size() && options.chat[s.nextChat].time <= host.clock.Now(); ++s.nextChat)
        link.Send(net::Say{options.chat[s.nextChat].text});
    if (!input.controls.empty()) {
        link.Send(input);
        for (const Control& control : input.controls)
            if (control.kind == InputKind::Key) s.sentAt.push_back(Clock::now());
    }
    // Never past the last step closed; catching up, the link is looked after now and then.
    int run = 0;
    for (; !link.closed.steps.empty() && run < kMostStepsBetweenListens && !(link.end && game.Steps() >= *link.end); ++run) {
        for (const StepInput& in : link.closed.steps.front().inputs)
            if (in.slot == start.slot && in.control.kind == InputKind::Key && !s.sentAt.empty()) {
                s.delays.push_back(Since(s.sentAt.front()));
                s.sentAt.pop_front();
            }
        game.RunStep(link.closed.steps.front());
        link.closed.steps.pop_front();
        options.afterStep();
        if (game.Steps() % kHashEvery == 0 && game.Steps() > start.from) link.Send(Hash{game.Steps(), game.StateHash()});
    }
    link.Listen(link.closed.steps.empty() ? waitMs : 0);
    return run;
}

bool Client::Over() const {
    const Link& link = session->link;
    return session->interrupted || !link.problem.empty() || !session->game ||
           (link.end && session->game->Steps() >= *link.end);
}

const Roster& Client::Players() const { return session->link.roster; }

double Client::RoundTrip() const { return session->link.net.RoundTripSeconds(session->link.peer); }

JoinResult Client::Finish() {
    Session& s = *session;
    Link& link = s.link;
    JoinResult result = s.result;
    result.interrupted = s.interrupted;
    result.problem = link.problem;
    result.wallSeconds = Since(s.began);
    if (!s.game) return result;
    LockstepGame& game = *s.game;
    result.steps = game.Steps();
    result.ended = link.problem.empty() && link.end && game.Steps() >= *link.end;
    if (link.outOfStep != 0) result.problem += "; this machine's " + game.SaveStateAt(link.outOfStep, options.dumps, options.name);
    result.roundTrip = RoundTrip();
    result.roster = link.roster;
    result.inputDelay = DelayOf(s.delays);
    const double seconds = std::max(Since(s.playing), 1e-3);
    result.bytesUpPerSecond = static_cast<double>(link.net.BytesSent() - s.bytesSent) / seconds;
    result.bytesDownPerSecond = static_cast<double>(link.net.BytesReceived() - s.bytesReceived) / seconds;
    // A player who leaves before the end (the window's Leave, Ctrl-C) hangs up at once too: its
    // fighter goes to the autopilot at the next open step, not once the server gives up on it.
    if (link.problem.empty()) {
        if (result.ended) link.Send(Bye{});
        link.net.Drop(link.peer);
        for (int i = 0; i < 50; ++i)
            for (const Arrival& a : link.net.Service(10))
                if (a.kind == Arrival::Kind::Disconnected) i = 50;
    }
    result.wallSeconds = Since(s.began);
    return result;
}

JoinResult Join(Host& host, const JoinOptions& options) {
    Client client(host, options);
    if (client.Open())
        while (!client.Over()) client.Turn(1);
    return client.Finish();
}

}  // namespace host::net

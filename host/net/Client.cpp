#include "Client.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>

#include "Enet.h"
#include "KeyCodes.h"
#include "base/Error.h"
#include "core/Host.h"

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

struct Session {
    EnetHost net{0, 1, kLongestServerPacket};
    int peer = -1;
    std::optional<Start> start;
    std::deque<ClosedStep> closed;  // steps closed and not yet run
    std::uint64_t closedEnd = 0;                // steps before this are closed
    std::optional<std::uint64_t> end;
    std::string problem;
    std::uint64_t outOfStep = 0;  // the step the server found this machine's state differs at
    std::function<void(const std::string&)> heard;  // a chat line, as "NAME: text"
    Roster roster;

    void Take(const ServerMessage& message) {
        if (const Refuse* refuse = std::get_if<Refuse>(&message)) problem = "refused by the server: " + refuse->reason;
        else if (const Stop* stop = std::get_if<Stop>(&message)) {
            problem = "the server stopped the game: " + stop->reason;
            outOfStep = stop->outOfStep;
        }
        else if (const Start* s = std::get_if<Start>(&message)) start = *s;
        else if (const End* e = std::get_if<End>(&message)) end = e->steps;
        else if (const Closed* c = std::get_if<Closed>(&message)) Append(*c);
        else if (const Chat* chat = std::get_if<Chat>(&message)) heard(chat->name + ": " + chat->text);
        else if (const Roster* r = std::get_if<Roster>(&message)) roster = *r;
    }
    void Append(const Closed& c) {
        if (!start) {
            problem = "the server closed steps before it started the game";
            return;
        }
        if (c.first != closedEnd) {
            problem = "the server closed step " + std::to_string(c.first) + " out of turn (expected " +
                      std::to_string(closedEnd) + ")";
            return;
        }
        std::size_t input = 0, newcomer = 0;
        for (std::uint64_t step = c.first; step < c.first + c.count; ++step) {
            ClosedStep closedStep;
            for (; newcomer < c.newcomers.size() && c.newcomers[newcomer].step == step; ++newcomer)
                closedStep.newcomers.push_back(c.newcomers[newcomer]);
            for (; input < c.inputs.size() && c.inputs[input].step == step; ++input)
                closedStep.inputs.push_back(c.inputs[input]);
            closed.push_back(std::move(closedStep));
        }
        closedEnd = c.first + c.count;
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
            Take(read.message);
        }
    }
    void Send(const ClientMessage& message) { net.Send(peer, Encode(message)); }
};

}  // namespace

JoinResult Join(Host& host, const JoinOptions& options) {
    Session session;
    session.heard = options.say;
    JoinResult result;
    const Clock::time_point began = Clock::now();
    session.peer = Reach(session.net, options);
    if (session.peer < 0) {
        result.interrupted = options.stopRequested();
        result.problem = "no server answered at " + options.address;
        return result;
    }
    session.Send(Hello{kProtocol, options.build, options.name, options.team});
    options.say("joined " + options.address + " as " + options.name + ", waiting for the game to start");
    while (!session.start && session.problem.empty()) {
        if (options.stopRequested()) return result.interrupted = true, result;
        session.Listen(50);
    }
    if (!session.problem.empty()) return result.problem = session.problem, result;
    const Start& start = *session.start;
    LockstepGame game(host);
    game.Begin(start, options.address);
    options.begun(game);
    if (start.from == 0)
        options.say("the game began: slot " + std::to_string(start.slot) + ", flying " + game.FighterOf(start.slot));
    else
        options.say("the game is under way: playing forward to step " + std::to_string(start.from) + ", slot " +
                    std::to_string(start.slot));
    const std::uint64_t bytesSent = session.net.BytesSent(), bytesReceived = session.net.BytesReceived();
    const Clock::time_point playing = Clock::now();

    std::vector<KeyEvent> keys;
    std::size_t nextKey = 0;
    std::size_t nextChat = 0;
    std::deque<Clock::time_point> sentAt;  // of each control sent and not yet run, in order
    std::vector<double> delays;
    bool flying = false;
    while (session.problem.empty() && !(session.end && game.Steps() >= *session.end)) {
        if (options.stopRequested()) {
            result.interrupted = true;
            break;
        }
        // Its fighter is in play, or back in its hands, once the step it comes at has run.
        if (!flying && (start.from == 0 || game.Steps() > start.from)) {
            // A player who came to the game under way flies once it has played the game so far.
            flying = true;
            keys = KeysFrom(options, start.from, host.clock.Now());
            if (start.from > 0) {
                result.caughtUpSeconds = Since(began);
                options.say("caught up with the game under way: " + std::to_string(start.from) + " steps in " +
                            std::to_string(std::lround(result.caughtUpSeconds * 1000)) + " ms; flying " +
                            game.FighterOf(start.slot));
            }
        }
        // Each key due by the time of the next step to run, for the step it can reach the server by.
        Input input{start.slot, 0, {}};
        const auto ahead = static_cast<std::uint64_t>(std::ceil(session.net.RoundTripSeconds(session.peer) * 128));
        input.step = session.closedEnd + std::max<std::uint64_t>(ahead, 1);
        for (; flying && nextKey < keys.size() && keys[nextKey].time <= host.clock.Now() &&
               input.controls.size() < kMostInputsPerPacket;
             ++nextKey)
            if (GameKey(keys[nextKey].key))
                input.controls.push_back({InputKind::Key, static_cast<std::uint8_t>(keys[nextKey].key), keys[nextKey].down, 0});
        for (; flying && nextChat < options.chat.size() && options.chat[nextChat].time <= host.clock.Now(); ++nextChat)
            session.Send(Say{options.chat[nextChat].text});
        if (!input.controls.empty()) {
            session.Send(input);
            sentAt.insert(sentAt.end(), input.controls.size(), Clock::now());
        }
        // Never past the last step closed; catching up, the link is looked after now and then.
        for (int run = 0; !session.closed.empty() && run < kMostStepsBetweenListens; ++run) {
            for (const StepInput& in : session.closed.front().inputs)
                if (in.slot == start.slot && in.control.kind == InputKind::Key && !sentAt.empty()) {
                    delays.push_back(Since(sentAt.front()));
                    sentAt.pop_front();
                }
            game.RunStep(session.closed.front());
            session.closed.pop_front();
            options.afterStep();
            if (game.Steps() % kHashEvery == 0 && game.Steps() > start.from)
                session.Send(Hash{game.Steps(), game.StateHash()});
        }
        session.Listen(session.closed.empty() ? 1 : 0);
    }
    result.steps = game.Steps();
    result.ended = session.problem.empty() && session.end && game.Steps() >= *session.end;
    result.problem = session.problem;
    if (session.outOfStep != 0) result.problem += "; this machine's " + game.SaveStateAt(session.outOfStep, options.dumps, options.name);
    result.roundTrip = session.net.RoundTripSeconds(session.peer);
    result.roster = session.roster;
    result.inputDelay = DelayOf(delays);
    const double seconds = std::max(Since(playing), 1e-3);
    result.bytesUpPerSecond = static_cast<double>(session.net.BytesSent() - bytesSent) / seconds;
    result.bytesDownPerSecond = static_cast<double>(session.net.BytesReceived() - bytesReceived) / seconds;
    if (result.ended) {
        session.Send(Bye{});
        session.net.Drop(session.peer);
        for (int i = 0; i < 50; ++i)
            for (const Arrival& a : session.net.Service(10))
                if (a.kind == Arrival::Kind::Disconnected) i = 50;
    }
    result.wallSeconds = Since(began);
    return result;
}

}  // namespace host::net

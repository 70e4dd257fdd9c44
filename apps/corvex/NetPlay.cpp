#include "NetPlay.h"

#include <cmath>

#include <fmt/core.h>

#include "Runner.h"
#include "base/Error.h"
#include "core/ModuleLoader.h"
#include "net/BuildHash.h"
#include "net/Client.h"
#include "net/Packet.h"
#include "net/Server.h"
#include "scenario/Document.h"

namespace corvex {

std::uint64_t ThisBuild(const std::string& moduleDir) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    return host::net::BuildHash({program, program.parent_path() / "libskyhost.so", moduleDir,
                                 host::DefaultPluginDirectory()});
}

namespace {

void Say(const std::string& line) {
    fmt::print("{}\n", line);
    std::fflush(stdout);
}

RunResult Served(host::Host& host, const NetPlay& play, const RunOptions& run) {
    host::net::ServeOptions serve;
    serve.scenarioText = host::scenario::ReadScenarioFile(play.serve);
    serve.source = play.serve;
    serve.port = play.port;
    serve.players = play.players;
    if (!run.untilStopped) serve.steps = static_cast<std::uint64_t>(std::ceil(run.seconds / host.clock.step));
    serve.build = ThisBuild(play.moduleDir);
    serve.stopRequested = StopRequested;
    serve.say = Say;
    serve.begun = play.begun;
    serve.afterStep = play.afterStep;
    const host::net::ServeResult served = host::net::Serve(host, serve);
    RunResult result{served.steps, static_cast<double>(served.steps) * host.clock.step, served.wallSeconds,
                     served.interrupted, served.problem};
    if (served.problem.empty()) Say(fmt::format("the game ended at step {}", served.steps));
    return result;
}

RunResult Joined(host::Host& host, const NetPlay& play) {
    if (!host::net::PlayerNameFits(play.name))
        throw host::Error("--name '" + play.name + "': a name is 1 to 24 letters, digits, '-' or '_'");
    for (const host::KeyEvent& key : play.keys)
        if (!host::net::GameKey(key.key))
            throw host::Error(fmt::format("a networked game sends only the fighter's keys (Space, N, M, Q, A), not key "
                                          "{:#x} at t = {} s",
                                          key.key, key.time));
    host::net::JoinOptions join;
    join.address = play.join;
    join.name = play.name;
    join.team = play.team;
    join.build = ThisBuild(play.moduleDir);
    join.keys = play.keys;
    join.autopilot = play.autopilot;
    join.stopRequested = StopRequested;
    join.say = Say;
    join.begun = play.begun;
    join.afterStep = play.afterStep;
    const host::net::JoinResult joined = host::net::Join(host, join);
    if (joined.ended)
        Say(fmt::format("the server ended the game at step {}; round trip {:.0f} ms, {:.0f} B/s up, {:.0f} B/s down",
                        joined.steps, joined.roundTrip * 1000, joined.bytesUpPerSecond, joined.bytesDownPerSecond));
    return {joined.steps, static_cast<double>(joined.steps) * host.clock.step, joined.wallSeconds, joined.interrupted,
            joined.problem};
}

}  // namespace

std::string JoinProblem(const std::string& address, const std::string& name) {
    const std::size_t colon = address.rfind(':');
    const std::string port = colon == std::string::npos ? std::string() : address.substr(colon + 1);
    if (colon == 0 || port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(port) < 1 || std::stoi(port) > 65535)
        return "the server is HOST:PORT, such as 192.168.1.20:27960";
    if (!host::net::PlayerNameFits(name)) return "a name is 1 to 24 letters, digits, '-' or '_'";
    return {};
}

RunResult PlayNetworked(host::Host& host, const NetPlay& play, const RunOptions& run) {
    return play.serve.empty() ? Joined(host, play) : Served(host, play, run);
}

}  // namespace corvex

/*
 * Runs a networked game as its server when play.serve names a scenario, and as a client otherwise.
 * Each side fills the network library's options from NetPlay, passes it StopRequested and Say, and
 * turns its result into a RunResult whose simulated time is steps times the clock's step. The
 * client checks its name, keys and chat lines before anything connects. ThisBuild gives the hash
 * that both ends must share.
 */
#include "NetPlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "Runner.h"
#include "base/Error.h"
#include "base/Text.h"
#include "core/ModuleLoader.h"
#include "net/BuildHash.h"
#include "net/Packet.h"
#include "net/Server.h"
#include "scenario/Document.h"

namespace corvex {

std::uint64_t ThisBuild(const std::string& moduleDir) {
    // On Linux, /proc/self/exe links to the running program, and the host library is looked for
    // beside it.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    return host::net::BuildHash({program, program.parent_path() / "libskyhost.so", moduleDir,
                                 host::DefaultPluginDirectory()});
}

namespace {

void Say(const std::string& line) {
    fmt::print("{}\n", line);
    // The flush makes each line appear at once, even when stdout is a pipe.
    std::fflush(stdout);
}

RunResult Served(host::Host& host, const NetPlay& play, const RunOptions& run) {
    host::net::ServeOptions serve;
    serve.scenarioText = host::scenario::ReadScenarioFile(play.serve);
    serve.source = play.serve;
    serve.port = play.port;
    serve.players = play.players;
    // There are never fewer slots than players. For example, 20 players with the default 16 slots
    // gives 20.
    serve.slots = std::max(play.slots, play.players);
    // Rounded up, 10 s at a 0.01 s step is 1000 steps. Run until stopped, the steps stay as the
    // options left them.
    if (!run.untilStopped) serve.steps = static_cast<std::uint64_t>(std::ceil(run.seconds / host.clock.step));
    serve.build = ThisBuild(play.moduleDir);
    serve.stopRequested = StopRequested;
    serve.say = Say;
    serve.begun = play.begun;
    serve.afterStep = play.afterStep;
    const host::net::ServeResult served = host::net::Serve(host, serve);
    RunResult result{served.steps, static_cast<double>(served.steps) * host.clock.step, served.wallSeconds,
                     served.interrupted, served.problem};
    // The timing summary is said only for a game that ended without a problem.
    if (served.problem.empty())
        Say(fmt::format("the game ended at step {}; {} steps ran more than a step late, the latest by {:.1f} ms",
                        served.steps, served.lateSteps, served.latestBy * 1000));
    return result;
}

// "SECONDS:TEXT" as a chat line; throws host::Error saying what is wrong.
host::net::ChatLine ChatOf(const std::string& given) {
    // The time is the text before the first colon, and the line is everything after it, colons
    // included. For example, "12.5:go left" gives 12.5 and "go left". With no colon, the number's
    // end is the string's start, so the parse fails and the line is refused.
    const std::size_t colon = given.find(':');
    host::net::ChatLine line;
    const char* end = given.data() + (colon == std::string::npos ? 0 : colon);
    const auto [stop, ec] = std::from_chars(given.data(), end, line.time);
    if (colon == std::string::npos || ec != std::errc() || stop != end || !std::isfinite(line.time) || line.time < 0)
        throw host::Error("--chat " + host::Quote(given) + ": expected SECONDS:TEXT, the game's time and the line");
    line.text = given.substr(colon + 1);
    if (!host::net::ChatFits(line.text))
        throw host::Error(fmt::format("--chat {}: a chat line is 1 to {} printable ASCII characters", host::Quote(given),
                                      host::net::kLongestChat));
    return line;
}

}  // namespace

std::vector<std::string> RosterLines(const host::net::Roster& roster) {
    std::vector<std::string> lines;
    for (const host::net::RosterEntry& e : roster.players)
        lines.push_back(fmt::format("{} (slot {}) {}", e.name, e.slot, e.here ? fmt::format("{} ms", e.roundTripMs) : "away"));
    return lines;
}

namespace {

RunResult Joined(host::Host& host, const NetPlay& play) {
    // Name and keys are checked before any connection is tried, so a bad argument fails at once.
    if (!host::net::PlayerNameFits(play.name))
        throw host::Error("--name " + host::Quote(play.name) + ": a name is 1 to 24 letters, digits, '-' or '_'");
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
    for (const std::string& line : play.chat) join.chat.push_back(ChatOf(line));
    // The stable sort keeps lines with the same time in their command-line order.
    std::stable_sort(join.chat.begin(), join.chat.end(),
                     [](const host::net::ChatLine& a, const host::net::ChatLine& b) { return a.time < b.time; });
    join.stopRequested = StopRequested;
    join.say = Say;
    join.begun = play.begun;
    join.afterStep = play.afterStep;
    host::net::JoinResult joined;
    if (play.inWindow) {
        std::vector<std::string> heard;
        // The lambda holds heard by reference, which is valid only while this block's client runs.
        join.heard = [&heard](const std::string& line) {
            Say(line);
            heard.push_back(line);
        };
        host::net::Client client(host, join);
        if (client.Open()) {
            client.Game().LookFrom(client.Slot());
            play.inWindow(client, heard);
            // Saved as every machine holds it.
            client.Game().LookFrom(-1);
        }
        // Finish is called whether Open succeeded or not, so the result carries what went wrong.
        joined = client.Finish();
    } else {
        joined = host::net::Join(host, join);
    }
    // The statistics are said only when the server ended the game.
    if (joined.ended)
        Say(fmt::format("the server ended the game at step {}; round trip {:.0f} ms, {:.0f} B/s up, {:.0f} B/s down; "
                        "input to effect {:.0f} ms at the median, {:.0f} ms at the 95th percentile ({} inputs)",
                        joined.steps, joined.roundTrip * 1000, joined.bytesUpPerSecond, joined.bytesDownPerSecond,
                        joined.inputDelay.median * 1000, joined.inputDelay.p95 * 1000, joined.inputDelay.count));
    // The roster line is said even when the game did not end cleanly.
    if (!joined.roster.players.empty()) Say(fmt::format("players: {}", fmt::join(RosterLines(joined.roster), ", ")));
    return {joined.steps, static_cast<double>(joined.steps) * host.clock.step, joined.wallSeconds, joined.interrupted,
            joined.problem};
}

}  // namespace

std::string JoinProblem(const std::string& address, const std::string& name) {
    // The port is what follows the last colon. A colon at position 0 means there is no host.
    const std::size_t colon = address.rfind(':');
    const std::string port = colon == std::string::npos ? std::string() : address.substr(colon + 1);
    // Checking five digits first keeps stoi within range. For example, "host:70000" and "host:"
    // are both refused.
    if (colon == 0 || port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(port) < 1 || std::stoi(port) > 65535)
        return "the server is HOST:PORT, such as 192.168.1.20:27960";
    if (!host::net::PlayerNameFits(name)) return "a name is 1 to 24 letters, digits, '-' or '_'";
    return {};
}

RunResult PlayNetworked(host::Host& host, const NetPlay& play, const RunOptions& run) {
    // An empty serve path means this machine joins.
    return play.serve.empty() ? Joined(host, play) : Served(host, play, run);
}

}  // namespace corvex

// Datagrams a live server must shrug off, while a watcher plays on beside them:
//
//     net_flood PORT PROGRAM [--count N] [--rate R] [--seed S]
//
// PROGRAM is the server's corvex, for its build's hash. Of the N datagrams (1,000,000; R a second,
// 50,000), most are random bytes from several sockets; some carry an ENet header and commands with
// random fields (half valid: connects among them, which take up peers); the rest are game packets
// through real ENet connections: junk before the Hello, Hellos the server must refuse, and after a
// good Hello inputs, hashes and floods a player may not send. The watcher joins as a player and
// notes when each closed step comes in. Prints the counts, what the server refused and the longest
// gap between two closed steps; exits 1 if the server dropped the watcher or closed no step in the
// two seconds after the flood.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <enet/enet.h>

#include "KeyCodes.h"
#include "net/BuildHash.h"
#include "net/Enet.h"
#include "net/Packet.h"

namespace {

using namespace host::net;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

struct Settings {
    int port = 0;
    std::filesystem::path program;
    std::uint64_t count = 1'000'000;
    double rate = 50'000;
    std::uint64_t seed = 1;
};

struct Counts {
    std::uint64_t random = 0, enetShaped = 0, gamePackets = 0, sessions = 0;
    std::map<std::string, std::uint64_t> refused;  // by reason, numbers as N
    std::uint64_t Total() const { return random + enetShaped + gamePackets; }
};

using Random = std::mt19937_64;

std::uint64_t Below(Random& random, std::uint64_t n) { return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random); }

Bytes RandomBytes(Random& random, std::size_t most) {
    Bytes bytes(Below(random, most + 1));
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// An ENet datagram whose header and commands are well formed in shape, their fields random: a
// connect out of every few, so half-open peers pile up as a connect flood makes them.
Bytes EnetShaped(Random& random) {
    Bytes bytes;
    auto put16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        bytes.push_back(static_cast<std::uint8_t>(v));
    };
    const bool connect = Below(random, 10) == 0;
    const std::uint64_t peer = connect ? std::uint64_t{ENET_PROTOCOL_MAXIMUM_PEER_ID} : Below(random, 64);
    const bool sentTime = Below(random, 2) == 0;
    put16(static_cast<std::uint16_t>(peer | (sentTime ? std::uint64_t{ENET_PROTOCOL_HEADER_FLAG_SENT_TIME} : 0) |
                                     (Below(random, 4) << ENET_PROTOCOL_HEADER_SESSION_SHIFT)));
    if (sentTime) put16(static_cast<std::uint16_t>(random()));
    for (std::uint64_t commands = 1 + Below(random, 3); commands > 0; --commands) {
        const auto command = static_cast<std::uint8_t>(connect ? std::uint64_t{ENET_PROTOCOL_COMMAND_CONNECT} : 1 + Below(random, 12));
        const std::size_t size = enet_protocol_command_size(command);
        const std::size_t at = bytes.size();
        bytes.push_back(static_cast<std::uint8_t>(command | (Below(random, 2) ? ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE : 0)));
        bytes.push_back(static_cast<std::uint8_t>(Below(random, 3)));  // the channel, mostly one that is there
        while (bytes.size() < at + size) bytes.push_back(static_cast<std::uint8_t>(random()));
        if (Below(random, 4) == 0) bytes.resize(at + Below(random, size + 1));  // cut short
        const Bytes tail = RandomBytes(random, 64);
        bytes.insert(bytes.end(), tail.begin(), tail.end());
    }
    return bytes;
}

// A message a client may send, then maybe broken: bytes flipped, cut short or run on.
Bytes Mangled(Random& random, std::uint64_t build) {
    const ClientMessage messages[] = {
        Hello{kProtocol, build, "Mangle", 0},
        Input{0, Below(random, 100000), {{InputKind::Key, OAPI_KEY_N, true, 0}, {InputKind::Command, 1, false, 0.5}}},
        Hash{Below(random, 100000), random()},
        Bye{},
        Say{"hello"},
    };
    Bytes bytes = Encode(messages[Below(random, std::size(messages))]);
    switch (Below(random, 4)) {
        case 0: break;  // whole, and out of turn
        case 1:
            for (std::uint64_t i = 1 + Below(random, 3); i > 0; --i) bytes[Below(random, bytes.size())] ^= static_cast<std::uint8_t>(1 + Below(random, 255));
            break;
        case 2: bytes.resize(Below(random, bytes.size())); break;
        default: {
            const Bytes tail = RandomBytes(random, 600);
            bytes.insert(bytes.end(), tail.begin(), tail.end());
        }
    }
    return bytes;
}

// What a player, once in, may not send; the server hangs up on each.
std::vector<Bytes> Misdeeds(Random& random, std::uint8_t slot, std::uint64_t open, std::uint64_t build) {
    const Control fire{InputKind::Key, OAPI_KEY_SPACE, true, 0};
    switch (Below(random, 8)) {
        case 0: return {Encode(Input{static_cast<std::uint8_t>(slot + 1), open, {fire}})};
        case 1: return {Encode(Input{slot, 0, {fire}})};  // long past, once the game is old enough
        case 2: return {Encode(Input{slot, open + 100000, {fire}})};
        case 3: return {Encode(Hash{open + 100000, 1})};
        case 4: return {Encode(Hello{kProtocol, build, "Again", 0})};
        case 5: return {Mangled(random, build)};
        case 6: return std::vector<Bytes>(2100, Encode(Hash{0, 0}));  // over the burst, and as many again
        default: {
            Bytes nan = Encode(Input{slot, open, {{InputKind::Command, 0, false, 0.5}}});
            for (std::size_t i = nan.size() - 8; i < nan.size(); ++i) nan[i] = 0xFF;
            return {nan};
        }
    }
}

std::string ReasonKind(const std::string& reason) {
    std::string kind;
    for (const char c : reason.substr(0, reason.find(" ("))) {
        if (c >= '0' && c <= '9') {
            if (kind.empty() || kind.back() != 'N') kind += 'N';
        } else {
            kind += c;
        }
    }
    if (kind.starts_with("malformed packet")) return "malformed packet";
    return kind;
}

// One connection that misbehaves, then is done: refused, hung up on, or left after a while.
class Session {
public:
    enum class Plan { Junk, BadHello, Misdeed };
    Session(const Settings& settings, Plan plan, std::string name, std::uint64_t build)
        : plan(plan), name(std::move(name)), build(build), net(0, 1, kLongestServerPacket),
          peer(net.Connect("127.0.0.1:" + std::to_string(settings.port))) {}

    // Looks at the link and sends what is due; false once the session is over.
    bool Turn(Random& random, Counts& counts) {
        for (const Arrival& a : net.Service(0)) {
            if (a.kind == Arrival::Kind::Disconnected) return false;
            if (a.kind == Arrival::Kind::Connected) Connected(random, counts);
            // The reliable channel's steps: each comes there in turn, copies or not.
            if (a.kind != Arrival::Kind::Packet || !a.reliable) continue;
            const ServerRead read = ReadServerPacket(a.bytes);
            if (const auto* refuse = std::get_if<Refuse>(&read.message)) ++counts.refused[ReasonKind(refuse->reason)];
            if (const auto* start = std::get_if<Start>(&read.message)) Send(Misdeeds(random, start->slot, start->from, build), counts);
        }
        if (Since(began) < 3) return true;
        net.Drop(peer);
        net.Flush();
        return false;
    }

private:
    void Connected(Random& random, Counts& counts) {
        switch (plan) {
            case Plan::Junk: {
                std::vector<Bytes> junk;
                for (std::uint64_t i = 1 + Below(random, 8); i > 0; --i)
                    junk.push_back(Below(random, 2) ? RandomBytes(random, 600) : Mangled(random, build));
                return Send(junk, counts);
            }
            case Plan::BadHello: {
                const Hello bad[] = {{kProtocol, build ^ 1, name, 0}, {kProtocol + 1, build, name, 0}, {kProtocol, build, "no name!", 0},
                                     {kProtocol, build, name, 1000}};
                return Send({Encode(bad[Below(random, std::size(bad))])}, counts);
            }
            case Plan::Misdeed: return Send({Encode(Hello{kProtocol, build, name, 0})}, counts);
        }
    }
    void Send(const std::vector<Bytes>& packets, Counts& counts) {
        for (const Bytes& bytes : packets) net.Send(peer, bytes);
        net.Flush();
        counts.gamePackets += packets.size();
    }

    Plan plan;
    std::string name;
    std::uint64_t build;
    EnetHost net;
    int peer;
    Clock::time_point began = Clock::now();
};

// A player who only listens: when each closed step comes in, and whether the server keeps it.
class Watcher {
public:
    Watcher(const Settings& settings, std::uint64_t build)
        : net(0, 1, kLongestServerPacket), peer(net.Connect("127.0.0.1:" + std::to_string(settings.port))), build(build) {}
    void Turn() {
        for (const Arrival& a : net.Service(0)) {
            if (a.kind == Arrival::Kind::Connected) net.Send(peer, Encode(Hello{kProtocol, build, "Watcher", 0}));
            if (a.kind == Arrival::Kind::Disconnected) problem = "the server hung up on the watcher";
            // The reliable channel's steps: each comes there in turn, copies or not.
            if (a.kind != Arrival::Kind::Packet || !a.reliable) continue;
            const ServerRead read = ReadServerPacket(a.bytes);
            if (const auto* refuse = std::get_if<Refuse>(&read.message)) problem = "the watcher was refused: " + refuse->reason;
            if (const auto* start = std::get_if<Start>(&read.message)) from = start->from;
            const auto* closed = std::get_if<Closed>(&read.message);
            if (!closed || !from || closed->first < *from) continue;
            if (last) longestGap = std::max(longestGap, Since(*last));
            last = Clock::now();
            steps += closed->count;
        }
        net.Flush();
    }
    double LongestGap() const { return std::max(longestGap, last ? Since(*last) : 1e9); }
    std::uint64_t steps = 0;
    std::string problem;

private:
    EnetHost net;
    int peer;
    std::uint64_t build;
    std::optional<std::uint64_t> from;
    std::optional<Clock::time_point> last;
    double longestGap = 0;
};

// UDP datagrams the kernel dropped at a full receive buffer, machine-wide (/proc/net/snmp).
std::uint64_t UdpReceiveBufferErrors() {
    std::ifstream snmp("/proc/net/snmp");
    std::string names, values;
    for (std::string line; std::getline(snmp, line);)
        if (line.starts_with("Udp: ")) (names.empty() ? names : values) = line;
    std::istringstream n(names), v(values);
    for (std::string name, value; n >> name && v >> value;)
        if (name == "RcvbufErrors") return std::stoull(value);
    return 0;
}

std::optional<Settings> Parse(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) return std::nullopt;
    Settings s;
    auto number = [](const char* text, auto& value) {
        const char* end = text + std::char_traits<char>::length(text);
        const auto [at, ec] = std::from_chars(text, end, value);
        return ec == std::errc() && at == end;
    };
    if (!number(argv[1], s.port) || s.port < 1 || s.port > 65535) return std::nullopt;
    s.program = argv[2];
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const bool good = option == "--count"  ? number(argv[i + 1], s.count) && s.count > 0
                          : option == "--rate" ? number(argv[i + 1], s.rate) && s.rate >= 100
                          : option == "--seed" ? number(argv[i + 1], s.seed)
                                               : false;
        if (!good) return std::nullopt;
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Settings> parsed = Parse(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "usage: net_flood PORT PROGRAM [--count N] [--rate PER-SECOND (100 or more)] [--seed S]\n");
        return 2;
    }
    const Settings& settings = *parsed;
    if (!std::filesystem::is_regular_file(settings.program)) {
        std::fprintf(stderr, "net_flood: no program %s\n", settings.program.c_str());
        return 2;
    }
    const std::filesystem::path bin = settings.program.parent_path();
    const std::uint64_t build = BuildHash({settings.program, bin / "libskyhost.so", bin / "modules", bin / "plugins"});
    Random random(settings.seed);

    std::vector<int> sockets;
    for (int i = 0; i < 8; ++i) sockets.push_back(socket(AF_INET, SOCK_DGRAM, 0));
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(settings.port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

    Watcher watcher(settings, build);
    for (const Clock::time_point joining = Clock::now(); watcher.steps == 0 && watcher.problem.empty() && Since(joining) < 15;) {
        watcher.Turn();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (watcher.steps == 0) {
        std::fprintf(stderr, "net_flood: the watcher never got into the game on port %d%s%s\n", settings.port,
                     watcher.problem.empty() ? "" : ": ", watcher.problem.c_str());
        return 1;
    }

    Counts counts;
    std::vector<std::unique_ptr<Session>> sessions;
    const std::uint64_t dropsBefore = UdpReceiveBufferErrors();
    const std::uint64_t stepsBefore = watcher.steps;
    const Clock::time_point began = Clock::now();
    while (counts.Total() < settings.count && watcher.problem.empty()) {
        const auto due = std::min(settings.count, static_cast<std::uint64_t>(Since(began) * settings.rate));
        while (counts.Total() < due) {
            const bool shaped = Below(random, 10) < 3;
            const Bytes bytes = shaped ? EnetShaped(random) : RandomBytes(random, 1400);
            sendto(sockets[Below(random, sockets.size())], bytes.data(), bytes.size(), 0,
                   reinterpret_cast<const sockaddr*>(&server), sizeof server);
            ++(shaped ? counts.enetShaped : counts.random);
        }
        // Four connections at a time; those that get in come back under a few names, to their slots.
        while (sessions.size() < 4) {
            const auto plan = static_cast<Session::Plan>(counts.sessions % 3);
            sessions.push_back(std::make_unique<Session>(settings, plan, "Junk" + std::to_string(counts.sessions % 4), build));
            ++counts.sessions;
        }
        std::erase_if(sessions, [&](const auto& s) { return !s->Turn(random, counts); });
        watcher.Turn();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double flooded = Since(began);
    sessions.clear();
    // The server closes steps on after the flood, too.
    const std::uint64_t stepsAfter = watcher.steps;
    for (const Clock::time_point after = Clock::now(); Since(after) < 2 && watcher.problem.empty();) {
        watcher.Turn();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("net_flood: %llu datagrams in %.1f s: %llu random, %llu ENet-shaped with random fields, %llu game "
                "packets over %llu ENet connections; %llu UDP datagrams dropped by the kernel at full receive "
                "buffers meanwhile\n",
                static_cast<unsigned long long>(counts.Total()), flooded, static_cast<unsigned long long>(counts.random),
                static_cast<unsigned long long>(counts.enetShaped), static_cast<unsigned long long>(counts.gamePackets),
                static_cast<unsigned long long>(counts.sessions),
                static_cast<unsigned long long>(UdpReceiveBufferErrors() - dropsBefore));
    for (const auto& [reason, n] : counts.refused)
        std::printf("net_flood: refused %llu x: %s\n", static_cast<unsigned long long>(n), reason.c_str());
    std::printf("net_flood: the watcher was sent %llu closed steps, the longest gap between two %.1f ms\n",
                static_cast<unsigned long long>(watcher.steps - stepsBefore), watcher.LongestGap() * 1000);
    if (!watcher.problem.empty()) {
        std::printf("net_flood: %s\n", watcher.problem.c_str());
        return 1;
    }
    if (watcher.steps == stepsAfter) {
        std::printf("net_flood: the server closed no step in the 2 s after the flood\n");
        return 1;
    }
    return 0;
}

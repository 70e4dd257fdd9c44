// A seeded UDP proxy that impairs a link as a bad network does, for network tests on one machine:
//
//     impair_proxy LISTEN_PORT SERVER_PORT [--delay MS] [--jitter MS] [--loss P] [--burst N]
//                  [--duplicate P] [--seed S]
//
// Every datagram either way waits DELAY plus up to JITTER ms (so jitter reorders them), is lost
// in bursts of N on average with a share P of all lost, or is sent twice with chance P. Each
// client gets its own socket towards the server on 127.0.0.1, as NAT would give it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
    int listenPort = 0, serverPort = 0;
    double delayMs = 0, jitterMs = 0, loss = 0, burst = 1, duplicate = 0;
    unsigned seed = 1;
};

struct Datagram {
    int socket;
    sockaddr_in to;
    std::vector<char> bytes;
};

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

int UdpSocket(int port) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in a = Loopback(port);
    if (s < 0 || bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        std::perror("impair_proxy: socket");
        std::exit(1);
    }
    return s;
}

class Link {
public:
    explicit Link(const Settings& s) : settings(s), random(s.seed) {}

    // Queues a datagram through the link's impairments.
    void Pass(int socket, const sockaddr_in& to, std::vector<char> bytes) {
        std::uniform_real_distribution<double> unit(0, 1);
        // Two states: a loss burst ends with chance 1/burst a datagram, and starts so often that
        // the share lost is `loss`.
        const double start = settings.loss / (settings.burst * (1 - settings.loss) + 1e-9);
        losing = losing ? unit(random) >= 1 / settings.burst : unit(random) < start;
        if (losing) return;
        const int copies = unit(random) < settings.duplicate ? 2 : 1;
        for (int i = 0; i < copies; ++i) {
            const double ms = settings.delayMs + settings.jitterMs * unit(random);
            const auto due = Clock::now() + std::chrono::microseconds(static_cast<long>(ms * 1000));
            queue.emplace(due, Datagram{socket, to, bytes});
        }
    }
    // Sends what is due; the milliseconds until the next, or -1 when none waits.
    int SendDue() {
        while (!queue.empty() && queue.begin()->first <= Clock::now()) {
            const Datagram& d = queue.begin()->second;
            sendto(d.socket, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&d.to), sizeof d.to);
            queue.erase(queue.begin());
        }
        if (queue.empty()) return -1;
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(queue.begin()->first - Clock::now());
        return static_cast<int>(wait.count()) + 1;
    }

private:
    Settings settings;
    std::mt19937 random;
    bool losing = false;
    std::multimap<Clock::time_point, Datagram> queue;
};

Settings Read(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: impair_proxy LISTEN_PORT SERVER_PORT [--delay MS] [--jitter MS] [--loss P] "
                             "[--burst N] [--duplicate P] [--seed S]\n");
        std::exit(2);
    }
    Settings s;
    s.listenPort = std::atoi(argv[1]);
    s.serverPort = std::atoi(argv[2]);
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const double value = std::atof(argv[i + 1]);
        if (option == "--delay") s.delayMs = value;
        else if (option == "--jitter") s.jitterMs = value;
        else if (option == "--loss") s.loss = value;
        else if (option == "--burst") s.burst = value < 1 ? 1 : value;
        else if (option == "--duplicate") s.duplicate = value;
        else if (option == "--seed") s.seed = static_cast<unsigned>(value);
        else {
            std::fprintf(stderr, "impair_proxy: unknown option %s\n", option.c_str());
            std::exit(2);
        }
    }
    return s;
}

std::string Key(const sockaddr_in& a) { return std::to_string(a.sin_addr.s_addr) + ":" + std::to_string(a.sin_port); }

}  // namespace

int main(int argc, char** argv) {
    const Settings settings = Read(argc, argv);
    const int listening = UdpSocket(settings.listenPort);
    const sockaddr_in server = Loopback(settings.serverPort);
    Link link(settings);
    struct Client {
        sockaddr_in address;
        int upstream;
    };
    std::map<std::string, Client> clients;
    std::vector<char> buffer(65536);
    for (;;) {
        std::vector<pollfd> fds{{listening, POLLIN, 0}};
        std::vector<Client*> byFd{nullptr};
        for (auto& [key, client] : clients) {
            fds.push_back({client.upstream, POLLIN, 0});
            byFd.push_back(&client);
        }
        poll(fds.data(), fds.size(), link.SendDue());
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & POLLIN)) continue;
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got = recvfrom(fds[i].fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (got < 0) continue;
            std::vector<char> bytes(buffer.begin(), buffer.begin() + got);
            if (i == 0) {
                auto [it, added] = clients.try_emplace(Key(from), Client{from, -1});
                if (added) it->second.upstream = UdpSocket(0);
                link.Pass(it->second.upstream, server, std::move(bytes));
            } else {
                link.Pass(listening, byFd[i]->address, std::move(bytes));
            }
        }
    }
}

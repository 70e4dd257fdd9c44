// ENet on loopback as the game uses it: a copy comes on the unreliable channel and says so, a
// packet sent reliably says that.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "net/Enet.h"

namespace host::net {
namespace {

// Serves both hosts until the wish is met by what came to the one, or two seconds pass.
template <typename Done>
void Exchange(EnetHost& to, EnetHost& other, std::vector<Arrival>& arrivals, Done done) {
    const auto began = std::chrono::steady_clock::now();
    while (!done() && std::chrono::steady_clock::now() - began < std::chrono::seconds(2)) {
        for (Arrival& a : to.Service(1)) arrivals.push_back(std::move(a));
        other.Service(1);
    }
}

TEST(Enet, ACopyComesOnTheUnreliableChannel) {
    const int port = 30000 + static_cast<int>(getpid() % 2000);
    EnetHost server(port, 4, 4096), client(0, 1, 4096);
    client.Connect("127.0.0.1:" + std::to_string(port));
    std::vector<Arrival> atServer, atClient;
    Exchange(server, client, atServer, [&] { return !atServer.empty(); });
    ASSERT_FALSE(atServer.empty());
    ASSERT_EQ(atServer[0].kind, Arrival::Kind::Connected);
    const int peer = atServer[0].peer;

    server.Send(peer, {1, 2, 3});
    server.Flush();
    server.SendCopy(peer, {4, 5});
    server.Flush();
    std::vector<std::pair<Bytes, bool>> got;
    Exchange(client, server, atClient, [&] {
        got.clear();
        for (const Arrival& a : atClient)
            if (a.kind == Arrival::Kind::Packet) got.emplace_back(a.bytes, a.reliable);
        return got.size() >= 2;
    });
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::pair<Bytes, bool>>{{{1, 2, 3}, true}, {{4, 5}, false}}));
}

}  // namespace
}  // namespace host::net

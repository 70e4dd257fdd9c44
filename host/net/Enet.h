// ENet as the game uses it: a reliable, ordered channel, and beside it an unreliable one for copies
// that may come sooner; a peer is known by its number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <enet/enet.h>

#include "Packet.h"

namespace host::net {

// What came in during one service call.
struct Arrival {
    enum class Kind { Connected, Packet, Disconnected } kind;
    int peer = 0;
    Bytes bytes;
    bool reliable = true;  // false: a copy on the unreliable channel, which may be lost, late or twice
};

class EnetHost {
public:
    // A server listening on the port (all addresses), or a client (port 0) with one peer.
    // Throws Error when the port cannot be had.
    EnetHost(int port, std::size_t peers, std::size_t longestPacket);
    ~EnetHost();
    EnetHost(const EnetHost&) = delete;
    EnetHost& operator=(const EnetHost&) = delete;

    // Connects to "HOST:PORT"; the peer's number. Throws Error when the address does not resolve.
    int Connect(const std::string& address);
    // Waits up to timeoutMs for the first event, then takes every other event already in.
    std::vector<Arrival> Service(int timeoutMs);
    void Send(int peer, const Bytes& bytes);
    // Unsequenced and unreliable: it may be lost, come out of order or twice. At most a datagram.
    void SendCopy(int peer, const Bytes& bytes);
    void Flush() { enet_host_flush(host); }
    // Hangs up on a peer once what was sent to it has gone.
    void Drop(int peer);
    double RoundTripSeconds(int peer) const;
    double PacketLoss(int peer) const;  // 0 to 1
    std::uint64_t BytesSent() const { return host->totalSentData; }
    std::uint64_t BytesReceived() const { return host->totalReceivedData; }

private:
    ENetPeer* Peer(int peer) const;
    void Send(int peer, const Bytes& bytes, bool reliable);
    ENetHost* host = nullptr;
};

}  // namespace host::net

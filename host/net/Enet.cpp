/*
 * Wraps ENet as a host with two channels, reliable on channel 0 and unsequenced copies on channel
 * 1. A peer is known by its incoming peer ID, which Peer turns back into a pointer. Service drains
 * every pending event into Arrivals and sets each new peer's timeout and throttle. Send quietly
 * drops anything meant for a peer that is not connected.
 */
#include "Enet.h"

#include <charconv>

#include "base/Error.h"
#include "base/Text.h"

namespace host::net {

namespace {

// ENet's library-wide state, set up once for the process.
void InitialiseOnce() {
    // A function-local static runs the lambda once per process; if it throws, the next call tries
    // again.
    static const bool done = [] {
        if (enet_initialize() != 0) throw Error("ENet cannot start");
        std::atexit(enet_deinitialize);
        return true;
    }();
    (void)done;
}

// Peer reads this back as an index into host->peers.
int Number(const ENetPeer* peer) { return static_cast<int>(peer->incomingPeerID); }

// A peer that acknowledges nothing for this long is gone: a player killed hands its fighter to the
// autopilot within seconds, not ENet's half a minute.
constexpr enet_uint32 kGoneAfterMs = 2500;

constexpr enet_uint8 kReliable = 0, kUnreliable = 1;
constexpr std::size_t kChannels = 2;

}  // namespace

EnetHost::EnetHost(int port, std::size_t peers, std::size_t longestPacket) {
    InitialiseOnce();
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = static_cast<enet_uint16>(port);
    // A port of 0 passes no address, so ENet makes a host that only connects out.
    host = enet_host_create(port ? &address : nullptr, peers, kChannels, 0, 0);
    if (!host) throw Error("cannot listen on UDP port " + std::to_string(port) + " (taken?)");
    // Sets ENet's packet size limit for this host to the longest packet the caller expects.
    host->maximumPacketSize = longestPacket;
}

EnetHost::~EnetHost() {
    if (host) enet_host_destroy(host);
}

int EnetHost::Connect(const std::string& text) {
    // The last colon splits host from port, and from_chars must consume the whole rest, so "h:12x"
    // and "h:" fail, as do ports outside 1 to 65535.
    const std::size_t colon = text.rfind(':');
    int port = 0;
    if (colon == std::string::npos ||
        std::from_chars(text.data() + colon + 1, text.data() + text.size(), port).ptr != text.data() + text.size() ||
        port < 1 || port > 65535)
        throw Error(Quote(text) + " is not HOST:PORT with a port from 1 to 65535");
    ENetAddress address{};
    if (enet_address_set_host(&address, text.substr(0, colon).c_str()) != 0)
        throw Error("host " + Quote(text.substr(0, colon)) + " is not known");
    address.port = static_cast<enet_uint16>(port);
    ENetPeer* peer = enet_host_connect(host, &address, kChannels, 0);
    if (!peer) throw Error("cannot connect to " + Quote(text));
    return Number(peer);
}

std::vector<Arrival> EnetHost::Service(int timeoutMs) {
    std::vector<Arrival> arrivals;
    ENetEvent event;
    int got = enet_host_service(host, &event, static_cast<enet_uint32>(timeoutMs));
    while (got > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // A timeout limit of 0 keeps ENet's default count, and a minimum and maximum of
                // 2500 ms drop an unanswering peer after 2.5 s.
                enet_peer_timeout(event.peer, 0, kGoneAfterMs, kGoneAfterMs);
                // ENet's throttle drops unreliable packets when the round trip wavers: the copies
                // are there for a link that loses, so they all go.
                enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                             ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
                arrivals.push_back({Arrival::Kind::Connected, Number(event.peer), {}});
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                arrivals.push_back({Arrival::Kind::Disconnected, Number(event.peer), {}});
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                arrivals.push_back({Arrival::Kind::Packet, Number(event.peer),
                                    Bytes(event.packet->data, event.packet->data + event.packet->dataLength),
                                    event.channelID == kReliable});
                // The bytes were copied into the Arrival, so the packet is freed here.
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_NONE: break;
        }
        got = enet_host_check_events(host, &event);
    }
    return arrivals;
}

ENetPeer* EnetHost::Peer(int peer) const {
    // Numbers out of range, including the -1 that Reach returns on failure, give null.
    return peer >= 0 && static_cast<std::size_t>(peer) < host->peerCount ? &host->peers[peer] : nullptr;
}

void EnetHost::Send(int peer, const Bytes& bytes) { Send(peer, bytes, true); }

void EnetHost::SendCopy(int peer, const Bytes& bytes) { Send(peer, bytes, false); }

void EnetHost::Send(int peer, const Bytes& bytes, bool reliable) {
    ENetPeer* p = Peer(peer);
    if (!p || p->state != ENET_PEER_STATE_CONNECTED) return;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                            reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    // ENet does not take the packet when the send fails, so it is destroyed here.
    if (enet_peer_send(p, reliable ? kReliable : kUnreliable, packet) != 0) enet_packet_destroy(packet);
}

void EnetHost::Drop(int peer) {
    if (ENetPeer* p = Peer(peer)) enet_peer_disconnect_later(p, 0);
}

double EnetHost::RoundTripSeconds(int peer) const {
    const ENetPeer* p = Peer(peer);
    return p ? p->roundTripTime / 1000.0 : 0;
}

double EnetHost::PacketLoss(int peer) const {
    const ENetPeer* p = Peer(peer);
    // packetLoss is scaled by ENET_PEER_PACKET_LOSS_SCALE, so this division gives a fraction from
    // 0 to 1.
    return p ? static_cast<double>(p->packetLoss) / static_cast<double>(static_cast<int>(ENET_PEER_PACKET_LOSS_SCALE)) : 0;
}

}  // namespace host::net

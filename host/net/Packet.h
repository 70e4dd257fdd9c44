// Messages as bytes: one message a packet, a type byte then its fields, little-endian, doubles as
// their IEEE bits. The readers take nothing on trust: a packet too long or too short for its type,
// an unknown type, a name outside its letters, a number not finite or out of its range or a key
// outside the game's is refused with what was wrong.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Messages.h"

namespace host::net {

constexpr std::size_t kLongestClientPacket = 512;
constexpr std::size_t kLongestServerPacket = 8u << 20;  // a Start holds the whole scenario
constexpr std::uint32_t kMostStepsPerClosed = 4096;
constexpr std::size_t kMostInputsPerClosed = 65536;

using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const ClientMessage& message);
Bytes Encode(const ServerMessage& message);

// Either the message or, in `problem`, why the packet was refused.
struct ClientRead {
    ClientMessage message;
    std::string problem;
};
struct ServerRead {
    ServerMessage message;
    std::string problem;
};
ClientRead ReadClientPacket(std::span<const std::uint8_t> bytes);
ServerRead ReadServerPacket(std::span<const std::uint8_t> bytes);

// 1 to kLongestName letters, digits, '-' and '_': it names a fighter in the scenario too.
bool PlayerNameFits(const std::string& name);

}  // namespace host::net

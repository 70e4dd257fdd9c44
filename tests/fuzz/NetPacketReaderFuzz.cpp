// libFuzzer target: any bytes as a packet to the server and to a client must be refused with a
// reason or read as a message whose values are within their ranges (chat lines printable and
// short), and a message read must write back as the same bytes. Closed steps read go to a client's
// holder as the packet and its copy: the first is taken, each input on its step, the second is had.
#include <cmath>
#include <cstdint>
#include <span>

#include "net/ClosedSteps.h"
#include "net/Packet.h"

namespace {

void CheckControl(const host::net::Control& c) {
    if (!std::isfinite(c.level) || c.level < -1 || c.level > 1) __builtin_trap();
    if (c.kind == host::net::InputKind::Key && !host::net::GameKey(c.code)) __builtin_trap();
}

template <typename Read>
void CheckRoundTrip(const Read& read, std::span<const std::uint8_t> bytes) {
    if (!read.problem.empty()) return;
    if (host::net::Encode(read.message) != host::net::Bytes(bytes.begin(), bytes.end())) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const host::net::ClientRead fromClient = host::net::ReadClientPacket(bytes);
    if (fromClient.problem.empty()) {
        if (const auto* input = std::get_if<host::net::Input>(&fromClient.message))
            for (const host::net::Control& c : input->controls) CheckControl(c);
        if (const auto* hello = std::get_if<host::net::Hello>(&fromClient.message))
            if (!host::net::PlayerNameFits(hello->name)) __builtin_trap();
        if (const auto* say = std::get_if<host::net::Say>(&fromClient.message))
            if (!host::net::ChatFits(say->text)) __builtin_trap();
    }
    CheckRoundTrip(fromClient, bytes);
    const host::net::ServerRead fromServer = host::net::ReadServerPacket(bytes);
    if (fromServer.problem.empty()) {
        if (const auto* closed = std::get_if<host::net::Closed>(&fromServer.message)) {
            for (const host::net::StepInput& in : closed->inputs) {
                CheckControl(in.control);
                if (in.step < closed->first || in.step >= closed->first + closed->count) __builtin_trap();
            }
            for (const host::net::Newcomer& n : closed->newcomers)
                if (n.step < closed->first || n.step >= closed->first + closed->count || n.slot >= host::net::kMostSlots ||
                    !host::net::PlayerNameFits(n.player) || n.block.empty() || n.block.size() > host::net::kLongestBlock)
                    __builtin_trap();
            host::net::ClosedSteps held{{}, closed->first};
            if (held.Take(*closed) != host::net::Taking::Taken || held.steps.size() != closed->count ||
                held.Take(*closed) != host::net::Taking::Duplicate)
                __builtin_trap();
            std::size_t inputs = 0, newcomers = 0;
            for (std::size_t i = 0; i < held.steps.size(); ++i) {
                for (const host::net::StepInput& in : held.steps[i].inputs)
                    if (in.step != closed->first + i) __builtin_trap();
                for (const host::net::Newcomer& n : held.steps[i].newcomers)
                    if (n.step != closed->first + i) __builtin_trap();
                inputs += held.steps[i].inputs.size();
                newcomers += held.steps[i].newcomers.size();
            }
            if (inputs != closed->inputs.size() || newcomers != closed->newcomers.size()) __builtin_trap();
        }
        if (const auto* chat = std::get_if<host::net::Chat>(&fromServer.message))
            if (!host::net::ChatFits(chat->text) || !host::net::PlayerNameFits(chat->name)) __builtin_trap();
        if (const auto* roster = std::get_if<host::net::Roster>(&fromServer.message))
            for (const host::net::RosterEntry& e : roster->players)
                if (e.slot >= host::net::kMostSlots || !host::net::PlayerNameFits(e.name)) __builtin_trap();
    }
    CheckRoundTrip(fromServer, bytes);
    return 0;
}

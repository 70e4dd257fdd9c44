/*
 * Tracks each peer through its stages, from Greeting to Waiting or Seating, then Playing, Done and
 * Gone, and turns its packets into pending inputs, hash checks, chat and refusals. Nothing goes
 * straight to the network: messages, peers to drop and log lines pile up in outgoing, dropped and
 * log until the transport takes them. Steps close in order through nextOpen. CloseStep hands out
 * the inputs pending for that step and the newcomers seated since the last one, and a broadcast
 * Closed is folded into history so CatchUp can replay it. Hashes recorded by OwnHash are held
 * against players' Hash messages, and the first difference is kept as the mismatch.
 */
#include "ServerRoom.h"

#include <algorithm>
#include <utility>

namespace host::net {

namespace {

// Only this many of the server's hashes are kept, the oldest dropped first, so a player's hash of
// an older step is no longer checked.
constexpr std::size_t kMostHashesKept = 256;   // 256 x 32 steps: a minute of play
// Caps the controls queued for one step, counted over all slots together.
constexpr std::size_t kMostPendingPerStep = 4096;

// Always writes 16 digits, zero-padded, with the lowest digit last: 255 gives fourteen '0's then
// "ff".
std::string Hex(std::uint64_t value) {
    static const char* digits = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = digits[value & 15];
    return text;
}

}  // namespace

// A fresh Peer has the Greeting stage, no slot and lastTime -1, so its first packet finds a full
// bucket; a peer number seen before starts over here.
void ServerRoom::Connected(int peer) { peers[peer] = Peer{}; }

// Queues the Refuse message before the drop. Through Disconnected the peer becomes Gone, and a
// Playing peer's fighter gets a Leave at the next open step.
void ServerRoom::Refuse(int peer, const std::string& reason) {
    Peer& p = peers[peer];
    log.push_back("refused peer " + std::to_string(peer) + (p.slot >= 0 ? " (" + PlayerName(p.slot) + ")" : "") + ": " +
                  reason);
    SendTo(peer, net::Refuse{reason});
    dropped.push_back(peer);
    Disconnected(peer);
}

// A token bucket. The first packet starts from a full burst, and after that the bucket refills at
// packetsPerSecond for the seconds since the last packet, capped at burst. Each packet spends one
// token: with the defaults, 2 s of silence earns 1000 tokens, the full burst.
bool ServerRoom::WithinRate(Peer& p, double now) {
    if (p.lastTime < 0) p.tokens = options.burst;
    // A clock that went back gives nothing, and takes nothing either.
    else p.tokens = std::min(options.burst, p.tokens + std::max(0.0, now - p.lastTime) * options.packetsPerSecond);
    p.lastTime = now;
    // lastTime has already moved, so a refused packet still restarts the refill from now.
    if (p.tokens < 1) return false;
    p.tokens -= 1;
    return true;
}

void ServerRoom::Received(int peer, std::span<const std::uint8_t> bytes, double now) {
    const auto found = peers.find(peer);
    // Unknown and Gone peers are ignored, so datagrams still arriving after a refusal do nothing.
    if (found == peers.end() || found->second.stage == Stage::Gone) return;
    Peer& p = found->second;
    if (!WithinRate(p, now)) {
        // A burst over the rate is dropped; a peer that keeps on is flooding.
        if (++p.dropped > static_cast<std::uint64_t>(options.burst)) Refuse(peer, "more packets than the server takes");
        return;
    }
    // Every packet is decoded before its stage is looked at, so a malformed one ends the
    // connection at any stage.
    const ClientRead read = ReadClientPacket(bytes);
    if (!read.problem.empty()) return Refuse(peer, "malformed packet: " + read.problem);
    if (p.stage == Stage::Greeting) {
        const Hello* hello = std::get_if<Hello>(&read.message);
        if (!hello) return Refuse(peer, "spoke before its Hello");
        return Greet(peer, p, *hello);
    }
    if (std::holds_alternative<Hello>(read.message)) return Refuse(peer, "a second Hello");
    if (std::holds_alternative<Bye>(read.message)) {
        if (p.stage == Stage::Playing) p.stage = Stage::Done;
        return;
    }
    if (p.stage != Stage::Playing) return;  // before the game began, or after its Bye: nothing to act on
    if (const Say* say = std::get_if<Say>(&read.message)) {
        // Passed on at once, apart from the game's steps.
        log.push_back(PlayerName(p.slot) + ": " + say->text);
        return Broadcast(Chat{PlayerName(p.slot), say->text});
    }
    // Input goes to Take and Hash to Check; any other message is dropped without a reply.
    if (const Input* input = std::get_if<Input>(&read.message)) return Take(peer, p, *input);
    if (const Hash* hash = std::get_if<Hash>(&read.message)) return Check(peer, p, *hash);
}

void ServerRoom::Greet(int peer, Peer& p, const Hello& hello) {
    // Both the protocol and the build hash must match exactly; the refusal shows both builds in
    // hex.
    if (hello.protocol != kProtocol || hello.build != options.build)
        return Refuse(peer, "its build differs from the server's (" + Hex(hello.build) + ", the server's " +
                                Hex(options.build) + "): the same program, modules and data are needed");
    p.wish = {hello.name, hello.team};
    // Before the start, the Welcome carries the player's place in joinOrder as its slot, so the
    // third to join gets 2; Begin hands out slots in that same order.
    if (!begun) {
        if (Full()) return Refuse(peer, "the game is full");
        p.stage = Stage::Waiting;
        joinOrder.push_back(peer);
        log.push_back(hello.name + " joined on team " + std::to_string(hello.team) + " (" +
                      std::to_string(joinOrder.size()) + " of " + std::to_string(options.players) + ")");
        SendTo(peer, Welcome{static_cast<std::uint8_t>(joinOrder.size() - 1), static_cast<std::uint8_t>(options.players)});
        return;
    }
    // A player who left comes back to its slot, by its name.
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        // Only a slot with the same name that no Playing or Done peer holds is taken back. The
        // Return control is queued for nextOpen, so every game hands the fighter back at the same
        // step.
        if (names[slot] != hello.name || HolderOf(static_cast<int>(slot)) >= 0) continue;
        p.slot = static_cast<int>(slot);
        p.stage = Stage::Playing;
        Control back;
        back.kind = InputKind::Return;
        pending.emplace(nextOpen, StepInput{nextOpen, static_cast<std::uint8_t>(slot), back});
        log.push_back(hello.name + " is back at step " + std::to_string(nextOpen) + " in slot " + std::to_string(slot));
        // The returning client gets the start from nextOpen and the whole history, to replay up to
        // the present.
        return CatchUp(peer, p.slot);
    }
    // Both the slots already named and the peers waiting to be seated count against options.slots:
    // with 16 slots, 14 names and 2 waiting, the next player is refused.
    if (static_cast<int>(names.size() + seatingOrder.size()) >= options.slots) return Refuse(peer, "the game is full");
    p.stage = Stage::Seating;
    seatingOrder.push_back(peer);
}

int ServerRoom::HolderOf(int slot) const {
    // A peer's number may come again for another connection: a slot is free once no one flies it.
    for (const auto& [peer, p] : peers)
        if (p.slot == slot && (p.stage == Stage::Playing || p.stage == Stage::Done)) return peer;
    return -1;
}

void ServerRoom::SendRoster(const std::function<double(int peer)>& roundTrip) {
    Roster roster;
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        const int holder = HolderOf(static_cast<int>(slot));
        const double seconds = holder >= 0 ? std::clamp(roundTrip(holder), 0.0, 60.0) : 0;
        roster.players.push_back({static_cast<std::uint8_t>(slot), names[slot],
                                  static_cast<std::uint32_t>(seconds * 1000), holder >= 0});
    }
    Broadcast(roster);
}

// The slot offered is names.size(), the one after every slot handed out so far. The peer stays
// queued, so the caller must Seat or Refuse it, or the same peer comes back again.
std::optional<Seating> ServerRoom::NextSeating() const {
    if (seatingOrder.empty()) return std::nullopt;
    return Seating{seatingOrder.front(), static_cast<int>(names.size()), peers.at(seatingOrder.front()).wish};
}

void ServerRoom::Seat(int peer, Newcomer newcomer) {
    // Leaving seatingOrder first lets NextSeating move on to the next peer.
    std::erase(seatingOrder, peer);
    Peer& p = peers.at(peer);
    p.slot = static_cast<int>(names.size());
    p.stage = Stage::Playing;
    names.push_back(p.wish.name);
    newcomer.slot = static_cast<std::uint8_t>(p.slot);
    // The newcomer waits in arriving until CloseStep hands it out with the step it is stamped for.
    newcomer.step = nextOpen;
    arriving.push_back(std::move(newcomer));
    log.push_back(p.wish.name + " joined the game under way at step " + std::to_string(nextOpen) + " in slot " +
                  std::to_string(p.slot));
    CatchUp(peer, p.slot);
}

void ServerRoom::CatchUp(int peer, int slot) {
    SendTo(peer, Welcome{static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(options.players)});
    // Each client catching up gets its own copy of the start, carrying its slot and from =
    // nextOpen, then every Closed in history in order.
    Start own = start;
    own.slot = static_cast<std::uint8_t>(slot);
    own.from = nextOpen;
    SendTo(peer, own);
    for (const Closed& closed : history) SendTo(peer, closed);
}

void ServerRoom::Take(int peer, Peer& p, const Input& input) {
    // Checked in order: the peer's own slot, then no more than kMostStepsLate steps behind
    // nextOpen, then no more than kMostStepsAhead beyond it. With nextOpen 2000, step 900 is
    // refused, 1500 moves to 2000, 2512 is kept and 2513 is refused.
    if (input.slot != p.slot)
        return Refuse(peer, "spoke for slot " + std::to_string(input.slot) + ", not its own " + std::to_string(p.slot));
    if (input.step + kMostStepsLate < nextOpen)
        return Refuse(peer, "an input for step " + std::to_string(input.step) + ", long past (next open " +
                                std::to_string(nextOpen) + ")");
    if (input.step > nextOpen + kMostStepsAhead)
        return Refuse(peer, "an input for step " + std::to_string(input.step) + ", too far ahead (next open " +
                                std::to_string(nextOpen) + ")");
    // A late input applies at the next open step.
    const std::uint64_t step = std::max(input.step, nextOpen);
    // The count covers what every peer has queued for that step plus this packet, and an input
    // over the cap is refused whole.
    if (pending.count(step) + input.controls.size() > kMostPendingPerStep)
        return Refuse(peer, "more inputs than a step takes");
    // A multimap keeps equal keys in the order they were inserted, so a step's inputs close in the
    // order they came.
    for (const Control& c : input.controls) pending.emplace(step, StepInput{step, input.slot, c});
}

void ServerRoom::Check(int peer, const Peer& p, const Hash& hash) {
    // Only hashes of steps up to nextOpen are taken.
    if (hash.step > nextOpen) return Refuse(peer, "a hash of step " + std::to_string(hash.step) + ", not yet closed");
    const auto own = ownHashes.find(hash.step);
    // A step with no kept server hash, a matching hash, or a mismatch already found is passed
    // over, so only the first difference is reported.
    if (own == ownHashes.end() || own->second == hash.hash || !mismatch.empty()) return;
    mismatchStep = hash.step;
    mismatch = "the state of " + PlayerName(p.slot) + " (slot " + std::to_string(p.slot) + ") differs from the server's at step " +
               std::to_string(hash.step) + " (" + Hex(hash.hash) + ", the server's " + Hex(own->second) + ")";
    log.push_back(mismatch);
}

void ServerRoom::Disconnected(int peer) {
    const auto found = peers.find(peer);
    // Unknown and Gone peers are skipped, so a Refuse followed by the transport's own disconnect
    // does not log twice or queue a second Leave.
    if (found == peers.end() || found->second.stage == Stage::Gone) return;
    Peer& p = found->second;
    if (p.stage == Stage::Waiting) {
        std::erase(joinOrder, peer);
        log.push_back(p.wish.name + " left before the game began");
    } else if (p.stage == Stage::Seating) {
        // A peer still waiting to be seated just leaves the queue, with no log line.
        std::erase(seatingOrder, peer);
    } else if (p.stage == Stage::Playing) {
        // Only Playing peers get the Leave; Done peers, which said Bye, get none.
        Control leave;
        leave.kind = InputKind::Leave;
        pending.emplace(nextOpen, StepInput{nextOpen, static_cast<std::uint8_t>(p.slot), leave});
        log.push_back(PlayerName(p.slot) + " left at step " + std::to_string(nextOpen) +
                      ": the autopilot flies its fighter");
    }
    p.stage = Stage::Gone;
}

// False once the game has begun, so later joins go to seating.
bool ServerRoom::Full() const { return !begun && static_cast<int>(joinOrder.size()) >= options.players; }

std::vector<PlayerWish> ServerRoom::Players() const {
    std::vector<PlayerWish> players;
    for (int peer : joinOrder) players.push_back(peers.at(peer).wish);
    return players;
}

// Keeps the start for CatchUp and writes each player's slot into it as it is sent. The stored copy
// ends up with the last player's slot, which CatchUp overwrites anyway.
void ServerRoom::Begin(Start begin) {
    begun = true;
    start = begin;
    // names comes from the start, so PlayerName and the name match for a returning player use the
    // start's names.
    names = start.players;
    for (std::size_t slot = 0; slot < joinOrder.size(); ++slot) {
        Peer& p = peers.at(joinOrder[slot]);
        p.stage = Stage::Playing;
        p.slot = static_cast<int>(slot);
        start.slot = static_cast<std::uint8_t>(slot);
        SendTo(joinOrder[slot], start);
    }
}

// Hands out the arriving newcomers and every input pending for nextOpen, then moves nextOpen on by
// one; inputs for later steps stay where they are.
ClosedStep ServerRoom::CloseStep() {
    ClosedStep step{std::exchange(arriving, {}), {}};
    const auto [from, to] = pending.equal_range(nextOpen);
    for (auto it = from; it != to; ++it) step.inputs.push_back(it->second);
    pending.erase(from, to);
    ++nextOpen;
    return step;
}

void ServerRoom::OwnHash(std::uint64_t step, std::uint64_t hash) {
    ownHashes[step] = hash;
    // The map is ordered by step, so erasing begin() drops the oldest: at 257 entries the smallest
    // step goes.
    if (ownHashes.size() > kMostHashesKept) ownHashes.erase(ownHashes.begin());
}

void ServerRoom::Broadcast(const ServerMessage& message) {
    // Each Closed is added to history before it is sent, so a client catching up replays what the
    // players were sent.
    if (const Closed* closed = std::get_if<Closed>(&message)) Remember(*closed);
    const Bytes bytes = Encode(message);
    // Only a Closed packet that fits kLongestCopy gets the unreliable copy; any other message goes
    // once.
    const bool copy = std::holds_alternative<Closed>(message) && bytes.size() <= kLongestCopy;
    for (const auto& [peer, p] : peers) {
        // Greeting, Waiting, Seating and Gone peers get nothing.
        if (p.stage != Stage::Playing && p.stage != Stage::Done) continue;
        outgoing.push_back({peer, bytes});
        if (copy) outgoing.push_back({peer, bytes, false});
    }
}

// The merged packet keeps the first packet's starting step and only adds up counts, so Closed
// batches must come in step order with no gap.
void ServerRoom::Remember(const Closed& closed) {
    // Kept in packets as large as a reader takes, for players to come.
    if (history.empty() || history.back().count + closed.count > kMostStepsPerClosed ||
        history.back().inputs.size() + closed.inputs.size() > kMostInputsPerClosed ||
        history.back().newcomers.size() + closed.newcomers.size() > kMostSlots)
        return history.push_back(closed);
    Closed& last = history.back();
    last.count += closed.count;
    last.inputs.insert(last.inputs.end(), closed.inputs.begin(), closed.inputs.end());
    last.newcomers.insert(last.newcomers.end(), closed.newcomers.begin(), closed.newcomers.end());
}

void ServerRoom::SendTo(int peer, const ServerMessage& message) { outgoing.push_back({peer, Encode(message)}); }

// Each Take hands over its queue and leaves it empty.
std::vector<Outgoing> ServerRoom::TakeOutgoing() { return std::exchange(outgoing, {}); }
std::vector<int> ServerRoom::TakeDropped() { return std::exchange(dropped, {}); }
std::vector<std::string> ServerRoom::TakeLog() { return std::exchange(log, {}); }

// Also true when no peer is in, since none_of over an empty map is true.
bool ServerRoom::AllDone() const {
    return std::none_of(peers.begin(), peers.end(), [](const auto& entry) { return entry.second.stage == Stage::Playing; });
}

// -1 for an unknown peer or one never given a slot.
int ServerRoom::SlotOf(int peer) const {
    const auto found = peers.find(peer);
    return found == peers.end() ? -1 : found->second.slot;
}

// A slot out of range, -1 included, reads as "slot N", so log lines about peers without a slot
// still read.
std::string ServerRoom::PlayerName(int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < names.size() ? names[static_cast<std::size_t>(slot)]
                                                                       : "slot " + std::to_string(slot);
}

}  // namespace host::net

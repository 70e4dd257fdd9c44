/*
 * Turns each message record into a packet of bytes and back. A packet is one type byte, then the
 * fields in a fixed order. Numbers are little-endian, doubles are sent as their raw 64 bits, and
 * text is a 32-bit length followed by the bytes. Encode visits the message variant with a Writer.
 * The two Read functions check the packet's size, switch on the type byte, read the fields with a
 * Reader whose first problem sticks, and then check ranges. On any problem they return Bye (from a
 * client) or Stop (from the server) together with the problem's text, so a half-read message is
 * never handed on.
 */
#include "Packet.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "KeyCodes.h"
#include "io/FlightCommand.h"

namespace host::net {

namespace {

// The type byte on the wire: Hello is 1 and each later name is one more, up to Roster at 13.
// Reordering or inserting names changes every packet's first byte.
enum class Type : std::uint8_t { Hello = 1, Welcome, Refuse, Start, Input, Closed, Hash, End, Stop, Bye, Say, Chat, Roster };

constexpr std::size_t kLongestReason = 1024;
// Leaves 4096 bytes of the longest server packet for Start's other fields: the seed, the draws,
// the names and the slot.
constexpr std::size_t kLongestScenario = kLongestServerPacket - 4096;

// Builds one packet: the type byte first, then each field appended in call order. The reader must
// take them in exactly that order.
class Writer {
public:
    explicit Writer(Type type) { bytes.push_back(static_cast<std::uint8_t>(type)); }
    void U8(std::uint8_t v) { bytes.push_back(v); }
    // Low byte first whatever the machine: U32(0x01020304) appends 04 03 02 01.
    void U32(std::uint32_t v) { Little(v, 4); }
    void U64(std::uint64_t v) { Little(v, 8); }
    // The double's bits go over unchanged, so every machine gets the very same value, not a
    // rounded one.
    void F64(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
    // No terminator is sent: "abc" becomes 03 00 00 00 followed by its three bytes.
    void Text(const std::string& text) {
        U32(static_cast<std::uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    // Always 11 bytes: kind, code, down as 0 or 1, then the level's 8 bytes.
    void Put(const Control& c) {
        U8(static_cast<std::uint8_t>(c.kind));
        U8(c.code);
        U8(c.down ? 1 : 0);
        F64(c.level);
    }
    Bytes bytes;

private:
    void Little(std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

// Reads fields in order; the first problem sticks and every read after it gives zeros.
class Reader {
public:
    // The caller has already read bytes[0] to choose the message, so reading starts after it.
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}
    std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1, "a byte")); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4, "a 32-bit number")); }
    std::uint64_t U64() { return Little(8, "a 64-bit number"); }
    // NaN or an infinity is refused, so only finite levels reach the game.
    double F64() {
        const double v = std::bit_cast<double>(U64());
        if (!std::isfinite(v)) Fail("a number that is not finite");
        return v;
    }
    bool Flag() {
        const std::uint8_t v = U8();
        if (v > 1) Fail("a flag that is neither 0 nor 1");
        return v == 1;
    }
    // The length is judged against the limit before the bytes left, so an oversized claim is
    // reported as too long. On either failure nothing is consumed and the text is empty.
    std::string Text(std::size_t longest, const char* what) {
        const std::uint32_t size = U32();
        if (size > longest) return Fail(std::string(what) + " longer than " + std::to_string(longest) + " bytes"), "";
        if (size > Left()) return Fail(std::string(what) + " cut short"), "";
        std::string text(reinterpret_cast<const char*>(bytes.data() + at), size);
        at += size;
        return text;
    }
    // All four fields are read before the kind is judged, so the reader stays in step with the
    // packet even for a kind it refuses. Leave and Return are accepted only from the server. For
    // an unknown kind, c.kind stays Key, but the failure discards the whole message.
    Control GetControl(bool fromServer) {
        Control c;
        const std::uint8_t kind = U8();
        c.code = U8();
        c.down = Flag();
        c.level = F64();
        if (kind == static_cast<std::uint8_t>(InputKind::Key)) {
            c.kind = InputKind::Key;
            if (!GameKey(c.code)) Fail("key " + std::to_string(c.code) + " is none of the game's");
            if (c.level != 0) Fail("a key with a level");
        } else if (kind == static_cast<std::uint8_t>(InputKind::Command)) {
            c.kind = InputKind::Command;
            // This returns at once because LowestLevel and FlightAxisName take only a known axis.
            if (c.code >= kFlightAxisCount) return Fail("flight axis " + std::to_string(c.code) + " unknown"), c;
            const FlightAxis axis = static_cast<FlightAxis>(c.code);
            // A flight command's level must lie between the axis's lowest level and 1.
            if (c.level < LowestLevel(axis) || c.level > 1) Fail(std::string(FlightAxisName(axis)) + " level out of range");
            if (c.down) Fail("a flight control pressed like a key");
        } else if ((kind == static_cast<std::uint8_t>(InputKind::Leave) ||
                    kind == static_cast<std::uint8_t>(InputKind::Return)) && fromServer) {
            c.kind = static_cast<InputKind>(kind);
            // A leave or return carries no value: code, down and level must all be zero.
            if (c.code != 0 || c.down || c.level != 0) Fail("a leave or return with a value");
        } else {
            Fail("input kind " + std::to_string(kind) + " unknown");
        }
        return c;
    }
    std::size_t Left() const { return bytes.size() - at; }
    bool Ok() const { return problem.empty(); }
    // Every byte read, and nothing wrong on the way.
    std::string Problem() {
        if (problem.empty() && Left() != 0) problem = std::to_string(Left()) + " bytes more than the message holds";
        return problem;
    }
    void Fail(const std::string& what) {
        if (problem.empty()) problem = what;
    }

private:
    // When the bytes run short, at jumps to the end, so Left() is 0 and every later read also
    // fails short and gives 0. After any earlier problem, reads still move on but return 0.
    std::uint64_t Little(std::size_t size, const char* what) {
        if (Left() < size) {
            Fail(std::string("cut short: ") + what + " missing");
            at = bytes.size();
            return 0;
        }
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
        at += size;
        return problem.empty() ? v : 0;
    }
    std::span<const std::uint8_t> bytes;
    std::size_t at = 1;  // after the type
    std::string problem;
};

// Returns the problem with the packet's size, or an empty string when the size is acceptable.
std::string Empty(std::span<const std::uint8_t> bytes, std::size_t longest) {
    if (bytes.empty()) return "an empty packet";
    if (bytes.size() > longest) return "a packet of " + std::to_string(bytes.size()) + " bytes, longer than " +
                                       std::to_string(longest);
    return {};
}

}  // namespace

// The five keys a player may send. GetControl refuses any other key code.
bool GameKey(std::uint32_t key) {
    return key == OAPI_KEY_SPACE || key == OAPI_KEY_N || key == OAPI_KEY_M || key == OAPI_KEY_Q || key == OAPI_KEY_A;
}

// Bytes 0x20 to 0x7e only. A byte at or above 0x80 fails whether char is signed (negative) or
// unsigned (above 0x7e).
bool ChatFits(const std::string& text) {
    if (text.empty() || text.size() > kLongestChat) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// 1 to kLongestName bytes, each an ASCII letter, a digit, '-' or '_'.
bool PlayerNameFits(const std::string& name) {
    if (name.empty() || name.size() > kLongestName) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

Bytes Encode(const ClientMessage& message) {
    struct Visit {
        Bytes operator()(const Hello& m) const {
            Writer w(Type::Hello);
            w.U32(m.protocol);
            w.U64(m.build);
            w.Text(m.name);
            w.U32(static_cast<std::uint32_t>(m.team));
            return w.bytes;
        }
        Bytes operator()(const Input& m) const {
            Writer w(Type::Input);
            w.U8(m.slot);
            w.U64(m.step);
            // The count is one byte. The reader accepts only 1 to kMostInputsPerPacket controls.
            w.U8(static_cast<std::uint8_t>(m.controls.size()));
            for (const Control& c : m.controls) w.Put(c);
            return w.bytes;
        }
        Bytes operator()(const Hash& m) const {
            Writer w(Type::Hash);
            w.U64(m.step);
            w.U64(m.hash);
            return w.bytes;
        }
        Bytes operator()(const Bye&) const { return Writer(Type::Bye).bytes; }
        Bytes operator()(const Say& m) const {
            Writer w(Type::Say);
            w.Text(m.text);
            return w.bytes;
        }
    };
    return std::visit(Visit{}, message);
}

Bytes Encode(const ServerMessage& message) {
    struct Visit {
        Bytes operator()(const Welcome& m) const {
            Writer w(Type::Welcome);
            w.U8(m.slot);
            w.U8(m.players);
            return w.bytes;
        }
        Bytes operator()(const Refuse& m) const {
            Writer w(Type::Refuse);
            w.Text(m.reason);
            return w.bytes;
        }
        Bytes operator()(const Start& m) const {
            Writer w(Type::Start);
            w.U64(m.seed);
            w.U64(m.draws);
            w.Text(m.scenario);
            // Only the fighters' count is sent, and players is indexed alongside it. Each fighter
            // therefore needs a player at the same index.
            w.U8(static_cast<std::uint8_t>(m.fighters.size()));
            for (std::size_t i = 0; i < m.fighters.size(); ++i) {
                w.Text(m.fighters[i]);
                w.Text(m.players[i]);
            }
            w.U8(m.slot);
            w.U64(m.from);
            return w.bytes;
        }
        Bytes operator()(const Closed& m) const {
            Writer w(Type::Closed);
            w.U64(m.first);
            w.U32(m.count);
            w.U32(static_cast<std::uint32_t>(m.inputs.size()));
            for (const StepInput& in : m.inputs) {
                // Each step goes as a 32-bit offset from first, and the reader adds first back.
                // For example, first 640 and step 642 send 2. A step outside first .. first +
                // count - 1 is refused on reading.
                w.U32(static_cast<std::uint32_t>(in.step - m.first));
                w.U8(in.slot);
                w.Put(in.control);
            }
            // At most 255 newcomers fit the count byte. The reader accepts at most kMostSlots.
            w.U8(static_cast<std::uint8_t>(m.newcomers.size()));
            for (const Newcomer& n : m.newcomers) {
                w.U32(static_cast<std::uint32_t>(n.step - m.first));
                w.U8(n.slot);
                w.Text(n.player);
                w.Text(n.block);
            }
            return w.bytes;
        }
        Bytes operator()(const End& m) const {
            Writer w(Type::End);
            w.U64(m.steps);
            return w.bytes;
        }
        Bytes operator()(const Stop& m) const {
            Writer w(Type::Stop);
            w.Text(m.reason);
            w.U64(m.outOfStep);
            return w.bytes;
        }
        Bytes operator()(const Chat& m) const {
            Writer w(Type::Chat);
            w.Text(m.name);
            w.Text(m.text);
            return w.bytes;
        }
        Bytes operator()(const Roster& m) const {
            Writer w(Type::Roster);
            w.U8(static_cast<std::uint8_t>(m.players.size()));
            for (const RosterEntry& e : m.players) {
                w.U8(e.slot);
                w.Text(e.name);
                w.U32(e.roundTripMs);
                // Sent as 0 or 1 because the reader's Flag refuses any other byte.
                w.U8(e.here ? 1 : 0);
            }
            return w.bytes;
        }
    };
    return std::visit(Visit{}, message);
}

// A real Bye comes back with an empty problem. A refused packet also comes back as Bye, but with
// the problem's text, which is how the caller tells them apart.
ClientRead ReadClientPacket(std::span<const std::uint8_t> bytes) {
    if (std::string problem = Empty(bytes, kLongestClientPacket); !problem.empty()) return {Bye{}, problem};
    Reader r(bytes);
    ClientMessage message = Bye{};
    // A type byte outside the enum's values reaches the default case.
    switch (static_cast<Type>(bytes[0])) {
        case Type::Hello: {
            Hello m;
            m.protocol = r.U32();
            m.build = r.U64();
            m.name = r.Text(kLongestName, "the name");
            const std::uint32_t team = r.U32();
            if (r.Ok() && !PlayerNameFits(m.name))
                r.Fail("the name '" + m.name + "' is not 1 to 24 letters, digits, '-' or '_'");
            // Team is read unsigned, so only 0 to kHighestTeam passes.
            if (team > static_cast<std::uint32_t>(kHighestTeam)) r.Fail("team " + std::to_string(team) + " out of 0 to 99");
            m.team = static_cast<std::int32_t>(team);
            message = m;
            break;
        }
        case Type::Input: {
            Input m;
            m.slot = r.U8();
            m.step = r.U64();
            const std::uint8_t count = r.U8();
            // 0 controls or more than kMostInputsPerPacket is refused. The loop then stops at the
            // first problem, so a bad count reads nothing further.
            if (count == 0 || count > kMostInputsPerPacket) r.Fail("an input of " + std::to_string(count) + " controls");
            for (std::uint8_t i = 0; i < count && r.Ok(); ++i) m.controls.push_back(r.GetControl(false));
            if (m.slot >= kMostSlots) r.Fail("slot " + std::to_string(m.slot) + " out of range");
            message = m;
            break;
        }
        case Type::Hash: {
            Hash m;
            m.step = r.U64();
            m.hash = r.U64();
            // Only steps a hash is taken at: with kHashEvery at 32, step 64 passes and step 65
            // fails.
            if (m.step % kHashEvery != 0) r.Fail("a hash of step " + std::to_string(m.step) + ", not one hashed");
            message = m;
            break;
        }
        case Type::Bye: message = Bye{}; break;
        case Type::Say: {
            Say m{r.Text(kLongestChat, "a chat line")};
            if (r.Ok() && !ChatFits(m.text)) r.Fail("a chat line empty or with a byte that is not printable");
            message = m;
            break;
        }
        default: return {Bye{}, "a packet of unknown type " + std::to_string(bytes[0])};
    }
    std::string problem = r.Problem();
    // The partly filled message is dropped on any problem.
    return {problem.empty() ? message : ClientMessage{Bye{}}, problem};
}

ServerRead ReadServerPacket(std::span<const std::uint8_t> bytes) {
    if (std::string problem = Empty(bytes, kLongestServerPacket); !problem.empty()) return {Stop{}, problem};
    Reader r(bytes);
    ServerMessage message = Stop{};
    switch (static_cast<Type>(bytes[0])) {
        case Type::Welcome: {
            Welcome m;
            m.slot = r.U8();
            m.players = r.U8();
            // Players must be 1 to kMostSlots, and the receiver's slot must be below kMostSlots.
            if (m.players == 0 || m.players > kMostSlots || m.slot >= kMostSlots) r.Fail("slot or players out of range");
            message = m;
            break;
        }
        case Type::Refuse: message = Refuse{r.Text(kLongestReason, "the reason")}; break;
        case Type::Start: {
            Start m;
            m.seed = r.U64();
            m.draws = r.U64();
            m.scenario = r.Text(kLongestScenario, "the scenario");
            const std::uint8_t slots = r.U8();
            if (slots == 0 || slots > kMostSlots) r.Fail(std::to_string(slots) + " slots");
            for (std::uint8_t i = 0; i < slots && r.Ok(); ++i) {
                // A fighter's name may be up to 255 bytes, while a player's name is held to
                // kLongestName.
                m.fighters.push_back(r.Text(255, "a fighter's name"));
                m.players.push_back(r.Text(kLongestName, "a player's name"));
                if (r.Ok() && !PlayerNameFits(m.players.back())) r.Fail("a player's name that does not fit");
                if (m.fighters.back().empty()) r.Fail("a slot without a fighter");
            }
            m.slot = r.U8();
            m.from = r.U64();
            if (r.Ok() && m.slot >= kMostSlots) r.Fail("own slot out of range");
            // The caps on from and draws bound the work a start can ask for; LockstepGame::Begin
            // discards draws random numbers.
            if (r.Ok() && m.from > (std::uint64_t{1} << 40)) r.Fail("a step beyond any game's length");
            if (r.Ok() && m.draws > (std::uint64_t{1} << 40)) r.Fail("too many random draws");
            message = m;
            break;
        }
        case Type::Closed: {
            Closed m;
            m.first = r.U64();
            m.count = r.U32();
            const std::uint32_t inputs = r.U32();
            if (m.count == 0 || m.count > kMostStepsPerClosed) r.Fail(std::to_string(m.count) + " steps closed at once");
            if (m.first > (std::uint64_t{1} << 40)) r.Fail("a step beyond any game's length");
            // Each input takes at least 16 bytes: a 4-byte offset, 1 slot byte and 11 for the
            // control. With 160 bytes left, a claim of 11 inputs or more is refused before any are
            // read.
            if (inputs > kMostInputsPerClosed || inputs > r.Left() / 16) r.Fail("more inputs than the packet holds");
            for (std::uint32_t i = 0; i < inputs && r.Ok(); ++i) {
                StepInput in;
                const std::uint32_t offset = r.U32();
                in.step = m.first + offset;
                in.slot = r.U8();
                in.control = r.GetControl(true);
                // With count 5, offsets 0 to 4 pass and offset 5 fails.
                if (offset >= m.count) r.Fail("an input outside the steps closed");
                // Steps may repeat but never go back, matching the order in which RunStep applies
                // inputs.
                if (!m.inputs.empty() && in.step < m.inputs.back().step) r.Fail("inputs out of step order");
                if (in.slot >= kMostSlots) r.Fail("slot " + std::to_string(in.slot) + " out of range");
                m.inputs.push_back(in);
            }
            const std::uint8_t newcomers = r.U8();
            if (newcomers > kMostSlots) r.Fail(std::to_string(newcomers) + " players joining at once");
            for (std::uint8_t i = 0; i < newcomers && r.Ok(); ++i) {
                Newcomer n;
                const std::uint32_t offset = r.U32();
                n.step = m.first + offset;
                n.slot = r.U8();
                n.player = r.Text(kLongestName, "a player's name");
                n.block = r.Text(kLongestBlock, "a fighter's block");
                if (offset >= m.count) r.Fail("a player joining outside the steps closed");
                if (!m.newcomers.empty() && n.step < m.newcomers.back().step) r.Fail("players joining out of step order");
                if (n.slot >= kMostSlots) r.Fail("slot " + std::to_string(n.slot) + " out of range");
                // Guarded by Ok(), so the name check never runs on text a failed read left empty.
                if (r.Ok() && !PlayerNameFits(n.player)) r.Fail("a player's name that does not fit");
                if (r.Ok() && n.block.empty()) r.Fail("a joining player without a fighter");
                m.newcomers.push_back(std::move(n));
            }
            message = m;
            break;
        }
        case Type::End: message = End{r.U64()}; break;
        // A braced list is evaluated left to right, so the reason is read before outOfStep, as the
        // writer put them.
        case Type::Stop: message = Stop{r.Text(kLongestReason, "the reason"), r.U64()}; break;
        case Type::Chat: {
            Chat m;
            m.name = r.Text(kLongestName, "a player's name");
            m.text = r.Text(kLongestChat, "a chat line");
            if (r.Ok() && !PlayerNameFits(m.name)) r.Fail("a player's name that does not fit");
            if (r.Ok() && !ChatFits(m.text)) r.Fail("a chat line empty or with a byte that is not printable");
            message = m;
            break;
        }
        case Type::Roster: {
            Roster m;
            const std::uint8_t count = r.U8();
            if (count > kMostSlots) r.Fail(std::to_string(count) + " players in the roster");
            for (std::uint8_t i = 0; i < count && r.Ok(); ++i) {
                RosterEntry e;
                e.slot = r.U8();
                e.name = r.Text(kLongestName, "a player's name");
                e.roundTripMs = r.U32();
                e.here = r.Flag();
                if (e.slot >= kMostSlots) r.Fail("slot " + std::to_string(e.slot) + " out of range");
                if (r.Ok() && !PlayerNameFits(e.name)) r.Fail("a player's name that does not fit");
                // A round trip over 60000 ms is refused.
                if (e.roundTripMs > 60000) r.Fail("a round trip over a minute");
                m.players.push_back(std::move(e));
            }
            message = m;
            break;
        }
        default: return {Stop{}, "a packet of unknown type " + std::to_string(bytes[0])};
    }
    std::string problem = r.Problem();
    // As with the client's packets, a refused packet yields Stop with the problem, while a genuine
    // Stop comes with an empty problem.
    return {problem.empty() ? message : ServerMessage{Stop{}}, problem};
}

}  // namespace host::net

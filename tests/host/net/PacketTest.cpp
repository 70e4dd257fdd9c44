// Packets read back as the messages written, and the readers refuse what a hostile or broken peer
// could send, each with its reason.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "KeyCodes.h"
#include "net/Packet.h"

namespace host::net {
namespace {

// Takes the bytes by value, so each case patches its own copy and the encoded original stays
// unchanged.
Bytes Patched(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

// Encodes a one-control Command input whose level field fills the packet's last 8 bytes. It then
// overwrites those bytes with the double's bit pattern, so any level, even NaN or infinity, can be
// put on the wire.
Bytes WithLevel(double level) {
    Bytes bytes = Encode(ClientMessage{Input{0, 10, {{InputKind::Command, 0, false, 0}}}});
    const auto bits = std::bit_cast<std::uint64_t>(level);
    // Least significant byte first: for 1.5 (bits 0x3FF8000000000000) the last byte written is
    // 0x3F.
    for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
    return bytes;
}

TEST(Packet, ClientMessagesReadBackAsWritten) {
    // Fields are slot 1 and step 4242, then a key press and a Command with level 0.5. Both kinds
    // of control must survive encoding.
    const Input input{1, 4242, {{InputKind::Key, OAPI_KEY_SPACE, true, 0}, {InputKind::Command, 3, false, 0.5}}};
    const ClientRead read = ReadClientPacket(Encode(ClientMessage{input}));
    ASSERT_EQ(read.problem, "");
    const Input& back = std::get<Input>(read.message);
    EXPECT_EQ(back.slot, 1);
    EXPECT_EQ(back.step, 4242u);
    ASSERT_EQ(back.controls.size(), 2u);
    EXPECT_EQ(back.controls[0].code, OAPI_KEY_SPACE);
    EXPECT_TRUE(back.controls[0].down);
    EXPECT_EQ(back.controls[1].level, 0.5);
    // Hello carries the protocol, a build number (77), the name and the team. The name and team
    // are checked.
    const ClientRead hello = ReadClientPacket(Encode(ClientMessage{Hello{kProtocol, 77, "Ace_1", 2}}));
    ASSERT_EQ(hello.problem, "");
    EXPECT_EQ(std::get<Hello>(hello.message).name, "Ace_1");
    EXPECT_EQ(std::get<Hello>(hello.message).team, 2);
    const ClientRead say = ReadClientPacket(Encode(ClientMessage{Say{"on your six!"}}));
    ASSERT_EQ(say.problem, "");
    EXPECT_EQ(std::get<Say>(say.message).text, "on your six!");
}

TEST(Packet, ServerMessagesReadBackAsWritten) {
    Start start{7, 3, "ENVIRONMENT\nEND\n", {"Player", "Ace"}, {"Bob", "Ace"}, 1};
    const ServerRead read = ReadServerPacket(Encode(ServerMessage{start}));
    ASSERT_EQ(read.problem, "");
    EXPECT_EQ(std::get<Start>(read.message).fighters, start.fighters);
    EXPECT_EQ(std::get<Start>(read.message).scenario, start.scenario);
    // Closed covers steps 100 to 103, starting at first = 100 with count = 4. Every input and
    // newcomer step lies inside that range, as the server reader below demands.
    Closed closed{100, 4, {{101, 0, {InputKind::Key, OAPI_KEY_A, true, 0}}, {103, 1, {InputKind::Leave, 0, false, 0}},
                           {103, 2, {InputKind::Return, 0, false, 0}}},
                  {{102, 3, "Cid", "VESSEL Cid:Corvex\nEND\n"}}};
    const ServerRead back = ReadServerPacket(Encode(ServerMessage{closed}));
    ASSERT_EQ(back.problem, "");
    const Closed& got = std::get<Closed>(back.message);
    // Leave and Return are kinds only a server may send; the client reader refuses them further
    // down.
    EXPECT_EQ(got.inputs[1].step, 103u);
    EXPECT_EQ(got.inputs[1].control.kind, InputKind::Leave);
    EXPECT_EQ(got.inputs[2].control.kind, InputKind::Return);
    ASSERT_EQ(got.newcomers.size(), 1u);
    EXPECT_EQ(got.newcomers[0].step, 102u);
    EXPECT_EQ(got.newcomers[0].slot, 3);
    EXPECT_EQ(got.newcomers[0].player, "Cid");
    EXPECT_EQ(got.newcomers[0].block, closed.newcomers[0].block);
    // A player come to the game under way: a slot beyond the start's, flying from a later step.
    const Start late{7, 3, "ENVIRONMENT\nEND\n", {"Player"}, {"Bob"}, 4, 9000};
    const ServerRead lateBack = ReadServerPacket(Encode(ServerMessage{late}));
    ASSERT_EQ(lateBack.problem, "");
    EXPECT_EQ(std::get<Start>(lateBack.message).slot, 4);
    EXPECT_EQ(std::get<Start>(lateBack.message).from, 9000u);
    const ServerRead chat = ReadServerPacket(Encode(ServerMessage{Chat{"Bob", "break left"}}));
    ASSERT_EQ(chat.problem, "");
    EXPECT_EQ(std::get<Chat>(chat.message).name, "Bob");
    EXPECT_EQ(std::get<Chat>(chat.message).text, "break left");
    // Each roster entry is slot, name, round trip in milliseconds, and whether the player is here.
    const Roster roster{{{0, "Ann", 81, true}, {3, "Cid", 0, false}}};
    const ServerRead who = ReadServerPacket(Encode(ServerMessage{roster}));
    ASSERT_EQ(who.problem, "");
    ASSERT_EQ(std::get<Roster>(who.message).players.size(), 2u);
    EXPECT_EQ(std::get<Roster>(who.message).players[0].roundTripMs, 81u);
    EXPECT_FALSE(std::get<Roster>(who.message).players[1].here);
    EXPECT_EQ(std::get<Roster>(who.message).players[1].name, "Cid");
    const ServerRead stop = ReadServerPacket(Encode(ServerMessage{Stop{"out of step", 96}}));
    ASSERT_EQ(stop.problem, "");
    EXPECT_EQ(std::get<Stop>(stop.message).reason, "out of step");
    // Stop carries the step at which the states were found out of step.
    EXPECT_EQ(std::get<Stop>(stop.message).outOfStep, 96u);
}

TEST(Packet, ClientReaderRefusesWhatIsWrong) {
    // The client cases patch this packet at fixed offsets, which the case names identify. Byte 1
    // is the slot, 10 the number of controls, 11 the input kind, 12 the key code, and 13 the down
    // flag. A change to Encode's layout must move these offsets.
    const Bytes input = Encode(ClientMessage{Input{0, 10, {{InputKind::Key, OAPI_KEY_SPACE, true, 0}}}});
    // In this Hello, byte 13 is read as a length: patching it to 20 makes the name run past the
    // end.
    const Bytes hello = Encode(ClientMessage{Hello{kProtocol, 1, "Bob", 0}});
    const struct {
        const char* what;
        Bytes bytes;
        const char* problem;
    } cases[] = {
        {"empty", {}, "an empty packet"},
        {"oversized", Bytes(kLongestClientPacket + 1, 5), "longer than"},
        {"unknown type", {0x7f, 1, 2}, "unknown type 127"},
        {"a server's type", Encode(ServerMessage{End{5}}), "unknown type"},
        {"cut short", Bytes(input.begin(), input.end() - 3), "cut short"},
        {"a byte too many", [&] { Bytes b = input; b.push_back(0); return b; }(), "1 bytes more"},
        {"a key outside the game's", Patched(input, 12, 0x48), "none of the game's"},
        {"a flag neither 0 nor 1", Patched(input, 13, 2), "neither 0 nor 1"},
        {"a leave from a client", Patched(input, 11, 3), "input kind 3 unknown"},
        {"a return from a client", Patched(input, 11, 4), "input kind 4 unknown"},
        {"an unknown axis", Patched(WithLevel(0), 12, 9), "axis 9 unknown"},
        {"a level that is NaN", WithLevel(std::nan("")), "not finite"},
        {"an infinite level", WithLevel(INFINITY), "not finite"},
        {"a level out of range", WithLevel(1.5), "out of range"},
        {"no controls", Patched(input, 10, 0), "0 controls"},
        {"a slot out of range", Patched(input, 1, 200), "slot 200"},
        {"a name with a blank", Encode(ClientMessage{Hello{kProtocol, 1, "Bo b", 0}}), "the name 'Bo b'"},
        {"a name too long", Encode(ClientMessage{Hello{kProtocol, 1, std::string(30, 'x'), 0}}), "longer than 24"},
        {"a team out of range", Encode(ClientMessage{Hello{kProtocol, 1, "Bob", 100}}), "team 100"},
        {"a hash of a step not hashed", Encode(ClientMessage{Hash{33, 1}}), "not one hashed"},
        {"a name running past the end", Patched(hello, 13, 20), "cut short"},
        {"an empty chat line", Encode(ClientMessage{Say{""}}), "a chat line empty"},
        {"a chat line too long", Encode(ClientMessage{Say{std::string(kLongestChat + 1, 'x')}}), "longer than 120"},
        {"a chat line with an escape", Encode(ClientMessage{Say{"hi \x1b[2J"}}), "not printable"},
        {"a chat line with a newline", Encode(ClientMessage{Say{"hi\nBob: forged"}}), "not printable"},
        {"a chat line beyond ASCII", Encode(ClientMessage{Say{"h\xc3\xa9"}}), "not printable"},
    };
    for (const auto& c : cases) {
        const ClientRead read = ReadClientPacket(c.bytes);
        // Each problem is matched as a fragment of read.problem. An empty problem matches only if
        // the fragment is empty too, so an accepted packet fails the case.
        EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.what << ": " << read.problem;
    }
}

TEST(Packet, ServerReaderRefusesWhatIsWrong) {
    // A Closed for steps 10 and 11 with one input at step 11. This server-side layout differs from
    // the client's.
    const Bytes closed = Encode(ServerMessage{Closed{10, 2, {{11, 0, {InputKind::Key, OAPI_KEY_N, true, 0}}}, {}}});
    Bytes outside = closed;
    // The offset is counted from the first step, 10, so 5 means step 15, beyond the last closed
    // step, 11.
    outside[17] = 5;  // the input's step offset past the steps closed
    // Builds a Closed for steps 10 and 11 with one newcomer at step 10 + offset, so an offset of 2
    // puts it at step 12, outside the range.
    auto joining = [](std::uint32_t offset, std::uint8_t slot, const std::string& player, const std::string& block) {
        return Encode(ServerMessage{Closed{10, 2, {}, {{10 + offset, slot, player, block}}}});
    };
    const struct {
        const char* what;
        Bytes bytes;
        const char* problem;
    } cases[] = {
        {"no steps closed", Encode(ServerMessage{Closed{10, 0, {}, {}}}), "0 steps closed"},
        {"a newcomer outside the steps", joining(2, 2, "Cid", "VESSEL Cid:Corvex"), "joining outside the steps closed"},
        {"a newcomer's slot out of range", joining(0, 40, "Cid", "VESSEL Cid:Corvex"), "slot 40"},
        {"a newcomer's name that does not fit", joining(0, 2, "C d", "VESSEL Cid:Corvex"), "does not fit"},
        {"a newcomer without a fighter", joining(0, 2, "Cid", ""), "without a fighter"},
        {"a newcomer's block too long", joining(0, 2, "Cid", std::string(kLongestBlock + 1, 'x')), "longer than 4096"},
        {"an input outside the steps", outside, "outside the steps closed"},
        {"more inputs than bytes", Patched(closed, 13, 0xff), "more inputs than the packet holds"},
        {"own slot out of range", Encode(ServerMessage{Start{1, 0, "x", {"A"}, {"B"}, kMostSlots, 0}}), "own slot out of range"},
        {"a Welcome to a slot beyond any game's", Encode(ServerMessage{Welcome{kMostSlots, 2}}), "out of range"},
        {"a client's type", Encode(ClientMessage{Bye{}}), "unknown type"},
        {"a chat line with a control byte", Encode(ServerMessage{Chat{"Bob", "a\tb"}}), "not printable"},
        {"a chat from a name that does not fit", Encode(ServerMessage{Chat{"B b", "hi"}}), "does not fit"},
        {"a roster's slot out of range", Encode(ServerMessage{Roster{{{40, "Ann", 1, true}}}}), "slot 40"},
        {"a roster's round trip over a minute", Encode(ServerMessage{Roster{{{0, "Ann", 70000, true}}}}), "over a minute"},
    };
    for (const auto& c : cases) {
        const ServerRead read = ReadServerPacket(c.bytes);
        // A fragment found in the problem text is enough, as for the client reader.
        EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.what << ": " << read.problem;
    }
}

}  // namespace
}  // namespace host::net

// The server's side of the protocol in memory: who gets in, what a peer may say, where inputs land
// and what a state out of step does.
#include <gtest/gtest.h>

#include "KeyCodes.h"
#include "net/ServerRoom.h"

namespace host::net {
namespace {

constexpr std::uint64_t kBuild = 0xC0FFEE;

struct Room {
    ServerRoom room{{2, kBuild, 100, 10}};
    double now = 0;

    void Say(int peer, const ClientMessage& message) { room.Received(peer, Encode(message), now += 0.01); }
    void Join(int peer, const std::string& name) {
        room.Connected(peer);
        Say(peer, Hello{kProtocol, kBuild, name, 0});
    }
    // Both players in and the game begun.
    void Begin() {
        Join(1, "Ann");
        Join(2, "Bob");
        room.Begin(Start{1, 0, "", {"Player", "Bob"}, {"Ann", "Bob"}, 0});
        room.TakeOutgoing();
    }
    // What the room said to the peer last, as the client reads it.
    ServerMessage LastTo(int peer) {
        ServerMessage last = Stop{"nothing"};
        for (const Outgoing& out : room.TakeOutgoing())
            if (out.peer == peer) last = ReadServerPacket(out.bytes).message;
        return last;
    }
    Input KeyFor(std::uint8_t slot, std::uint64_t step) { return Input{slot, step, {{InputKind::Key, OAPI_KEY_SPACE, true, 0}}}; }
};

TEST(ServerRoom, RefusesWhatAPeerMayNotSay) {
    const struct {
        const char* what;
        bool begun;
        std::function<void(Room&)> say;
        const char* reason;
    } cases[] = {
        {"an input before its Hello", false, [](Room& r) { r.room.Connected(5); r.Say(5, r.KeyFor(0, 0)); }, "before its Hello"},
        {"a hash before its Hello", false, [](Room& r) { r.room.Connected(5); r.Say(5, Hash{0, 1}); }, "before its Hello"},
        {"another build", false, [](Room& r) { r.room.Connected(5); r.Say(5, Hello{kProtocol, 1, "Eve", 0}); }, "build differs"},
        {"another protocol", false, [](Room& r) { r.room.Connected(5); r.Say(5, Hello{kProtocol + 1, kBuild, "Eve", 0}); }, "build differs"},
        {"unknown type", false, [](Room& r) { r.room.Connected(5); r.room.Received(5, Bytes{0x55, 0}, 0); }, "unknown type"},
        {"oversized", false, [](Room& r) { r.room.Connected(5); r.room.Received(5, Bytes(4000, 1), 0); }, "longer than"},
        {"a second Hello", false, [](Room& r) { r.Join(1, "Ann"); r.room.TakeOutgoing(); r.Say(1, Hello{kProtocol, kBuild, "Ann", 0}); }, "a second Hello"},
        {"a third player", true, [](Room& r) { r.Join(3, "Cid"); }, "under way"},
        {"an input for another slot", true, [](Room& r) { r.Say(2, r.KeyFor(0, 5)); }, "spoke for slot 0, not its own 1"},
        {"an input long past", true, [](Room& r) { for (int i = 0; i < 1100; ++i) r.room.CloseStep(); r.Say(2, r.KeyFor(1, 3)); }, "long past"},
        {"an input too far ahead", true, [](Room& r) { r.Say(2, r.KeyFor(1, 600)); }, "too far ahead"},
        {"a hash of a step not closed", true, [](Room& r) { r.Say(2, Hash{64, 1}); }, "not yet closed"},
        {"a flood", true, [](Room& r) { for (int i = 0; i < 30; ++i) r.room.Received(2, Encode(ClientMessage{Hash{0, 0}}), r.now); }, "more packets"},
    };
    for (const auto& c : cases) {
        Room r;
        if (c.begun) r.Begin();
        c.say(r);
        std::string reason;
        for (const Outgoing& out : r.room.TakeOutgoing()) {
            const ServerRead read = ReadServerPacket(out.bytes);
            if (const auto* refuse = std::get_if<Refuse>(&read.message)) reason = refuse->reason;
        }
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": '" << reason << "'";
        EXPECT_FALSE(r.room.TakeDropped().empty()) << c.what;
    }
}

TEST(ServerRoom, StartsWhenEveryPlayerIsInEachWithItsSlot) {
    Room r;
    r.Join(1, "Ann");
    EXPECT_FALSE(r.room.Full());
    EXPECT_TRUE(std::holds_alternative<Welcome>(r.LastTo(1)));
    r.Join(2, "Bob");
    ASSERT_TRUE(r.room.Full());
    ASSERT_EQ(r.room.Players().size(), 2u);
    EXPECT_EQ(r.room.Players()[1].name, "Bob");
    r.room.TakeOutgoing();
    r.room.Begin(Start{1, 0, "", {"Player", "Bob"}, {"Ann", "Bob"}, 0});
    std::map<int, int> slots;
    for (const Outgoing& out : r.room.TakeOutgoing())
        slots[out.peer] = std::get<Start>(ReadServerPacket(out.bytes).message).slot;
    EXPECT_EQ(slots, (std::map<int, int>{{1, 0}, {2, 1}}));
}

TEST(ServerRoom, InputsLandOnTheirStepOrTheNextOpenOne) {
    Room r;
    r.Begin();
    for (int i = 0; i < 10; ++i) r.room.CloseStep();
    r.Say(1, r.KeyFor(0, 4));   // late: lands on step 10
    r.Say(2, r.KeyFor(1, 12));  // in time for step 12
    const std::vector<StepInput> ten = r.room.CloseStep();
    ASSERT_EQ(ten.size(), 1u);
    EXPECT_EQ(ten[0].step, 10u);
    EXPECT_EQ(ten[0].slot, 0);
    EXPECT_TRUE(r.room.CloseStep().empty());
    const std::vector<StepInput> twelve = r.room.CloseStep();
    ASSERT_EQ(twelve.size(), 1u);
    EXPECT_EQ(twelve[0].slot, 1);
}

TEST(ServerRoom, APlayerWhoLeavesHandsItsFighterOnAtTheNextOpenStep) {
    Room r;
    r.Begin();
    r.room.CloseStep();
    r.room.Disconnected(2);
    const std::vector<StepInput> inputs = r.room.CloseStep();
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].step, 1u);
    EXPECT_EQ(inputs[0].slot, 1);
    EXPECT_EQ(inputs[0].control.kind, InputKind::Leave);
    EXPECT_FALSE(r.room.AllDone());
    r.Say(1, Bye{});
    EXPECT_TRUE(r.room.AllDone());
}

TEST(ServerRoom, AHashThatDiffersNamesThePlayerAndTheStep) {
    Room r;
    r.Begin();
    for (int i = 0; i < 64; ++i) r.room.CloseStep();
    r.room.OwnHash(32, 111);
    r.room.OwnHash(64, 222);
    r.Say(1, Hash{32, 111});
    EXPECT_EQ(r.room.Mismatch(), "");
    r.Say(2, Hash{64, 223});
    EXPECT_NE(r.room.Mismatch().find("the state of Bob (slot 1) differs from the server's at step 64"), std::string::npos)
        << r.room.Mismatch();
    EXPECT_EQ(r.room.MismatchStep(), 64u);
}

}  // namespace
}  // namespace host::net

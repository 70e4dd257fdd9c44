// The server's side of the protocol in memory: who gets in, what a peer may say, where inputs land
// and what a state out of step does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "KeyCodes.h"
#include "net/ServerRoom.h"

namespace host::net {
namespace {

// The build number both Hellos must carry. Any other build, or another protocol, is refused as
// "build differs".
constexpr std::uint64_t kBuild = 0xC0FFEE;

// Drives a ServerRoom purely in memory. Messages are encoded as a client would send them, and
// replies are read back through ReadServerPacket.
struct Room {
    ServerRoom room{{2, 3, kBuild, 100, 10}};
    // The clock given with each packet; the rate allowance is judged by it.
    double now = 0;

    // now is advanced before the call, so every packet arrives 0.01 s after the one before.
    void Say(int peer, const ClientMessage& message) { room.Received(peer, Encode(message), now += 0.01); }
    void Join(int peer, const std::string& name) {
        room.Connected(peer);
        // Team 0 for every player; the team does not matter to these tests.
        Say(peer, Hello{kProtocol, kBuild, name, 0});
    }
    // Both players in and the game begun.
    void Begin() {
        Join(1, "Ann");
        Join(2, "Bob");
        // The Start is given with slot 0, yet each peer receives its own slot, as the start test
        // below checks.
        room.Begin(Start{1, 0, "", {"Player", "Bob"}, {"Ann", "Bob"}, 0});
        // Drained so that a test sees only what the room says after the game has begun.
        room.TakeOutgoing();
    }
    // What the room said to the peer last, as the client reads it.
    ServerMessage LastTo(int peer) {
        // Stands for "nothing was sent to this peer" when no message is addressed to it.
        ServerMessage last = Stop{"nothing"};
        // Takes every outgoing message, so the messages to other peers are dropped as well.
        for (const Outgoing& out : room.TakeOutgoing())
            if (out.peer == peer) last = ReadServerPacket(out.bytes).message;
        return last;
    }
    Input KeyFor(std::uint8_t slot, std::uint64_t step) { return Input{slot, step, {{InputKind::Key, OAPI_KEY_SPACE, true, 0}}}; }
};

// Each case must end with a Refuse naming the reason, and with the peer on the dropped list.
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
        {"a player over the slots", true, [](Room& r) { r.Join(3, "Cid"); r.Join(4, "Dee"); }, "the game is full"},
        {"an input for another slot", true, [](Room& r) { r.Say(2, r.KeyFor(0, 5)); }, "spoke for slot 0, not its own 1"},
        {"an input long past", true, [](Room& r) { for (int i = 0; i < 1100; ++i) r.room.CloseStep(); r.Say(2, r.KeyFor(1, 3)); }, "long past"},
        {"an input too far ahead", true, [](Room& r) { r.Say(2, r.KeyFor(1, 600)); }, "too far ahead"},
        {"a hash of a step not closed", true, [](Room& r) { r.Say(2, Hash{64, 1}); }, "not yet closed"},
        {"a flood", true, [](Room& r) { for (int i = 0; i < 30; ++i) r.room.Received(2, Encode(ClientMessage{Hash{0, 0}}), r.now); }, "more packets"},
    };
    for (const auto& c : cases) {
        // A fresh room for each case, so one case's refusals and drops cannot leak into the next.
        Room r;
        if (c.begun) r.Begin();
        c.say(r);
        std::string reason;
        for (const Outgoing& out : r.room.TakeOutgoing()) {
            const ServerRead read = ReadServerPacket(out.bytes);
            // Only the last Refuse seen is kept; other messages, such as Welcomes from the Joins,
            // are passed over.
            if (const auto* refuse = std::get_if<Refuse>(&read.message)) reason = refuse->reason;
        }
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": '" << reason << "'";
        // A refused peer is also dropped.
        EXPECT_FALSE(r.room.TakeDropped().empty()) << c.what;
    }
}

// The rate allowance is not used up by a clock that went back: a peer's first inputs are taken.
TEST(ServerRoom, AClockThatWentBackTakesNoPeersPacketsAway) {
    Room r;
    // The two Hellos of Begin arrive at about 50 s. The inputs that follow arrive at 0.01 s to
    // 0.05 s, earlier by the room's clock.
    r.now = 50;
    r.Begin();
    r.now = 0;
    for (int i = 0; i < 5; ++i) r.Say(2, r.KeyFor(1, 1));
    EXPECT_TRUE(r.room.TakeDropped().empty());
    // Inputs for step 1 need two closes, steps 0 and 1, so the sum must hold all five inputs.
    EXPECT_EQ(r.room.CloseStep().inputs.size() + r.room.CloseStep().inputs.size(), 5u);
}

TEST(ServerRoom, StartsWhenEveryPlayerIsInEachWithItsSlot) {
    Room r;
    r.Join(1, "Ann");
    // The room is not full after one Hello; it becomes full with the second.
    EXPECT_FALSE(r.room.Full());
    EXPECT_TRUE(std::holds_alternative<Welcome>(r.LastTo(1)));
    r.Join(2, "Bob");
    ASSERT_TRUE(r.room.Full());
    ASSERT_EQ(r.room.Players().size(), 2u);
    // Slots follow the order of the Hellos, so Bob, second to join, is entry 1.
    EXPECT_EQ(r.room.Players()[1].name, "Bob");
    r.room.TakeOutgoing();
    r.room.Begin(Start{1, 0, "", {"Player", "Bob"}, {"Ann", "Bob"}, 0});
    std::map<int, int> slots;
    // Each peer gets its own Start; its slot is collected per peer.
    for (const Outgoing& out : r.room.TakeOutgoing())
        slots[out.peer] = std::get<Start>(ReadServerPacket(out.bytes).message).slot;
    EXPECT_EQ(slots, (std::map<int, int>{{1, 0}, {2, 1}}));
}

TEST(ServerRoom, InputsLandOnTheirStepOrTheNextOpenOne) {
    Room r;
    r.Begin();
    // Steps 0 to 9 are closed, so step 10 is the next open one.
    for (int i = 0; i < 10; ++i) r.room.CloseStep();
    // A late input is kept, not dropped, but moved to the next open step instead of its own.
    r.Say(1, r.KeyFor(0, 4));   // late: lands on step 10
    r.Say(2, r.KeyFor(1, 12));  // in time for step 12
    const std::vector<StepInput> ten = r.room.CloseStep().inputs;
    ASSERT_EQ(ten.size(), 1u);
    EXPECT_EQ(ten[0].step, 10u);
    EXPECT_EQ(ten[0].slot, 0);
    // Step 11 closes empty, because the input for step 12 waits for its own step.
    EXPECT_TRUE(r.room.CloseStep().inputs.empty());
    const std::vector<StepInput> twelve = r.room.CloseStep().inputs;
    ASSERT_EQ(twelve.size(), 1u);
    EXPECT_EQ(twelve[0].slot, 1);
}

TEST(ServerRoom, APlayerWhoLeavesHandsItsFighterOnAtTheNextOpenStep) {
    Room r;
    r.Begin();
    r.room.CloseStep();
    // The leave goes in as an input, so every machine hands the fighter over at the same step.
    // Step 0 is already closed, so the input lands on step 1.
    r.room.Disconnected(2);
    const std::vector<StepInput> inputs = r.room.CloseStep().inputs;
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].step, 1u);
    EXPECT_EQ(inputs[0].slot, 1);
    EXPECT_EQ(inputs[0].control.kind, InputKind::Leave);
    // Ann is still playing; Bob's leaving alone does not finish the game.
    EXPECT_FALSE(r.room.AllDone());
    r.Say(1, Bye{});
    // Ann's Bye ends the last player, so the room is all done.
    EXPECT_TRUE(r.room.AllDone());
}

TEST(ServerRoom, AHashThatDiffersNamesThePlayerAndTheStep) {
    Room r;
    r.Begin();
    // 64 steps are closed, so steps 32 and 64 can both be hashed.
    for (int i = 0; i < 64; ++i) r.room.CloseStep();
    r.room.OwnHash(32, 111);
    r.room.OwnHash(64, 222);
    r.Say(1, Hash{32, 111});
    // Ann's hash for step 32 equals the server's own, so no mismatch is recorded.
    EXPECT_EQ(r.room.Mismatch(), "");
    // 223 against the server's 222 at step 64.
    r.Say(2, Hash{64, 223});
    EXPECT_NE(r.room.Mismatch().find("the state of Bob (slot 1) differs from the server's at step 64"), std::string::npos)
        << r.room.Mismatch();
    EXPECT_EQ(r.room.MismatchStep(), 64u);
}

TEST(ServerRoom, APlayerWhoComesLateGetsAFighterAndTheGameSoFar) {
    Room r;
    r.Begin();
    // The history later sent to a late player: 10 steps with one input at step 4.
    Closed played{0, 10, {}, {}};
    for (int i = 0; i < 10; ++i) r.room.CloseStep();
    played.inputs.push_back({4, 1, {InputKind::Key, OAPI_KEY_SPACE, true, 0}});
    r.room.Broadcast(played);
    r.room.TakeOutgoing();
    r.Join(3, "Cid");
    // Seating a newcomer waits for the caller. NextSeating offers Cid the first free slot, 2,
    // after slots 0 and 1.
    const std::optional<Seating> seating = r.room.NextSeating();
    ASSERT_TRUE(seating);
    EXPECT_EQ(seating->peer, 3);
    EXPECT_EQ(seating->slot, 2);
    EXPECT_EQ(seating->wish.name, "Cid");
    // The Newcomer is given with step 0 and slot 0. Step 10 and slot 2, checked below, come from
    // the room itself.
    r.room.Seat(3, Newcomer{0, 0, "Cid", "VESSEL Cid:Corvex\nEND\n"});
    // Once Cid is seated, no seating is pending.
    EXPECT_FALSE(r.room.NextSeating());
    std::vector<ServerMessage> toCid;
    for (const Outgoing& out : r.room.TakeOutgoing())
        if (out.peer == 3) toCid.push_back(ReadServerPacket(out.bytes).message);
    // Seating sends three messages in order: Welcome, then a Start for the game under way, then
    // the history so far.
    ASSERT_EQ(toCid.size(), 3u);
    EXPECT_EQ(std::get<Welcome>(toCid[0]).slot, 2);
    EXPECT_EQ(std::get<Start>(toCid[1]).slot, 2);
    // The Start carries from = 10, the next open step, and the fighters of the original Start.
    EXPECT_EQ(std::get<Start>(toCid[1]).from, 10u);
    EXPECT_EQ(std::get<Start>(toCid[1]).fighters, (std::vector<std::string>{"Player", "Bob"}));
    EXPECT_EQ(std::get<Closed>(toCid[2]).count, 10u);
    EXPECT_EQ(std::get<Closed>(toCid[2]).inputs.size(), 1u);
    // Every machine brings its fighter in at the next open step; from then on it speaks for its slot.
    const ClosedStep ten = r.room.CloseStep();
    ASSERT_EQ(ten.newcomers.size(), 1u);
    EXPECT_EQ(ten.newcomers[0].step, 10u);
    EXPECT_EQ(ten.newcomers[0].slot, 2);
    // Step 12 is within reach and slot 2 is now Cid's own, so the input is taken.
    r.Say(3, r.KeyFor(2, 12));
    EXPECT_TRUE(r.room.TakeDropped().empty());
    EXPECT_EQ(r.room.PlayerName(2), "Cid");
}

// Chat goes to every player at once with the speaker's name, and never into a step.
TEST(ServerRoom, AChatLineGoesToEveryPlayerApartFromTheSteps) {
    Room r;
    r.Begin();
    r.Say(2, Say{"on your six"});
    std::map<int, std::string> heard;
    for (const Outgoing& out : r.room.TakeOutgoing()) {
        const ServerRead read = ReadServerPacket(out.bytes);
        if (const auto* chat = std::get_if<Chat>(&read.message)) heard[out.peer] = chat->name + ": " + chat->text;
    }
    // The speaker hears its own line too.
    EXPECT_EQ(heard, (std::map<int, std::string>{{1, "Bob: on your six"}, {2, "Bob: on your six"}}));
    // The chat line adds no input to the open step.
    EXPECT_TRUE(r.room.CloseStep().inputs.empty());
    // Before the game begins there is no one to tell.
    Room early;
    early.Join(1, "Ann");
    early.room.TakeOutgoing();
    early.Say(1, Say{"hello"});
    // Before Begin, a chat line produces no outgoing message at all.
    EXPECT_TRUE(early.room.TakeOutgoing().empty());
}

TEST(ServerRoom, TheRosterTellsWhoIsHereAndTheirRoundTrips) {
    Room r;
    r.Begin();
    r.room.Disconnected(2);
    // The function maps a peer to its round trip in seconds: peer 1 gives 0.040 s, sent as 40 ms.
    r.room.SendRoster([](int peer) { return peer * 0.040; });
    const Roster roster = std::get<Roster>(r.LastTo(1));
    ASSERT_EQ(roster.players.size(), 2u);
    EXPECT_EQ(roster.players[0].name, "Ann");
    EXPECT_TRUE(roster.players[0].here);
    EXPECT_EQ(roster.players[0].roundTripMs, 40u);
    EXPECT_EQ(roster.players[1].name, "Bob");
    // A disconnected player stays in the roster under its name, marked as not here.
    EXPECT_FALSE(roster.players[1].here);
}

TEST(ServerRoom, TheHistoryGoesInPacketsAReaderTakes) {
    Room r;
    r.Begin();
    // Steps 0 to 3 * kMostStepsPerClosed are broadcast two at a time, so the history is longer
    // than one history packet may cover.
    for (std::uint64_t first = 0; first < 3 * kMostStepsPerClosed; first += 2) r.room.Broadcast(Closed{first, 2, {}, {}});
    r.room.TakeOutgoing();
    r.Join(3, "Cid");
    r.room.Seat(3, Newcomer{0, 0, "Cid", "VESSEL Cid:Corvex\nEND\n"});
    std::uint64_t next = 0;
    for (const Outgoing& out : r.room.TakeOutgoing()) {
        const ServerRead read = ReadServerPacket(out.bytes);
        // Each history packet must pass the client's reader.
        ASSERT_EQ(read.problem, "");
        if (const Closed* closed = std::get_if<Closed>(&read.message)) {
            // Packets must follow one another with no gap or overlap: each starts where the last
            // one ended.
            EXPECT_EQ(closed->first, next);
            next += closed->count;
        }
    }
    // The last packet ends exactly where the broadcast history ends.
    EXPECT_EQ(next, 3 * kMostStepsPerClosed);
}

// Closed steps go twice, the second time as an unreliable copy; a packet longer than a datagram,
// the game so far for a player come late and every other message go on the reliable channel alone.
TEST(ServerRoom, ClosedStepsGoTwiceTheSecondTimeAsACopy) {
    Room r;
    r.Begin();
    Closed many{0, 2, {}, {}};
    // kLongestCopy inputs make this Closed too long for an unreliable copy, so it goes on the
    // reliable channel only.
    for (std::uint64_t i = 0; i < kLongestCopy; ++i) many.inputs.push_back({i % 2, 0, {InputKind::Key, OAPI_KEY_N, true, 0}});
    // Sorted so the inputs stand in step order, all of step 0 before step 1.
    std::sort(many.inputs.begin(), many.inputs.end(), [](const StepInput& x, const StepInput& y) { return x.step < y.step; });
    const struct {
        ServerMessage message;
        std::size_t copies;  // to each player
    } cases[] = {{many, 0}, {Closed{2, 2, {}, {}}, 1}, {End{4}, 0}, {Chat{"Ann", "hello"}, 0}};
    for (const auto& c : cases) {
        r.room.Broadcast(c.message);
        std::map<int, std::size_t> reliable, copies;
        for (const Outgoing& out : r.room.TakeOutgoing()) {
            // The copy and the reliable send carry the same bytes, the message as encoded.
            EXPECT_EQ(out.bytes, Encode(c.message));
            // Per peer, counts the reliable sends and the copies separately.
            ++(out.reliable ? reliable : copies)[out.peer];
        }
        EXPECT_EQ(reliable, (std::map<int, std::size_t>{{1, 1}, {2, 1}})) << c.message.index();
        EXPECT_EQ(copies.size(), c.copies ? 2u : 0u) << c.message.index();
        for (const auto& [peer, count] : copies) EXPECT_EQ(count, c.copies);
    }
    r.Join(3, "Cid");
    r.room.Seat(3, Newcomer{0, 0, "Cid", "VESSEL Cid:Corvex\nEND\n"});
    // Everything sent to seat a late player goes reliably, the history included.
    for (const Outgoing& out : r.room.TakeOutgoing()) EXPECT_TRUE(out.reliable);
}

TEST(ServerRoom, APlayerWhoComesBackGetsItsSlotAndTheAutopilotLetsGo) {
    Room r;
    r.Begin();
    r.room.Disconnected(2);
    // The Leave was already put into a step before Bob comes back.
    EXPECT_EQ(r.room.CloseStep().inputs.at(0).control.kind, InputKind::Leave);
    // ENet may give the new connection the number the old one had.
    r.Join(2, "Bob");
    // A returning name takes back its old slot, so no new seating is offered.
    EXPECT_FALSE(r.room.NextSeating());
    const ServerMessage start = r.LastTo(2);
    ASSERT_TRUE(std::holds_alternative<Start>(start));
    EXPECT_EQ(std::get<Start>(start).slot, 1);
    // The Start for the returning player begins at step 1, the next open step after the Leave.
    EXPECT_EQ(std::get<Start>(start).from, 1u);
    const std::vector<StepInput> back = r.room.CloseStep().inputs;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].slot, 1);
    // The Return goes in as an input at the next open step, so every machine releases the fighter
    // at the same step.
    EXPECT_EQ(back[0].control.kind, InputKind::Return);
    r.Say(2, r.KeyFor(1, 5));
    // Bob's inputs for its old slot 1 are taken again.
    EXPECT_TRUE(r.room.TakeDropped().empty());
    // Its slot is taken again: another Bob is a new player.
    r.Join(8, "Bob");
    ASSERT_TRUE(r.room.NextSeating());
    // With Bob connected, a second Bob is seated as a new player in the next free slot, 2.
    EXPECT_EQ(r.room.NextSeating()->slot, 2);
}

}  // namespace
}  // namespace host::net

// The player's lives: each loss brings a "PLAYER" near the wreck 1.125 s later, until the fourth
// ends the game.
#include <algorithm>
#include <cmath>

#include "GameFixture.h"
#include "core/ViewControl.h"

namespace {

using Kind = host::Event::Kind;

// The player's handle changes with each loss, so the helpers take the current fighter as an
// argument rather than holding one.
class LastStand : public GameTest {
protected:
    // A shell 60 m ahead of the fighter closing at 400 m/s, as an enemy's gun would send it.
    static void IncomingShell(OBJHANDLE target) {
        const VESSEL& v = *Interface(target);
        VESSELSTATUS status;
        v.GetStatus(status);
        VECTOR3 ahead, closing;
        // GlobalRot turns vectors along the fighter's own z axis into global ones, so the shell
        // lands on the nose and flies back along it whatever the fighter's attitude.
        v.GlobalRot({0, 0, 60}, ahead);
        v.GlobalRot({0, 0, -400}, closing);
        status.rpos = {status.rpos.x + ahead.x, status.rpos.y + ahead.y, status.rpos.z + ahead.z};
        status.rvel = {status.rvel.x + closing.x, status.rvel.y + closing.y, status.rvel.z + closing.z};
        // Apart from the added offsets, the status is the fighter's own; the name "bullet" is what
        // Created("bullet") looks up.
        Create("bullet", "Pellix", status);
    }

    // What a vessel's callbacks did, the camera aside.
    std::vector<std::string> StoryWithoutCamera(OBJHANDLE h) const {
        return Story([h](const host::Event& e) { return e.during == h && e.kind != Kind::CameraChanged; });
    }
};

TEST_F(LastStand, FourLossesThreeRespawnsThenGameOver) {
    Load("last-stand.scn");
    const OBJHANDLE red = Named("Red");
    OBJHANDLE player = Named("Player");
    // Where the wreck was when it spawned its successor.
    glm::dvec3 wreckAtSpawn{0};
    host.events.Subscribe([&](const host::Event& e) {
        // The successor is created during the wreck's callback, so e.during is the wreck and its
        // position is taken at that moment.
        if (e.kind == Kind::VesselCreated && e.name == "PLAYER") wreckAtSpawn = Record(e.during).body.state.pos;
    });

    for (int loss = 1; loss <= 4; ++loss) {
        SCOPED_TRACE("loss " + std::to_string(loss));
        // The scenario brings the first hit by itself; every later loss needs a shell fired at the
        // new fighter.
        if (loss > 1) IncomingShell(player);
        ASSERT_TRUE(StepUntil([&] { return Fighter(player).destroyed != 0; }, 1)) << "the shell missed";
        // The loss showed during the step just taken, so the hit is dated at that step's start.
        const double hit = host.clock.Now() - host.clock.step;
        const OBJHANDLE shell = Created("bullet").back().vessel;
        // The shell's callback counts the lives down: 3 after the first loss, 0 after the fourth.
        EXPECT_EQ(StoryWithoutCamera(shell), std::vector<std::string>{"text LIVES: " + std::to_string(4 - loss)});
        EXPECT_EQ(FragsText(), "FRAGS: 0") << "the player's losses are no frags";
        EXPECT_EQ(host.view.cameraTarget, player);
        EXPECT_EQ(host.view.cameraMode, 1) << "outside, watching the wreck";
        // The expected distance is 2, 4, 8 and 16 for losses one to four, unless the host's
        // maximum is lower.
        EXPECT_EQ(host.view.cameraDistance, std::min(std::pow(2.0, loss), host::kMaxCameraDistance))
            << "further out with each loss";
        EXPECT_EQ(Fighter(player).removalTime, hit + 1.125);
        const host::VesselRecord& wreck = Record(player);
        ASSERT_EQ(wreck.def.meshes.size(), 1u);
        EXPECT_EQ(wreck.def.meshes[0].name, "Corvex/CrashWreck1");
        EXPECT_NE(wreck.def.meshes[0].mesh, nullptr) << "the wreck mesh file was read";

        // Reaching the removal time changes nothing yet; the step after it either brings the
        // successor or ends the game.
        StepTo(hit + 1.125);
        EXPECT_TRUE(StoryWithoutCamera(player).empty()) << "the wreck burns 1.125 s";
        // The name is read before the step that deletes the wreck.
        const std::string name = Record(player).name;
        host.Step();
        if (loss < 4) {
            ASSERT_EQ(Created("PLAYER").size(), static_cast<std::size_t>(loss));
            const OBJHANDLE next = Created("PLAYER").back().vessel;
            // The successor is created and focused before the wreck is deleted.
            EXPECT_EQ(StoryWithoutCamera(player),
                      (std::vector<std::string>{"created PLAYER", "focus PLAYER", "deleted " + name}));
            EXPECT_FALSE(oapiIsVessel(player)) << "the wreck is gone";
            EXPECT_EQ(MessageText(), "");
            EXPECT_EQ(host.view.focus, next);
            EXPECT_EQ(host.view.cameraTarget, next);
            EXPECT_EQ(host.view.cameraMode, 0) << "cockpit";
            EXPECT_FALSE(host.gameOver);

            ExpectSpawnedNear(next, wreckAtSpawn, host::physics::Altitude(wreckAtSpawn));
            const Corvex& fresh = Fighter(next);
            EXPECT_EQ(fresh.team, 0);
            EXPECT_EQ(Record(next).team, 0) << "the host knows its side";
            EXPECT_EQ(fresh.aiMode, 0) << "the player flies it";
            EXPECT_FALSE(Record(next).autopilot) << "and the host knows";
            EXPECT_EQ(fresh.target, red);
            // The next pass fires its shell at the successor.
            player = next;
        } else {
            // The fourth loss spawns nothing and only announces the end of the game.
            EXPECT_EQ(StoryWithoutCamera(player), std::vector<std::string>{"text GAME OVER"});
            EXPECT_TRUE(host.gameOver) << "the game said so";
            EXPECT_EQ(Seen(Kind::GameOver).size(), 1u);
        }
    }

    // The last wreck stays for good, its fire out; the trail and exhaust streams are its own.
    StepTo(host.clock.Now() + 5);
    EXPECT_TRUE(oapiIsVessel(player));
    EXPECT_EQ(MessageText(), "GAME OVER");
    EXPECT_EQ(LivesText(), "LIVES: 0");
    EXPECT_EQ(Created("PLAYER").size(), 3u);
    const host::VesselRecord& wreck = Record(player);
    EXPECT_EQ(wreck.def.meshes.at(0).name, "Corvex/CrashWreck1");
    ASSERT_EQ(wreck.def.streams.size(), 12u);
    for (std::size_t i = 0; i < wreck.def.streams.size(); ++i) EXPECT_EQ(wreck.def.streams[i].alive, i < 7) << "stream " << i;
}

// The host learns of the autopilot from the fighter, to tell the player who flies.
TEST_F(LastStand, TheAutopilotSwitchedOnByAFliesTheNextLifeTooAndTheHostKnows) {
    Load("last-stand.scn");
    const OBJHANDLE player = Named("Player");
    EXPECT_FALSE(Record(player).autopilot);
    // Press queues the key at time 0; the step after delivers it, and the fighter passes the
    // change on to the host.
    Press(0, OAPI_KEY_A);
    host.Step();
    EXPECT_TRUE(Record(player).autopilot);
    ASSERT_TRUE(StepUntil([&] { return Fighter(player).destroyed != 0; }, 1)) << "the shell missed";
    // No shell is fired here: the scenario's own hit destroys the fighter, and its successor must
    // follow within 2 more.
    ASSERT_TRUE(StepUntil([&] { return !Created("PLAYER").empty(); }, 2));
    const OBJHANDLE next = Created("PLAYER").back().vessel;
    // The successor starts on the autopilot rather than under the player's hands.
    EXPECT_GT(Fighter(next).aiMode, 0);
    EXPECT_TRUE(Record(next).autopilot);
    // A second A, pressed now, switches the successor's autopilot off again.
    Press(host.clock.Now(), OAPI_KEY_A);
    host.Step();
    EXPECT_EQ(Fighter(next).aiMode, 0);
    EXPECT_FALSE(Record(next).autopilot);
}

}  // namespace

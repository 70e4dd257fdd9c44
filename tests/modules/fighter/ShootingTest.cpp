// The player's gun against an enemy from a scenario file: the hit, the frag, the replacement and
// the wreck's removal.
#include <algorithm>

#include "GameFixture.h"

namespace {

using Kind = host::Event::Kind;

TEST_F(GameTest, ThePlayerShootsDownTheFighterAhead) {
    Load("duel.scn");
    const OBJHANDLE player = Named("Player"), red = Named("Red");
    // The replacement is placed around where the enemy was when it was hit.
    glm::dvec3 wreckAtSpawn{0};
    host.events.Subscribe([&](const host::Event& e) {
        if (e.kind == Kind::VesselCreated && e.name == "Red*") wreckAtSpawn = Record(red).body.state.pos;
    });
    // The gun needs more than 0.75 s since the start.
    Press(0.8, OAPI_KEY_SPACE);
    Release(0.9, OAPI_KEY_SPACE);
    ASSERT_TRUE(StepUntil([&] { return Fighter(red).destroyed != 0; }, 3)) << "the shell missed";

    const std::vector<host::Event> shots = Created("bullet");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].during, player) << "fired on the player's key";
    const OBJHANDLE shell = shots[0].vessel;
    EXPECT_EQ(Shell(shell).destroyed, 1);

    // The shell's step ran the fighter module's Destroy: the frag and the replacement come from it.
    const double hit = host.clock.Now() - host.clock.step;
    EXPECT_EQ(StoryDuring(shell), (std::vector<std::string>{"text FRAGS: 1", "created Red*"}));
    EXPECT_EQ(LivesText(), "LIVES: 4");
    const host::Event spawned = Created("Red*").at(0);
    EXPECT_EQ(spawned.time, hit);

    ExpectSpawnedNear(spawned.vessel, wreckAtSpawn, host::physics::Altitude(wreckAtSpawn));
    EXPECT_EQ(CountCreated("CLONE"), 0) << "the first frag brings no clone";
    const Corvex& replacement = Fighter(spawned.vessel);
    EXPECT_EQ(replacement.team, 1);
    EXPECT_EQ(replacement.aiMode, 1);
    EXPECT_EQ(replacement.target, player);
    EXPECT_EQ(replacement.destroyed, 0);

    // The wreck: no wreck mesh for an enemy, its tank emptied, its explosion streams lit, and the
    // player's view left alone.
    const Corvex& wreck = Fighter(red);
    EXPECT_EQ(wreck.destroyed, 1);
    EXPECT_EQ(wreck.removalTime, hit + 0.75);
    EXPECT_TRUE(Record(red).def.meshes.empty());
    EXPECT_EQ(Record(red).body.def.tanks[0].mass, 0);
    EXPECT_EQ(Record(red).def.streams.size(), 7u + 5u);
    EXPECT_EQ(host.view.cameraDistance, 1);

    StepTo(hit + 1);
    const host::Event* wreckGone = Deletion(red);
    ASSERT_NE(wreckGone, nullptr);
    EXPECT_EQ(wreckGone->time, hit + 0.75);
    EXPECT_EQ(wreckGone->during, red) << "the wreck removes itself";
    const host::Event* shellGone = Deletion(shell);
    ASSERT_NE(shellGone, nullptr);
    EXPECT_GE(shellGone->time, hit + 0.6);
    EXPECT_LT(shellGone->time - host.clock.step, hit + 0.6) << "in the first step at or after 0.6 s";
    EXPECT_EQ(shellGone->during, shell);
    EXPECT_TRUE(oapiIsVessel(spawned.vessel));
    EXPECT_EQ(host.view.focus, player);
}

}  // namespace

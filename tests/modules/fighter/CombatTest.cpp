// Destruction, replacement, respawn and the end of the game, through the fighter module.
#include <algorithm>

#include "GameFixture.h"
#include "base/Handles.h"

namespace {

using glm::dvec3;

using CombatTest = GameTest;

// One hit sets destroyed, and the five explosion streams must already sit in the definition at
// slots 7 to 11, after the seven earlier streams.
TEST_F(CombatTest, ExplosionStreams) {
    OBJHANDLE enemy = AddFighter("Red", 1);
    Hit(enemy);
    const Corvex& f = Fighter(enemy);
    const auto& streams = Record(enemy).def.streams;
    ASSERT_EQ(streams.size(), 12u);
    const dvec3 directions[5] = {{0, 0, 1}, {1, 1, 0}, {1, -1, 0}, {-1, 1, 0}, {-1, -1, 0}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("stream " + std::to_string(i + 1));
        // Slot 7 + i must match the index held in the fighter's own handle, so the handle and the
        // host's record name the same stream.
        const host::ParticleStream& s = streams[7 + i];
        const bool core = i == 0;
        EXPECT_EQ(host::HandleIndex(f.explosionStreams[i]), 7 + i);
        // Every explosion stream reads destroyed as its level, so they all switch on together when
        // it becomes 1.
        EXPECT_EQ(s.level, &f.destroyed);
        EXPECT_EQ(s.pos, dvec3(0));
        EXPECT_EQ(s.dir, directions[i]);
        EXPECT_EQ(s.spec.flags, 0u);
        EXPECT_EQ(s.spec.srcsize, core ? 14 : 3);
        EXPECT_EQ(s.spec.srcrate, core ? 4 : 16);
        EXPECT_EQ(s.spec.v0, core ? 0 : 18);
        EXPECT_EQ(s.spec.srcspread, core ? 0 : 8);
        EXPECT_EQ(s.spec.lifetime, 0.75);
        EXPECT_EQ(s.spec.growthrate, core ? 8 : 6);
        EXPECT_EQ(s.spec.atmslowdown, core ? 5 : 2);
        EXPECT_EQ(s.spec.ltype, core ? PARTICLESTREAMSPEC::EMISSIVE : PARTICLESTREAMSPEC::DIFFUSE);
        EXPECT_EQ(s.spec.levelmap, PARTICLESTREAMSPEC::LVL_FLAT);
        EXPECT_EQ(s.spec.lmin, 1);
        EXPECT_EQ(s.spec.lmax, 1);
        EXPECT_EQ(s.spec.atmsmap, PARTICLESTREAMSPEC::ATM_FLAT);
        EXPECT_EQ(s.spec.amin, 1);
        EXPECT_EQ(s.spec.amax, 1);
        EXPECT_EQ(s.spec.tex, nullptr);
    }
}

// Each hit on the newest replacement spawns the next one, named with one more "*", so after frag n
// the replacement carries n stars.
TEST_F(CombatTest, FragsBringReplacementsAndEveryThirdBelow24AClone) {
    // High up, so that twenty seconds of falling bring nobody near the ground.
    AddFighter("Player", 0, 20000);
    OBJHANDLE next = AddFighter("X", 1, 20000, 5000);
    events.clear();
    std::string expectedName = "X";
    for (int frag = 1; frag <= 25; ++frag) {
        SCOPED_TRACE("frag " + std::to_string(frag));
        const int clonesBefore = CountCreated("CLONE");
        Hit(next);
        EXPECT_EQ(FragsText(), "FRAGS: " + std::to_string(frag));
        expectedName += "*";
        ASSERT_EQ(CountCreated(expectedName), 1) << "replacement " << expectedName;
        // A clone comes on frags 3, 6, 9, 12, 15, 18 and 21; frag 24 is a multiple of 3 but fails
        // frag < 24.
        const bool clone = frag < 24 && frag % 3 == 0;
        EXPECT_EQ(CountCreated("CLONE") - clonesBefore, clone ? 1 : 0);
        next = Created(expectedName)[0].vessel;
        StepTo(host.clock.Now() + 0.8);  // the wreck goes
    }
    // Seven clones, one for each of the frags listed above.
    EXPECT_EQ(CountCreated("CLONE"), 7);
    // Every kill here is on team 1, so the player's lives never drop.
    EXPECT_EQ(LivesText(), "LIVES: 4");
    // Each frag is counted before its replacement appears, and the clone comes after both.
    std::vector<std::string> expected;
    std::string replacement = "X";
    for (int frag = 1; frag <= 25; ++frag) {
        expected.push_back("text FRAGS: " + std::to_string(frag));
        expected.push_back("created " + (replacement += "*"));
        if (frag < 24 && frag % 3 == 0) expected.push_back("created CLONE");
    }
    // Keeps only FRAGS annotations and creations, in the order they happened, and compares them
    // one for one with the expected story.
    EXPECT_EQ(Story([](const host::Event& e) {
                  return (e.kind == host::Event::Kind::AnnotationText && e.name.starts_with("FRAGS")) ||
                         e.kind == host::Event::Kind::VesselCreated;
              }),
              expected);

    // A clone's replacement is named after it.
    OBJHANDLE clone = Created("CLONE")[0].vessel;
    // A clone fights for the enemy team under the autopilot.
    EXPECT_EQ(Fighter(clone).team, 1);
    EXPECT_EQ(Fighter(clone).aiMode, 1);
    Hit(clone);
    EXPECT_EQ(CountCreated("CLONE*"), 1);
}

// The second hit lands on a wreck: the frag count, the single replacement and the 12 streams all
// show that nothing ran a second time.
TEST_F(CombatTest, ASecondHitOnAWreckScoresNothing) {
    OBJHANDLE enemy = AddFighter("Red", 1);
    Hit(enemy);
    Hit(enemy);
    EXPECT_EQ(FragsText(), "FRAGS: 1");
    EXPECT_EQ(CountCreated("Red*"), 1);
    EXPECT_EQ(Record(enemy).def.streams.size(), 12u);
}

// Team -1 costs a life just as team 0 does, taking the count from 4 to 3.
TEST_F(CombatTest, AnyTeamAtOrBelowZeroIsThePlayers) {
    OBJHANDLE odd = AddFighter("Odd", -1);
    OBJHANDLE second = AddFighter("Second", 0, 1000, 3000);
    Hit(odd);
    EXPECT_EQ(LivesText(), "LIVES: 3");
    // By 1.2 s the lost fighter has been replaced by a PLAYER vessel on team 0.
    StepTo(1.2);
    ASSERT_EQ(CountCreated("PLAYER"), 1);
    EXPECT_EQ(Fighter(Created("PLAYER")[0].vessel).team, 0) << "respawned on the player's team";

    // More player fighters than lives: the count goes below zero, and the scoreboard stops at none.
    for (OBJHANDLE h : {Created("PLAYER")[0].vessel, second}) Hit(h);
    // Lives go 3 after Odd, then 2, 1, 0 and -1 for PLAYER, Second, Third and Fourth; the text
    // still reads 0.
    AddFighter("Third", 0, 1000, 6000);
    AddFighter("Fourth", 0, 1000, 9000);
    Hit(oapiGetVesselByName("Third"));
    Hit(oapiGetVesselByName("Fourth"));
    EXPECT_EQ(LivesText(), "LIVES: 0");
}

TEST_F(CombatTest, SpawnAltitudeBand) {
    // Many replacements from one spot: every draw lands within the band, and the band is used.
    for (double altitude : {100.0, 5000.0}) {
        SCOPED_TRACE(testing::Message() << "spawner at " << altitude << " m");
        std::string name = altitude < 1000 ? "Low" : "High";
        // The horizontal offset of ten times the altitude keeps the Low and High runs apart.
        OBJHANDLE enemy = AddFighter(name, 1, altitude, altitude * 10);
        const dvec3 spot = Record(enemy).body.state.pos;
        double lowest = 1e9, highest = -1e9;
        for (int i = 0; i < 40; ++i) {
            Hit(enemy);
            name += "*";
            OBJHANDLE replacement = Created(name).at(0).vessel;
            ExpectSpawnedNear(replacement, spot, altitude);
            const double a = SeparationOf(spot, Record(replacement).body.state.pos).altitude;
            lowest = std::min(lowest, a);
            highest = std::max(highest, a);
            // Put back on the spot, so every replacement is drawn from the same origin.
            Record(replacement).body.state.pos = spot;
            enemy = replacement;
        }
        // For 100 m the floor is max(250, -500) + 100 = 350 m, and the top must pass 600 m; for
        // 5000 m the floor is 4500 m and the top must pass 5500 m.
        EXPECT_LT(lowest, std::max(250.0, altitude - 600) + 100);
        EXPECT_GT(highest, altitude + 500);
    }
}

// Meeting the ground sinking faster than 15 m/s, or far from upright however slowly, is a crash.
TEST_F(CombatTest, HardOrSidelongLandingsCrash) {
    struct Case {
        const char* what;
        bool contact;
        double sinkRate;     // m/s, downwards
        double pitch, bank;  // degrees
        bool crashes;
    };
    const Case cases[] = {
        {"exactly 15 m/s on the ground", true, 15, 0, 0, false},
        {"faster than 15 m/s on the ground", true, 15.01, 0, 0, true},
        {"climbing off the ground", true, -20, 0, 0, false},
        {"fast descent in the air", false, 100, 0, 0, false},
        {"on its side", true, 5, -3, 90, true},
        {"nose first", true, 5, -30, 0, true},
        {"slightly banked", true, 5, -2, 5, false},
    };
    std::vector<OBJHANDLE> fighters;
    for (const Case& c : cases) {
        // Every fighter starts 1.5 m up, about to meet the ground.
        OBJHANDLE h = AddFighter(c.what, 1, 1.5, 0);
        host::VesselRecord& rec = Record(h);
        // The first sits where up is exactly +x, so that 15 m/s down is exactly 15.
        rec.body.state.pos.z += 5000.0 * fighters.size();
        rec.body.state.rot = host::physics::RotationFromAttitude(rec.body.state.pos, {glm::radians(c.pitch), glm::radians(c.bank), 0});
        // Velocity set along minus the local up axis, so a positive sinkRate is a descent at that
        // speed.
        rec.body.state.vel = -c.sinkRate * host::physics::HorizonToGlobal(rec.body.state.pos)[1];
        // Contact is forced by hand; without it even 100 m/s down counts as flight, as the fourth
        // case shows.
        rec.body.groundContact = c.contact;
        fighters.push_back(h);
    }
    // Taken before the step, because the crash and its replacement must carry this very time.
    const double contact = host.clock.Now();
    host.Step();
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Fighter(fighters[i]).destroyed, c.crashes ? 1 : 0);
        if (c.crashes) {
            // Destroyed in its own step at the contact: a frag for the enemy's loss, then the replacement.
            const std::vector<std::string> story = StoryDuring(fighters[i]);
            ASSERT_GE(story.size(), 2u);
            EXPECT_TRUE(story[0].starts_with("text FRAGS: ")) << story[0];
            EXPECT_EQ(story[1], std::string("created ") + c.what + "*");
            EXPECT_EQ(Created(std::string(c.what) + "*").at(0).time, contact);
        } else {
            EXPECT_EQ(CountCreated(std::string(c.what) + "*"), 0);
        }
    }
    EXPECT_TRUE(Interface(fighters[0])->GroundContact()) << "landed at the limit, still on the ground";
    // Three cases crash (15.01 m/s, on its side, nose first); all are on team 1, so frags rise and
    // lives stay at 4.
    EXPECT_EQ(FragsText(), "FRAGS: 3");
    EXPECT_EQ(LivesText(), "LIVES: 4");
}

// Two fighters hold the same target; one is destroyed first, so the test covers both a live hunter
// and a wreck.
TEST_F(CombatTest, ATargetThatVanishesIsDropped) {
    OBJHANDLE hunter = AddFighter("Hunter", 1);
    OBJHANDLE wreck = AddFighter("Wreck", 2, 1000, 5000);
    OBJHANDLE prey = AddFighter("Prey", 0, 1000, 9000);
    Fighter(hunter).target = prey;
    Fighter(wreck).target = prey;
    Hit(wreck);
    oapiDeleteVessel(prey);
    // One step is enough for both to notice the deletion and clear their target.
    host.Step();
    EXPECT_EQ(Fighter(hunter).target, nullptr);
    EXPECT_EQ(Fighter(wreck).target, nullptr) << "wrecks drop theirs too";
}

}  // namespace

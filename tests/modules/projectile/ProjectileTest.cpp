// The gun projectile: its definition, proximity fuse, timers and explosion.
#include <algorithm>

#include "DefinitionDump.h"
#include "GameFixture.h"
#include "Golden.h"

namespace {

using glm::dvec3;

class ProjectileTest : public GameTest {
protected:
    // Creates a vessel named "bullet" of class Pellix, `north` metres north at the given altitude.
    OBJHANDLE AddShell(double altitude = 1000, double north = 0) { return Create("bullet", "Pellix", StatusAt(altitude, north)); }
};

// Everything the class capabilities gave the host, against the reviewed copy.
TEST_F(ProjectileTest, TheDefinitionIsTheReviewedOne) {
    // Compares the full text description of the shell's definition with the checked-in file, so
    // any change to its capabilities shows up here.
    ExpectMatchesGolden(DescribeDefinition(Record(AddShell())),
                        std::string(CORVEX_PROJECTILE_TEST_DATA) + "/Pellix.definition.txt");
}

TEST_F(ProjectileTest, ItsTimersCountFromItsCreationAndNobodyFliesIt) {
    // The shell is created at 0.5 s, so a timer counted from the start of the run would show up in
    // the values below.
    StepTo(0.5);
    OBJHANDLE h = AddShell();
    const Pellix& shell = Shell(h);
    EXPECT_EQ(shell.destroyed, 0);
    // It is created at 0.5 s: the fuse is due 3 s later, at 3.5 s, and removal 0.6 s after that,
    // at 4.1 s.
    EXPECT_EQ(shell.fuseTime, 3.5) << "counted from its creation";
    EXPECT_EQ(shell.removalTime, 0.5 + 3 + 0.6);

    // The focus request is refused with null, and the focus does not move.
    EXPECT_EQ(oapiSetFocusObject(h), nullptr);
    EXPECT_NE(host.view.focus, h) << "the player can never fly a shell";
}

TEST_F(ProjectileTest, HitsOnlyLiveFightersStrictlyWithin8Metres) {
    struct Case {
        const char* what;
        const char* className;
        double distance;
        double destroyed;  // of the vessel near the shell, if it is a game ship
        bool hit;
    };
    const Case cases[] = {
        {"fighter exactly 8 m away", "Corvex", 8, 0, false},
        {"fighter 7.99 m away", "Corvex", 7.99, 0, true},
        {"fighter right on it", "Corvex", 0, 0, true},
        {"wreck 1 m away", "Corvex", 1, 1, false},
        {"upper case class", "CORVEX", 1, 0, false},
        {"lower case class", "corvex", 1, 0, false},
        {"longer class name", "Corvexx", 1, 0, false},
        {"shorter class name", "Corve", 1, 0, false},
        {"another game ship", "Probe", 1, 0, false},
        {"another shell", "Pellix", 1, 0, false},
    };
    struct Placed {
        OBJHANDLE shell, other;
    };
    std::vector<Placed> placed;
    double north = 0;
    // Each pair is placed 20 km north of the last, so no shell can reach another pair's vessel.
    for (const Case& c : cases) {
        OBJHANDLE other = Create("Other", c.className, StatusAt(1000, north));
        // Goes through the shared game-ship base, because the other vessel may be of any class.
        static_cast<GAMESHIP*>(static_cast<VESSEL2*>(oapiGetVesselInterface(other)))->destroyed = c.destroyed;
        if (std::string(c.className) == "Corvex") Fighter(other).team = 1;
        OBJHANDLE shell = AddShell(1000, north);
        // Puts the shell c.distance metres from the other vessel along z.
        PlaceAt(shell, other, {0, 0, c.distance});
        placed.push_back({shell, other});
        north += 20000;
    }
    // One step decides all the pairs at once.
    host.Step();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Case& c = cases[i];
        // A hit sets the shell's destroyed flag to 1; a miss leaves it at 0.
        EXPECT_EQ(Shell(placed[i].shell).destroyed, c.hit ? 1 : 0) << c.what;
        if (c.hit) {
            EXPECT_EQ(Fighter(placed[i].other).destroyed, 1) << c.what;
        }
    }
}

TEST_F(ProjectileTest, TwoFightersInRangeAreBothHitInIndexOrder) {
    OBJHANDLE a = AddFighter("A", 1);
    OBJHANDLE b = AddFighter("B", 2);
    OBJHANDLE shell = AddShell();
    // The shell sits 3 m from each fighter and the fighters are 6 m apart, so both are inside 8 m.
    PlaceAt(b, a, {0, 0, 6});
    PlaceAt(shell, a, {0, 0, 3});
    host.Step();

    EXPECT_EQ(Fighter(a).destroyed, 1);
    EXPECT_EQ(Fighter(b).destroyed, 1);
    EXPECT_EQ(FragsText(), "FRAGS: 2");
    // The fighter module's own Destroy ran inside the shell's step, A first.
    ASSERT_EQ(CountCreated("A*"), 1);
    ASSERT_EQ(CountCreated("B*"), 1);
    EXPECT_EQ(Created("A*")[0].during, shell);
    EXPECT_EQ(Created("B*")[0].during, shell);
    // The replacements' positions in the host's vessel order show which Destroy ran first.
    const auto& order = host.vessels.InOrder();
    const auto indexOf = [&](const char* name) {
        return std::find_if(order.begin(), order.end(), [&](auto* r) { return r->name == name; }) - order.begin();
    };
    EXPECT_LT(indexOf("A*"), indexOf("B*"));
    EXPECT_EQ(StoryDuring(shell), (std::vector<std::string>{"text FRAGS: 1", "created A*", "text FRAGS: 2", "created B*"}));
    // Each hit lights a fresh set of five streams, so two hits give ten.
    EXPECT_EQ(Record(shell).def.streams.size(), 10u) << "one detonation before each hit";
}

TEST_F(ProjectileTest, AHitRunsTheFighterModulesDestroy) {
    // The shell knows the fighter only as a game ship; the player's loss is the fighter's rule.
    OBJHANDLE player = AddFighter("Player", 0);
    OBJHANDLE shell = AddShell(1000, 50);
    PlaceAt(shell, player, {0, 0, 5});
    host.Step();
    EXPECT_EQ(Fighter(player).destroyed, 1);
    EXPECT_EQ(LivesText(), "LIVES: 3");
    ASSERT_EQ(Record(player).def.meshes.size(), 1u);
    EXPECT_EQ(Record(player).def.meshes[0].name, "Corvex/CrashWreck1");
    EXPECT_EQ(host.view.cameraTarget, player);
}

TEST_F(ProjectileTest, DetonatesOnItsFuseAndIsRemoved0Point6sLater) {
    OBJHANDLE shell = AddShell();
    // Stops in the step before 3 s; the next step reaches the fuse.
    StepTo(3);
    EXPECT_EQ(Shell(shell).destroyed, 0) << "still flying in the step before 3 s";
    host.Step();  // t = 3
    const Pellix& detonated = Shell(shell);
    EXPECT_EQ(detonated.destroyed, 1);
    EXPECT_EQ(detonated.removalTime, 3 + 0.6);
    const host::VesselRecord& d = Record(shell);
    EXPECT_TRUE(d.def.meshes.empty()) << "the shell is hidden";
    ASSERT_EQ(d.def.streams.size(), 5u);

    // The core stream points along +z, and the other four point diagonally in the x-y plane.
    const dvec3 directions[5] = {{0, 0, 1}, {1, 1, 0}, {1, -1, 0}, {-1, 1, 0}, {-1, -1, 0}};
    for (int i = 0; i < 5; ++i) {
        const host::ParticleStream& s = d.def.streams[i];
        SCOPED_TRACE("stream " + std::to_string(i + 1));
        EXPECT_EQ(s.pos, dvec3(0));
        EXPECT_EQ(s.dir, directions[i]);
        // Each stream is driven by the shell's own destroyed value, which is 1 once it has gone
        // off.
        EXPECT_EQ(s.level, &detonated.destroyed);
        EXPECT_EQ(s.thruster, -1);
        // Stream 1 is the core: larger, emissive, short-lived and not moving. The rest are smaller
        // diffuse puffs thrown out at 10 m/s.
        const bool core = i == 0;
        EXPECT_EQ(s.spec.flags, 0u);
        EXPECT_EQ(s.spec.srcsize, core ? 8 : 1.5);
        EXPECT_EQ(s.spec.srcrate, core ? 6 : 8);
        EXPECT_EQ(s.spec.v0, core ? 0 : 10);
        EXPECT_EQ(s.spec.srcspread, core ? 0 : 8);
        EXPECT_EQ(s.spec.lifetime, core ? 0.24 : 0.6);
        EXPECT_EQ(s.spec.growthrate, core ? 4 : 3);
        EXPECT_EQ(s.spec.atmslowdown, core ? 5 : 1);
        EXPECT_EQ(s.spec.ltype, core ? PARTICLESTREAMSPEC::EMISSIVE : PARTICLESTREAMSPEC::DIFFUSE);
        EXPECT_EQ(s.spec.levelmap, PARTICLESTREAMSPEC::LVL_FLAT);
        EXPECT_EQ(s.spec.lmin, 1);
        EXPECT_EQ(s.spec.lmax, 1);
        EXPECT_EQ(s.spec.atmsmap, PARTICLESTREAMSPEC::ATM_FLAT);
        EXPECT_EQ(s.spec.amin, 1);
        EXPECT_EQ(s.spec.amax, 1);
        EXPECT_EQ(s.spec.tex, nullptr);
    }

    // At 3.6 s the shell still exists; it goes in the first step at or after that time.
    StepTo(3.6);
    EXPECT_TRUE(oapiIsVessel(shell));
    host.Step();  // the first step at or after 3.6 s
    EXPECT_FALSE(oapiIsVessel(shell));
    const std::vector<host::Event>& all = events;
    const auto deleted = std::find_if(all.begin(), all.end(), [&](const host::Event& e) {
        return e.kind == host::Event::Kind::VesselDeleted && e.vessel == shell;
    });
    ASSERT_NE(deleted, all.end());
    EXPECT_EQ(deleted->during, shell) << "it deletes itself";
}

TEST_F(ProjectileTest, DetonatesStrictlyBelowHalfAMetre) {
    // At exactly 0.5 m the shell does not detonate; at 0.49 m and below ground (-3 m) it does; at
    // 400 m it does not.
    const std::pair<double, bool> cases[] = {{0.5, false}, {0.49, true}, {-3, true}, {400, false}};
    std::vector<OBJHANDLE> shells;
    // The shells are 1000 m apart northwards, so each one is judged only on its own altitude.
    for (const auto& [altitude, detonates] : cases) shells.push_back(AddShell(altitude, 1000.0 * shells.size()));
    host.Step();
    for (std::size_t i = 0; i < shells.size(); ++i)
        EXPECT_EQ(Shell(shells[i]).destroyed, cases[i].second ? 1 : 0) << "at " << cases[i].first << " m";
}

TEST_F(ProjectileTest, AHitInTheFuseStepDetonatesTwice) {
    OBJHANDLE shell = AddShell();
    OBJHANDLE fighter = AddFighter("F", 1, 1000, 5000);
    StepTo(3);
    // The fighter is moved within range during the step in which the fuse also fires.
    PlaceAt(fighter, shell, {0, 0, 5});
    host.Step();
    EXPECT_EQ(Fighter(fighter).destroyed, 1);
    // Two detonations, the fuse and the hit, give ten streams; the fighter still counts as a
    // single frag.
    EXPECT_EQ(Record(shell).def.streams.size(), 10u);
    EXPECT_EQ(FragsText(), "FRAGS: 1");
}

TEST_F(ProjectileTest, ADetonatedShellHitsNothingMore) {
    // At 0.2 m the shell detonates in the first step, before any fighter comes near.
    OBJHANDLE shell = AddShell(0.2);
    OBJHANDLE fighter = AddFighter("F", 1, 1000, 5000);
    host.Step();
    ASSERT_EQ(Shell(shell).destroyed, 1);
    PlaceAt(fighter, shell, {0, 0, 1});
    host.Step();
    EXPECT_EQ(Fighter(fighter).destroyed, 0);
    // No new detonation: still five streams.
    EXPECT_EQ(Record(shell).def.streams.size(), 5u);
    // Removal comes 0.6 s after the detonation in the first step, so by 0.61 s the shell is gone.
    StepTo(0.61);
    EXPECT_FALSE(oapiIsVessel(shell)) << "removed 0.6 s after it went off";
}

}  // namespace

// Fighters in flight through the real host and modules: the autopilot's control laws hold a
// heading and the height, and the skilled pilots keep out of the ground and their friends' way.
#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "GameFixture.h"

namespace {

using glm::dvec3;

class PilotTest : public GameTest {
protected:
    double Heading(OBJHANDLE h) const {
        double heading = 0;
        oapiGetHeading(h, &heading);
        return heading;
    }
    static double Altitude(OBJHANDLE h) { return oapiGetVesselInterface(h)->GetAltitude(); }
    // A fighter in level flight at 180 m/s, heading north.
    OBJHANDLE AddFlying(const std::string& name, int team, double altitude, double north = 0) {
        OBJHANDLE h = AddFighter(name, team, altitude, north);
        Record(h).body.state.vel = Record(h).body.state.rot * dvec3(0, 0, 180);
        return h;
    }
    // A skilled pilot of team 1 flying north at 3000 m, its autopilot on.
    OBJHANDLE AddHunter(int skill = kBestSkill) {
        OBJHANDLE h = AddFlying("Hunter", 1, 3000);
        Fighter(h).aiMode = 1;
        Fighter(h).skill = skill;
        return h;
    }
};

TEST_F(PilotTest, ControlLawsTurnOntoAHeadingAndHoldItWithoutLosingHeight) {
    OBJHANDLE f = AddFlying("Pilot", 1, 3000);
    // The control laws alone, steering for east and level flight.
    Corvex& c = Fighter(f);
    c.autopilotActive = true;
    c.desiredHeading = 90 * RAD;
    c.desiredPitch = 0;
    double lowestInTurn = Altitude(f), worstHeld = 0;
    while (host.clock.Now() < 60) {
        host.Step();
        if (host.clock.Now() < 30) lowestInTurn = std::min(lowestInTurn, Altitude(f));
        else worstHeld = std::max(worstHeld, std::abs(Heading(f) - 90 * RAD));
    }
    EXPECT_LT(worstHeld, 3 * RAD) << "on east within a few degrees after 30 s, and held";
    // Bank and pitch act together: the nose stays up through the turn. (After it, the laws hold
    // the nose within their 0.4 deg dead band of 0.3 deg, which sinks a few metres a second.)
    EXPECT_GT(lowestInTurn, 3000 - 30);
}

TEST_F(PilotTest, SkilledFightersDivingAtTheGroundPullOut) {
    struct Dive {
        const char* what;
        double altitude, bank;
    };
    // Upside down the pilot must roll upright first, slowly, while the dive steepens.
    const Dive dives[] = {{"banked 30 deg", 1200, 30 * RAD}, {"upside down", 2500, 180 * RAD}};
    for (int skill = 1; skill <= kBestSkill; ++skill)
    for (const Dive& dive : dives) {
        SCOPED_TRACE(dive.what);
        SCOPED_TRACE(skill);
        host.Reset();
        host.modules.SetSearchPath({CORVEX_MODULE_DIR, CORVEX_TEST_MODULE_DIR});
        OBJHANDLE f = AddFighter("Diver", 1, dive.altitude);
        host::VesselRecord& rec = Record(f);
        rec.body.state.rot = host::physics::RotationFromAttitude(rec.body.state.pos, {-50 * RAD, dive.bank, 0});
        rec.body.state.vel = rec.body.state.rot * dvec3(0, 0, 250);
        Fighter(f).aiMode = 1;
        Fighter(f).skill = skill;
        double lowest = Altitude(f);
        while (host.clock.Now() < 40) {
            host.Step();
            lowest = std::min(lowest, Altitude(f));
        }
        EXPECT_EQ(Fighter(f).destroyed, 0);
        EXPECT_GT(lowest, 50) << "pulled out above the ground";
        EXPECT_GT(Altitude(f), lowest + 100) << "and climbs away";
    }
}

TEST_F(PilotTest, TheBestPilotsShootDownAnOpponentComingHeadOn) {
    // The shell slows in the air and falls, and a turning target is led along its turn.
    struct Case {
        const char* what;
        double bank, hover;  // the opponent's wings and hover engine: banked, the engine turns it
    };
    const Case cases[] = {{"flying straight", 0, 0}, {"turning across on its hover engine", 60 * RAD, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.Reset();
        host.modules.SetSearchPath({CORVEX_MODULE_DIR, CORVEX_TEST_MODULE_DIR});
        OBJHANDLE hunter = AddFlying("Hunter", 1, 3000);
        Fighter(hunter).aiMode = 1;
        Fighter(hunter).skill = kBestSkill;
        OBJHANDLE prey = AddFighter("Prey", 2, 3000, 2600);
        host::VesselRecord& p = Record(prey);
        p.body.state.rot = host::physics::RotationFromAttitude(p.body.state.pos, {0, c.bank, M_PI});
        p.body.state.vel = p.body.state.rot * dvec3(0, 0, 190);
        oapiGetVesselInterface(prey)->SetThrusterGroupLevel(THGROUP_MAIN, 1);
        oapiGetVesselInterface(prey)->SetThrusterGroupLevel(THGROUP_HOVER, c.hover);
        while (host.clock.Now() < 12 && Fighter(prey).destroyed == 0) host.Step();
        EXPECT_EQ(Fighter(prey).destroyed, 1) << "still flying at " << host.clock.Now() << " s";
        EXPECT_EQ(Fighter(hunter).destroyed, 0);
    }
}

TEST_F(PilotTest, SkilledFightersHoldFireWithAFriendInTheLineOfFire) {
    for (const bool friendInLine : {false, true}) {
        SCOPED_TRACE(friendInLine ? "friend in the line" : "clear line");
        host.Reset();
        host.modules.SetSearchPath({CORVEX_MODULE_DIR, CORVEX_TEST_MODULE_DIR});
        events.clear();
        host.events.Subscribe([this](const host::Event& e) { events.push_back(e); });
        OBJHANDLE hunter = AddFlying("Hunter", 1, 3000);
        // Close behind: a shell slowed by the air reaches a fighter flying away only a few hundred metres.
        OBJHANDLE prey = AddFlying("Prey", 0, 3000, 300);
        if (friendInLine) AddFlying("Wingman", 1, 3000, 150);
        oapiGetVesselInterface(prey)->SetThrusterGroupLevel(THGROUP_MAIN, 1);
        Fighter(hunter).aiMode = 1;
        Fighter(hunter).skill = kBestSkill;
        Fighter(hunter).lastShotTime = -1;
        while (host.clock.Now() < 3) host.Step();
        int shots = 0;
        for (const host::Event& e : events)
            if (e.kind == host::Event::Kind::VesselCreated && e.className == "Pellix" && e.during == hunter) ++shots;
        if (friendInLine)
            EXPECT_EQ(shots, 0);
        else
            EXPECT_GT(shots, 0);
    }
}

TEST_F(PilotTest, AReplacementTakesTheSkillOfTheFighterItReplaces) {
    OBJHANDLE enemy = AddFlying("Red", 2, 3000);
    AddFlying("Player", 0, 3000, 5000);
    Fighter(enemy).skill = 2;
    Hit(enemy);
    ASSERT_EQ(CountCreated("Red*"), 1);
    EXPECT_EQ(Fighter(Created("Red*")[0].vessel).skill, 2);
}


// A replacement comes into play at rest, a sitting duck: a skilled pilot leaves it alone for a
// few seconds, and takes it on after.
TEST_F(PilotTest, SkilledPilotsLeaveAFighterJustRespawnedAtRestAlone) {
    OBJHANDLE hunter = AddHunter();
    AddFlying("Player", 0, 3000, -20000);
    OBJHANDLE shotDown = AddFlying("Red", 2, 3000, 20000);
    Hit(shotDown);
    ASSERT_EQ(CountCreated("Red*"), 1);
    // The replacement sits 400 m ahead, dead in the hunter's sights.
    const OBJHANDLE fresh = Created("Red*")[0].vessel;
    host::VesselRecord& rec = Record(fresh);
    rec.body.state.pos = Record(hunter).body.state.pos + Record(hunter).body.state.rot * dvec3(0, 0, 400);
    rec.body.state.vel = Record(hunter).body.state.rot * dvec3(0, 0, 150);
    const auto shotsBy = [&](double until) {
        int shots = 0;
        for (const host::Event& e : events)
            if (e.kind == host::Event::Kind::VesselCreated && e.className == "Pellix" && e.during == hunter &&
                e.time < until)
                ++shots;
        return shots;
    };
    while (host.clock.Now() < 4.5) host.Step();
    EXPECT_EQ(shotsBy(4.5), 0) << "fired at a fighter just come into play";
    while (host.clock.Now() < 12 && Fighter(fresh).destroyed == 0) host.Step();
    EXPECT_GT(shotsBy(12), 0) << "and never took it on after";
}


// A chase that does not close (a hostile flying away as fast, out of the shell's reach) is broken
// off for another hostile in sight, not sat in for ever.
TEST_F(PilotTest, SkilledPilotsBreakOffAChaseThatDoesNotClose) {
    OBJHANDLE hunter = AddHunter();
    OBJHANDLE runner = AddFlying("Runner", 2, 3000, 1500);
    oapiGetVesselInterface(runner)->SetThrusterGroupLevel(THGROUP_MAIN, 1);
    // Another hostile off to the side, turning the other way about: harder to reach at first.
    OBJHANDLE other = AddFighter("Other", 2, 3000, -1500);
    Record(other).body.state.rot = host::physics::RotationFromAttitude(Record(other).body.state.pos, {0, 0, M_PI});
    Record(other).body.state.vel = Record(other).body.state.rot * dvec3(0, 0, 180);
    oapiGetVesselInterface(other)->SetThrusterGroupLevel(THGROUP_MAIN, 1);
    Fighter(hunter).target = runner;
    double leftAt = -1;
    while (host.clock.Now() < 40 && leftAt < 0) {
        host.Step();
        if (Fighter(hunter).target != runner) leftAt = host.clock.Now();
    }
    EXPECT_GT(leftAt, 15) << "gave up before the chase had its chance";
    EXPECT_GT(leftAt, 0) << "still chasing after 40 s";
}


// A novice saves its shots at a fighter coming nose to nose for close in, where its rough aim has
// a chance; the best pilots take them from as far as the shell reaches.
TEST_F(PilotTest, NovicesHoldTheirHeadOnShotsForCloseIn) {
    for (const int skill : {1, kBestSkill}) {
        SCOPED_TRACE(skill);
        host.Reset();
        host.modules.SetSearchPath({CORVEX_MODULE_DIR, CORVEX_TEST_MODULE_DIR});
        OBJHANDLE hunter = AddHunter(skill);
        OBJHANDLE prey = AddFighter("Prey", 2, 3000, 2600);
        host::VesselRecord& p = Record(prey);
        p.body.state.rot = host::physics::RotationFromAttitude(p.body.state.pos, {0, 0, M_PI});
        p.body.state.vel = p.body.state.rot * dvec3(0, 0, 190);
        int farShots = 0;
        host.events.Subscribe([&](const host::Event& e) {
            if (e.kind != host::Event::Kind::VesselCreated || e.className != "Pellix" || e.during != hunter) return;
            if (glm::length(Record(prey).body.state.pos - Record(hunter).body.state.pos) > 900) ++farShots;
        });
        while (host.clock.Now() < 12 && Fighter(prey).destroyed == 0) host.Step();
        if (skill == 1)
            EXPECT_EQ(farShots, 0);
        else
            EXPECT_GT(farShots, 0);
    }
}

}  // namespace

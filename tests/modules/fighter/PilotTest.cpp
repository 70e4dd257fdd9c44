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

// The shell slows in the air: it reaches only a few hundred metres behind a fighter flying away,
// and the best pilots lead it so (the lead of turning targets is checked on the laws alone).
TEST_F(PilotTest, TheBestPilotsShootDownAFighterFlyingAwayCloseAhead) {
    OBJHANDLE hunter = AddHunter();
    OBJHANDLE prey = AddFlying("Prey", 2, 3000, 350);
    oapiGetVesselInterface(prey)->SetThrusterGroupLevel(THGROUP_MAIN, 1);
    while (host.clock.Now() < 30 && Fighter(prey).destroyed == 0) host.Step();
    EXPECT_EQ(Fighter(prey).destroyed, 1) << "still flying at " << host.clock.Now() << " s";
    EXPECT_EQ(Fighter(hunter).destroyed, 0);
}

TEST_F(PilotTest, SkilledFightersHoldFireWithAFriendInTheLineOfFire) {
    enum class Friend { None, InLine, Crossing };
    const struct {
        const char* what;
        Friend wingman;
    } cases[] = {{"clear line", Friend::None}, {"friend in the line", Friend::InLine},
                 {"friend crossing into the line", Friend::Crossing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.Reset();
        host.modules.SetSearchPath({CORVEX_MODULE_DIR, CORVEX_TEST_MODULE_DIR});
        events.clear();
        host.events.Subscribe([this](const host::Event& e) { events.push_back(e); });
        OBJHANDLE hunter = AddFlying("Hunter", 1, 3000);
        // Close behind: a shell slowed by the air reaches a fighter flying away only a few hundred metres.
        OBJHANDLE prey = AddFlying("Prey", 0, 3000, 300);
        OBJHANDLE wingman = nullptr;
        if (c.wingman == Friend::InLine) wingman = AddFlying("Wingman", 1, 3000, 150);
        if (c.wingman == Friend::Crossing) {
            // 118 m off to the right, keeping pace and sliding left across the line at 100 m/s:
            // clear of it when the hunter fires, in it when the shells get there.
            wingman = AddFlying("Wingman", 1, 3000, 150);
            host::VesselRecord& w = Record(wingman);
            w.body.state.pos += Record(hunter).body.state.rot * dvec3(118, 0, 0);
            w.body.state.rot = host::physics::RotationFromAttitude(w.body.state.pos, {0, 0, 2 * M_PI - std::atan2(100, 180)});
            w.body.state.vel = w.body.state.rot * dvec3(0, 0, std::hypot(100, 180));
        }
        oapiGetVesselInterface(prey)->SetThrusterGroupLevel(THGROUP_MAIN, 1);
        Fighter(hunter).aiMode = 1;
        Fighter(hunter).skill = kBestSkill;
        Fighter(hunter).lastShotTime = -1;
        while (host.clock.Now() < 3) host.Step();
        int shots = 0;
        for (const host::Event& e : events)
            if (e.kind == host::Event::Kind::VesselCreated && e.className == "Pellix" && e.during == hunter) ++shots;
        if (c.wingman == Friend::InLine) {
            EXPECT_EQ(shots, 0);
        } else {
            EXPECT_GT(shots, 0);
        }
        if (wingman) {
            EXPECT_TRUE(oapiIsVessel(wingman) && Fighter(wingman).destroyed == 0) << "shot its own wingman";
        }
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


// A pilot cannot know whom an enemy is after, only see where its nose points, and sees behind
// only when it looks: the better pilots look every few seconds and break away from a hostile
// in gun range on their tail with its nose on them. The novice never looks.
TEST_F(PilotTest, SkilledPilotsBreakFromAHostileBehindThatPointsItsNoseAtThem) {
    const struct {
        const char* what;
        int skill;
        double noseOff;  // rad the hostile's heading is off the hunter's
        bool breaks;
    } cases[] = {{"nose on, ace", kBestSkill, 0, true},
                 {"nose on, skill 2", 2, 0, true},
                 {"nose on, novice", 1, 0, false},
                 {"nose 30 degrees off", kBestSkill, 30 * RAD, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.Reset();
        host.modules.SetSearchPath({CORVEX_MODULE_DIR, CORVEX_TEST_MODULE_DIR});
        OBJHANDLE hunter = AddHunter(c.skill);
        // 300 m behind, flying faster: closing. Its own pilot is off, so it is after nobody.
        OBJHANDLE chaser = AddFighter("Chaser", 2, 3000, -300);
        host::VesselRecord& rec = Record(chaser);
        rec.body.state.rot = host::physics::RotationFromAttitude(rec.body.state.pos, {0, 0, c.noseOff});
        rec.body.state.vel = rec.body.state.rot * dvec3(0, 0, 240);
        // Somebody to chase meanwhile, far ahead.
        AddFlying("Prey", 2, 3000, 2500);
        const bool broke = StepUntil([&] { return Fighter(hunter).pilot.breakUntil > 0; }, 4);
        EXPECT_EQ(broke, c.breaks);
    }
}

// Two on one hostile are enough: a third pilot goes for another while one has nobody after it.
TEST_F(PilotTest, SkilledPilotsSpreadOverTheHostiles) {
    std::vector<OBJHANDLE> hunters;
    for (int i = 0; i < 3; ++i) {
        OBJHANDLE h = AddFlying("Hunter", 1, 3000);
        Record(h).body.state.pos += Record(h).body.state.rot * dvec3(150.0 * (i - 1), 0, 0);
        Fighter(h).aiMode = 1;
        Fighter(h).skill = kBestSkill;
        hunters.push_back(h);
    }
    // One hostile dead ahead, the other ahead and well off to the right: every hunter would
    // rather take the first.
    OBJHANDLE ahead = AddFlying("Ahead", 2, 3000, 1500);
    OBJHANDLE aside = AddFlying("Aside", 2, 3000, 1500);
    Record(aside).body.state.pos += Record(aside).body.state.rot * dvec3(900, 0, 0);
    StepTo(2);
    int onAhead = 0, onAside = 0;
    for (OBJHANDLE h : hunters) {
        onAhead += Fighter(h).target == ahead;
        onAside += Fighter(h).target == aside;
    }
    EXPECT_EQ(onAhead, 2);
    EXPECT_EQ(onAside, 1);
}

// A fighter coming nose to nose closes too fast for a good shot: every skilled pilot passes it
// wide, for room to turn onto its tail, and fires at it only close in.
TEST_F(PilotTest, SkilledPilotsPassWideOfAFighterComingHeadOn) {
    for (int skill = 1; skill <= kBestSkill; ++skill) {
        SCOPED_TRACE(skill);
        host.Reset();
        host.modules.SetSearchPath({CORVEX_MODULE_DIR, CORVEX_TEST_MODULE_DIR});
        OBJHANDLE hunter = AddHunter(skill);
        OBJHANDLE prey = AddFighter("Prey", 2, 3000, 4000);
        host::VesselRecord& p = Record(prey);
        p.body.state.rot = host::physics::RotationFromAttitude(p.body.state.pos, {0, 0, M_PI});
        p.body.state.vel = p.body.state.rot * dvec3(0, 0, 190);
        const auto apart = [&] { return glm::length(Record(prey).body.state.pos - Record(hunter).body.state.pos); };
        int farShots = 0;
        host.events.Subscribe([&](const host::Event& e) {
            if (e.kind == host::Event::Kind::VesselCreated && e.className == "Pellix" && e.during == hunter &&
                apart() > 900)
                ++farShots;
        });
        // How wide the two would pass if both held their course, when they are 1.5 km apart.
        ASSERT_TRUE(StepUntil([&] { return apart() < 1500; }, 10));
        const dvec3 rel = Record(prey).body.state.pos - Record(hunter).body.state.pos;
        const dvec3 relVel = Record(prey).body.state.vel - Record(hunter).body.state.vel;
        const double pass = glm::length(rel - relVel * glm::dot(rel, relVel) / glm::dot(relVel, relVel));
        EXPECT_GT(pass, 100) << "lined up to meet it head-on";
        while (host.clock.Now() < 15 && Fighter(prey).destroyed == 0) host.Step();
        EXPECT_EQ(farShots, 0);
    }
}

}  // namespace

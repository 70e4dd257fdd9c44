// The fighter's definition as the host recorded it.
#include <cmath>

#include "Corvex.h"
#include "HostFixture.h"

namespace {

using glm::dvec3;

// Each test gets one Corvex named F1 made at StatusAt(1000). The fixture keeps a pointer to the
// host's record of it, so the tests read what the fighter handed over when it was created.
class FighterCapsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        fighter = &Record(Create("F1", "Corvex", StatusAt(1000)));
    }
    const host::VesselRecord& Fighter() const { return *fighter; }
    host::VesselRecord* fighter = nullptr;
};

TEST_F(FighterCapsTest, ScalarsAndVectors) {
    const auto& d = Fighter();
    EXPECT_EQ(d.body.def.size, 3.5);
    EXPECT_EQ(d.body.def.emptyMass, 500);
    EXPECT_EQ(d.body.def.cwZPos, 0.3);
    EXPECT_EQ(d.body.def.cwZNeg, 0.3);
    EXPECT_EQ(d.body.def.cwX, 0.6);
    EXPECT_EQ(d.body.def.cwY, 0.9);
    EXPECT_EQ(d.body.def.wingAspect, 0.7);
    EXPECT_EQ(d.body.def.wingEffectiveness, 2.5);
    // The components are in x, y, z order, matching the dvec3 fields.
    EXPECT_EQ(d.body.def.crossSections, dvec3(10.5, 15.0, 5.8));
    EXPECT_EQ(d.body.def.rotDrag, dvec3(0.6, 0.6, 0.35));
    EXPECT_EQ(d.body.def.pitchMomentScale, 1e-4);
    EXPECT_EQ(d.body.def.bankMomentScale, 1e-4);
    EXPECT_EQ(d.body.def.pmi, dvec3(2.28, 2.31, 0.79));
    EXPECT_EQ(d.def.trimScale, 0.05);
    EXPECT_EQ(d.def.cameraOffset, dvec3(0, 0.8, 0));
    // The lift coefficient is only checked to be set; its values are not compared here.
    EXPECT_NE(d.body.def.liftCoeff, nullptr);
    EXPECT_EQ(d.def.dockPos, dvec3(0, 1.3, -1));
    EXPECT_EQ(d.def.dockDir, dvec3(0, 1, 0));
    EXPECT_EQ(d.def.dockRot, dvec3(0, 0, -1));
    // There are three touchdown points 1.5 m below the centre: one forward at z 2, and two aft at
    // x ±1, z -1.5.
    EXPECT_EQ(d.body.def.touchdown[0], dvec3(0, -1.5, 2));
    EXPECT_EQ(d.body.def.touchdown[1], dvec3(-1, -1.5, -1.5));
    EXPECT_EQ(d.body.def.touchdown[2], dvec3(1, -1.5, -1.5));
    ASSERT_EQ(d.body.def.tanks.size(), 1u);
    // The single tank starts full, with its mass equal to its capacity of 750.
    EXPECT_EQ(d.body.def.tanks[0].capacity, 750);
    EXPECT_EQ(d.body.def.tanks[0].mass, 750);
    ASSERT_EQ(d.def.meshes.size(), 1u);
    EXPECT_EQ(d.def.meshes[0].name, "ShuttlePB");
    EXPECT_EQ(d.def.meshes[0].offset, dvec3(0));
}

TEST_F(FighterCapsTest, Thrusters) {
    struct Row {
        dvec3 pos, dir;
        double thrust;
    };
    // The rows are in handover order. Row 0 is the main jet at the tail, pushing along +z. Row 1
    // is the hover jet, pushing up. Then come twelve 200 N attitude jets at x ±1, z ±3, and
    // finally the forward and back jets.
    const Row rows[16] = {
        {{0, 0, -4.35}, {0, 0, 1}, 30000}, {{0, -1.5, 0}, {0, 1, 0}, 15000},
        {{1, 0, 3}, {0, 1, 0}, 200},       {{1, 0, 3}, {0, -1, 0}, 200},
        {{-1, 0, 3}, {0, 1, 0}, 200},      {{-1, 0, 3}, {0, -1, 0}, 200},
        {{1, 0, -3}, {0, 1, 0}, 200},      {{1, 0, -3}, {0, -1, 0}, 200},
        {{-1, 0, -3}, {0, 1, 0}, 200},     {{-1, 0, -3}, {0, -1, 0}, 200},
        {{1, 0, 3}, {-1, 0, 0}, 200},      {{-1, 0, 3}, {1, 0, 0}, 200},
        {{1, 0, -3}, {-1, 0, 0}, 200},     {{-1, 0, -3}, {1, 0, 0}, 200},
        {{0, 0, -3}, {0, 0, 1}, 200},      {{0, 0, 3}, {0, 0, -1}, 200},
    };
    ASSERT_EQ(Fighter().body.def.thrusters.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE("thruster " + std::to_string(i + 1));
        const host::Thruster& t = Fighter().body.def.thrusters[i];
        EXPECT_EQ(t.pos, rows[i].pos);
        EXPECT_EQ(t.dir, rows[i].dir);
        EXPECT_EQ(t.maxThrust, rows[i].thrust);
        EXPECT_EQ(t.tank, 0);
        EXPECT_EQ(t.isp, 50000);
        EXPECT_EQ(t.ispRef, 0);
        EXPECT_EQ(t.pRef, 101400);
        EXPECT_EQ(t.level, 0);
    }
}

// The members of a group show the layout. For example, pitch up is 3, 5, 8 and 10: rows[2] and
// rows[4] at z 3 push up, while rows[7] and rows[9] at z -3 push down. The retro group is expected
// to be empty.
TEST_F(FighterCapsTest, ThrusterGroups) {
    // Thruster numbers from 1, in the order they were handed over.
    const std::pair<THGROUP_TYPE, std::vector<int>> groups[] = {
        {THGROUP_MAIN, {1}},
        {THGROUP_RETRO, {}},
        {THGROUP_HOVER, {2}},
        {THGROUP_ATT_PITCHUP, {3, 5, 8, 10}},
        {THGROUP_ATT_PITCHDOWN, {4, 6, 7, 9}},
        {THGROUP_ATT_BANKLEFT, {3, 7, 6, 10}},
        {THGROUP_ATT_BANKRIGHT, {4, 8, 5, 9}},
        {THGROUP_ATT_UP, {3, 7, 5, 9}},
        {THGROUP_ATT_DOWN, {4, 8, 6, 10}},
        {THGROUP_ATT_YAWLEFT, {11, 14}},
        {THGROUP_ATT_YAWRIGHT, {12, 13}},
        {THGROUP_ATT_LEFT, {11, 13}},
        {THGROUP_ATT_RIGHT, {12, 14}},
        {THGROUP_ATT_FORWARD, {15}},
        {THGROUP_ATT_BACK, {16}},
    };
    for (const auto& [type, members] : groups) {
        std::vector<int> recorded;
        // The record stores zero-based indexes, and adding 1 turns them into the thruster numbers
        // used above. For example, index 0 becomes 1, the main jet.
        for (int t : Fighter().def.groups[type]) recorded.push_back(t + 1);
        EXPECT_EQ(recorded, members) << "group type " << type;
    }
}

TEST_F(FighterCapsTest, ExhaustsAndStreams) {
    // Exhaust thruster indexes are zero-based, unlike the group numbers. The first exhaust belongs
    // to the main jet at the tail, and the other two belong to the hover jet, fore and aft
    // underneath.
    ASSERT_EQ(Fighter().def.exhausts.size(), 3u);
    const std::tuple<int, dvec3, dvec3> exhausts[] = {
        {0, {0, 0.3, -4.35}, {0, 0, -1}}, {1, {0, -1.5, 1}, {0, -1, 0}}, {1, {0, -1.5, -1}, {0, -1, 0}}};
    for (int i = 0; i < 3; ++i) {
        const host::Exhaust& e = Fighter().def.exhausts[i];
        EXPECT_EQ(e.thruster, std::get<0>(exhausts[i]));
        EXPECT_EQ(e.length, 8);
        EXPECT_EQ(e.width, 1);
        EXPECT_EQ(e.pos, std::get<1>(exhausts[i]));
        EXPECT_EQ(e.dir, std::get<2>(exhausts[i]));
        EXPECT_EQ(e.texture, nullptr);
    }

    // Six exhaust streams, then the trail.
    struct Stream {
        int thruster;
        dvec3 pos;
        double size, rate, v0, spread, lifetime, growth, slowdown;
        int lighting, levelMap;
        double lmax, amin, amax;
    };
    // Streams 1 to 3 sit on the hover and main jets. Streams 4 to 6 sit on the same jets with
    // smaller, shorter-lived particles. Stream 7, with thruster -1, is tied to no jet.
    const Stream streams[7] = {
        {1, {0, -3, 1}, 5, 8, 200, 0.15, 1, 5, 3, 1, 4, 2, 1e-4, 1},
        {1, {0, -3, -1}, 5, 8, 200, 0.15, 1, 5, 3, 1, 4, 2, 1e-4, 1},
        {0, {0, 0.3, -10}, 5, 8, 200, 0.15, 1, 5, 1, 1, 4, 2, 1e-4, 1},
        {1, {0, -2, 1}, 2, 10, 200, 0.05, 0.05, 8, 1, 0, 2, 1, 1e-5, 0.1},
        {1, {0, -2, -1}, 2, 10, 200, 0.05, 0.05, 8, 1, 0, 2, 1, 1e-5, 0.1},
        {0, {0, 0.3, -5}, 2, 20, 200, 0.05, 0.1, 8, 1, 0, 2, 1, 1e-5, 0.1},
        {-1, {0, 0, 0}, 4, 5, 0, 0, 15, 0, 300, 0, 2, 1, 1e-5, 0.1},
    };
    ASSERT_EQ(Fighter().def.streams.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("stream " + std::to_string(i + 1));
        const host::ParticleStream& s = Fighter().def.streams[i];
        const Stream& w = streams[i];
        EXPECT_EQ(s.thruster, w.thruster);
        EXPECT_EQ(s.pos, w.pos);
        // Some settings are the same for every stream: no flags, lmin 0, ATM_PLOG and no texture.
        EXPECT_EQ(s.spec.flags, 0u);
        EXPECT_EQ(s.spec.srcsize, w.size);
        EXPECT_EQ(s.spec.srcrate, w.rate);
        EXPECT_EQ(s.spec.v0, w.v0);
        EXPECT_EQ(s.spec.srcspread, w.spread);
        EXPECT_EQ(s.spec.lifetime, w.lifetime);
        EXPECT_EQ(s.spec.growthrate, w.growth);
        EXPECT_EQ(s.spec.atmslowdown, w.slowdown);
        EXPECT_EQ(s.spec.ltype, w.lighting);
        EXPECT_EQ(s.spec.levelmap, w.levelMap);
        EXPECT_EQ(s.spec.lmin, 0);
        EXPECT_EQ(s.spec.lmax, w.lmax);
        EXPECT_EQ(s.spec.atmsmap, PARTICLESTREAMSPEC::ATM_PLOG);
        EXPECT_EQ(s.spec.amin, w.amin);
        EXPECT_EQ(s.spec.amax, w.amax);
        EXPECT_EQ(s.spec.tex, nullptr);
    }
    // The trail points backwards and reads its level from the fighter itself.
    EXPECT_EQ(Fighter().def.streams[6].dir, dvec3(0, 0, -1));
    ASSERT_NE(Fighter().def.streams[6].level, nullptr);
    EXPECT_EQ(*Fighter().def.streams[6].level, 0);
}

TEST_F(FighterCapsTest, MembersStartAtTheirFirstValues) {
    // The instance is cast to Corvex so its members can be read directly.
    auto* f = static_cast<Corvex*>(fighter->instance);
    EXPECT_EQ(f->destroyed, 0);
    EXPECT_EQ(f->trailLevel, 0);
    EXPECT_EQ(f->target, nullptr);
    EXPECT_EQ(f->gunRange, 1200);
    EXPECT_EQ(f->muzzleSpeed, 350);
    EXPECT_EQ(f->team, 0);
    EXPECT_EQ(f->aiMode, 0);
    EXPECT_FALSE(f->autopilotActive);
    EXPECT_EQ(f->desiredHeading, 0);
    EXPECT_EQ(f->desiredPitch, 0);
    EXPECT_EQ(f->lastShotTime, 0);
    EXPECT_EQ(f->removalTime, -1);
    // The trail stream reads the member itself, so toggling it takes effect at once.
    f->trailLevel = 1;
    EXPECT_EQ(*Fighter().def.streams[6].level, 1);
}

// This test uses HostTest rather than FighterCapsTest. FighterCapsTest's SetUp would build the
// fighter before flightModel could be changed.
TEST_F(HostTest, FlightModelZeroKeepsTheHostsMomentScales) {
    host.flightModel = 0;
    const host::VesselRecord& d = Record(Create("Easy", "Corvex", StatusAt(1000)));
    // A default-constructed BodyDefinition supplies the host's own values to compare against.
    const host::physics::BodyDefinition defaults;
    EXPECT_EQ(d.body.def.pitchMomentScale, defaults.pitchMomentScale);
    EXPECT_EQ(d.body.def.bankMomentScale, defaults.bankMomentScale);
    EXPECT_EQ(d.body.def.pmi, glm::dvec3(2.28, 2.31, 0.79));
}

}  // namespace

// Authoring lines put a vessel where they say: on the globe, or in another vessel's frame.
#include <cmath>
#include <numbers>
#include <tuple>

#include "ScenarioTest.h"

namespace {

namespace phys = host::physics;
using glm::dvec3;

// Radians per degree. The physics helpers return radians, which are divided by this to compare
// them with the degrees written in the text.
constexpr double kDeg = std::numbers::pi / 180;

// Looks the vessel up by name, so with several vessels of one name it gives whichever one
// oapiGetVesselByName returns.
const host::RigidState& StateOf(const char* name) { return Record(oapiGetVesselByName(name)).body.state; }

// Where b is in a's frame, and how fast it moves relative to a, in a's frame.
dvec3 OffsetIn(const host::RigidState& a, const host::RigidState& b) { return glm::transpose(a.rot) * (b.pos - a.pos); }
// Rotates the world velocity difference into a's body axes. The transpose of a rotation matrix is
// its inverse. This ignores a's angular velocity.
dvec3 VelocityIn(const host::RigidState& a, const host::RigidState& b) { return glm::transpose(a.rot) * (b.vel - a.vel); }

// Headings of 0 and 360 degrees are the same.
double HeadingDifference(double a, double b) { return std::remainder(a - b, 360.0); }

// Compared component by component, so a failure names the axis that missed.
void ExpectNear(const dvec3& got, const dvec3& want, double tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(ScenarioTest, GeographicLinesGivePositionAttitudeAndAirspeed) {
    struct Case {
        double lat, lng, alt, heading, pitch, bank, airspeed;
    };
    // The cases cover both hemispheres, east and west longitudes, zero airspeed, pitch and bank,
    // and latitude 89 near the pole. There, heading 359 may read back as -1, and remainder(-1 -
    // 359, 360) = 0 treats the two as equal.
    const Case cases[] = {
        {46.5, 7.5, 3000, 90, 0, 0, 180},
        {-33.9, 151.2, 10, 0, 10, -20, 0},
        {0, -120, 12000, 225, -30, 45, 300},
        {89, 0, 500, 359, 0, 0, 50},
    };
    for (const Case& c : cases) {
        // A fresh host for each case, so V is the only vessel. The module path is given again
        // before loading.
        host.Reset();
        host.modules.SetSearchPath({CORVEX_MODULE_DIR});
        // std::to_string writes six decimals, for example 46.5 as "46.500000", which the parser
        // must accept.
        Load("VESSEL V:Corvex\n  LATITUDE " + std::to_string(c.lat) + "\n  LONGITUDE " + std::to_string(c.lng) +
             "\n  ALTITUDE " + std::to_string(c.alt) + "\n  HEADING " + std::to_string(c.heading) + "\n  PITCH " +
             std::to_string(c.pitch) + "\n  BANK " + std::to_string(c.bank) + "\n  AIRSPEED " +
             std::to_string(c.airspeed) + "\nEND\n");
        SCOPED_TRACE("latitude " + std::to_string(c.lat) + ", longitude " + std::to_string(c.lng));
        const host::RigidState& s = StateOf("V");
        const phys::EquPos e = phys::ToEquPos(s.pos);
        EXPECT_NEAR(e.lat / kDeg, c.lat, 1e-9);
        EXPECT_NEAR(e.lng / kDeg, c.lng, 1e-9);
        // Altitude must match within a micrometre.
        EXPECT_NEAR(phys::Altitude(s.pos), c.alt, 1e-6);
        const phys::Attitude a = phys::AttitudeOf(s.pos, s.rot);
        EXPECT_NEAR(HeadingDifference(a.heading / kDeg, c.heading), 0, 1e-9);
        EXPECT_NEAR(a.pitch / kDeg, c.pitch, 1e-9);
        EXPECT_NEAR(a.bank / kDeg, c.bank, 1e-9);
        // The velocity, rotated into the body frame, lies wholly along +z, the nose, at the
        // AIRSPEED value.
        ExpectNear(glm::transpose(s.rot) * s.vel, dvec3(0, 0, c.airspeed), 1e-9);  // along the nose
        // Without LANDED the vessel starts in flight.
        EXPECT_FALSE(s.landed);
    }
}

TEST_F(ScenarioTest, RelativePlacementLandsInTheLeadersFrame) {
    // Target gives only an offset. Wingman adds a relative velocity as its last three numbers.
    // Crossing places itself relative to the leader but gives its own HEADING and AIRSPEED.
    Load(R"(VESSEL Leader:Corvex
  LATITUDE 10
  LONGITUDE 20
  ALTITUDE 3000
  HEADING 60
  PITCH 5
  BANK 15
  AIRSPEED 200
END
VESSEL Target:Corvex
  RELATIVE Leader 0 0 500
END
VESSEL Wingman:Corvex
  RELATIVE Leader 150 -20 -50 0 1 -2
END
VESSEL Crossing:Corvex
  RELATIVE Leader 0 0 2000
  HEADING 150
  AIRSPEED 250
END
)");
    const host::RigidState& leader = StateOf("Leader");
    const host::RigidState& target = StateOf("Target");
    const host::RigidState& wingman = StateOf("Wingman");
    const host::RigidState& crossing = StateOf("Crossing");

    // 500 m ahead, same attitude and same velocity.
    ExpectNear(OffsetIn(leader, target), dvec3(0, 0, 500), 1e-6);
    // Zero relative velocity: the target moves with the leader.
    ExpectNear(VelocityIn(leader, target), dvec3(0), 1e-9);
    // Exact equality, not a tolerance: the target's attitude must match the leader's bit for bit.
    EXPECT_EQ(target.rot, leader.rot);
    // Off the right wing, a little below and behind, drifting up and back.
    ExpectNear(OffsetIn(leader, wingman), dvec3(150, -20, -50), 1e-6);
    // RELATIVE's last three numbers are a velocity in the leader's axes: 1 m/s up and 2 m/s back.
    ExpectNear(VelocityIn(leader, wingman), dvec3(0, 1, -2), 1e-9);
    // Its own attitude and airspeed override the leader's.
    ExpectNear(OffsetIn(leader, crossing), dvec3(0, 0, 2000), 1e-6);
    EXPECT_NEAR(phys::AttitudeOf(crossing.pos, crossing.rot).heading / kDeg, 150, 1e-9);
    // The airspeed lies along the crossing vessel's own nose, not the leader's.
    ExpectNear(glm::transpose(crossing.rot) * crossing.vel, dvec3(0, 0, 250), 1e-9);
}

TEST_F(ScenarioTest, ThrottleSetsTheMainAndHoverEnginesOnly) {
    // One number sets only the main engine. A second number sets the hover engine.
    Load("VESSEL Full:Corvex\n  THROTTLE 1\nEND\nVESSEL Both:Corvex\n  THROTTLE 0.5 0.25\nEND\n");
    for (const auto& [name, main, hover] : {std::tuple{"Full", 1.0, 0.0}, std::tuple{"Both", 0.5, 0.25}}) {
        VESSEL* v = oapiGetVesselInterface(oapiGetVesselByName(name));
        EXPECT_EQ(v->GetThrusterGroupLevel(THGROUP_MAIN), main) << name;
        EXPECT_EQ(v->GetThrusterGroupLevel(THGROUP_HOVER), hover) << name;
        // An attitude group, to show that THROTTLE leaves the other groups at zero.
        EXPECT_EQ(v->GetThrusterGroupLevel(THGROUP_ATT_PITCHUP), 0) << name;
    }
}

// LANDED puts a vessel on the ground below where the block places it, level and at rest.
TEST_F(ScenarioTest, ALandedVesselStandsOnTheGroundWhateverItsAltitude) {
    // ALTITUDE, PITCH and AIRSPEED are all given, so the test shows that LANDED overrides them
    // while the heading is kept.
    Load("VESSEL Parked:Corvex\n  LATITUDE 10\n  LONGITUDE 20\n  ALTITUDE 3000\n  HEADING 90\n  PITCH 20\n"
         "  AIRSPEED 180\n  LANDED\nEND\n");
    const host::RigidState& s = StateOf("Parked");
    EXPECT_TRUE(s.landed);
    // Within 5 m of the ground, not at the 3000 m the block asked for.
    EXPECT_LT(phys::Altitude(s.pos), 5);
    EXPECT_EQ(s.vel, dvec3(0));
    EXPECT_NEAR(HeadingDifference(phys::AttitudeOf(s.pos, s.rot).heading / kDeg, 90), 0, 1e-6);
    const dvec3 start = s.pos;
    // 128 steps of simulation. The vessel must move less than 1 cm, so it neither slides nor
    // sinks.
    for (int i = 0; i < 128; ++i) host.Step();
    EXPECT_LT(glm::length(StateOf("Parked").pos - start), 0.01) << "it stays where it stands";
}

TEST_F(ScenarioTest, LandedPropellantAndDefaults) {
    Load("VESSEL Parked:Corvex\n  LANDED\n  PROPELLANT 0.4\nEND\nVESSEL Plain:Corvex\nEND\n");
    const host::VesselRecord& parked = Record(oapiGetVesselByName("Parked"));
    EXPECT_TRUE(parked.body.state.landed);
    // PROPELLANT is a fraction of the full tank: 0.4 × 750 kg = 300 kg. The 750 kg is Plain's full
    // mass, checked below.
    EXPECT_NEAR(parked.body.def.tanks[0].mass, 300, 1e-9);
    // Nothing said: on the equator at longitude 0, at the ground, level, heading north, at rest, full.
    const host::VesselRecord& plain = Record(oapiGetVesselByName("Plain"));
    // The planet radius along x: latitude 0, longitude 0, altitude 0.
    ExpectNear(plain.body.state.pos, dvec3(phys::kPlanetRadius, 0, 0), 1e-6);
    EXPECT_EQ(plain.body.state.vel, dvec3(0));
    EXPECT_NEAR(phys::AttitudeOf(plain.body.state.pos, plain.body.state.rot).heading, 0, 1e-12);
    // A full tank at 750 kg, the upper bound TANKS accepts.
    EXPECT_EQ(plain.body.def.tanks[0].mass, 750);
}

}  // namespace

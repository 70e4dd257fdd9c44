// The fly-by-wire in the real fighter: the mouse aim brings the nose onto the marker wherever it
// points, at any fighting speed, without a stall and within the airframe's load; the keys ask the
// airframe's best.
#include <algorithm>
#include <cmath>

#include "FlightFixture.h"
#include "hud/FlightReadings.h"
#include "window/input/FlyByWire.h"
#include "window/input/MouseAim.h"

namespace {

constexpr double kDeg = M_PI / 180;

using FlyByWireTest = FlightTest;

double Angle(const glm::dvec3& a, const glm::dvec3& b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0, 1.0));
}

struct AimCase {
    const char* where;
    double right, up;  // rad the marker is moved from the nose
    double speed;      // m/s at the start
};

TEST_F(FlyByWireTest, TheNoseReachesTheMarkerWithoutAStall) {
    const AimCase cases[] = {
        {"ahead and a little up", 0, 5 * kDeg, 200},  {"up", 0, 60 * kDeg, 160},
        {"up", 0, 60 * kDeg, 260},                    {"down", 0, -40 * kDeg, 200},
        {"right", 90 * kDeg, 0, 140},                 {"left", -90 * kDeg, 10 * kDeg, 200},
        {"right", 90 * kDeg, 0, 260},                 {"behind", 180 * kDeg, 0, 200},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " at " + std::to_string(static_cast<int>(c.speed)) + " m/s");
        StartFlying(4000, c.speed);
        const OBJHANDLE player = host.view.focus;
        host::FlightControls controls;
        controls.mouseAim = true;
        host::MoveAim(host, controls, c.right, c.up);
        const glm::dvec3 aim = host::AimOf(host, controls);
        double reached = -1, mostAoA = 0, mostG = 0;
        const host::FlightState start = host::SenseFlight(Record(player));
        Fly(controls, 30, [&] {
            const host::VesselRecord& rec = Record(player);
            const host::FlightReadings r = host::ReadFlight(rec);
            mostAoA = std::max(mostAoA, std::abs(r.angleOfAttack));
            mostG = std::max(mostG, std::abs(r.loadFactor));
            if (reached < 0 && Angle(rec.body.state.rot[2], aim) < 2 * kDeg) reached = host.clock.Now();
        });
        ASSERT_EQ(host.view.focus, player) << "crashed";
        EXPECT_GE(reached, 0) << "the nose never reached the marker";
        EXPECT_LT(Angle(Record(player).body.state.rot[2], aim), 2 * kDeg) << "the nose did not stay on it";
        EXPECT_LT(mostAoA, start.stallAoA) << "stalled";
        EXPECT_LT(mostG, 9) << "more load than a pilot bears";
    }
}


// A held pull key asks for the airframe's hardest turn: the hover engine adds its lift and the
// pull eases short of the stall, at any fighting speed.
TEST_F(FlyByWireTest, AHeldPullTurnsHardWithoutAStall) {
    for (const double speed : {140.0, 200.0, 260.0}) {
        SCOPED_TRACE(speed);
        StartFlying(4000, speed);
        const OBJHANDLE player = host.view.focus;
        host::FlightControls controls;
        controls.Press(host::WindowControl::PitchUp, true);
        const double stall = host::SenseFlight(Record(player)).stallAoA;
        double mostAoA = 0, leastHover = 1;
        Fly(controls, 6, [&] {
            const host::FlightReadings r = host::ReadFlight(Record(player));
            mostAoA = std::max(mostAoA, r.angleOfAttack);
            if (host.clock.Now() > 1) leastHover = std::min(leastHover, r.hoverThrottle);
        });
        EXPECT_LT(mostAoA, stall);
        EXPECT_GT(mostAoA, 0.6 * stall) << "the pull is not hard";
        EXPECT_EQ(leastHover, 1) << "the hover engine does not lift";
    }
}


// Keys fly over the mouse aim while held; let go, the fighter holds the nose where they left it.
TEST_F(FlyByWireTest, KeysTakeOverAndTheMarkerWaitsWhereTheyLeaveTheNose) {
    StartFlying(4000, 200);
    const OBJHANDLE player = host.view.focus;
    host::FlightControls controls;
    controls.mouseAim = true;
    host::MoveAim(host, controls, 30 * kDeg, 0);
    const glm::dvec3 marker = host::AimOf(host, controls);
    controls.Press(host::WindowControl::BankLeft, true);
    controls.Press(host::WindowControl::PitchUp, true);
    Fly(controls, 2);
    controls.Press(host::WindowControl::BankLeft, false);
    controls.Press(host::WindowControl::PitchUp, false);
    const glm::dvec3 left = Record(player).body.state.rot[2];
    EXPECT_GT(Angle(left, marker), 30 * kDeg) << "the keys flew elsewhere";
    Fly(controls, 10);
    EXPECT_LT(Angle(Record(player).body.state.rot[2], left), 3 * kDeg);
}

}  // namespace

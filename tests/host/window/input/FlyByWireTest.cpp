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
    double altitude = 4000;
};

TEST_F(FlyByWireTest, TheNoseReachesTheMarkerWithoutAStall) {
    const AimCase cases[] = {
        {"ahead and a little up", 0, 5 * kDeg, 200},  {"up", 0, 60 * kDeg, 160},
        {"up", 0, 60 * kDeg, 260},                    {"down", 0, -40 * kDeg, 200, 7000},
        {"right", 90 * kDeg, 0, 140},                 {"left", -90 * kDeg, 10 * kDeg, 200},
        {"right", 90 * kDeg, 0, 260},                 {"behind", 180 * kDeg, 0, 200},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " at " + std::to_string(static_cast<int>(c.speed)) + " m/s");
        StartFlying(c.altitude, c.speed);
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

// A crossing fighter's lead sight drifts across the sky; laid on it, the marker drifts too, and
// the nose must catch it up and ride it, not trail behind while the slow roll comes round.
TEST_F(FlyByWireTest, TheNoseRidesADriftingMarker) {
    const struct {
        const char* where;
        double right, up, driftRight, driftUp;  // rad off the nose at the start, rad/s
    } cases[] = {
        {"up and right, drifting right", 12 * kDeg, 8 * kDeg, 3 * kDeg, 0},
        {"left, drifting left and down", -15 * kDeg, 0, -2.5 * kDeg, -1.5 * kDeg},
        {"right, drifting up", 15 * kDeg, 0, 0, 3 * kDeg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        StartFlying(3000, 200);
        const OBJHANDLE player = host.view.focus;
        host::FlightControls controls;
        controls.mouseAim = true;
        host::MoveAim(host, controls, c.right, c.up);
        double caught = -1, riding = 0;
        const double start = host.clock.Now();
        Fly(controls, 6, [&] {
            host::MoveAim(host, controls, c.driftRight * host.clock.step, c.driftUp * host.clock.step);
            const bool on = Angle(Record(player).body.state.rot[2], host::AimOf(host, controls)) < 3 * kDeg;
            if (on && caught < 0) caught = host.clock.Now() - start;
            if (on) riding += host.clock.step;
        });
        EXPECT_GE(caught, 0) << "the nose never caught the marker";
        EXPECT_LT(caught, 3) << "caught too late for a shot";
        EXPECT_GT(riding, 2.5) << "s the nose rode the marker";
    }
}

// Diving, the fly-by-wire pulls out before it turns for a marker behind, on its back it pushes
// towards the sky before it rolls upright, and with the ground coming up it flies to the horizon
// ahead whatever the marker says.
TEST_F(FlyByWireTest, ADivePullsOutFirst) {
    struct DiveCase {
        const char* what;
        const char* attitude;  // scenario lines
        double right, up;      // rad the marker is moved from the nose
        double altitude, speed, lowest;
    };
    const DiveCase cases[] = {
        {"marker behind and above", "  PITCH -40\n", 175 * kDeg, 60 * kDeg, 2000, 230, 1500},
        {"marker behind, level", "  PITCH -40\n", 175 * kDeg, 40 * kDeg, 2000, 230, 1500},
        {"marker further down", "  PITCH -60\n", 0, -20 * kDeg, 2500, 250, 1200},
        {"upside down", "  PITCH -35\n  BANK 180\n", 0, 0, 1100, 230, 600},
        {"upside down, marker to the side", "  PITCH -35\n  BANK 150\n", 0.3, -0.3, 1100, 230, 400},
    };
    for (const DiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartFlying(c.altitude, c.speed, std::string("  THROTTLE 1\n") + c.attitude);
        const OBJHANDLE player = host.view.focus;
        host::FlightControls controls;
        controls.mouseAim = true;
        host::MoveAim(host, controls, c.right, c.up);
        double lowest = c.altitude;
        Fly(controls, 20, [&] { lowest = std::min(lowest, host::ReadFlight(Record(player)).altitude); });
        ASSERT_EQ(host.view.focus, player) << "crashed";
        EXPECT_GT(lowest, c.lowest);
        EXPECT_GT(host::ReadFlight(Record(player)).verticalSpeed, -20) << "still diving";
    }
}

// Let go on its side with the marker on the nose, the wings come level and the wing holds the
// height (on its side the nose stays on the marker and the fighter sinks away).
TEST_F(FlyByWireTest, HandsOffTheWingsComeLevel) {
    StartFlying(2500, 200, "  THROTTLE 1\n  BANK 80\n");
    const OBJHANDLE player = host.view.focus;
    host::FlightControls controls;
    controls.mouseAim = true;
    Fly(controls, 20);
    const host::FlightReadings r = host::ReadFlight(Record(player));
    EXPECT_LT(std::abs(r.bank), 5 * kDeg);
    EXPECT_GT(r.altitude, 2250);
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


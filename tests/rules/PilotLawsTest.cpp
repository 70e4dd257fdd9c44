// The skilled pilot's laws on plain numbers: the lead with the shell's drop, and which way the
// steering pushes each axis.
#include <cmath>

#include <gtest/gtest.h>

#include "Geometry.h"
#include "PilotLaws.h"

namespace {

// Gravity points down y, the axis the shell check below takes 0.5 × 9.81 × t² from; both tests
// pass the same vector.
const VECTOR3 kGravity{0, -9.81, 0};

// Each case asks LeadWithDrop for an aim direction and a flight time t, then moves both shell and
// target on by t and demands they meet.
TEST(PilotLaws, LeadWithDropMeetsTheTargetWhereTheShellFalls) {
    struct Case {
        const char* what;
        VECTOR3 relPos, relVel;
    };
    const Case cases[] = {
        {"dead ahead, at rest", {0, 0, 800}, {0, 0, 0}},
        {"crossing", {0, 0, 700}, {120, 0, 0}},
        {"head-on, closing faster than the shell", {0, 0, 1200}, {0, 0, -380}},
        {"climbing away to the left", {-200, 150, 600}, {-50, 40, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VECTOR3 aim{};
        double t = 0;
        // ASSERT ends the whole test on a failed solve, so a zero-length aim is never divided by
        // below.
        ASSERT_TRUE(LeadWithDrop(c.relPos, c.relVel, kGravity, 350, aim, t));
        // Only the aim's direction counts: it is scaled to unit length and times the 350 m/s
        // muzzle speed.
        const double length = VectorLength(aim);
        // The shell leaves along the aim at 350 m/s and falls; the target holds its velocity.
        const VECTOR3 shell{aim.x / length * 350 * t, aim.y / length * 350 * t - 0.5 * 9.81 * t * t,
                            aim.z / length * 350 * t};
        const VECTOR3 target{c.relPos.x + c.relVel.x * t, c.relPos.y + c.relVel.y * t, c.relPos.z + c.relVel.z * t};
        // The two must meet within 1 cm; a lead that ignored the drop would miss by metres at
        // these ranges.
        EXPECT_LT(VectorLength({shell.x - target.x, shell.y - target.y, shell.z - target.z}), 0.01);
    }
    VECTOR3 aim{};
    double t = 0;
    // A target 1000 m ahead going away at 400 m/s can never be caught by a 350 m/s shell, so no
    // lead exists.
    EXPECT_FALSE(LeadWithDrop({0, 0, 1000}, {0, 0, 400}, kGravity, 350, aim, t)) << "running away faster";
}

TEST(PilotLaws, SteeringBanksTheLiftTowardsTheDirectionAndPulls) {
    const SteeringGains gains{1.5, 0.3};
    struct Case {
        const char* what;
        VECTOR3 dir;
        // Each is -1, 0 or +1, the sign the level must have, not its size.
        int pitch, yaw, bank;  // signs of the levels
    };
    const Case cases[] = {
        {"above the canopy: pull, wings stay", {0, 1, 0.2}, +1, 0, 0},
        {"out to the right: bank right and pull", {1, 0, 0.2}, +1, 0, +1},
        {"out to the left: bank left and pull", {-1, 0, 0.2}, +1, 0, -1},
        {"far below and behind: roll over before pulling", {0.01, -1, -0.5}, 0, 0, +1},
        {"14 deg below: unload and let the nose drop, no roll", {0, -0.25, 1}, 0, 0, 0},
        {"a little right of the nose: yaw right", {0.02, 0, 1}, 0, -1, 0},
        {"a little below the nose: nose down", {0, -0.02, 1}, -1, 0, 0},
    };
    // Anything under 1e-9 counts as zero, so an axis the law leaves alone (say 1e-12) matches an
    // expected 0.
    const auto sign = [](double x) { return std::abs(x) < 1e-9 ? 0 : (x > 0 ? 1 : -1); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case shares the same other inputs; only the wanted direction changes.
        const AttitudeLevels levels = SteerTowards({c.dir, {0, 0, 200}, kGravity, {0, 0, 0}, 0, 16}, gains);
        EXPECT_EQ(sign(levels.pitch), c.pitch);
        EXPECT_EQ(sign(levels.yaw), c.yaw);
        EXPECT_EQ(sign(levels.bank), c.bank);
    }
    // The first case again with the fifth input raised from 0 to 0.5: the pitch that was positive
    // there must now be negative.
    EXPECT_LT(SteerTowards({{0, 1, 0.2}, {0, 0, 200}, kGravity, {0, 0, 0}, 0.5, 16}, gains).pitch, 0)
        << "past the stall the pilot lets go";
}

}  // namespace

// The skilled pilot's laws on plain numbers: the lead for a shell that slows and falls, and which
// way the steering pushes each axis.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "Geometry.h"
#include "PilotLaws.h"

namespace {

const VECTOR3 kGravity{0, -9.81, 0};

// Flies the shell as the air would: launched along the aim at the muzzle speed on top of the
// shooter's velocity, slowed by drag * speed^2 and falling; returns how near it passes the target.
double ClosestApproach(const Shot& shot, const VECTOR3& aim, double seconds) {
    const double length = VectorLength(aim);
    VECTOR3 v{shot.ownVelocity.x + aim.x / length * shot.muzzleSpeed, shot.ownVelocity.y + aim.y / length * shot.muzzleSpeed,
              shot.ownVelocity.z + aim.z / length * shot.muzzleSpeed};
    VECTOR3 p{0, 0, 0};
    const VECTOR3 targetVel{shot.relVel.x + shot.ownVelocity.x, shot.relVel.y + shot.ownVelocity.y,
                            shot.relVel.z + shot.ownVelocity.z};
    const double dt = 1e-4;
    double closest = 1e30;
    for (double t = 0; t < seconds; t += dt) {
        const VECTOR3 target{shot.relPos.x + targetVel.x * t + 0.5 * shot.targetAccel.x * t * t,
                             shot.relPos.y + targetVel.y * t + 0.5 * shot.targetAccel.y * t * t,
                             shot.relPos.z + targetVel.z * t + 0.5 * shot.targetAccel.z * t * t};
        closest = std::min(closest, VectorLength({p.x - target.x, p.y - target.y, p.z - target.z}));
        const double speed = VectorLength(v);
        v = {v.x + (-shot.drag * speed * v.x + shot.gravity.x) * dt, v.y + (-shot.drag * speed * v.y + shot.gravity.y) * dt,
             v.z + (-shot.drag * speed * v.z + shot.gravity.z) * dt};
        p = {p.x + v.x * dt, p.y + v.y * dt, p.z + v.z * dt};
    }
    return closest;
}

TEST(PilotLaws, LeadShotMeetsTheTargetWhereTheSlowedShellGets) {
    constexpr double kDrag = 0.001;  // 1/m: a shell at 550 m/s loses a third of its speed in a second
    const VECTOR3 own{0, 0, 200};
    struct Case {
        const char* what;
        VECTOR3 relPos, relVel, targetAccel;
        double drag;
    };
    const Case cases[] = {
        {"dead ahead, holding its distance", {0, 0, 300}, {0, 0, 0}, {0, 0, 0}, kDrag},
        {"crossing", {0, 0, 600}, {120, 0, -200}, {0, 0, 0}, kDrag},
        {"head-on, closing faster than the shell", {0, 0, 1200}, {0, 0, -380}, {0, 0, 0}, kDrag},
        {"climbing away to the left", {-100, 80, 250}, {-50, 40, -20}, {0, 0, 0}, kDrag},
        {"turning hard across the nose", {50, 0, 500}, {-60, 0, -380}, {25, 0, 5}, kDrag},
        {"in vacuum", {0, 0, 800}, {120, 0, 0}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Shot shot{c.relPos, c.relVel, own, c.targetAccel, kGravity, 350, c.drag};
        VECTOR3 aim{};
        double t = 0;
        ASSERT_TRUE(LeadShot(shot, aim, t));
        EXPECT_GT(t, 0);
        EXPECT_LT(ClosestApproach(shot, aim, t + 0.5), 0.5);
    }
    VECTOR3 aim{};
    double t = 0;
    EXPECT_FALSE(LeadShot({{0, 0, 1000}, {0, 0, 0}, own, {0, 0, 0}, kGravity, 350, kDrag}, aim, t) && t < 3)
        << "1 km ahead at the shooter's speed: the slowed shell cannot get there before its fuse";
}

// A friend is safe from a shot only if the shell passes wide of it all the way to its fuse, not
// just of where the friend is when the pilot fires.
TEST(PilotLaws, ClosestPassFollowsTheShellAndTheBodyToTheFuse) {
    constexpr double kDrag = 0.001;
    const VECTOR3 own{0, 0, 200};
    const VECTOR3 nose{0, 0, 1};
    struct Case {
        const char* what;
        VECTOR3 relPos, relVel;
    };
    const Case cases[] = {
        {"dead ahead, holding its distance", {0, 0, 500}, {0, 0, 0}},
        {"off to the side", {100, 0, 500}, {0, 0, 0}},
        {"crossing into the line", {120, 0, 250}, {-115, 0, 0}},
        {"climbing across from below", {0, -150, 800}, {0, 100, 0}},
        {"head-on, a little high", {0, 30, 1500}, {0, 0, -400}},
        {"behind, falling back", {0, 0, -300}, {0, 0, -50}},
        {"beyond where the shell gets", {0, 0, 5000}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Shot shot{c.relPos, c.relVel, own, {0, 0, 0}, kGravity, 350, kDrag};
        EXPECT_NEAR(ClosestPass(shot, nose, 3), ClosestApproach(shot, nose, 3), 2);
    }
    // Where the friend is when the pilot fires says nothing of one crossing into the line.
    const Shot crossing{{120, 0, 250}, {-115, 0, 0}, own, {0, 0, 0}, kGravity, 350, kDrag};
    EXPECT_GT(MissDistance(crossing.relPos, nose, 3000), 100);
    EXPECT_LT(ClosestPass(crossing, nose, 3), 40);
}

TEST(PilotLaws, SteeringBanksTheLiftTowardsTheDirectionAndPulls) {
    const SteeringGains gains{1.5, 0.3};
    struct Case {
        const char* what;
        VECTOR3 dir;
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
    const auto sign = [](double x) { return std::abs(x) < 1e-9 ? 0 : (x > 0 ? 1 : -1); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AttitudeLevels levels = SteerTowards({c.dir, {0, 0, 200}, kGravity, {0, 0, 0}, 0, 16}, gains);
        EXPECT_EQ(sign(levels.pitch), c.pitch);
        EXPECT_EQ(sign(levels.yaw), c.yaw);
        EXPECT_EQ(sign(levels.bank), c.bank);
    }
    EXPECT_LT(SteerTowards({{0, 1, 0.2}, {0, 0, 200}, kGravity, {0, 0, 0}, 0.5, 16}, gains).pitch, 0)
        << "past the stall the pilot lets go";
}

// The ace's rudder swings the nose towards a direction near it while the slow roll brings the
// lift round; beyond its reach, and for the other pilots, the bank and pull do it alone.
TEST(PilotLaws, TheAcesRudderSwingsTheNoseWhileItRolls) {
    SteeringGains ace{1.5, 0.3};
    ace.rudderWithin = 40 * M_PI / 180;
    const SteeringGains others{1.5, 0.3};
    const auto off = [](double degreesRight) {
        const double a = degreesRight * M_PI / 180;
        return Steering{{std::sin(a), 0.05, std::cos(a)}, {0, 0, 200}, kGravity, {0, 0, 0}, 0, 16};
    };
    EXPECT_LT(SteerTowards(off(25), ace).yaw, -0.9) << "25 deg right: full right rudder";
    EXPECT_GT(SteerTowards(off(-25), ace).yaw, 0.9) << "25 deg left: full left rudder";
    EXPECT_EQ(SteerTowards(off(60), ace).yaw, 0) << "60 deg right: beyond the rudder's reach";
    EXPECT_EQ(SteerTowards(off(25), others).yaw, 0) << "the other pilots bank and pull only";
    EXPECT_GT(SteerTowards(off(25), ace).bank, 0) << "and it still rolls towards it";
}

// A gentler pilot pulls to its own load and rolls at its own rate, whatever the wing could give.
TEST(PilotLaws, SteeringKeepsToThePilotsLoadAndRoll) {
    // A wing that could give 120 m/s^2 at this speed.
    const Steering hardRight{{1, 0, 0.2}, {0, 0, 200}, kGravity, {0, 0, 0}, 0, 120};
    const Steering pullUp{{0, 1, 0.2}, {0, 0, 200}, kGravity, {0, 0, 0}, 0, 120};
    SteeringGains full{1.5, 0.3};
    SteeringGains gentle = full;
    gentle.liftLimit = 30;
    gentle.rollLevel = 0.6;
    EXPECT_EQ(SteerTowards(hardRight, full).bank, 1);
    EXPECT_DOUBLE_EQ(SteerTowards(hardRight, gentle).bank, 0.6);
    // The pull asks for the lift in proportion to what the wing gives (30 and gravity's 9.81 of
    // 120), and lets the nose come up at the rate that lift turns it (2 per rad/s).
    const double lift = 30 + 9.81;
    EXPECT_EQ(SteerTowards(pullUp, full).pitch, 1);
    EXPECT_NEAR(SteerTowards(pullUp, gentle).pitch, 1.5 * lift / 120 + 2 * lift / 200, 0.01);
}

}  // namespace

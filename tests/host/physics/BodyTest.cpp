// The flight physics on its own: bodies built as plain data and stepped without a host.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "physics/Dynamics.h"
#include "physics/Frames.h"
#include "physics/Gravity.h"

namespace {

namespace phys = host::physics;

// A 100 kg body on the x axis at the given height above the planet's surface, with every other
// field left at its default.
phys::Body BodyAt(double altitude) {
    phys::Body body;
    body.def.emptyMass = 100;
    body.state.pos = {phys::kPlanetRadius + altitude, 0, 0};
    return body;
}

// 128 steps of 1/128 s make one second of free fall: the speed is close to g and the drop close to
// g/2, within a relative 1e-3 on speed and 1 cm on height, as g changes slightly on the way down.
TEST(Body, FallsInVacuumAsGravitySays) {
    phys::Body body = BodyAt(300000);  // above the air
    const double g = glm::length(phys::GravityAt(body.state.pos));
    for (int i = 0; i < 128; ++i) phys::Advance(body, 1.0 / 128);
    EXPECT_NEAR(body.state.vel.x, -g, 1e-3 * g);
    EXPECT_NEAR(phys::Altitude(body.state.pos), 300000 - g / 2, 1e-2);
}

TEST(Body, SpanStepsEachBodyAndNamesABrokenOneOnce) {
    phys::Body still = BodyAt(300000), broken = BodyAt(300000);
    broken.state.vel = {std::nan(""), 0, 0};
    std::vector<phys::Body*> bodies{&still, &broken};
    std::vector<std::size_t> faults;
    // Three steps, yet the callback fires once, with index 1: a faulted body is reported on the
    // step it breaks and not again, while the other body keeps falling.
    for (int i = 0; i < 3; ++i) phys::Advance(bodies, 1.0 / 128, [&](std::size_t index) { faults.push_back(index); });
    EXPECT_EQ(faults, std::vector<std::size_t>{1});
    EXPECT_TRUE(broken.motionFaulted);
    EXPECT_LT(still.state.vel.x, 0);
}

}  // namespace

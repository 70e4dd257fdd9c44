// The standard atmosphere: its layer boundaries, its tail into vacuum.
#include <cmath>

#include <gtest/gtest.h>

#include "physics/Atmosphere.h"
#include "physics/Frames.h"

namespace {

using host::physics::AtmosphereAt;

// Geometric altitude of a geopotential one.
double Geometric(double geopotential) {
    // Inverts H = R·z / (R + z) to get geometric height z from geopotential height H, because the
    // table is in geopotential metres and AtmosphereAt takes geometric altitude; above zero, z
    // always comes out a little higher than H.
    return host::physics::kPlanetRadius * geopotential / (host::physics::kPlanetRadius - geopotential);
}

TEST(Atmosphere, MatchesTheStandardAtItsLayerBoundaries) {
    struct Row {
        double geopotential, temperature, pressure, density, speedOfSound;
    };
    // The rows sit on the layer boundaries from sea level to 71 km geopotential, so each layer's
    // base values and lapse rate are checked at both of its ends.
    const Row rows[] = {
        {0, 288.15, 101325, 1.225, 340.294},        {11000, 216.65, 22632.06, 0.363918, 295.070},
        {20000, 216.65, 5474.889, 0.0880349, 295.070}, {32000, 228.65, 868.0187, 0.0132250, 303.131},
        {47000, 270.65, 110.9063, 0.00142753, 329.799}, {51000, 270.65, 66.93887, 0.000861606, 329.799},
        {71000, 214.65, 3.956420, 0.0000642110, 293.704},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("geopotential altitude " + std::to_string(row.geopotential));
        const auto air = AtmosphereAt(Geometric(row.geopotential));
        // Each tolerance is relative to its expected value, so the same bound holds at sea level
        // and at 71 km, where pressure is over four orders of magnitude smaller.
        EXPECT_NEAR(air.temperature, row.temperature, 1e-6 * row.temperature);
        EXPECT_NEAR(air.pressure, row.pressure, 2e-6 * row.pressure);
        EXPECT_NEAR(air.density, row.density, 1e-5 * row.density);
        EXPECT_NEAR(air.speedOfSound, row.speedOfSound, 1e-5 * row.speedOfSound);
    }
}

TEST(Atmosphere, ThinsSteadilyToVacuum) {
    auto previous = AtmosphereAt(-5000);
    // From -5000 m up to and including the top, in 100 m steps, pressure and density must fall
    // strictly at every step, and pressure must stay above zero.
    for (double h = -4900; h <= host::physics::kAtmosphereTop; h += 100) {
        const auto air = AtmosphereAt(h);
        ASSERT_GT(air.pressure, 0) << h;
        ASSERT_LT(air.pressure, previous.pressure) << h;
        ASSERT_LT(air.density, previous.density) << h;
        previous = air;
    }
    EXPECT_LT(previous.density, 1e-12);
    // Above the top, pressure and density are cut to exactly zero while the speed of sound stays
    // positive; the density bound just before this keeps the cut from being a large jump.
    for (double h : {host::physics::kAtmosphereTop + 1, 1e6, 1e9}) {
        const auto air = AtmosphereAt(h);
        EXPECT_EQ(air.pressure, 0) << h;
        EXPECT_EQ(air.density, 0) << h;
        EXPECT_GT(air.speedOfSound, 0) << h;
    }
}

TEST(Atmosphere, DeepBelowSeaLevelStaysAtTheLowestLevel) {
    // Below -5000 m the values are held: -1e6 gives exactly the density at -5000, which is still
    // denser than sea level.
    EXPECT_EQ(AtmosphereAt(-1e6).density, AtmosphereAt(-5000).density);
    EXPECT_GT(AtmosphereAt(-5000).density, AtmosphereAt(0).density);
}

}  // namespace

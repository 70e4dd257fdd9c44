// Particle streams become puffs that follow their stream's definition: opacity from the level
// and the air, emitted densely enough along the path to read as a trail, moving as the air lets.
#include <algorithm>
#include <cmath>
#include <memory>

#include "HostFixture.h"
#include "window/view/Particles.h"

namespace {

// Every field not passed in is left zero-initialised, so each case below sets only the two maps
// and their ranges.
PARTICLESTREAMSPEC Spec(PARTICLESTREAMSPEC::LEVELMAP levelmap, double lmin, double lmax,
                        PARTICLESTREAMSPEC::ATMSMAP atmsmap, double amin, double amax) {
    PARTICLESTREAMSPEC spec{};
    spec.levelmap = levelmap;
    spec.lmin = lmin;
    spec.lmax = lmax;
    spec.atmsmap = atmsmap;
    spec.amin = amin;
    spec.amax = amax;
    return spec;
}

// The fighter's smoke trail: 4 m puffs, 5 a second, living 15 s, stopped by the air at once.
PARTICLESTREAMSPEC TrailSpec() {
    PARTICLESTREAMSPEC spec = Spec(PARTICLESTREAMSPEC::LVL_SQRT, 0, 1, PARTICLESTREAMSPEC::ATM_PLOG, 1e-5, 0.1);
    spec.srcsize = 4;
    spec.srcrate = 5;
    spec.lifetime = 15;
    // A large slowdown stops a puff's own speed almost at once, so each puff stays close to where
    // it was laid.
    spec.atmslowdown = 300;
    spec.ltype = PARTICLESTREAMSPEC::EMISSIVE;
    return spec;
}

// Worked values: FLAT gives lmin whatever the level (0.7); LIN gives the level; SQRT gives
// sqrt(0.25) = 0.5; PLIN gives (1 - 0) / (2 - 0) = 0.5, or 0 below lmin. PLOG places log10 of
// density between log10 amin = -5 and log10 amax = -1, so 1e-3 gives (-3 + 5) / 4 = 0.5. A density
// above amax gives 1, vacuum gives 0 and a NaN level gives 0.
TEST(StreamOpacity, FollowsTheLevelMapAndTheAtmosphereMap) {
    using P = PARTICLESTREAMSPEC;
    const struct {
        PARTICLESTREAMSPEC spec;
        double level, density, opacity;
    } cases[] = {
        {Spec(P::LVL_FLAT, 0.7, 1, P::ATM_FLAT, 1, 1), 0.2, 1.0, 0.7},
        {Spec(P::LVL_LIN, 0, 1, P::ATM_FLAT, 1, 1), 0.4, 1.0, 0.4},
        {Spec(P::LVL_SQRT, 0, 1, P::ATM_FLAT, 1, 1), 0.25, 1.0, 0.5},
        {Spec(P::LVL_PLIN, 0, 2, P::ATM_FLAT, 1, 1), 1.0, 1.0, 0.5},
        {Spec(P::LVL_PSQRT, 0, 2, P::ATM_FLAT, 1, 1), 1.0, 1.0, std::sqrt(0.5)},
        {Spec(P::LVL_PLIN, 0.5, 1, P::ATM_FLAT, 1, 1), 0.25, 1.0, 0.0},
        {Spec(P::LVL_FLAT, 1, 1, P::ATM_PLIN, 0, 1), 1.0, 0.25, 0.25},
        {Spec(P::LVL_FLAT, 1, 1, P::ATM_PLOG, 1e-5, 0.1), 1.0, 1e-3, 0.5},
        {Spec(P::LVL_FLAT, 1, 1, P::ATM_PLOG, 1e-5, 0.1), 1.0, 0.9, 1.0},
        {Spec(P::LVL_FLAT, 1, 1, P::ATM_PLOG, 1e-5, 0.1), 1.0, 0.0, 0.0},  // vacuum
        {Spec(P::LVL_LIN, 0, 1, P::ATM_FLAT, 1, 1), std::nan(""), 1.0, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(host::StreamOpacity(c.spec, c.level, c.density), c.opacity, 1e-9)
            << "level map " << c.spec.levelmap << ", atmosphere map " << c.spec.atmsmap << ", level " << c.level;
}

TEST(PuffMotion, TheAirTakesThePuffsSpeedAway) {
    const host::Puff slowed{{10, 0, 0}, {0, 0, 50}, 2, 10, 1, 0, 5, 1, host::PuffKind::Smoke};
    // At its birth time of 2 the puff is at its origin. Ten seconds on, a slowdown of 5 has taken
    // its 50 m/s away after 50 / 5 = 10 m.
    EXPECT_EQ(host::PuffPosition(slowed, 2), glm::dvec3(10, 0, 0));
    EXPECT_NEAR(host::PuffPosition(slowed, 12).z, 50.0 / 5, 1e-6) << "comes to rest v/k ahead";
    host::Puff free = slowed;
    free.slowdown = 0;
    // With no slowdown the puff keeps its 50 m/s, so 1 s after birth it has gone 50 m.
    EXPECT_NEAR(host::PuffPosition(free, 3).z, 50, 1e-9);
    EXPECT_NEAR(host::PuffRadius(host::Puff{{}, {}, 1, 1, 2, 4, 0, 1, host::PuffKind::Flame}, 1.5), 4, 1e-12);
}

// A diffuse stream gives smoke. An emissive stream gives vapour when it lives long (20 s) and
// flame when it is short-lived (0.75 s).
TEST(PuffKind, FromTheStreamsLightingAndLifetime) {
    PARTICLESTREAMSPEC spec{};
    spec.ltype = PARTICLESTREAMSPEC::DIFFUSE;
    spec.lifetime = 20;
    EXPECT_EQ(host::KindOf(spec), host::PuffKind::Smoke);
    spec.ltype = PARTICLESTREAMSPEC::EMISSIVE;
    EXPECT_EQ(host::KindOf(spec), host::PuffKind::Vapour) << "a smoke trail in the sun";
    spec.lifetime = 0.75;
    EXPECT_EQ(host::KindOf(spec), host::PuffKind::Flame) << "a fireball or an exhaust flame";
}

TEST_F(HostTest, ATrailIsDenseAlongThePathAndStaysWhereItWasLaid) {
    constexpr double kSpeed = 180;
    OBJHANDLE h = Create("Smoker", "Probe", StatusAt(3000, 0, kSpeed));
    // The level is held on the heap because the stream reads it through the pointer on every
    // update. The test later sets it to 0 through the same pointer.
    auto level = std::make_unique<double>(1);
    PARTICLESTREAMSPEC spec = TrailSpec();
    oapiGetVesselInterface(h)->AddParticleStream(&spec, {0, 0, 0}, {0, 0, -1}, level.get());
    host::Particles particles;
    // 64 frames of 4 steps each are 2 s at 32 frames a second, so one step is 1/128 s.
    for (int frame = 0; frame < 64; ++frame) {  // 2 s at 32 frames a second
        for (int s = 0; s < 4; ++s) host.Step();
        host::UpdateParticles(particles, host);
    }
    const double now = host.clock.Now();
    // In 2 s at 180 m/s the vessel covers 360 m. Puffs laid every 4 × kPuffSpacing metres give 360
    // / (4 × kPuffSpacing) of them, with 10% allowed short, where 5 a second would give only 10.
    ASSERT_GT(particles.puffs.size(), 2 * kSpeed / (4 * host::kPuffSpacing) * 0.9) << "denser than its 5 a second";
    std::vector<glm::dvec3> trail;
    for (const host::Puff& p : particles.puffs) {
        EXPECT_EQ(p.kind, host::PuffKind::Vapour);
        EXPECT_NEAR(p.opacity, 1.0, 1e-9);
        trail.push_back(host::PuffPosition(p, now));
        // Laid where the vessel was then, and left there by the air.
        EXPECT_LT(glm::length(host::PuffPosition(p, now) - host::PuffPosition(p, p.born + 0.1)), 1.0);
    }
    // Consecutive puffs may lie at most one spacing apart, plus 0.2 m of slack.
    for (std::size_t i = 1; i < trail.size(); ++i)
        EXPECT_LE(glm::length(trail[i] - trail[i - 1]), 4 * host::kPuffSpacing + 0.2) << "no gap after puff " << i;
    EXPECT_LT(glm::length(trail.back() - Record(h).body.state.pos), 10) << "the trail reaches the vessel";

    *level = 0;
    // 16 × 128 steps are 16 s, longer than the 15 s lifetime. With the level at 0 and nothing new
    // emitted, every puff has died.
    for (int s = 0; s < 16 * 128; ++s) host.Step();
    host::UpdateParticles(particles, host);
    EXPECT_TRUE(particles.puffs.empty()) << "a stream at level 0 emits nothing and its puffs live 15 s";
}

}  // namespace

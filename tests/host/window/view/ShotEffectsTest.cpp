// Shells are seen and heard: a tracer while in flight, a flash and a shot where one appears, a
// flash and a burst or a hit where one bursts.
#include <cmath>
#include <memory>
#include <numbers>

#include "HostFixture.h"
#include "assets/Mesh.h"
#include "window/view/Camera.h"
#include "window/view/Particles.h"
#include "window/view/ShotEffects.h"

namespace {

// The mesh matters because the shot-effects code takes a shell losing its mesh as its burst; the
// gunner is given one too.
void GiveMesh(OBJHANDLE h) { Record(h).def.meshes.push_back({"shell", {}, std::make_shared<host::Mesh>()}); }

OBJHANDLE CreateShell(const VESSELSTATUS& status) {
    const OBJHANDLE shell = Create("bullet", "Probe", status);
    oapiSetVesselProjectile(shell);
    GiveMesh(shell);
    return shell;
}

// The cases differ only in whether a vessel flies near the burst point. Near it (405 m north) the
// burst is a hit; far off (5000 m) it is a plain burst.
TEST_F(HostTest, AShellHasATracerAMuzzleFlashAndABurst) {
    const struct {
        const char* name;
        double targetNorth;  // where a third vessel flies, m north of the gunner
        host::SoundEventKind burst;
    } cases[] = {
        {"burst in the open", 5000, host::SoundEventKind::Burst},
        {"burst by a vessel", 405, host::SoundEventKind::Hit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.Reset();
        const OBJHANDLE gunner = Create("Gunner", "Probe", StatusAt(1000, 0, 180));
        oapiGetVesselInterface(gunner)->SetSize(3.5);
        GiveMesh(gunner);
        oapiGetVesselInterface(Create("Target", "Probe", StatusAt(1000, c.targetNorth, 180)))->SetSize(3.5);
        host::Particles particles;
        host::ShotEffects effects;
        host::UpdateShotEffects(effects, particles, host);
        // With no shell in the world, an update produces nothing.
        EXPECT_TRUE(effects.events.empty()) << "no shell yet";

        const OBJHANDLE shell = CreateShell(StatusAt(1000, 40, 530));
        host::UpdateShotEffects(effects, particles, host);
        ASSERT_EQ(effects.events.size(), 1u);
        EXPECT_EQ(effects.events[0].kind, host::SoundEventKind::Shot);
        // The shot is heard 12 m from the gunner, at its muzzle, not at the shell's own position.
        EXPECT_NEAR(glm::length(effects.events[0].pos - Record(gunner).body.state.pos), 12, 1e-6) << "at the muzzle";
        ASSERT_EQ(particles.puffs.size(), 1u);
        EXPECT_EQ(particles.puffs[0].kind, host::PuffKind::Flash);
        EXPECT_TRUE(host::TracersOf(host, effects).empty()) << "no streak before it has moved";

        // A second update with the same shell must not report it as new again.
        host::UpdateShotEffects(effects, particles, host);
        EXPECT_TRUE(effects.events.empty()) << "a shell is new only once";

        // It bursts 400 m north of the gunner, where the target may be: its mesh goes.
        glm::dvec3& shellPos = Record(shell).body.state.pos;
        // Multiplies the shell's offset from the gunner by 10, taking it from 40 m to 400 m north.
        shellPos = Record(gunner).body.state.pos + (shellPos - Record(gunner).body.state.pos) * 10.0;
        // Clearing the mesh is the burst signal.
        Record(shell).def.meshes.clear();
        host::UpdateShotEffects(effects, particles, host);
        ASSERT_EQ(effects.events.size(), 1u);
        EXPECT_EQ(effects.events[0].kind, c.burst);
        EXPECT_EQ(particles.puffs.back().kind, host::PuffKind::Flash);
        // A burst shell no longer draws a tracer.
        EXPECT_TRUE(host::TracersOf(host, effects).empty());
    }
}

// From camera mode 0 the flash must be at least 8° off the boresight, at most 0.5 m across and
// below the nose. From mode 1 it may sit anywhere, up to 2 m.
TEST_F(HostTest, FromItsOwnCockpitTheGunnersMuzzleFlashShowsLowBesideTheNoseClearOfTheAimingCross) {
    const struct {
        int cameraMode;
        double leastDegreesOffBoresight, mostRadius;
    } cases[] = {{0, 8, 0.5}, {1, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cameraMode);
        host.Reset();
        const OBJHANDLE gunner = Create("Gunner", "Probe", StatusAt(1000, 0, 180));
        oapiGetVesselInterface(gunner)->SetSize(3.5);
        oapiSetFocusObject(gunner);
        oapiCameraAttach(gunner, c.cameraMode);
        host::Particles particles;
        host::ShotEffects effects;
        host::UpdateShotEffects(effects, particles, host);
        // The shell appears 12 m ahead on the boresight, as a fighter's gun makes it.
        const VESSEL& v = *oapiGetVesselInterface(gunner);
        VESSELSTATUS status;
        v.GetStatus(status);
        VECTOR3 ahead;
        // GlobalRot turns the 12 m forward offset from the vessel's frame into the global frame
        // before it is added to the position.
        v.GlobalRot({0, 0, 12}, ahead);
        status.rpos = {status.rpos.x + ahead.x, status.rpos.y + ahead.y, status.rpos.z + ahead.z};
        CreateShell(status);
        host::UpdateShotEffects(effects, particles, host);
        ASSERT_EQ(particles.puffs.size(), 1u);
        const host::Eye cockpit = host::EyeOf(host, {});
        const glm::dvec3 toFlash = glm::normalize(particles.puffs[0].origin - cockpit.pos);
        // rot[2] is taken as the gunner's forward axis. The angle comes from the acos of its dot
        // product with the unit direction to the flash.
        const double offBoresight = std::acos(glm::dot(toFlash, Record(gunner).body.state.rot[2])) * 180 / std::numbers::pi;
        EXPECT_GE(offBoresight, c.leastDegreesOffBoresight);
        EXPECT_LE(particles.puffs[0].size, c.mostRadius);
        if (c.cameraMode == 0) {
            EXPECT_LT(glm::dot(toFlash, Record(gunner).body.state.rot[1]), 0) << "low";
        }
    }
}

// The streak is as long as the distance travelled while that is short. Once longer, it is capped
// at the shell's 530 m/s times kTracerSeconds.
TEST_F(HostTest, ATracerNeverReachesBackBehindWhereItsShellAppeared) {
    const struct {
        double travelled;  // m, since the shell appeared
        double streak;     // m
    } cases[] = {
        {2, 2},
        {20, 20},
        {300, 530 * host::kTracerSeconds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.travelled);
        host.Reset();
        oapiGetVesselInterface(Create("Gunner", "Probe", StatusAt(1000, 0, 180)))->SetSize(3.5);
        const OBJHANDLE shell = CreateShell(StatusAt(1000, 12, 530));
        host::Particles particles;
        host::ShotEffects effects;
        // A shell no update has seen yet has no recorded appearance point, so it draws no tracer.
        EXPECT_TRUE(host::TracersOf(host, effects).empty()) << "not seen by an update yet";
        host::UpdateShotEffects(effects, particles, host);
        const glm::dvec3 appeared = Record(shell).body.state.pos;
        // Moves the shell straight along its velocity by the case's distance, so the distance
        // travelled is exact.
        Record(shell).body.state.pos += glm::normalize(Record(shell).body.state.vel) * c.travelled;
        host::UpdateShotEffects(effects, particles, host);
        const std::vector<host::Tracer> tracers = host::TracersOf(host, effects);
        ASSERT_EQ(tracers.size(), 1u) << "the gunner is too large to be a shell";
        EXPECT_NEAR(glm::length(tracers[0].head - tracers[0].tail), c.streak, 1e-6);
        EXPECT_LE(glm::length(tracers[0].tail - appeared), glm::length(tracers[0].head - appeared) + 1e-6)
            << "the tail lies between where the shell appeared and where it is";
    }
}

}  // namespace

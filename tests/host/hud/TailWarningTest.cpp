// A hostile on the tail is found from the vessels' positions, noses and sides alone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/VesselRecord.h"
#include "hud/TailWarning.h"

namespace {

// A fighter at `pos` (metres, own frame: x right, y up, z ahead) with its nose along `nose`.
host::VesselRecord Fighter(glm::dvec3 pos, glm::dvec3 nose, std::optional<int> team) {
    // Builds an orthonormal frame with the nose in the third column, the same rot[2]-as-ahead
    // layout the host tests use. The helper axis switches to x when the nose is near vertical, so
    // the cross product cannot vanish.
    host::VesselRecord rec;
    const glm::dvec3 z = glm::normalize(nose);
    const glm::dvec3 helper = std::abs(z.y) < 0.9 ? glm::dvec3(0, 1, 0) : glm::dvec3(1, 0, 0);
    const glm::dvec3 x = glm::normalize(glm::cross(helper, z)), y = glm::cross(z, x);
    rec.body.state.pos = pos;
    rec.body.state.rot = glm::dmat3(x, y, z);
    rec.team = team;
    return rec;
}

TEST(TailWarning, AHostileBehindWithItsNoseOnUsIsAThreat) {
    // Own fighter at the origin with its nose along +z, so "behind" means negative z.
    host::VesselRecord own = Fighter({0, 0, 0}, {0, 0, 1}, 0);
    const glm::dvec3 astern{0, 0, -600};
    struct {
        const char* what;
        host::VesselRecord other;
        bool threat;
    } cases[] = {
        {"behind, pointing at us", Fighter(astern, -astern, 1), true},
        {"behind, 10 degrees off", Fighter(astern, {0.176, 0, 1}, 1), true},
        {"behind, 20 degrees off", Fighter(astern, {0.364, 0, 1}, 1), false},
        {"behind, pointing away", Fighter(astern, astern, 1), false},
        {"ahead, pointing at us", Fighter({0, 0, 600}, {0, 0, -1}, 1), false},
        {"behind, too far", Fighter({0, 0, -1600}, {0, 0, 1}, 1), false},
        {"behind and below, within reach", Fighter({0, -400, -1000}, {0, 0.371, 0.928}, 2), true},
        {"a friend", Fighter(astern, -astern, 0), false},
        {"a friend of the player's side", Fighter(astern, -astern, -1), false},
        {"no side", Fighter(astern, -astern, std::nullopt), false},
    };
    for (auto& c : cases) {
        const std::vector<host::VesselRecord*> vessels{&own, &c.other};
        // TailThreat returns the threatening record or null. Own is in the list and must never
        // count as its own threat.
        EXPECT_EQ(host::TailThreat(vessels, own) == &c.other, c.threat) << c.what;
    }
}

TEST(TailWarning, AShellIsNoThreatAndTheNearestThreatIsCalled) {
    const host::VesselRecord own = Fighter({0, 0, 0}, {0, 0, 1}, 0);
    host::VesselRecord shell = Fighter({0, 0, -100}, {0, 0, 1}, 1);
    shell.projectile = true;
    // The shell, 100 m astern, is skipped as a projectile. Of far (1200 m) and near (700 m), near
    // is called.
    host::VesselRecord far = Fighter({0, 0, -1200}, {0, 0, 1}, 1), near = Fighter({0, 0, -700}, {0, 0, 1}, 2);
    std::vector<host::VesselRecord*> vessels{&shell, &far, &near};
    EXPECT_EQ(host::TailThreat(vessels, own), &near);
    // Once far and near are removed, only the shell is left, and no threat is found.
    vessels.pop_back();
    vessels.pop_back();
    EXPECT_EQ(host::TailThreat(vessels, own), nullptr);
}

TEST(TailWarning, TheCallSaysTheClockAndTurnsTowardsTheThreat) {
    const host::VesselRecord own = Fighter({0, 0, 0}, {0, 0, 1}, 0);
    const struct {
        glm::dvec3 at;
        std::string call;
    } cases[] = {
        {{-300, 0, -520}, "TAIL 7 O'CLOCK - BREAK LEFT"},
        {{300, 0, -520}, "TAIL 5 O'CLOCK - BREAK RIGHT"},
        {{0, 0, -600}, "TAIL 6 O'CLOCK - BREAK"},
    };
    // atan(300/520) ≈ 30° off dead astern is one clock hour. Left of the tail is 7 o'clock, right
    // is 5, and each call breaks towards its side. Dead astern breaks in no direction.
    for (const auto& c : cases) EXPECT_EQ(host::TailCall(own, Fighter(c.at, -c.at, 1)), c.call);
}

}  // namespace

// The mouse aim's marks as the pilot sees them from the cockpit.
#include <cmath>

#include "HostFixture.h"
#include "hud/AimMarks.h"

namespace {

// A 1024 x 768 HUD centred at (512, 384), 10 pixels a degree, with a marker size of 20.
const HUDPAINTSPEC kSpec{1024, 768, 512, 384, 10, 20};

// The mark's centre is the middle of its bounding box.
glm::ivec2 Centre(const host::HudEllipse& e) { return {(e.left + e.right) / 2, (e.top + e.bottom) / 2}; }

TEST_F(HostTest, TheMarkerStandsWhereItPointsAndHoldsToTheEdgeBehind) {
    const OBJHANDLE own = Create("Player", "Probe", StatusAt(1000, 0, 200));
    oapiSetFocusObject(own);
    const glm::dmat3& rot = Record(own).body.state.rot;
    // The eye looks along rot[2], with rot[0] and rot[1] as its other two axes.
    const host::EyeBasis cockpit{Record(own).body.state.pos, rot[2], rot[0], rot[1]};
    // Tilting the nose direction by tan(10°) along rot[1] gives an aim 10° up. At 10 px a degree
    // that is 100 px above the centre: 384 - 100 = 284.
    const glm::dvec3 up10 = glm::normalize(rot[2] + std::tan(10 * M_PI / 180) * rot[1]);
    const struct {
        const char* where;
        glm::dvec3 aim;
        glm::ivec2 at;
    } cases[] = {
        {"on the nose", rot[2], {512, 384}},
        {"10 degrees up: 10 pixels a degree", up10, {512, 284}},
        {"behind and below: held at the bottom edge", glm::normalize(-rot[2] - 0.1 * rot[1]), {512, 768 - 20 - 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // One call per aim. Each frame must hold exactly one ellipse, the marker, whose centre is
        // checked to within a pixel.
        const host::HudFrame frame = host::DrawAimMarks(host, kSpec, cockpit, c.aim);
        ASSERT_EQ(frame.ellipses.size(), 1u);
        EXPECT_NEAR(Centre(frame.ellipses[0]).x, c.at.x, 1);
        EXPECT_NEAR(Centre(frame.ellipses[0]).y, c.at.y, 1);
    }
}

}  // namespace

/*
 * Checks ProjectToHud, which maps a point in the fighter's own frame to a pixel on a 1024 by 768
 * HUD and returns whether that pixel is on screen. A table of cases pairs each point and scale f
 * with the expected flag and pixel, and one test runs every row. With f = 1 the HUD centre is
 * (512, 384): x grows to the right and y grows downwards, so "top left corner" {-512, 384, 1}
 * gives 512 - 512 = 0 and 384 - 384 = 0. Points that are off screen, behind, at the eye,
 * overflowing or not finite are still expected to give a fixed pixel near an edge. A second test
 * covers a HUD of zero size.
 */
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "HudProjection.h"

namespace {

// HUD size in pixels, which puts the centre at (512, 384); "right bound" {512, 0, 1} gives 512 +
// 512 = 1024 on the edge itself.
constexpr double kW = 1024, kH = 768;
// Non-finite inputs, which must still give a defined pixel.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One row of the table: what names the case and becomes the test name; on and x, y are the
// expected return and pixel.
struct ProjectionCase {
    const char* what;
    VECTOR3 point;
    double f;
    bool on;
    int x, y;
};

class ProjectToHudTest : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(ProjectToHudTest, LandsOnTheExpectedPixel) {
    const ProjectionCase& c = GetParam();
    // Start values that no case expects, so a call that leaves x or y unwritten fails.
    int x = -12345, y = -12345;
    // The pixel is checked even when the point is off screen.
    EXPECT_EQ(ProjectToHud(c.point, c.f, kW, kH, x, y), c.on);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
}

// f = 1 keeps the pixel offsets equal to x/z and y/z, so the bounds are hit exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectToHudTest,
    ::testing::Values(
        ProjectionCase{"ahead", {0, 0, 100}, 1, true, 512, 384},
        ProjectionCase{"right bound", {512, 0, 1}, 1, true, 1024, 384},
        ProjectionCase{"top left corner", {-512, 384, 1}, 1, true, 0, 0},
        ProjectionCase{"just past the right bound", {513, 0, 1}, 1, false, 1013, 384},
        ProjectionCase{"just past the bottom bound", {0, -385, 1}, 1, false, 512, 761},
        ProjectionCase{"on the corner diagonal goes to the side", {600, 450, 1}, 1, false, 1013, 8},
        ProjectionCase{"above the corner diagonal goes to the top", {600, 451, 1}, 1, false, 1012, 8},
        ProjectionCase{"behind, mirrored to the edge", {10, -5, -100}, 572.9, false, 1013, 627},
        ProjectionCase{"behind and inside the bounds", {1, 1, -100}, 1, false, 888, 8},
        ProjectionCase{"behind, rounded onto the centre", {-0.001, 0, -100}, 1, false, 10, 384},
        ProjectionCase{"dead astern", {0, 0, -100}, 1, false, 512, 761},
        ProjectionCase{"in the fighter's plane", {3, 4, 0}, 1, false, 794, 8},
        ProjectionCase{"at the eye", {0, 0, 0}, 1, false, 512, 761},
        ProjectionCase{"overflowing to the right", {1e300, 0, 1e-300}, 572.9, false, 1013, 384},
        ProjectionCase{"overflowing diagonally", {1e300, 1e300, 1e-300}, 572.9, false, 888, 8},
        ProjectionCase{"infinite", {kInf, kInf, 1}, 1, false, 512, 761},
        ProjectionCase{"not a number", {kNaN, 0, 100}, 1, false, 512, 761},
        ProjectionCase{"depth not a number", {1, 1, kNaN}, 1, false, 888, 8}),
    [](const ::testing::TestParamInfo<ProjectionCase>& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so any other character becomes
        // '_', as in "in_the_fighter_s_plane".
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Even with nothing to draw on, the call must report off screen and write (0, 0).
TEST(ProjectToHud, ZeroSizedHudStillWritesDefinedPixels) {
    int x = -1, y = -1;
    EXPECT_FALSE(ProjectToHud({1, 0, 1}, 1, 0, 0, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

}  // namespace

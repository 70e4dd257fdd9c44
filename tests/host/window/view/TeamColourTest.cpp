// The paint of each team, as a player tells the sides apart.
#include <iterator>
#include <optional>

#include <gtest/gtest.h>

#include "window/view/TeamColour.h"

namespace {

TEST(TeamColour, EachTeamItsOwnColourAndThePlayersSideOne) {
    const glm::vec3 red = host::TeamColourOf(1), blue = host::TeamColourOf(2);
    EXPECT_GT(red.r, 2 * red.b);
    EXPECT_GT(blue.b, 2 * blue.r);
    EXPECT_EQ(host::TeamColourOf(0), host::TeamColourOf(-3));
    const std::optional<int> teams[] = {std::nullopt, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (std::size_t a = 0; a < std::size(teams); ++a)
        for (std::size_t b = a + 1; b < std::size(teams); ++b)
            EXPECT_NE(host::TeamColourOf(teams[a]), host::TeamColourOf(teams[b])) << a << " " << b;
    // Past the palette's end the colours come round again rather than running out.
    EXPECT_EQ(host::TeamColourOf(9), red);
}

}  // namespace

// What the player set besides flying: a new game starts as the first one did.
#include <gtest/gtest.h>

#include "window/input/PlayState.h"

namespace {

TEST(PlayState, ANewGameStartsAt1xWithNothingOpenAndKeepsWhatThePlayerShows) {
    host::PlayState play;
    for (int i = 0; i < 4; ++i) play.Faster();
    play.paused = true;
    play.showHelp = true;
    play.showFrameRate = true;
    play.menu = host::Menu::Pause;
    ASSERT_EQ(play.TimeFactor(), 8);
    play.StartGame();
    EXPECT_EQ(play.TimeFactor(), 1);
    EXPECT_FALSE(play.paused);
    EXPECT_FALSE(play.showHelp);
    EXPECT_EQ(play.menu, host::Menu::None);
    EXPECT_TRUE(play.showFrameRate);
}

}  // namespace

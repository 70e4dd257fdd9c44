// The message line: the battle as the host saw it, shown for a few seconds and sent to the log.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "base/Handles.h"
#include "core/MessageLine.h"

namespace {

// Fixture whose message line listens to this test's host from SetUp on.
class MessageLineTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        line.Listen(host);
    }

    // The texts of the Message events the fixture recorded, in order: what went to the log.
    std::vector<std::string> Logged() const {
        std::vector<std::string> texts;
        for (const host::Event& e : events)
            if (e.kind == host::Event::Kind::Message) texts.push_back(e.name);
        return texts;
    }

    host::MessageLine line;
};

// A wreck caused by a player's shell is a shot-down line; a wreck with no cause is a crash.
TEST_F(MessageLineTest, TellsWhoShotWhomAndWhoCrashed) {
    const OBJHANDLE player = AddFighter("Player", 0);
    const OBJHANDLE red = AddFighter("Red-1", 1, 1000, 3000);
    const OBJHANDLE blue = AddFighter("Blue-1", 2, 1000, 6000);
    WreckDuring(red, FireFrom(player));
    WreckDuring(blue, nullptr);
    const std::vector<std::string> expected{"Red-1 shot down by Player", "Blue-1 crashed"};
    // Both lines are still within their showing time at the moment they were told.
    EXPECT_EQ(line.Showing(host.clock.Now()), expected);
    EXPECT_EQ(Logged(), expected);
}

TEST_F(MessageLineTest, ARespawnAndGameOverAreNews) {
    const OBJHANDLE player = AddFighter("Player", 0);
    oapiSetFocusObject(player);
    WreckDuring(player, nullptr);
    // Two seconds on, the focus vessel's wreck has been followed by a respawn line.
    StepTo(host.clock.Now() + 2);
    std::vector<std::string> told;
    for (const host::Message& m : line.All()) told.push_back(m.text);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], "Player crashed");
    EXPECT_EQ(told[1], "PLAYER respawns");

    oapiEndGame();
    EXPECT_EQ(Logged().back(), "GAME OVER");
    // Said again, it is no news.
    oapiEndGame();
    EXPECT_EQ(line.All().size(), 3u);
}

TEST_F(MessageLineTest, ShellsBurstingAreNoNewsAndOldLinesFade) {
    const OBJHANDLE player = AddFighter("Player", 0);
    const OBJHANDLE red = AddFighter("Red-1", 1, 1000, 3000);
    const OBJHANDLE shell = FireFrom(player);
    // Marks the hit as happening inside the shell's own callback, which the line does not report.
    host.inCallbackOf = shell;
    Hit(shell);
    host.inCallbackOf = nullptr;
    EXPECT_TRUE(line.All().empty());

    WreckDuring(red, shell);
    const double told = host.clock.Now();
    // A line is shown until just before kShowSeconds have passed and is gone exactly at that time.
    EXPECT_EQ(line.Showing(told + host::MessageLine::kShowSeconds - 0.01).size(), 1u);
    EXPECT_TRUE(line.Showing(told + host::MessageLine::kShowSeconds).empty());
}

}  // namespace

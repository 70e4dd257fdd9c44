// What the game tells the host its vessels mean: each fighter's side, and that a shell is a shell.
#include "GameFixture.h"

namespace {

TEST_F(GameTest, FightersTellTheirTeamAndShellsThatTheyAreShells) {
    Load("keys.scn");
    const struct {
        const char* name;
        int team;
    } fighters[] = {{"Player", 0}, {"Wingman", 0}, {"Red", 1}, {"Blue", 2}};
    for (const auto& f : fighters) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Record(Named(f.name)).team, f.team);
        EXPECT_FALSE(Record(Named(f.name)).projectile);
    }

    // Past the gun's first reload, which counts from the start of the game.
    Press(1, OAPI_KEY_SPACE);
    StepTo(1.1);
    const std::vector<host::Event> shells = Created("bullet");
    ASSERT_FALSE(shells.empty());
    const host::VesselRecord& shell = Record(shells.front().vessel);
    EXPECT_TRUE(shell.projectile);
    EXPECT_FALSE(shell.team) << "a shell is on nobody's side";
}

TEST_F(GameTest, AFighterLoadedOnTheAutopilotSaysSo) {
    LoadText("VESSEL Flown:Corvex\n  ALTITUDE 2000\n  AIMODE 0\nEND\n"
             "VESSEL Auto:Corvex\n  ALTITUDE 2000\n  LATITUDE 0.1\n  AIMODE 1\nEND\n",
             "autopilot.scn");
    EXPECT_FALSE(Record(Named("Flown")).autopilot);
    EXPECT_TRUE(Record(Named("Auto")).autopilot) << "the HUD says AUTOPILOT from the start";
}

TEST_F(GameTest, AFighterMadeByTheGameTellsItsTeamToo) {
    const OBJHANDLE fresh = Create("Fresh", "Corvex", StatusAt(1000));
    EXPECT_EQ(Record(fresh).team, 0) << "a fighter starts on team 0 until its scenario says otherwise";
}

}  // namespace

// The player's own score: the player's side's shots, the vessels its shells brought down and its
// own losses, whoever else fought.
#include "GameFixture.h"
#include "core/PlayerScore.h"

namespace {

class PlayerScoreTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        keeper.Listen(host);
    }

    // A fighter of the team, which it has told the host, as a fighter entering play does.
    OBJHANDLE TeamFighter(const std::string& name, int team, double north) {
        const OBJHANDLE h = AddFighter(name, team, 1000, north);
        oapiSetVesselTeam(h, team);
        return h;
    }

    host::ScoreKeeper keeper;
};

TEST_F(PlayerScoreTest, CountsOnlyWhatThePlayersSideDidAndSuffered) {
    const OBJHANDLE player = TeamFighter("Player", 0, 0);
    const OBJHANDLE wingman = TeamFighter("Wingman", 0, 1000);
    const OBJHANDLE red = TeamFighter("Red-1", 1, 3000);
    const OBJHANDLE red2 = TeamFighter("Red-2", 1, 4000);
    const OBJHANDLE blue = TeamFighter("Blue-1", 2, 6000);
    WreckDuring(red, FireFrom(player));      // a kill
    FireFrom(player);                        // a miss
    WreckDuring(wingman, FireFrom(player));  // a friend hit: a hit and a loss, no kill
    WreckDuring(red2, FireFrom(blue));       // somebody else's kill
    WreckDuring(player, FireFrom(red2));     // shot down
    WreckDuring(blue, nullptr);              // somebody else's crash
    const host::PlayerScore& score = keeper.Score();
    EXPECT_EQ(score.shots, 3);
    EXPECT_EQ(score.hits, 2);
    EXPECT_EQ(score.kills, 1);
    EXPECT_EQ(score.losses, 2);
    EXPECT_DOUBLE_EQ(score.HitShare(), 2.0 / 3);
}

TEST_F(PlayerScoreTest, ShellsBurstingAndWrecksHitAgainAreNoScore) {
    const OBJHANDLE player = TeamFighter("Player", 0, 0);
    const OBJHANDLE red = TeamFighter("Red-1", 1, 3000);
    const OBJHANDLE shell = FireFrom(player);
    WreckDuring(shell, nullptr);
    WreckDuring(red, FireFrom(player));
    WreckDuring(red, FireFrom(player));
    EXPECT_EQ(keeper.Score().shots, 3);
    EXPECT_EQ(keeper.Score().hits, 1);
    EXPECT_EQ(keeper.Score().kills, 1);
    EXPECT_EQ(keeper.Score().losses, 0);
}

TEST_F(PlayerScoreTest, AHeldFireKeyScoresAKillAndFiresOnAtTheGunsRate) {
    // The target 300 m ahead on the same course: the first shell hits it.
    LoadText("ENVIRONMENT\n  TIME 0\nEND\nFOCUS Player\n"
             "VESSEL Player:Corvex\n  LATITUDE 46.5\n  LONGITUDE 7.5\n  ALTITUDE 3000\n  HEADING 90\n"
             "  AIRSPEED 180\n  FLYING\n  PROPELLANT 1\n  TEAM 0\nEND\n"
             "VESSEL Target:Corvex\n  RELATIVE Player 0 0 300\n  TEAM 1\nEND\n",
             "gunnery.scn");
    Press(1, OAPI_KEY_SPACE);
    Release(4, OAPI_KEY_SPACE);
    StepTo(4.5);
    // Shots in steps 0, 98, 196 and 294 of the hold: the gun's 0.75 s, met at the next repeat.
    EXPECT_EQ(keeper.Score().shots, 4);
    EXPECT_EQ(keeper.Score().kills, 1);
    EXPECT_EQ(keeper.Score().hits, 1);
    EXPECT_EQ(keeper.Score().losses, 0);
}

}  // namespace

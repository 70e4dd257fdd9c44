// Where a player who comes to a game under way gets its fighter: in echelon off a fighter of its
// team that flies high enough, under its own name, in a block every machine loads alike.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "base/Error.h"
#include "net/GameSetup.h"
#include "replay/Playback.h"
#include "scenario/Scenario.h"

namespace host::net {
namespace {

// One fighter of team 0, at the altitude given.
std::string OneFighterAt(int altitude) {
    return "ENVIRONMENT\n  TIME 0\nEND\nVESSEL Lead:Corvex\n  LATITUDE 46.47\n  LONGITUDE 7.49\n  ALTITUDE " +
           std::to_string(altitude) + "\n  HEADING 0\n  AIRSPEED 180\n  FLYING\n  TEAM 0\nEND\n";
}

class GameSetup : public HostTest {};

TEST_F(GameSetup, ANewcomerFliesBesideAFighterOfItsTeamUnderItsOwnName) {
    scenario::LoadScenario(host, CORVEX_DATA "/scenarios/skirmish.scn");
    const struct {
        PlayerWish wish;
        int slot;
        const char* vessel;
        const char* beside;
    } cases[] = {
        {{"Cid", 0}, 1, "VESSEL Cid:Corvex", "RELATIVE \"Player\" 150 0 -50"},
        {{"Player", 0}, 2, "VESSEL Player-2:Corvex", "RELATIVE \"Player\" -150 0 -50"},
        {{"Dee", 1}, 3, "VESSEL Dee:Corvex", "RELATIVE \"Red-1\" 300 0 -100"},
        {{"Eve", 7}, 1, "VESSEL Eve:Corvex", "RELATIVE \"Red-1\""},  // no fighter of its team: the first in play
    };
    for (const auto& c : cases) {
        const Newcomer newcomer = ComposeNewcomer(host, c.wish, c.slot, 640);
        EXPECT_EQ(newcomer.step, 640u);
        EXPECT_EQ(newcomer.slot, c.slot);
        EXPECT_EQ(newcomer.player, c.wish.name);
        EXPECT_NE(newcomer.block.find(c.vessel), std::string::npos) << newcomer.block;
        EXPECT_NE(newcomer.block.find(c.beside), std::string::npos) << newcomer.block;
        EXPECT_NE(newcomer.block.find("TEAM " + std::to_string(c.wish.team)), std::string::npos) << newcomer.block;
    }
    const std::size_t before = host.vessels.Count();
    const OBJHANDLE cid = JoinFighter(host, ComposeNewcomer(host, {"Cid", 0}, 1, 0).block, "cid");
    EXPECT_EQ(host.vessels.Count(), before + 1);
    EXPECT_EQ(host.vessels.Find(cid)->name, "Cid");
    EXPECT_EQ(host.vessels.Find(cid)->team, 0);
}

TEST_F(GameSetup, NoFighterHighEnoughForTheEchelonRefusesTheNewcomer) {
    scenario::LoadScenarioText(host, OneFighterAt(300), "low.scn");
    EXPECT_THROW(ComposeNewcomer(host, {"Cid", 0}, 1, 0), Error);
    scenario::LoadScenarioText(host, OneFighterAt(2000), "high.scn");
    EXPECT_NO_THROW(ComposeNewcomer(host, {"Cid", 0}, 1, 0));
}

TEST_F(GameSetup, ABlockThatDoesNotLoadIsRefusedAndLeavesNothingBehind) {
    scenario::LoadScenario(host, CORVEX_DATA "/scenarios/skirmish.scn");
    const std::size_t before = host.vessels.Count();
    EXPECT_THROW(JoinFighter(host, "VESSEL Cid:Corvex\n  RELATIVE \"Nobody\" 0 0 0\nEND\n", "cid"), Error);
    EXPECT_THROW(JoinFighter(host, "VESSEL A:Corvex\n  RELATIVE \"Player\" 100 0 0\nEND\nVESSEL B:Corvex\n  RELATIVE \"Player\" 200 0 0\nEND\n", "two"),
                 Error);
    EXPECT_EQ(host.vessels.Count(), before);
}

}  // namespace
}  // namespace host::net

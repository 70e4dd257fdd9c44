// A quick battle at each difficulty: every hostile fighter, and no other, flies at the chosen skill.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "scenario/Document.h"
#include "scenario/Scenario.h"
#include "window/ui/QuickBattle.h"

namespace {

class QuickBattleTest : public GameTest {};

TEST_F(QuickBattleTest, EachDifficultyFliesTheHostilesAtItsSkillAndLeavesThePlayerAlone) {
    const std::string battle = host::scenario::ReadScenarioFile(CORVEX_SCENARIO_DIR "/skirmish.scn");
    for (int skill = 0; skill < static_cast<int>(host::kDifficulties.size()); ++skill) {
        SCOPED_TRACE(host::kDifficulties[skill]);
        host.Reset();
        LoadText(host::QuickBattleText(battle, skill), "quick-battle.scn");
        int hostiles = 0;
        for (const host::VesselRecord* rec : host.vessels.InOrder()) {
            const Corvex& fighter = Fighter(rec->handle);
            if (fighter.team > 0) {
                ++hostiles;
                EXPECT_EQ(fighter.skill, skill) << rec->name;
            } else {
                EXPECT_EQ(fighter.skill, 3) << "the player's own line stays";
            }
        }
        EXPECT_EQ(hostiles, 4);
        // The saved game says so too.
        std::vector<std::string> warnings;
        const std::string saved = host::scenario::ScenarioText(host, warnings);
        const std::string line = "SKILL " + std::to_string(skill);
        std::size_t count = 0;
        for (std::size_t at = saved.find(line); at != std::string::npos; at = saved.find(line, at + 1)) ++count;
        EXPECT_EQ(count, skill == 0 ? 0u : skill == 3 ? 5u : 4u) << saved;
    }
}

}  // namespace

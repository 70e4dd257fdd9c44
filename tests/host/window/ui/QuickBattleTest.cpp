// A quick battle at each difficulty and with each count of fighters a side: every hostile fighter,
// and no other, flies at the chosen skill, and each side flies as many as were asked for.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "physics/Frames.h"
#include "scenario/Document.h"
#include "scenario/Scenario.h"
#include "window/ui/QuickBattle.h"

namespace {

class QuickBattleTest : public GameTest {};

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(QuickBattleTest, EachDifficultyFliesTheHostilesAtItsSkillAndLeavesThePlayerAlone) {
    const std::string battle = host::scenario::ReadScenarioFile(CORVEX_SCENARIO_DIR "/skirmish.scn");
    EXPECT_EQ(host::SidesOf(battle).friends, 1);
    EXPECT_EQ(host::SidesOf(battle).enemies, 4);
    for (int skill = 0; skill < static_cast<int>(host::kDifficulties.size()); ++skill) {
        SCOPED_TRACE(host::kDifficulties[skill]);
        host.Reset();
        LoadText(host::QuickBattleText(battle, skill, {1, 4}), "quick-battle.scn");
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
        EXPECT_EQ(Occurrences(saved, "SKILL " + std::to_string(skill)), skill == 0 ? 0u : skill == 3 ? 5u : 4u) << saved;
    }
}

// More fighters fly in echelon off their side's leaders, fewer leave the player and the leaders
// others fly off; the saved game holds each side's count.
TEST_F(QuickBattleTest, EachSideFliesAsManyFightersAsAsked) {
    const struct {
        const char* battle;
        host::Sides wanted;
    } cases[] = {{"skirmish", {1, 1}}, {"skirmish", {1, 3}}, {"skirmish", {3, 4}}, {"skirmish", {8, 8}},
                 {"duel", {1, 8}},     {"duel", {2, 1}},     {"furball", {1, 1}},  {"furball", {8, 2}}};
    for (const auto& c : cases) {
        const std::string path = std::string(CORVEX_SCENARIO_DIR "/") + c.battle + ".scn";
        SCOPED_TRACE(std::string(c.battle) + " " + std::to_string(c.wanted.friends) + " v " + std::to_string(c.wanted.enemies));
        const std::string text = host::QuickBattleText(host::scenario::ReadScenarioFile(path), 2, c.wanted);
        EXPECT_EQ(host::SidesOf(text).friends, c.wanted.friends);
        EXPECT_EQ(host::SidesOf(text).enemies, c.wanted.enemies);
        host.Reset();
        LoadText(text, "quick-battle.scn");
        ASSERT_NE(host.vessels.FindByName("Player"), nullptr) << "the player's fighter was dropped";
        ASSERT_EQ(host.view.focus, host.vessels.FindByName("Player")->handle);
        int friends = 0, enemies = 0;
        for (const host::VesselRecord* rec : host.vessels.InOrder()) {
            const Corvex& fighter = Fighter(rec->handle);
            (fighter.team > 0 ? enemies : friends) += 1;
            if (fighter.team > 0) {
                EXPECT_EQ(fighter.skill, 2) << rec->name;
            }
            // Every fighter flies clear of every other, in the air.
            EXPECT_GT(host::physics::Altitude(rec->body.state.pos), 500) << rec->name;
            for (const host::VesselRecord* other : host.vessels.InOrder()) {
                if (other != rec) {
                    EXPECT_GT(glm::length(other->body.state.pos - rec->body.state.pos), 100) << rec->name << " " << other->name;
                }
            }
        }
        EXPECT_EQ(friends, c.wanted.friends);
        EXPECT_EQ(enemies, c.wanted.enemies);
        std::vector<std::string> warnings;
        const std::string saved = host::scenario::ScenarioText(host, warnings);
        EXPECT_EQ(Occurrences(saved, ":Corvex"), static_cast<std::size_t>(c.wanted.friends + c.wanted.enemies));
    }
}

}  // namespace

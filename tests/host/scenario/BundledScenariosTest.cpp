// The scenarios that ship with the game load cleanly, give the player a side of their own and
// start the player flying with the engine at full.
#include <filesystem>

#include "ScenarioTest.h"

namespace {

TEST_F(ScenarioTest, BundledScenariosLoadWithThePlayerAloneOnTeamZeroAtFullThrottle) {
    int scenarios = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CORVEX_SCENARIO_DIR)) {
        if (entry.path().extension() != ".scn") continue;
        ++scenarios;
        SCOPED_TRACE(entry.path().filename().string());
        host.Reset();
        host.modules.SetSearchPath({CORVEX_MODULE_DIR});
        const auto report = host::scenario::LoadScenario(host, entry.path());
        EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
        // Every fighter of team 0 or below is the player's: losing one costs a life and respawns as
        // the player's fighter with the view, so a second one would pull the view away.
        int playerSide = 0;
        for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
            OBJHANDLE vessel = oapiGetVesselByIndex(i);
            if (Record(vessel).className != "Corvex") continue;
            const Corvex& fighter = Fighter(vessel);
            if (fighter.team > 0) continue;
            ++playerSide;
            EXPECT_EQ(vessel, oapiGetFocusObject()) << fighter.GetName() << " is on the player's team";
        }
        EXPECT_EQ(playerSide, 1);
        // A first minute without a key pressed is survived: the player's engine starts at full.
        const OBJHANDLE player = oapiGetFocusObject();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(oapiGetVesselInterface(player)->GetThrusterGroupLevel(THGROUP_MAIN), 1);
    }
    EXPECT_GE(scenarios, 1) << "no scenario in " << CORVEX_SCENARIO_DIR;
}

}  // namespace

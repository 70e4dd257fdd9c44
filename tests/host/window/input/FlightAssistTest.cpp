// A new player who touches nothing: the bundled scenario's engine and the window's flight assist
// keep the fighter flying.
#include <string>

#include "HostFixture.h"
#include "hud/FlightReadings.h"
#include "scenario/Scenario.h"
#include "window/input/FlightControls.h"

namespace {

class FlightAssistTest : public HostTest {
protected:
    // Steps the skirmish for `seconds` with the window's controls as they are, hands off.
    void Fly(host::FlightControls& controls, double seconds) {
        const double end = host.clock.Now() + seconds;
        while (host.clock.Now() < end) {
            host::ApplyFlightControls(host, controls, host.clock.step);
            host.Step();
        }
    }
    std::string FocusName() {
        const host::VesselRecord* rec = host.vessels.Find(host.view.focus);
        return rec ? rec->name : "";
    }
};

TEST_F(FlightAssistTest, TheSkirmishStartsWithTheEngineAtFull) {
    host::scenario::LoadScenario(host, CORVEX_SCENARIO_DIR "/skirmish.scn");
    const host::FlightReadings r = host::ReadFlight(Record(host.view.focus));
    EXPECT_EQ(r.mainThrottle, 1);
    EXPECT_EQ(r.hoverThrottle, 0);
    EXPECT_GT(r.airspeed, 150);
}

TEST_F(FlightAssistTest, HandsOffTheFirstMinuteIsSurvived) {
    host::scenario::LoadScenario(host, CORVEX_SCENARIO_DIR "/skirmish.scn");
    const OBJHANDLE player = host.view.focus;
    host::FlightControls controls;
    Fly(controls, 60);
    ASSERT_EQ(host.view.focus, player) << "the player's first fighter is gone: " << FocusName();
    const host::FlightReadings r = host::ReadFlight(Record(player));
    EXPECT_GT(r.altitude, 1500) << "it holds its height well enough for a person to take over";
    EXPECT_GT(r.airspeed, 120);
}

TEST_F(FlightAssistTest, AFighterAtRestInTheAirWithItsEngineOffFliesAway) {
    // As the game respawns the player: where the wreck was, at rest, the engine off.
    for (const int altitude : {1200, 600}) {
        SCOPED_TRACE(altitude);
        host.Reset();
        host.modules.SetSearchPath({CORVEX_MODULE_DIR});
        host::scenario::LoadScenarioText(host, "FOCUS P\nVESSEL P:Corvex\n  LATITUDE 46.5\n  LONGITUDE 7.5\n  ALTITUDE " +
                                             std::to_string(altitude) + "\n  AIRSPEED 0\n  FLYING\n  THROTTLE 0\nEND\n",
                                         "respawn.scn");
        const OBJHANDLE player = host.view.focus;
        host::FlightControls controls;
        Fly(controls, 60);
        ASSERT_EQ(host.view.focus, player) << "crashed: " << FocusName();
        const host::FlightReadings r = host::ReadFlight(Record(player));
        EXPECT_GT(r.airspeed, 150);
        EXPECT_GT(r.altitude, 0.5 * altitude);
    }
}

TEST_F(FlightAssistTest, WithoutTheAssistTheFighterSinksAway) {
    // What the assist is for: trimmed for nothing, the fighter's nose follows its sinking path.
    host::scenario::LoadScenario(host, CORVEX_SCENARIO_DIR "/skirmish.scn");
    host::FlightControls controls;
    controls.assist = false;
    Fly(controls, 30);
    EXPECT_LT(host::ReadFlight(Record(host.view.focus)).altitude, 2000);
}

}  // namespace

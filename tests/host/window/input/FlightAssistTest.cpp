// A new player who touches nothing: the bundled scenario's engine and the window's flight assist
// keep the fighter flying, and the assist never fights the pilot.
#include <algorithm>
#include <cmath>

#include "FlightFixture.h"
#include "hud/FlightReadings.h"
#include "scenario/Scenario.h"

namespace {

constexpr double kDeg = M_PI / 180;

host::FlightReadings Focus(const host::Host& host) { return host::ReadFlight(Record(host.view.focus)); }

class FlightAssistTest : public FlightTest {
protected:
    // A minute hands off, with the mouse aim or the assist: the player's fighter is still there.
    void FlyAMinuteHandsOff(bool mouseAim) {
        const OBJHANDLE player = host.view.focus;
        host::FlightControls controls;
        controls.mouseAim = mouseAim;
        Fly(controls, 60);
        ASSERT_EQ(host.view.focus, player) << "the player's fighter is gone: " << FocusName();
    }
};

TEST_F(FlightAssistTest, TheSkirmishStartsWithTheEngineAtFull) {
    host::scenario::LoadScenario(host, CORVEX_SCENARIO_DIR "/skirmish.scn");
    const host::FlightReadings r = Focus(host);
    EXPECT_EQ(r.mainThrottle, 1);
    EXPECT_EQ(r.hoverThrottle, 0);
    EXPECT_GT(r.airspeed, 150);
}

TEST_F(FlightAssistTest, HandsOffTheFirstMinuteIsSurvived) {
    for (const bool mouseAim : {false, true}) {
        SCOPED_TRACE(mouseAim ? "mouse aim" : "assist");
        host.Reset();
        host.modules.SetSearchPath({CORVEX_MODULE_DIR});
        host::scenario::LoadScenario(host, CORVEX_SCENARIO_DIR "/skirmish.scn");
        ASSERT_NO_FATAL_FAILURE(FlyAMinuteHandsOff(mouseAim));
        const host::FlightReadings r = Focus(host);
        EXPECT_GT(r.altitude, 1500) << "it holds its height well enough for a person to take over";
        EXPECT_GT(r.airspeed, 120);
    }
}

TEST_F(FlightAssistTest, AFighterAtRestInTheAirWithItsEngineOffFliesAway) {
    // As the game respawns the player: where the wreck was, at rest, the engine off.
    for (const int altitude : {1200, 600})
        for (const bool mouseAim : {false, true}) {
            SCOPED_TRACE(std::to_string(altitude) + (mouseAim ? " m, mouse aim" : " m, assist"));
            StartFlying(altitude, 0, "  THROTTLE 0\n");
            ASSERT_NO_FATAL_FAILURE(FlyAMinuteHandsOff(mouseAim));
            const host::FlightReadings r = Focus(host);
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
    EXPECT_LT(Focus(host).altitude, 2000);
}

TEST_F(FlightAssistTest, ANosePushedDownAndReleasedComesBackGently) {
    StartFlying(3000, 200);
    host::FlightControls controls;
    controls.Press(host::WindowControl::PitchDown, true);
    for (int i = 0; i < 5 * 128 && Focus(host).pitch > -19 * kDeg; ++i) Fly(controls, host.clock.step);
    ASSERT_LT(Focus(host).pitch, -19 * kDeg);
    controls.Press(host::WindowControl::PitchDown, false);
    double highest = -M_PI, mostG = 0;
    Fly(controls, 15, [&] {
        const host::FlightReadings r = Focus(host);
        highest = std::max(highest, r.pitch);
        mostG = std::max(mostG, r.loadFactor);
    });
    EXPECT_LT(highest, 5 * kDeg) << "the nose rebounds past level";
    EXPECT_LT(mostG, 2.2) << "the assist pulls harder than 2 g";
    EXPECT_GT(Focus(host).pitch, -5 * kDeg) << "the nose came back";
}

TEST_F(FlightAssistTest, ASteepClimbLeftAloneEasesTowardsLevel) {
    StartFlying(3300, 220, "  PITCH 80\n  THROTTLE 1\n");
    host::FlightControls controls;
    double mostG = 0;
    Fly(controls, 15, [&] { mostG = std::max(mostG, Focus(host).loadFactor); });
    const host::FlightReadings r = Focus(host);
    EXPECT_LT(std::abs(r.pitch), 30 * kDeg);
    // Held at 80 degrees, the climb would reach 7.7 km.
    EXPECT_LT(r.altitude, 6000) << "it climbs on";
    EXPECT_LT(mostG, 2.2);
}

}  // namespace

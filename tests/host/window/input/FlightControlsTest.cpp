// The player's stick through the window's flight controls, flown by the real physics.
#include <cmath>

#include "HostFixture.h"
#include "io/ReplayFile.h"
#include "replay/Recorder.h"
#include "scenario/Document.h"
#include "scenario/Scenario.h"
#include "window/input/FlightControls.h"

namespace {

using host::WindowControl;

constexpr double kDeg = M_PI / 180;

// Pitch and bank held together against a twin left alone: each axis turns the fighter.
TEST_F(HostTest, PitchAndBankHeldTogetherBothAct) {
    OBJHANDLE pilot = Create("Pilot", "Corvex", StatusAt(2000, 0, 150));
    OBJHANDLE twin = Create("Twin", "Corvex", StatusAt(2000, 5000, 150));
    host.view.focus = pilot;
    host::FlightControls controls;
    controls.Press(WindowControl::PitchUp, true);
    controls.Press(WindowControl::BankRight, true);
    for (int i = 0; i < 128; ++i) {
        host::ApplyFlightControls(host, controls, host.clock.step);
        host.Step();
    }
    VESSEL* flown = oapiGetVesselInterface(pilot);
    VESSEL* alone = oapiGetVesselInterface(twin);
    EXPECT_GT(flown->GetPitch() - alone->GetPitch(), 2 * kDeg) << "the nose rose";
    EXPECT_GT(std::abs(flown->GetBank() - alone->GetBank()), 2 * kDeg) << "the wings rolled";
}

// The stick and throttle mixed in the window are what a recording keeps: the replay flies the
// same flight to the byte.
TEST_F(HostTest, MixedStickAndThrottleFromTheWindowReplayExactly) {
    const std::string path = std::string(CORVEX_WINDOW_TEST_DATA) + "/gunnery.scn";
    const std::string scenario = host::scenario::ReadScenarioFile(path);
    auto saved = [this] {
        std::vector<std::string> warnings;
        return host::scenario::ScenarioText(host, warnings);
    };
    host.Reset();
    host.modules.SetSearchPath({CORVEX_MODULE_DIR});
    host::scenario::LoadScenarioText(host, scenario, path);
    host::Recorder recorder;
    recorder.Start(host, scenario, path);
    host::FlightControls controls;
    for (int i = 0; i < 384; ++i) {
        controls.Press(WindowControl::PitchUp, i >= 20 && i < 200);
        controls.Press(WindowControl::BankLeft, i >= 100 && i < 300);
        controls.Press(WindowControl::YawRight, i >= 150 && i < 180);
        controls.Press(WindowControl::ThrottleDown, i >= 50 && i < 90);
        host::ApplyFlightControls(host, controls, host.clock.step);
        host.Step();
    }
    const std::string flown = saved();
    const std::string file = host::ReplayText(recorder.Finish(host));

    host.Reset();
    host.modules.SetSearchPath({CORVEX_MODULE_DIR});
    PlayReplay(host, file, "window.replay");
    EXPECT_NE(file.find("PITCH 1"), std::string::npos) << file;
    EXPECT_NE(file.find("BANK -1"), std::string::npos) << file;
    EXPECT_NE(file.find("THROTTLE"), std::string::npos) << file;
    EXPECT_EQ(saved(), flown);
}

}  // namespace

// The player's stick through the window's flight controls, flown by the real physics.
#include <cmath>

#include "HostFixture.h"
#include "window/FlightControls.h"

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

}  // namespace

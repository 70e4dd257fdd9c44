// The player's fighter flown through the window's flight controls by the real physics and the
// real fighter module.
#pragma once

#include <string>

#include "HostFixture.h"
#include "window/input/FlightControls.h"

class FlightTest : public HostTest {
protected:
    // A fresh host with one fighter, the player's, flying level on a heading of north with its
    // engine at full, or as the scenario lines after the position say.
    void StartFlying(double altitude, double airspeed, const std::string& more = "  THROTTLE 1\n");
    // Steps the host for `seconds` with the controls as they are, calling `watch` after each step.
    template <typename Watch>
    void Fly(host::FlightControls& controls, double seconds, Watch watch) {
        const double end = host.clock.Now() + seconds;
        while (host.clock.Now() < end) {
            host::ApplyFlightControls(host, controls, host.clock.step);
            host.Step();
            watch();
        }
    }
    void Fly(host::FlightControls& controls, double seconds) {
        Fly(controls, seconds, [] {});
    }
    std::string FocusName();
};

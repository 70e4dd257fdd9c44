/*
 * StartFlying resets the host, points module loading at the module directory before any load, then
 * builds and loads a one-vessel scenario from text; FocusName reads the focused vessel's record.
 */
#include "FlightFixture.h"

#include "scenario/Scenario.h"

void FlightTest::StartFlying(double altitude, double airspeed, const std::string& more) {
    host.Reset();
    host.modules.SetSearchPath({CORVEX_MODULE_DIR});
    host::scenario::LoadScenarioText(host,
                                     "FOCUS P\nVESSEL P:Corvex\n  LATITUDE 46.5\n  LONGITUDE 7.5\n  ALTITUDE " +
                                         std::to_string(altitude) + "\n  AIRSPEED " + std::to_string(airspeed) +
                                         "\n  FLYING\n" + more + "END\n",
                                     "flight.scn");
}

std::string FlightTest::FocusName() {
    // An empty name when the focus has no vessel record.
    const host::VesselRecord* rec = host.vessels.Find(host.view.focus);
    return rec ? rec->name : "";
}

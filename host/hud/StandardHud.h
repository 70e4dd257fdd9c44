// The host's own HUD, drawn for every vessel whose module does not replace it: a boresight cross
// at the HUD centre, a pitch ladder with the horizon, and the flight instruments (heading,
// airspeed, altitude and vertical speed, throttles, propellant, angle of attack, load factor) with
// a pull-up warning when the ground is near at the present sink rate.
#pragma once

#include "HostTypes.h"

namespace host {

struct FlightReadings;
struct VesselRecord;

// The pitch ladder's rungs show up to this fraction of the HUD's height above and below its centre.
constexpr double kLadderReach = 0.3;

// The boresight cross, and the instruments of the vessel's record if there is one, laid out on the
// whole frame of hdc's canvas even when the vessel was handed only a part of it.
void DrawStandardHud(const VesselRecord* rec, const HUDPAINTSPEC& spec, HDC hdc);
// The top of the pull-up warning: above the boresight, below the fighter's edge arrow at its area's top.
int PullUpY(const HUDPAINTSPEC& spec);
void DrawInstruments(const FlightReadings& readings, const HUDPAINTSPEC& spec, HDC hdc);

}  // namespace host

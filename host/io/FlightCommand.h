// A flight control the player hands the focus vessel: an attitude axis or the main throttle at a
// level. Windows, controllers and replays all give them the same way, so a recording holds them.
#pragma once

namespace host {

// Attitude axes in the order the host numbers them (pitch 0, yaw 1, bank 2), then the throttle.
enum class FlightAxis { Pitch, Yaw, Bank, Throttle };

struct FlightCommand {
    FlightAxis axis = FlightAxis::Pitch;
    double level = 0;  // attitude: -1 to 1; throttle: the main engine's level, 0 to 1
};

// "pitch", "yaw", "bank", "throttle".
const char* FlightAxisName(FlightAxis axis);
// The name in any letter case. False if it is none.
bool ParseFlightAxis(const char* text, FlightAxis& axis);

}  // namespace host

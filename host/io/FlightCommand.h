// A flight control the player hands the focus vessel: an attitude axis, the main throttle or the
// hover engine at a level. Windows, controllers and replays all give them the same way, so a recording holds them.
#pragma once

namespace host {

// Attitude axes in the order the host numbers them (pitch 0, yaw 1, bank 2), then the engines.
enum class FlightAxis { Pitch, Yaw, Bank, Throttle, Hover };
constexpr int kFlightAxisCount = 5;  // for tables by axis

struct FlightCommand {
    FlightAxis axis = FlightAxis::Pitch;
    double level = 0;  // attitude: -1 to 1; throttle and hover: the engine's level, 0 to 1
};

// An engine's level runs from 0, an attitude axis's from -1; both to 1.
inline double LowestLevel(FlightAxis axis) { return axis == FlightAxis::Throttle || axis == FlightAxis::Hover ? 0 : -1; }

// "pitch", "yaw", "bank", "throttle", "hover".
const char* FlightAxisName(FlightAxis axis);
// The name in any letter case. False if it is none.
bool ParseFlightAxis(const char* text, FlightAxis& axis);

}  // namespace host

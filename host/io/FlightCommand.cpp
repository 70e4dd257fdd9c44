/*
 * Maps each FlightAxis to its lowercase name by its position in one table, and parses a name back
 * into the axis in any letter case.
 */
#include "FlightCommand.h"

#include <strings.h>

#include <iterator>

namespace host {

namespace {

constexpr const char* kNames[] = {"pitch", "yaw", "bank", "throttle", "hover"};
// Adding an axis without adding its name stops the build here.
static_assert(std::size(kNames) == kFlightAxisCount);

}  // namespace

const char* FlightAxisName(FlightAxis axis) { return kNames[static_cast<int>(axis)]; }

bool ParseFlightAxis(const char* text, FlightAxis& axis) {
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
        if (strcasecmp(text, kNames[i]) == 0) {
            axis = static_cast<FlightAxis>(i);
            return true;
        }
    return false;
}

}  // namespace host

// The one way the player's flight controls reach the focus vessel.
#pragma once

#include "io/FlightCommand.h"

namespace host {

class Host;

// Applies the command to the focus vessel now, between two steps, and tells the event bus, so a
// recording keeps it. A level beyond its range counts as the range's end; nothing happens without
// a focus vessel or with a level that is not a number.
void CommandFocus(Host& host, const FlightCommand& command);

struct VesselRecord;
// The same for one vessel, told as the input of a networked player's slot (-1: the focus's).
void CommandVessel(Host& host, VesselRecord& rec, const FlightCommand& command, int slot);

}  // namespace host

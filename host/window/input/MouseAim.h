// The mouse aim's marker: a direction in the world the mouse moves and the fly-by-wire flies the
// nose to. It stays put in the world while the fighter turns, and the external camera looks along it.
#pragma once

#include <glm/glm.hpp>

namespace host {

class Host;
struct FlightControls;

// The direction the marker points, global frame, unit; the focus vessel's nose until the mouse has
// moved it (or while the keys fly). Zero without a focus vessel.
glm::dvec3 AimOf(const Host& host, const FlightControls& controls);
// The marker on the nose's heading, `elevation` radians above the horizon.
void AimAt(const Host& host, FlightControls& controls, double elevation);
// Turns the marker `right` radians round the local vertical and `up` radians towards it, never
// past 85 degrees above or below the horizon.
void MoveAim(const Host& host, FlightControls& controls, double right, double up);
// The external camera behind the marker, looking along it over the fighter.
void FollowAim(Host& host, const FlightControls& controls);

}  // namespace host

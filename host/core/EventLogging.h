// The host's events as a JSON-lines log (io/EventLog.h), naming vessels from its registry.
#pragma once

#include <cmath>
#include <ostream>

#include "Host.h"
#include "physics/Frames.h"
#include "io/EventLog.h"

namespace host {

// Hands the host's events to the JSON-lines writer with a lookup from handle to vessel; a handle
// no longer in the registry gives no name, so the event is written without one.
inline void LogEvents(Host& host, std::ostream& out) {
    LogEvents(host.events, [&host](OBJHANDLE handle) -> std::optional<VesselName> {
        const VesselRecord* rec = host.vessels.Find(handle);
        if (!rec) return std::nullopt;
        const physics::RigidState& state = rec->body.state;
        const physics::EquPos where = physics::ToEquPos(state.pos);
        // The global velocity turned into the vessel's horizon frame by the transpose of
        // HorizonToGlobal at its position.
        const glm::dvec3 velocity = glm::transpose(physics::HorizonToGlobal(state.pos)) * state.vel;
        // Latitude and longitude come in radians and are logged in degrees: 0.5 rad becomes about
        // 28.65.
        constexpr double kDegrees = 180 / M_PI;
        return VesselName{rec->name, rec->className,
                          VesselMotion{where.lat * kDegrees, where.lng * kDegrees, physics::Altitude(state.pos),
                                       velocity.x, velocity.y, velocity.z}};
    }, out);
}

}  // namespace host

// The event log: what the host observed, one JSON object a line, for tests, replays and players
// who want to know what happened. Every line has the simulation time "t" and the "event":
//
//   created, deleted  "vessel", and "during": the vessel in whose callback it happened, or null
//   annotation        "text", "during"
//   focus             "vessel": the one with the input focus now, or null for none; "during"
//   camera            "target" (or null), "mode" ("cockpit" or "external"), "distance"; "during"
//   meshes-cleared    "vessel" whose look was wiped (a wreck's is), "during"
//   message           "text": what the message line told the player (a fighter shot down, ...)
//   game over         "during": the game said it is over (oapiEndGame)
//   key               "key" (its name, or null), "code", "down", and "vessel": the focus vessel
//                     that received it, or null when none had the focus; "repeat": true on a
//                     held key's repeat, which the keyboard makes by itself
//   log               "text" a module wrote to the host's log, "vessel" it is about (or null),
//                     "at": where that vessel is and how it moves (so a "destroyed" line says
//                     where and how fast it went down), "during"
//   control           "control" (pitch, yaw, bank or throttle), "level", "vessel": the player's
//                     flight control handed to the focus vessel between two steps
//
// "at" is {"lat", "lng" (degrees), "alt" (m), "east", "up", "north" (m/s)}.
// A vessel is {"id", "name", "class"}. Names repeat (every respawn is "PLAYER"), so the id, a
// number given to each vessel in the order the log first meets it, tells them apart.
//
// To keep one, open the file and subscribe before the run; it logs until the bus is cleared:
//     std::ofstream log(path);
//     host::LogEvents(host, log);   (core/EventLogging.h)
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "HostTypes.h"
#include "base/Events.h"

namespace host {

// Where a vessel is and how it moves: degrees of latitude and longitude, metres above the
// ground's datum; m/s east, up and north.
struct VesselMotion {
    double lat, lng, alt;
    double east, up, north;
};

struct VesselName {
    std::string name, className;
    std::optional<VesselMotion> motion;
};
// Who a vessel is while it is on record; nothing once it is gone.
using FindVessel = std::function<std::optional<VesselName>(OBJHANDLE)>;

void LogEvents(EventBus& events, FindVessel findVessel, std::ostream& out);

}  // namespace host

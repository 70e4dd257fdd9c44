/*
 * Flight commands reach a vessel here: CommandFocus looks up the focus vessel and passes the
 * command on as slot -1, and CommandVessel checks the level, holds it in range, tells the event
 * bus, then sets the matching thruster group or attitude level.
 */
#include "FlightControl.h"

#include <algorithm>
#include <cmath>

#include "Host.h"
#include "ThrusterLevels.h"

namespace host {

void CommandFocus(Host& host, const FlightCommand& command) {
    if (VesselRecord* rec = host.vessels.Find(host.view.focus)) CommandVessel(host, *rec, command, -1);
}

void CommandVessel(Host& host, VesselRecord& rec, const FlightCommand& asked, int slot) {
    // std::isfinite turns away infinity as well as NaN, so neither reaches the event bus or the
    // thrusters.
    if (rec.deleted || !std::isfinite(asked.level)) return;
    // Held within its range here, so what is told is what the vessel gets.
    FlightCommand command = asked;
    // A throttle asked for 1.7 is applied and recorded as 1.0.
    command.level = std::clamp(command.level, LowestLevel(command.axis), 1.0);
    Event e{Event::Kind::FlightCommanded, host.clock.Now(), rec.handle, nullptr, rec.name, rec.className,
            static_cast<int>(command.axis)};
    e.level = command.level;
    e.slot = slot;
    // Emitted before the levels change, carrying the clamped level that is then applied.
    host.events.Emit(e);
    // Axes other than Throttle and Hover are attitude axes, handed on by their enum value.
    if (command.axis == FlightAxis::Throttle)
        SetGroupLevel(rec, THGROUP_MAIN, command.level);
    else if (command.axis == FlightAxis::Hover)
        SetGroupLevel(rec, THGROUP_HOVER, command.level);
    else
        SetAttitudeLevel(rec, static_cast<int>(command.axis), command.level);
}

}  // namespace host

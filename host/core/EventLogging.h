// The host's events as a JSON-lines log (io/EventLog.h), naming vessels from its registry.
#pragma once

#include <ostream>

#include "Host.h"
#include "io/EventLog.h"

namespace host {

inline void LogEvents(Host& host, std::ostream& out) {
    LogEvents(host.events, [&host](OBJHANDLE handle) -> std::optional<VesselName> {
        const VesselRecord* rec = host.vessels.Find(handle);
        if (!rec) return std::nullopt;
        return VesselName{rec->name, rec->className};
    }, out);
}

}  // namespace host

// The event log of a run as a file that exists only once the scenario has loaded: the events of
// the load wait in memory, so a scenario that fails to load leaves no log behind.
#pragma once

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "core/Host.h"

namespace corvex {

class EventLogFile {
public:
    // Starts logging the host's events, in memory for now.
    void Listen(host::Host& host);
    // Opens the file, writes what was logged so far and logs on into it. Throws host::Error.
    void Open(const std::string& path);

private:
    std::stringbuf pending;
    std::ofstream file;
    std::ostream log{&pending};
};

}  // namespace corvex

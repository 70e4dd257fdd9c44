// The event log of a run as a file that exists only once the scenario has loaded: the events of
// the load wait in memory, so a scenario that fails to load leaves no log behind. Each line goes to
// the disk as it is logged, into a hidden file beside the log that takes the log's place when the
// run ends, so a killed run leaves the previous log whole.
#pragma once

#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "base/OutputFile.h"
#include "core/Host.h"

namespace corvex {

class EventLogFile {
public:
    // Starts logging the host's events, in memory for now.
    void Listen(host::Host& host);
    // Opens the file, writes what was logged so far and logs on into it. Throws host::Error.
    void Open(const std::string& path);
    // Puts the log in its place. Throws host::Error naming it if any of it could not be written.
    void Finish();

private:
    // Hands each line on to the file as the log flushes it.
    class Lines : public std::stringbuf {
    public:
        std::unique_ptr<host::GrowingFile> file;

    protected:
        int sync() override;
    };

    Lines lines;
    std::ostream log{&lines};
};

}  // namespace corvex

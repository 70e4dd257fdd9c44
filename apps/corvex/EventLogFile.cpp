#include "EventLogFile.h"

#include "core/EventLogging.h"

namespace corvex {

void EventLogFile::Listen(host::Host& host) { host::LogEvents(host, log); }

void EventLogFile::Open(const std::string& path) {
    file.open(path, std::ios::binary | std::ios::trunc);
    if (!file) throw host::Error("cannot write the event log " + path);
    file << pending.str();
    log.rdbuf(file.rdbuf());
    pending.str({});
}

}  // namespace corvex

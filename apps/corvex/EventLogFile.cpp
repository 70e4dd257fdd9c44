/*
 * Holds the event log in the string buffer until Open gives it a file. Each flush of the stream
 * calls sync, which writes the buffered text and empties the buffer.
 */
#include "EventLogFile.h"

#include "core/EventLogging.h"

namespace corvex {

int EventLogFile::Lines::sync() {
    // Without a file, the text stays buffered.
    if (!file) return 0;
    file->Write(view());
    str({});
    return 0;
}

void EventLogFile::Listen(host::Host& host) { host::LogEvents(host, log); }

void EventLogFile::Open(const std::string& path) {
    lines.file = std::make_unique<host::GrowingFile>(path);
    log.flush();
}

void EventLogFile::Finish() {
    if (!lines.file) return;
    log.flush();
    const std::unique_ptr<host::GrowingFile> file = std::move(lines.file);
    file->Finish();
}

}  // namespace corvex

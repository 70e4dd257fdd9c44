// The pilot record on disk. What could not be read is never written over: a damaged file is kept
// beside the record (pilot.toml.bad-YYYYMMDD-HHMMSS) before a new one is begun. Windows playing at
// once take turns on the record through a lock file beside it (pilot.toml.lock), and each adds its
// mission to what is on disk then, so no window's missions are lost to another's older copy.
#pragma once

#include <filesystem>

#include "PilotRecord.h"

namespace host {

// A file that does not exist is a new pilot's record. A damaged one is kept aside and a new record
// holding what could be read is written in its place; the messages say what was wrong and where the
// damaged file went, or why it could not be kept aside (it is then left as it is).
PilotRecordLoad LoadPilotRecord(const std::filesystem::path& path);

// A flown mission added to the record as it is on disk now (AddMission), and written back. Returns
// the record written, with the messages of a damaged file found and kept aside. Throws host::Error
// naming the file when the record cannot be locked, kept aside or written; the mission is then not in it.
PilotRecordLoad RecordMission(const std::filesystem::path& path, const PlayerScore& score, bool won, int campaignIndex);

// Written whole or not at all; throws host::Error naming the file when it cannot.
void SavePilotRecord(const std::filesystem::path& path, const PilotRecord& record);

}  // namespace host

// A vessel's whole definition as the host recorded it, written out as text to compare with a
// reviewed copy: a changed number shows as a changed line.
#pragma once

#include <string>

#include "core/VesselRecord.h"

// Every number at full precision (the shortest text that reads back to the same double).
std::string DescribeDefinition(const host::VesselRecord& rec);

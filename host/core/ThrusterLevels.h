// How the controls set a vessel's thruster levels: whole groups, and the three attitude axes,
// which share thrusters and are mixed into each one's attitude level.
#pragma once

#include "HostTypes.h"

namespace host {

struct VesselRecord;

// Every thruster of the group to the level, held within 0..1; a NaN or a group the API does not
// have changes nothing.
void SetGroupLevel(VesselRecord& rec, THGROUP_TYPE group, double level);
// The mean level the group's thrusters run at, attitude commands included; 0 for an empty group.
double GroupLevel(const VesselRecord& rec, THGROUP_TYPE group);
// One axis (0 pitch, 1 yaw, 2 bank) to a level within -1..1, then the axes mixed again; a NaN or
// another axis changes nothing.
void SetAttitudeLevel(VesselRecord& rec, int axis, double level);
// Each axis drives the rotation group of its sign; a thruster in several groups adds up what each
// asks of it. Called again whenever the groups or an axis change.
void MixAttitude(VesselRecord& rec);

}  // namespace host

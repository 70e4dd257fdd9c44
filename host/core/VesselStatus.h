// The host's status record of a vessel, and the API's vectors in the host's own math.
#pragma once

#include <glm/glm.hpp>

#include "HostTypes.h"

namespace host {

struct VesselRecord;

inline glm::dvec3 ToGlm(const VECTOR3& v) { return {v.x, v.y, v.z}; }
inline VECTOR3 ToVector3(const glm::dvec3& v) { return {v.x, v.y, v.z}; }

VESSELSTATUS StatusOf(const VesselRecord& rec);
void ApplyStatus(VesselRecord& rec, const VESSELSTATUS& status);
// Replaces every number of the record that is not finite by 0; false if there was one.
bool MakeFinite(VESSELSTATUS& status);

}  // namespace host

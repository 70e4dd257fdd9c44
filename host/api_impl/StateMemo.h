// Readings of a vessel's state that cost trigonometry, kept for the state last read: a module
// asks for pitch, bank and heading one after another from the same state.
#pragma once

#include "core/VesselRecord.h"
#include "physics/Frames.h"

namespace host {

physics::Attitude AttitudeNow(const VesselRecord& rec);
// The local horizon's axes at a position (physics::HorizonToGlobal).
const glm::dmat3& HorizonAt(const glm::dvec3& pos);

}  // namespace host

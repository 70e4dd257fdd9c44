// Moves bodies through one step under the forces they define.
#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "Body.h"

namespace host::physics {

// One body's step: gravity, thrust, air and ground. A body whose motion stops being finite is
// stopped where it was; the result says whether that happened in this step for the first time.
bool Advance(Body& body, double dt);

// Each body in turn, each on its own: the order does not change the outcome. `onFirstFault`
// hears the index of a body whose motion broke down for the first time.
using FaultReport = std::function<void(std::size_t index)>;
void Advance(std::span<Body* const> bodies, double dt, const FaultReport& onFirstFault = {});

}  // namespace host::physics

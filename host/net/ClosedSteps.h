// The steps a player's machine has been sent closed and not yet run. The server sends each packet
// of closed steps twice, on the reliable channel and as an unreliable copy, so a step held up behind
// a lost datagram on the reliable one can come sooner on the other: each step is taken once, in
// order, from whichever copy brings it first.
#pragma once

#include <cstdint>
#include <deque>

#include "Messages.h"

namespace host::net {

enum class Taking {
    Taken,      // began at the next step needed
    Duplicate,  // every step in it was had already
    Gap,        // begins past the next step needed, or partly over steps had
};

struct ClosedSteps {
    std::deque<ClosedStep> steps;  // in order, the next to run first
    std::uint64_t end = 0;         // steps before this one were taken

    Taking Take(const Closed& closed);
};

}  // namespace host::net

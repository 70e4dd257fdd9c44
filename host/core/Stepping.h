// Whether a step is running: what changes then follows from the game, and comes again when it is
// replayed; what changes between steps is the player's.
#pragma once

namespace host {

class Host;

bool Stepping(const Host& host);

}  // namespace host

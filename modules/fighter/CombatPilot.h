// What a skilled pilot remembers between steps: the fighters around it, found a few at a time, and
// a break turn under way.
#pragma once

#include <vector>

#include "HostTypes.h"

struct PilotMemory {
    std::vector<OBJHANDLE> nearby;  // the nearest fighters within sight, refreshed a few vessels a step
    DWORD scanCursor = 0;           // next vessel index the scan looks at
    double breakUntil = -1;         // simulation time a break turn lasts to
    double breakSide = 1;           // +1 breaks right, -1 left
    double pullUpUntil = -1;        // simulation time a ground-avoidance pull lasts to
};

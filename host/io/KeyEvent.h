// A key pressed or released at a simulation time: what key scripts hold and the keyboard queues.
#pragma once

#include "HostTypes.h"

namespace host {

struct KeyEvent {
    double time = 0;   // simulation time (s) from which the event is due
    DWORD key = 0;     // OAPI_KEY_...
    bool down = true;  // pressed, or released
};

}  // namespace host

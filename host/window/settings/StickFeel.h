// How the player likes a game controller's sticks, as the settings file says.
#pragma once

namespace host {

// The travel round the centre that counts as at rest (a stick at rest seldom reads exactly 0), and
// how far a deflection moves the controls (1: all the way at full travel; more reaches full travel
// sooner).
struct StickFeel {
    double deadZone = 0.1;  // of the travel
    double sensitivity = 1;
};

}  // namespace host

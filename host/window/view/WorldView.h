// What the window makes of the world once a frame, read by the renderer and the sound alike: where
// the eye is, the puffs the particle streams left behind and the shells' effects.
#pragma once

#include "Camera.h"
#include "Particles.h"
#include "ShotEffects.h"

namespace host {

class Host;

struct WorldView {
    Eye eye;
    Particles particles;
    ShotEffects shots;
};

// Emits the particles due and finds the shots fired and burst since the last call; once a frame,
// or once a step to gather the last seconds before a screenshot.
void UpdateEffects(WorldView& view, const Host& host);
// The eye follows the host's camera, at the player's field of view (degrees, vertical).
void UpdateEye(WorldView& view, const Host& host, double fieldOfView);

}  // namespace host

/*
 * Advances the particles before the shot effects, so new flashes survive this frame's expiry pass,
 * then places the eye.
 */
#include "WorldView.h"

namespace host {

void UpdateEffects(WorldView& view, const Host& host) {
    UpdateParticles(view.particles, host);
    UpdateShotEffects(view.shots, view.particles, host);
}

void UpdateEye(WorldView& view, const Host& host, double fieldOfView) {
    view.eye = EyeOf(host, view.eye);
    view.eye.fieldOfView = fieldOfView;
}

}  // namespace host

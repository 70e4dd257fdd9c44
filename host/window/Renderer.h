// Everything the window draws, owned together so the OpenGL objects live as long as the context:
// the world (sky, ground, vessels, particles and shots) and the overlay (HUD and annotations).
#pragma once

#include <string>

#include "Backdrop.h"
#include "Camera.h"
#include "ParticleDraw.h"
#include "Particles.h"
#include "Scene.h"
#include "ScreenBatch.h"
#include "ShotEffects.h"

namespace host {

class Host;

class Renderer {
public:
    // Throws Error if a shader does not compile (an OpenGL older than 3.3).
    Renderer() = default;

    // Emits the particles due and finds the shots fired and burst since the last call; once a
    // frame, or once a step to gather the last seconds before a screenshot.
    void Update(const Host& host);
    // The world from the host's camera; the eye follows it.
    void DrawWorld(const Host& host, int width, int height);
    // The focus vessel's HUD, the annotations and the window's notice, if any.
    void DrawOverlay(Host& host, int width, int height, const std::string& notice = {});

    const Eye& eye() const { return eye_; }
    const ShotEffects& shots() const { return shots_; }

private:
    Eye eye_;
    Particles particles_;
    ShotEffects shots_;
    Backdrop backdrop_;
    VesselRenderer vessels_;
    ParticleRenderer particleRenderer_;
    ScreenRenderer screen_;
    ScreenBatch batch_;
};

double PixelsPerRadian(int height);

}  // namespace host

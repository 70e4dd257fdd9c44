// Everything the window draws, owned together so the OpenGL objects live as long as the context:
// the world (sky, ground, vessels, particles and shots) and the overlay (instruments,
// annotations and the game's texts).
#pragma once

#include <array>

#include "Backdrop.h"
#include "ParticleDraw.h"
#include "Scene.h"
#include "ScreenBatch.h"
#include "hud/HudFrame.h"
#include "hud/MfdDisplay.h"
#include "window/settings/ViewSettings.h"

namespace host {

class Host;
struct Overlay;
struct WorldView;

// The instruments of the focus vessel's cockpit as the last overlay drew them; empty when the
// view is not that cockpit.
struct Cockpit {
    HudFrame hud;
    HudFrame radar;  // the radar and the target nearest the nose
    std::array<MfdDisplay, 2> mfds;  // left and right, as their modes drew them
};

class Renderer {
public:
    // Throws Error if a shader does not compile (an OpenGL older than 3.3).
    Renderer() = default;

    ViewSettings settings;

    // The world from the view's eye, with its particles and shots.
    void DrawWorld(const Host& host, const WorldView& view, int width, int height);
    // The focus vessel's HUD, radar and MFDs, the annotations, and over them the game's own
    // overlay if there is one.
    void DrawOverlay(Host& host, int width, int height, const Overlay* game = nullptr);

    const Cockpit& cockpit() const { return cockpit_; }

private:
    Backdrop backdrop_;
    VesselRenderer vessels_;
    ParticleRenderer particleRenderer_;
    ScreenRenderer screen_;
    ScreenBatch batch_;
    Cockpit cockpit_;
};

double PixelsPerRadian(int height, double fieldOfView);
// The HUD's paint spec for a window of this size: centred, scaled to its field of view.
HUDPAINTSPEC HudSpec(int width, int height, const ViewSettings& settings);

}  // namespace host

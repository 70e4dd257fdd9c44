/*
 * Runs one frame's drawing. Update advances particles and shots. DrawWorld sets the eye and draws
 * the backdrop, the vessels and the particles in that order. DrawOverlay collects the HUD,
 * annotations and notice into one batch and draws it over the world.
 */
#include "Renderer.h"

#include <cmath>

#include "Look.h"
#include "Overlay.h"
#include "core/Host.h"
#include "hud/FocusHud.h"

namespace host {

namespace {

constexpr int kHudMode = 1;

}  // namespace

// Half the height over the tangent of half the vertical field. For a 60° field and 800 px, that is
// 400 / tan 30° ≈ 693.
double PixelsPerRadian(int height) { return 0.5 * height / std::tan(0.5 * kFieldOfViewDeg * M_PI / 180); }

void Renderer::Update(const Host& host) {
    UpdateParticles(particles_, host);
    UpdateShotEffects(shots_, particles_, host);
}

void Renderer::DrawWorld(const Host& host, int width, int height) {
    glViewport(0, 0, width, height);
    // The backdrop writes every pixel; only depth needs clearing.
    glClear(GL_DEPTH_BUFFER_BIT);
    // The previous eye is passed in, so the view holds still when no vessel is live.
    eye_ = EyeOf(host, eye_);
    const Look look = LookAt(eye_);
    const double aspect = static_cast<double>(width) / height, pixelsPerRadian = PixelsPerRadian(height);
    backdrop_.Draw(eye_, look, aspect, pixelsPerRadian);
    // In mode 0 the camera sits inside the focus vessel, so that vessel is left out.
    vessels_.Draw(host, eye_, look, aspect, pixelsPerRadian, host.view.cameraMode == 0 ? host.view.focus : nullptr);
    particleRenderer_.Draw(particles_, TracersOf(host), eye_, look, host.clock.Now(), aspect, pixelsPerRadian);
}

void Renderer::DrawOverlay(Host& host, int width, int height, const std::string& notice) {
    batch_.Clear();
    // The HUD spec gets the window size, its centre, pixels per degree and a size of height / 48
    // in whole pixels.
    const HUDPAINTSPEC spec{width, height, width / 2, height / 2, PixelsPerRadian(height) * M_PI / 180, height / 48};
    DrawHud(batch_, DrawFocusHud(host, spec, kHudMode));
    DrawAnnotations(batch_, host, width, height);
    DrawNotice(batch_, notice, height);
    // The batch is cleared at the top of this method, so it holds only this frame's overlay.
    screen_.Draw(batch_, width, height);
}

}  // namespace host

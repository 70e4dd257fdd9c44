#include "Renderer.h"

#include <algorithm>
#include <cmath>

#include "MfdPanel.h"
#include "Overlay.h"
#include "core/Host.h"
#include "hud/FocusHud.h"
#include "hud/Radar.h"
#include "window/view/Look.h"
#include "window/view/WorldView.h"

namespace host {

namespace {

constexpr int kHudMode = 1;

// The HUD belongs to the cockpit of the focus vessel: from outside, or from another vessel, the
// pilot's marks would point the wrong way.
bool InFocusCockpit(const Host& host) {
    return host.view.cameraMode == 0 && (!host.view.cameraTarget || host.view.cameraTarget == host.view.focus);
}

}  // namespace

double PixelsPerRadian(int height, double fieldOfView) { return 0.5 * height / std::tan(0.5 * fieldOfView * M_PI / 180); }

HUDPAINTSPEC HudSpec(int width, int height, const ViewSettings& settings) {
    return {width, height, width / 2, height / 2, PixelsPerRadian(height, settings.fieldOfView) * M_PI / 180,
            static_cast<int>(height / 48.0 * settings.hudScale)};
}

void Renderer::DrawWorld(const Host& host, const WorldView& view, int width, int height) {
    glViewport(0, 0, width, height);
    // The backdrop writes every pixel, yet clearing the colour as well made frames 0.3 ms faster at
    // 1024x768 on the software renderer.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Eye& eye = view.eye;
    const Look look = LookAt(eye);
    const double aspect = static_cast<double>(width) / height, pixelsPerRadian = PixelsPerRadian(height, settings.fieldOfView);
    backdrop_.Draw(eye, look, aspect, pixelsPerRadian);
    vessels_.Draw(host, eye, look, aspect, pixelsPerRadian, host.view.cameraMode == 0 ? host.view.focus : nullptr);
    particleRenderer_.Draw(view.particles, TracersOf(host, view.shots), eye, look, host.clock.Now(), aspect, pixelsPerRadian);
}

void Renderer::DrawOverlay(Host& host, int width, int height, const Overlay* game) {
    batch_.Clear();
    batch_.lineWidth = std::max(1.5f, static_cast<float>(height * settings.hudScale) / 400.0f);
    const HUDPAINTSPEC spec = HudSpec(width, height, settings);
    const bool cockpit = InFocusCockpit(host);
    HudFrame none;
    none.spec = spec;
    cockpit_.hud = cockpit ? DrawFocusHud(host, spec, kHudMode, FighterArea(spec)) : none;
    cockpit_.radar = cockpit ? DrawRadar(host, spec, cockpit_.hud) : none;
    DrawHud(batch_, cockpit_.hud, {0, 0}, settings.hudColour);
    DrawHud(batch_, cockpit_.radar, {0, 0}, settings.hudColour);
    if (game) DrawHud(batch_, game->aimMarks, {0, 0}, settings.hudColour);
    // The MFD panels cover the HUD where they overlap, as a screen in front of it would.
    screen_.Draw(batch_, width, height);
    batch_.Clear();
    for (int mfd = 0; mfd < 2; ++mfd) {
        cockpit_.mfds[mfd] = cockpit ? DrawMfd(host, mfd, MfdPanelSize(width, height)) : MfdDisplay{};
        DrawMfdPanel(batch_, cockpit_.mfds[mfd], mfd, width, height);
    }
    DrawAnnotations(batch_, host, width, height);
    screen_.Draw(batch_, width, height);
    if (!game) return;
    // A batch of its own, so the help panel's backing covers the instruments beneath it.
    batch_.Clear();
    host::DrawOverlay(batch_, *game);
    screen_.Draw(batch_, width, height);
}

}  // namespace host

/*
 * Has the focus vessel draw its HUD onto a fresh canvas, once the screen's and the area's
 * dimensions pass their checks. It also works out the middle part of the screen a fighter draws
 * its own marks in. The canvas is offset by that area's top-left corner, so the vessel's drawing
 * lands on screen pixels.
 */
#include "FocusHud.h"

#include <cmath>

#include <fmt/format.h>

#include "Vessel.h"
#include "core/Host.h"
#include "hud/HudCanvas.h"

namespace host {

namespace {

// Beyond any display, and small enough that pixel sums stay far from int overflow.
constexpr int kMaxHudPixels = 16384;

// What makes these HUD dimensions unusable, or empty if nothing does.
std::string Problem(const HUDPAINTSPEC& spec) {
    if (spec.W < 1 || spec.W > kMaxHudPixels || spec.H < 1 || spec.H > kMaxHudPixels)
        return fmt::format("a HUD of {} x {} pixels: width and height must be 1 to {}", spec.W, spec.H, kMaxHudPixels);
    if (spec.CX < 0 || spec.CX > spec.W || spec.CY < 0 || spec.CY > spec.H)
        return fmt::format("a HUD centre at ({}, {}) outside the {} x {} HUD", spec.CX, spec.CY, spec.W, spec.H);
    if (!(std::isfinite(spec.Scale) && spec.Scale > 0))
        return fmt::format("a HUD scale of {} pixels per degree: it must be a positive number", spec.Scale);
    if (spec.Markersize < 0) return fmt::format("a HUD marker size of {} pixels: it must not be negative", spec.Markersize);
    return {};
}

}  // namespace

// Handing the whole screen as the area gives an origin of (0, 0).
HudFrame DrawFocusHud(Host& host, const HUDPAINTSPEC& spec, int mode) { return DrawFocusHud(host, spec, mode, spec); }

HUDPAINTSPEC FighterArea(const HUDPAINTSPEC& screen) {
    // The area's centre is its own middle. On a 1920 x 1080 screen centred at (960, 540), the area
    // is 960 x 540 centred at (480, 270), so its corner sits at screen (480, 270).
    return {screen.W / 2, screen.H / 2, screen.W / 4, screen.H / 4, screen.Scale, screen.Markersize};
}

HudFrame DrawFocusHud(Host& host, const HUDPAINTSPEC& spec, int mode, const HUDPAINTSPEC& area) {
    // The canvas is built before the checks, so even a rejected frame comes back empty and
    // carrying the screen's spec. The origin is the screen's centre minus the area's centre.
    HudCanvas canvas(spec, {spec.CX - area.CX, spec.CY - area.CY});
    // The screen is checked first and the area only when the screen passes, so at most one problem
    // is reported.
    if (const std::string problem = Problem(spec).empty() ? Problem(area) : Problem(spec); !problem.empty()) {
        host.ReportError("cannot draw " + problem);
        return canvas.Frame();
    }
    VesselRecord* focus = host.vessels.Find(host.view.focus);
    // An absent, deleted or instance-less focus vessel gives an empty frame with nothing reported.
    if (!focus || focus->deleted || !focus->instance) return canvas.Frame();
    // Records whose callback is running, and clears it once the callback returns.
    host.inCallbackOf = focus->handle;
    focus->instance->clbkDrawHUD(mode, &area, canvas.Hdc());
    host.inCallbackOf = nullptr;
    return canvas.Frame();
}

}  // namespace host

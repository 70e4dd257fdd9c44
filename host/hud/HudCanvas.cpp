/*
 * Keeps a single live draw context, which nested canvases stack on. It also lets the host's
 * instruments draw in whole-frame pixels for a while.
 */
#include "HudCanvas.h"

#include <utility>

namespace {

HostDrawContext* live = nullptr;

}  // namespace

namespace host {

// Canvases must end in the reverse of the order they began.
HudCanvas::HudCanvas(const HUDPAINTSPEC& spec, POINT origin) : outer(live) {
    context.frame.spec = spec;
    context.origin = origin;
    live = &context;
}

HudCanvas::~HudCanvas() { live = outer; }

HostDrawContext* LiveDrawContext(HDC hdc) { return hdc && hdc == live ? live : nullptr; }

WholeFrame::WholeFrame(HDC hdc) : context(LiveDrawContext(hdc)) {
    // Zeroes the origin for this object's life; without a live context, it does nothing.
    if (context) origin = std::exchange(context->origin, POINT{0, 0});
}

WholeFrame::~WholeFrame() {
    if (context) context->origin = origin;
}

}  // namespace host

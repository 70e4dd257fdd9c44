// One HUD frame being drawn, and the draw context (HDC) that modules draw on.
#pragma once

#include "HudDraw.h"
#include "HudFrame.h"

// The object behind an HDC: what has been drawn and the pen position of MoveToEx and LineTo.
// A module handed part of the frame draws from that part's top-left corner, `origin` in the frame.
struct HostDrawContext {
    host::HudFrame frame;
    POINT pen{0, 0};
    POINT origin{0, 0};
};

namespace host {

// While a canvas lives its context is the one the drawing calls accept; any other HDC, such as one
// a module kept from an earlier frame, draws nothing.
class HudCanvas {
public:
    explicit HudCanvas(const HUDPAINTSPEC& spec, POINT origin = {0, 0});
    ~HudCanvas();
    HudCanvas(const HudCanvas&) = delete;
    HudCanvas& operator=(const HudCanvas&) = delete;

    HDC Hdc() { return &context; }
    const HudFrame& Frame() const { return context.frame; }
    void Mark(const HudMark& mark) { context.frame.marks.push_back(mark); }

private:
    HostDrawContext context;
    HostDrawContext* outer;  // the context live before this canvas, back in force after it
};

// The context behind hdc if it belongs to the live canvas, else null.
HostDrawContext* LiveDrawContext(HDC hdc);

// While it lives, drawing on hdc lands in the whole frame's pixels rather than the part the module
// was handed: the host's own instruments are laid out on the whole screen.
class WholeFrame {
public:
    explicit WholeFrame(HDC hdc);
    ~WholeFrame();
    WholeFrame(const WholeFrame&) = delete;
    WholeFrame& operator=(const WholeFrame&) = delete;
    // The whole frame's dimensions, or `handed` when hdc is no live canvas's.
    const HUDPAINTSPEC& Spec(const HUDPAINTSPEC& handed) const { return context ? context->frame.spec : handed; }

private:
    HostDrawContext* context;
    POINT origin{0, 0};
};

}  // namespace host

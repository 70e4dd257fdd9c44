// What the window draws over the world: the focus vessel's HUD, the annotations, and the texts and
// backings others hand it as plain records (the game's own overlay).
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "hud/HudFrame.h"
#include "window/settings/ViewSettings.h"

namespace host {

class Host;
struct Annotation;
struct HudFrame;
struct HudMark;
struct HudText;
struct ScreenBatch;

// The frame's pixels are taken from `at`, the top-left of where it is shown (an MFD's panel).
void DrawHud(ScreenBatch& batch, const HudFrame& frame, glm::vec2 at = {0, 0}, glm::vec3 colour = kHudGreen);
// Each annotation's text in its colour at the top-left of its rectangle, at a height that follows
// its size and the window's height, shrunk to fit the rectangle's width.
void DrawAnnotations(ScreenBatch& batch, const Host& host, int width, int height);

struct OverlayText {
    float x, y;      // pixels, top-left of the text (its top-centre when centred)
    float height;    // pixels, a line's height
    glm::vec3 colour;
    std::string text;
    bool centred = false;
    bool backed = false;  // on a dark backing of its own, for a line that must read over bright sky
};

struct OverlayBox {
    float left, top, right, bottom;  // pixels, an opaque dark backing
};

struct Overlay {
    std::vector<OverlayBox> boxes;  // drawn first
    std::vector<OverlayText> texts;
    HudFrame aimMarks;  // the mouse aim's, over the world in the HUD's colour, under the menus
    bool Shows(const std::string& text) const;  // some text of the overlay contains it
};

void DrawOverlay(ScreenBatch& batch, const Overlay& overlay);

// Where each text lands on the screen, its backing included: of the overlay, of a HUD frame shown
// at `at`, a mark's label, an annotation.
OverlayBox BoxOf(const OverlayText& text);
OverlayBox TextBox(const HudFrame& frame, const HudText& text, glm::vec2 at = {0, 0});
OverlayBox LabelBox(const HudFrame& frame, const HudMark& mark, glm::vec2 at = {0, 0});
OverlayBox AnnotationBox(const Annotation& note, int width, int height);

}  // namespace host

/*
 * Adds the focus vessel's HUD, the annotations and the window's notice to a ScreenBatch, which is
 * drawn later in one go. Positions are in window pixels. Annotations are placed by fractions of
 * the window and sized by its height.
 */
#include "Overlay.h"

#include <algorithm>
#include <cmath>

#include "ScreenBatch.h"
#include "Text.h"
#include "core/Host.h"
#include "hud/HudFrame.h"

namespace host {

namespace {

constexpr float kHudTextScale = 1.5f;
// An annotation of size 1 is this many window heights tall.
constexpr float kAnnotationLine = 1.0f / 40;

}  // namespace

// Draws every line, ellipse and text of the frame in one fixed green.
void DrawHud(ScreenBatch& batch, const HudFrame& frame) {
    batch.colour = {0.2f, 1.0f, 0.3f, 1.0f};
    auto point = [](int x, int y) { return glm::vec2(static_cast<float>(x), static_cast<float>(y)); };
    for (const HudLine& l : frame.lines) batch.Line(point(l.x0, l.y0), point(l.x1, l.y1));
    // An ellipse is drawn as a closed ring of 48 straight segments.
    constexpr int kSegments = 48;
    for (const HudEllipse& e : frame.ellipses) {
        // Centre and half-axes come from the ellipse's bounding box.
        const glm::vec2 centre = 0.5f * (point(e.left, e.top) + point(e.right, e.bottom));
        const glm::vec2 radius = 0.5f * (point(e.right, e.bottom) - point(e.left, e.top));
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = 2 * static_cast<float>(M_PI) * static_cast<float>(i) / kSegments;
            const float a1 = 2 * static_cast<float>(M_PI) * static_cast<float>(i + 1) / kSegments;
            batch.Line(centre + radius * glm::vec2(std::cos(a0), std::sin(a0)),
                       centre + radius * glm::vec2(std::cos(a1), std::sin(a1)));
        }
    }
    for (const HudText& t : frame.texts)
        DrawText(batch, static_cast<float>(t.x), static_cast<float>(t.y), kHudTextScale, t.text);
}

void DrawAnnotations(ScreenBatch& batch, const Host& host, int width, int height) {
    for (const Annotation& note : host.screen.annotations) {
        if (note.text.empty()) continue;
        // An annotation's rectangle is in fractions of the window, so it is multiplied by the
        // window's width and height.
        const float left = static_cast<float>(note.left * width), top = static_cast<float>(note.top * height);
        const float boxWidth = static_cast<float>((note.right - note.left) * width);
        // For example, size 1 in an 800 px window gives a 20 px line, divided by kTextCapHeight to
        // make the text scale.
        float scale = static_cast<float>(note.size) * kAnnotationLine * static_cast<float>(height) / kTextCapHeight;
        const float textWidth = TextWidth(note.text);
        // Text only ever shrinks to fit. A box of zero or negative width puts no limit on it.
        if (boxWidth > 0 && textWidth * scale > boxWidth) scale = boxWidth / textWidth;
        // Skips zero, negative or NaN scales, such as those from a size of 0.
        if (!(scale > 0)) continue;
        batch.colour = {static_cast<float>(note.colour.x), static_cast<float>(note.colour.y),
                        static_cast<float>(note.colour.z), 1.0f};
        DrawText(batch, left, top, scale, note.text);
    }
}

// Draws the notice at scale 2, 8 px from the left, three line heights above the bottom. An empty
// notice draws nothing.
void DrawNotice(ScreenBatch& batch, const std::string& notice, int height) {
    if (notice.empty()) return;
    batch.colour = {1.0f, 1.0f, 0.6f, 1.0f};
    DrawText(batch, 8, static_cast<float>(height) - 3 * kTextLineHeight, 2, notice);
}

}  // namespace host

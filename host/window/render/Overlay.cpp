#include "Overlay.h"

#include <algorithm>
#include <cmath>

#include "ScreenBatch.h"
#include "Text.h"
#include "core/Host.h"
#include "hud/HudFrame.h"

namespace host {

namespace {

// An annotation of size 1 is this many window heights tall.
constexpr float kAnnotationLine = 1.0f / 40;

}  // namespace

namespace {

void AddHudLines(ScreenBatch& batch, const HudFrame& frame, glm::vec2 at,
                 void (ScreenBatch::*add)(glm::vec2, glm::vec2)) {
    auto point = [at](int x, int y) { return at + glm::vec2(static_cast<float>(x), static_cast<float>(y)); };
    for (const HudLine& l : frame.lines) (batch.*add)(point(l.x0, l.y0), point(l.x1, l.y1));
    constexpr int kSegments = 48;
    for (const HudEllipse& e : frame.ellipses) {
        const glm::vec2 centre = 0.5f * (point(e.left, e.top) + point(e.right, e.bottom));
        const glm::vec2 radius = 0.5f * (point(e.right, e.bottom) - point(e.left, e.top));
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = 2 * static_cast<float>(M_PI) * static_cast<float>(i) / kSegments;
            const float a1 = 2 * static_cast<float>(M_PI) * static_cast<float>(i + 1) / kSegments;
            (batch.*add)(centre + radius * glm::vec2(std::cos(a0), std::sin(a0)),
                         centre + radius * glm::vec2(std::cos(a1), std::sin(a1)));
        }
    }
}

}  // namespace

void DrawHud(ScreenBatch& batch, const HudFrame& frame, glm::vec2 at, glm::vec3 colour) {
    // Bright marks on a dark outline, and texts on a dark backing, read over bright sky and green
    // ground alike.
    const float textScale = static_cast<float>(HudTextHeight(frame.spec)) / kTextLineHeight;
    batch.colour = {0.0f, 0.1f, 0.0f, 0.55f};
    for (const HudText& t : frame.texts) {
        const float x = at.x + static_cast<float>(t.x), y = at.y + static_cast<float>(t.y), pad = textScale;
        batch.Fill({x - pad, y - pad}, {x + TextWidth(t.text) * textScale + pad, y + kTextLineHeight * textScale});
    }
    batch.colour = {0.0f, 0.1f, 0.0f, 0.8f};
    AddHudLines(batch, frame, at, &ScreenBatch::Outline);
    batch.colour = glm::vec4(colour, 1.0f);
    AddHudLines(batch, frame, at, &ScreenBatch::Line);
    for (const HudText& t : frame.texts)
        DrawText(batch, at.x + static_cast<float>(t.x), at.y + static_cast<float>(t.y), textScale, t.text);
}

void DrawAnnotations(ScreenBatch& batch, const Host& host, int width, int height) {
    for (const Annotation& note : host.screen.annotations) {
        if (note.text.empty()) continue;
        const float left = static_cast<float>(note.left * width), top = static_cast<float>(note.top * height);
        const float boxWidth = static_cast<float>((note.right - note.left) * width);
        float scale = static_cast<float>(note.size) * kAnnotationLine * static_cast<float>(height) / kTextCapHeight;
        const float textWidth = TextWidth(note.text);
        if (boxWidth > 0 && textWidth * scale > boxWidth) scale = boxWidth / textWidth;
        if (!(scale > 0)) continue;
        batch.colour = {static_cast<float>(note.colour.x), static_cast<float>(note.colour.y),
                        static_cast<float>(note.colour.z), 1.0f};
        DrawText(batch, left, top, scale, note.text);
    }
}

bool Overlay::Shows(const std::string& text) const {
    return std::any_of(texts.begin(), texts.end(), [&](const OverlayText& t) { return t.text.find(text) != std::string::npos; });
}

void DrawOverlay(ScreenBatch& batch, const Overlay& overlay) {
    batch.colour = {0, 0, 0, 0.7f};
    for (const OverlayBox& b : overlay.boxes) batch.Fill({b.left, b.top}, {b.right, b.bottom});
    for (const OverlayText& t : overlay.texts) {
        const float scale = t.height / kTextLineHeight;
        const float x = t.centred ? t.x - 0.5f * TextWidth(t.text) * scale : t.x;
        // A dark shadow keeps the text legible over bright sky and ground.
        batch.colour = {0, 0, 0, 1};
        DrawText(batch, x + scale * 0.7f, t.y + scale * 0.7f, scale, t.text);
        batch.colour = glm::vec4(t.colour, 1);
        DrawText(batch, x, t.y, scale, t.text);
    }
}

}  // namespace host

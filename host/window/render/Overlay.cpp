/*
 * Turns HUD frames, annotations and overlay records into ScreenBatch calls. For each, dark
 * backings and outlines are issued before the bright lines and text, so the bright strokes draw
 * over them. The box functions compute the same rectangles the drawing uses, so other code can
 * tell where a text lands without drawing it. HUD lines and mark shapes are built once and passed
 * twice through a pointer to a ScreenBatch member, first as Outline and then as Line.
 */
#include "Overlay.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

#include "ScreenBatch.h"
#include "Text.h"
#include "core/Host.h"
#include "hud/HudFrame.h"
#include "window/view/TeamColour.h"

namespace host {

namespace {

// An annotation of size 1 is this many window heights tall.
constexpr float kAnnotationLine = 1.0f / 40;

}  // namespace

namespace {

// `add` is a pointer to a ScreenBatch member, so the same geometry can go once through Outline and
// once through Line.
void AddHudLines(ScreenBatch& batch, const HudFrame& frame, glm::vec2 at,
                 void (ScreenBatch::*add)(glm::vec2, glm::vec2)) {
    auto point = [at](int x, int y) { return at + glm::vec2(static_cast<float>(x), static_cast<float>(y)); };
    for (const HudLine& l : frame.lines) (batch.*add)(point(l.x0, l.y0), point(l.x1, l.y1));
    // Each ellipse is drawn as 48 chords of its outline.
    constexpr int kSegments = 48;
    for (const HudEllipse& e : frame.ellipses) {
        // Centre and radii come from the bounding box, so different widths and heights give an
        // ellipse rather than a circle.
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

const glm::vec3 kWarningRed{1.0f, 0.22f, 0.15f};

// Paint colours are dark for a HUD over the sky: lifted towards white they keep their hue and read.
glm::vec3 MarkColour(const HudMark& m) {
    if (m.warning) return kWarningRed;
    // For a team colour channel of 0.2, the result is 0.48 normally and 0.8 when bright.
    return glm::mix(TeamColourOf(m.team), glm::vec3(1), m.bright ? 0.75f : 0.35f);
}

float HudTextScale(const HudFrame& frame) { return static_cast<float>(HudTextHeight(frame.spec)) / kTextLineHeight; }

// Warnings are called out larger than the other marks' labels.
float LabelScale(const HudFrame& frame, const HudMark& m) { return (m.warning ? 1.5f : 1.0f) * HudTextScale(frame); }

void AddShape(ScreenBatch& batch, const HudMark& m, glm::vec2 c, void (ScreenBatch::*add)(glm::vec2, glm::vec2)) {
    const float h = static_cast<float>(m.half);
    // Each edge runs from the previous corner to the current one, starting from the last corner,
    // so four corners give four edges and a closed shape.
    auto polygon = [&](std::initializer_list<glm::vec2> corners) {
        const glm::vec2* last = std::prev(corners.end());
        for (const glm::vec2& p : corners) {
            (batch.*add)(c + *last, c + p);
            last = &p;
        }
    };
    switch (m.shape) {
        case HudMark::Shape::None: break;
        case HudMark::Shape::Diamond:
            polygon({{0, -h}, {h, 0}, {0, h}, {-h, 0}});
            // The target in gun reach gets a second, wider diamond: the cue to shoot.
            if (m.bright) polygon({{0, -2 * h}, {2 * h, 0}, {0, 2 * h}, {-2 * h, 0}});
            break;
        case HudMark::Shape::Blip:
        case HudMark::Shape::Above:
        case HudMark::Shape::Below:
            polygon({{-h, -h}, {h, -h}, {h, h}, {-h, h}});
            // Screen y grows downward, so Above adds a tick up from the square's top edge and
            // Below adds one down from its bottom edge.
            if (m.shape == HudMark::Shape::Above) (batch.*add)(c + glm::vec2(0, -h), c + glm::vec2(0, -3 * h));
            if (m.shape == HudMark::Shape::Below) (batch.*add)(c + glm::vec2(0, h), c + glm::vec2(0, 3 * h));
            break;
    }
}

void DrawMarks(ScreenBatch& batch, const HudFrame& frame, glm::vec2 at) {
    for (const HudMark& m : frame.marks) {
        const glm::vec2 c = at + glm::vec2(static_cast<float>(m.x), static_cast<float>(m.y));
        // The outline goes first so the coloured line draws over its middle.
        batch.colour = {0.0f, 0.05f, 0.0f, 0.8f};
        AddShape(batch, m, c, &ScreenBatch::Outline);
        batch.colour = glm::vec4(MarkColour(m), 1.0f);
        AddShape(batch, m, c, &ScreenBatch::Line);
        if (m.label.empty()) continue;
        const OverlayBox box = LabelBox(frame, m, at);
        batch.colour = {0.0f, 0.05f, 0.0f, 0.6f};
        batch.Fill({box.left, box.top}, {box.right, box.bottom});
        batch.colour = glm::vec4(MarkColour(m), 1.0f);
        // The text starts one scale unit in from the box corner, matching the padding LabelBox
        // adds.
        DrawText(batch, box.left + LabelScale(frame, m), box.top + LabelScale(frame, m), LabelScale(frame, m), m.label);
    }
}

}  // namespace

OverlayBox TextBox(const HudFrame& frame, const HudText& t, glm::vec2 at) {
    const float scale = HudTextScale(frame);
    const float x = at.x + static_cast<float>(t.x), y = at.y + static_cast<float>(t.y);
    // The box is padded by one scale unit on the left, top and right, but not at the bottom.
    return {x - scale, y - scale, x + TextWidth(t.text) * scale + scale, y + kTextLineHeight * scale};
}

OverlayBox LabelBox(const HudFrame& frame, const HudMark& m, glm::vec2 at) {
    const float scale = LabelScale(frame, m), width = TextWidth(m.label) * scale, height = kTextLineHeight * scale;
    const glm::vec2 c = at + glm::vec2(static_cast<float>(m.x), static_cast<float>(m.y));
    // A mark without a shape has its label centred on the point; otherwise the label starts half a
    // line beyond the shape's right edge, centred vertically on the point.
    const glm::vec2 topLeft = m.shape == HudMark::Shape::None
                                  ? c - glm::vec2(0.5f * width, 0)
                                  : c + glm::vec2(static_cast<float>(m.half) + 0.5f * height, -0.5f * height);
    return {topLeft.x - scale, topLeft.y - scale, topLeft.x + width + scale, topLeft.y + height};
}

void DrawHud(ScreenBatch& batch, const HudFrame& frame, glm::vec2 at, glm::vec3 colour) {
    // Bright marks on a dark outline, and texts on a dark backing, read over bright sky and green
    // ground alike.
    const float textScale = HudTextScale(frame);
    // All text backings go first, so the HUD's lines and texts draw over them.
    batch.colour = {0.0f, 0.1f, 0.0f, 0.55f};
    for (const HudText& t : frame.texts) {
        const OverlayBox b = TextBox(frame, t, at);
        batch.Fill({b.left, b.top}, {b.right, b.bottom});
    }
    batch.colour = {0.0f, 0.1f, 0.0f, 0.8f};
    AddHudLines(batch, frame, at, &ScreenBatch::Outline);
    batch.colour = glm::vec4(colour, 1.0f);
    AddHudLines(batch, frame, at, &ScreenBatch::Line);
    for (const HudText& t : frame.texts)
        DrawText(batch, at.x + static_cast<float>(t.x), at.y + static_cast<float>(t.y), textScale, t.text);
    DrawMarks(batch, frame, at);
}

float AnnotationScale(const Annotation& note, int width, int height) {
    const float boxWidth = static_cast<float>((note.right - note.left) * width);
    // At size 1, capitals are a fortieth of the window height: 20 pixels in an 800-pixel window.
    float scale = static_cast<float>(note.size) * kAnnotationLine * static_cast<float>(height) / kTextCapHeight;
    const float textWidth = TextWidth(note.text);
    // A rectangle of zero or negative width places no limit; otherwise the scale shrinks until the
    // text fits its width.
    if (boxWidth > 0 && textWidth * scale > boxWidth) scale = boxWidth / textWidth;
    return scale;
}

OverlayBox AnnotationBox(const Annotation& note, int width, int height) {
    const float scale = AnnotationScale(note, width, height);
    const float left = static_cast<float>(note.left * width), top = static_cast<float>(note.top * height);
    // An empty text, or one whose scale is not positive, gets an empty box at its top-left.
    if (note.text.empty() || !(scale > 0)) return {left, top, left, top};
    // No backing: the box is the reach of the capitals and what hangs below them.
    return {left, top, left + TextWidth(note.text) * scale, top + (kTextCapHeight + 2) * scale};
}

void DrawAnnotations(ScreenBatch& batch, const Host& host, int width, int height) {
    for (const Annotation& note : host.screen.annotations) {
        if (note.text.empty()) continue;
        const float left = static_cast<float>(note.left * width), top = static_cast<float>(note.top * height);
        const float scale = AnnotationScale(note, width, height);
        // The negated test also skips a NaN scale, which a zero-width text could produce.
        if (!(scale > 0)) continue;
        batch.colour = {static_cast<float>(note.colour.x), static_cast<float>(note.colour.y),
                        static_cast<float>(note.colour.z), 1.0f};
        DrawText(batch, left, top, scale, note.text);
    }
}

bool Overlay::Shows(const std::string& text) const {
    // A substring match: any overlay text that contains `text` counts, and an empty `text` is
    // found in any overlay that has texts.
    return std::any_of(texts.begin(), texts.end(), [&](const OverlayText& t) { return t.text.find(text) != std::string::npos; });
}

OverlayBox BoxOf(const OverlayText& t) {
    // Padding is a quarter of the line height on three sides and half that below.
    const float scale = t.height / kTextLineHeight, width = TextWidth(t.text) * scale, pad = 0.25f * t.height;
    const float left = t.centred ? t.x - 0.5f * width : t.x;
    return {left - pad, t.y - pad, left + width + pad, t.y + t.height + pad * 0.5f};
}

void DrawOverlay(ScreenBatch& batch, const Overlay& overlay) {
    // Opaque: the HUD's ladder and marks beneath would run through the panels' lines.
    batch.colour = {0.04f, 0.05f, 0.08f, 1};
    for (const OverlayBox& b : overlay.boxes) batch.Fill({b.left, b.top}, {b.right, b.bottom});
    batch.colour = {0, 0, 0, 0.6f};
    for (const OverlayText& t : overlay.texts) {
        if (!t.backed) continue;
        const OverlayBox b = BoxOf(t);
        batch.Fill({b.left, b.top}, {b.right, b.bottom});
    }
    for (const OverlayText& t : overlay.texts) {
        const float scale = t.height / kTextLineHeight;
        const float x = t.centred ? t.x - 0.5f * TextWidth(t.text) * scale : t.x;
        // A dark shadow keeps the text legible over bright sky and ground.
        batch.colour = {0, 0, 0, 1};
        // The shadow is drawn first, offset 0.7 scale units down and right, so the coloured text
        // covers all of it but its edge.
        DrawText(batch, x + scale * 0.7f, t.y + scale * 0.7f, scale, t.text);
        batch.colour = glm::vec4(t.colour, 1);
        DrawText(batch, x, t.y, scale, t.text);
    }
}

}  // namespace host

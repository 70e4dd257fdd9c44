// Flat shapes and text in screen pixels (x right, y down, from the top-left corner), gathered over
// a frame and drawn in two calls, each part over the one before: the filled backings, the wide
// outlines and the lines (all three as triangles), then the glyphs of the text, always opaque: the
// alpha of a glyph's colour is not used.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "GlProgram.h"

namespace host {

constexpr float kOutlineExtra = 2.5f;

struct ScreenVertex {
    glm::vec2 pos;
    glm::vec4 colour;
    glm::vec2 uv{0};  // in the glyph atlas, for glyphs
};

struct ScreenBatch {
    glm::vec4 colour{1, 1, 1, 1};  // of what is added next
    float lineWidth = 1.5f;        // pixels, of lines added next; outlines are kOutlineExtra wider
    std::vector<ScreenVertex> fills, outlines, lines, glyphs;

    void Line(glm::vec2 a, glm::vec2 b) { Segment(lines, a, b, lineWidth); }
    // A line drawn wide beneath the lines, so they read over any background.
    void Outline(glm::vec2 a, glm::vec2 b) { Segment(outlines, a, b, lineWidth + kOutlineExtra); }
    void Fill(glm::vec2 topLeft, glm::vec2 bottomRight) {
        const ScreenVertex a{topLeft, colour}, b{{bottomRight.x, topLeft.y}, colour}, c{bottomRight, colour},
            d{{topLeft.x, bottomRight.y}, colour};
        fills.insert(fills.end(), {a, b, c, a, c, d});
    }
    // A glyph cell of the atlas at its top-left corner and size.
    void Glyph(glm::vec2 at, glm::vec2 size, glm::vec2 uv, glm::vec2 uvSize) {
        const ScreenVertex a{at, colour, uv}, b{at + glm::vec2(size.x, 0), colour, uv + glm::vec2(uvSize.x, 0)},
            c{at + size, colour, uv + uvSize}, d{at + glm::vec2(0, size.y), colour, uv + glm::vec2(0, uvSize.y)};
        glyphs.insert(glyphs.end(), {a, b, c, a, c, d});
    }
    // A line as OpenGL draws a wide one, the two triangles of a parallelogram: its width rounded to
    // whole pixels across its major axis, through pixel centres so that lines land on whole pixels.
    void Segment(std::vector<ScreenVertex>& part, glm::vec2 a, glm::vec2 b, float width) {
        const glm::vec2 along = b - a, centre(0.5f);
        const float half = 0.5f * std::max(1.0f, std::round(width));
        const glm::vec2 side = std::abs(along.x) >= std::abs(along.y) ? glm::vec2(0, half) : glm::vec2(half, 0);
        const ScreenVertex p{a + centre + side, colour}, q{b + centre + side, colour}, r{b + centre - side, colour},
            s{a + centre - side, colour};
        part.insert(part.end(), {p, q, r, p, r, s});
    }
    void Clear() {
        fills.clear();
        outlines.clear();
        lines.clear();
        glyphs.clear();
    }
};

class ScreenRenderer {
public:
    ScreenRenderer();
    ~ScreenRenderer();
    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;
    void Draw(const ScreenBatch& batch, int width, int height);

private:
    GlProgram shapes_, glyphs_;
    GlVertexArray buffer_;
    std::vector<ScreenVertex> vertices_;  // kept, so a frame allocates nothing
    GLuint atlas_ = 0;
};

}  // namespace host

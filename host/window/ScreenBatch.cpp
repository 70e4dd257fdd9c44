/*
 * Draws a frame's flat screen shapes in window pixels with one shader. Fills, outlines, lines and
 * glyphs each get one upload and one draw call, in that order, so later parts lie over earlier
 * ones. The glyphs are shaded through a one-channel font atlas built once in the constructor.
 */
#include "ScreenBatch.h"

#include <cstddef>

#include "Text.h"

namespace host {

namespace {

// Maps pixels to clip space: x = 0 gives -1 and x = width gives +1, while y is flipped so that y =
// 0 is the top.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUv;
uniform vec2 uPixelsToClip;
out vec4 vColour;
out vec2 vUv;
void main() {
    vColour = aColour;
    vUv = aUv;
    gl_Position = vec4(aPos.x * uPixelsToClip.x - 1.0, 1.0 - aPos.y * uPixelsToClip.y, 0.0, 1.0);
}
)";

// Glyphs use the atlas's red channel as coverage on the vertex colour; other shapes use the colour
// alone.
const char* kFragment = R"(#version 330 core
in vec4 vColour;
in vec2 vUv;
out vec4 colour;
uniform sampler2D uAtlas;
uniform bool uGlyphs;
void main() { colour = uGlyphs ? vColour * texture(uAtlas, vUv).r : vColour; }
)";

}  // namespace

ScreenRenderer::ScreenRenderer() : program_("screen", kVertex, kFragment) {
    buffer_.Bind();
    // Attributes 0, 1 and 2 match the shader's locations for position, colour and atlas
    // coordinate.
    GlVertexArray::Attribute(0, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, pos));
    GlVertexArray::Attribute(1, 4, sizeof(ScreenVertex), offsetof(ScreenVertex, colour));
    GlVertexArray::Attribute(2, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, uv));
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    const std::vector<std::uint8_t> atlas = MakeGlyphAtlas();
    // Atlas rows are one byte a texel and may not be a multiple of four bytes long, so unpacking
    // is set to byte alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
    // The font is made of whole pixels: scaled, it stays crisp.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

ScreenRenderer::~ScreenRenderer() { glDeleteTextures(1, &atlas_); }

void ScreenRenderer::Draw(const ScreenBatch& batch, int width, int height) {
    program_.Use();
    // Two over the size turns pixels into the clip range's width of 2.
    program_.Set("uPixelsToClip", glm::vec2(2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height)));
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    buffer_.Bind();
    // Pixel centres, so one-pixel lines land on whole pixels.
    std::vector<ScreenVertex> outlines = batch.outlines, lines = batch.lines;
    for (ScreenVertex& v : outlines) v.pos += glm::vec2(0.5f);
    for (ScreenVertex& v : lines) v.pos += glm::vec2(0.5f);
    const std::vector<ScreenVertex>* parts[] = {&batch.fills, &outlines, &lines, &batch.glyphs};
    const GLenum modes[] = {GL_TRIANGLES, GL_LINES, GL_LINES, GL_TRIANGLES};
    // Outlines are drawn kOutlineExtra wider and before the lines, so each line sits on its own
    // border.
    const float widths[] = {1, batch.lineWidth + kOutlineExtra, batch.lineWidth, 1};
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    program_.Set("uAtlas", 0);
    for (int i = 0; i < 4; ++i) {
        // Empty parts are skipped, so a frame with nothing in a part makes no draw call for it.
        if (parts[i]->empty()) continue;
        program_.Set("uGlyphs", i == 3 ? 1 : 0);
        glLineWidth(widths[i]);
        // Each part replaces the buffer's contents before its draw.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(parts[i]->size() * sizeof(ScreenVertex)), parts[i]->data(),
                     GL_STREAM_DRAW);
        glDrawArrays(modes[i], 0, static_cast<GLsizei>(parts[i]->size()));
    }
    // The line width is reset so other drawing does not inherit it.
    glLineWidth(1.0f);
    glDisable(GL_BLEND);
}

}  // namespace host

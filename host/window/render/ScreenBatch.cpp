#include "ScreenBatch.h"

#include <cstddef>

#include "Text.h"

namespace host {

namespace {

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

// Shapes and glyphs have programs of their own: software rendering would sample the atlas at
// every pixel of a shape too, whichever branch a shared program took.
const char* kShapeFragment = R"(#version 330 core
in vec4 vColour;
out vec4 colour;
void main() { colour = vColour; }
)";

const char* kGlyphFragment = R"(#version 330 core
in vec4 vColour;
in vec2 vUv;
out vec4 colour;
uniform sampler2D uAtlas;
void main() {
    if (texture(uAtlas, vUv).r < 0.5) discard;
    colour = vColour;
}
)";

}  // namespace

ScreenRenderer::ScreenRenderer()
    : shapes_("screen shapes", kVertex, kShapeFragment), glyphs_("screen glyphs", kVertex, kGlyphFragment) {
    buffer_.Bind();
    GlVertexArray::Attribute(0, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, pos));
    GlVertexArray::Attribute(1, 4, sizeof(ScreenVertex), offsetof(ScreenVertex, colour));
    GlVertexArray::Attribute(2, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, uv));
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    const std::vector<std::uint8_t> atlas = MakeGlyphAtlas();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
    // The font is made of whole pixels: scaled, it stays crisp.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

ScreenRenderer::~ScreenRenderer() { glDeleteTextures(1, &atlas_); }

void ScreenRenderer::Draw(const ScreenBatch& batch, int width, int height) {
    // One upload: the shapes, then the glyphs.
    vertices_.clear();
    for (const std::vector<ScreenVertex>* part : {&batch.fills, &batch.outlines, &batch.lines, &batch.glyphs})
        vertices_.insert(vertices_.end(), part->begin(), part->end());
    if (vertices_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    buffer_.Bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(ScreenVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    const glm::vec2 pixelsToClip(2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height));
    const auto shapes = static_cast<GLsizei>(vertices_.size() - batch.glyphs.size());
    if (shapes > 0) {
        shapes_.Use();
        shapes_.Set("uPixelsToClip", pixelsToClip);
        glDrawArrays(GL_TRIANGLES, 0, shapes);
    }
    if (!batch.glyphs.empty()) {
        // The font's pixels are ink or not and texts are opaque: no blending, which software
        // rendering pays for at every pixel.
        glDisable(GL_BLEND);
        glyphs_.Use();
        glyphs_.Set("uPixelsToClip", pixelsToClip);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glyphs_.Set("uAtlas", 0);
        glDrawArrays(GL_TRIANGLES, shapes, static_cast<GLsizei>(batch.glyphs.size()));
    }
    glDisable(GL_BLEND);
}

}  // namespace host

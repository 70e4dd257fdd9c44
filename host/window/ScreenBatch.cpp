#include "ScreenBatch.h"

#include <cstddef>

namespace host {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColour;
uniform vec2 uPixelsToClip;
out vec4 vColour;
void main() {
    vColour = aColour;
    gl_Position = vec4(aPos.x * uPixelsToClip.x - 1.0, 1.0 - aPos.y * uPixelsToClip.y, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec4 vColour;
out vec4 colour;
void main() { colour = vColour; }
)";

}  // namespace

ScreenRenderer::ScreenRenderer() : program_("screen", kVertex, kFragment) {
    buffer_.Bind();
    GlVertexArray::Attribute(0, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, pos));
    GlVertexArray::Attribute(1, 4, sizeof(ScreenVertex), offsetof(ScreenVertex, colour));
}

void ScreenRenderer::Draw(const ScreenBatch& batch, int width, int height) {
    program_.Use();
    glUniform2f(program_.Uniform("uPixelsToClip"), 2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height));
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    buffer_.Bind();
    // Pixel centres, so one-pixel lines land on whole pixels.
    std::vector<ScreenVertex> lines = batch.lines;
    for (ScreenVertex& v : lines) v.pos += glm::vec2(0.5f);
    const std::vector<ScreenVertex>* parts[] = {&lines, &batch.triangles};
    const GLenum modes[] = {GL_LINES, GL_TRIANGLES};
    glLineWidth(1.5f);
    for (int i = 0; i < 2; ++i) {
        if (parts[i]->empty()) continue;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(parts[i]->size() * sizeof(ScreenVertex)), parts[i]->data(),
                     GL_STREAM_DRAW);
        glDrawArrays(modes[i], 0, static_cast<GLsizei>(parts[i]->size()));
    }
    glLineWidth(1.0f);
    glDisable(GL_BLEND);
}

}  // namespace host

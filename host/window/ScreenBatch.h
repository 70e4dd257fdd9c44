// Flat shapes in screen pixels (x right, y down, from the top-left corner), gathered over a frame
// and drawn in two calls: one for lines, one for triangles.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "GlProgram.h"

namespace host {

struct ScreenVertex {
    glm::vec2 pos;
    glm::vec4 colour;
};

struct ScreenBatch {
    glm::vec4 colour{1, 1, 1, 1};  // of what is added next
    std::vector<ScreenVertex> lines, triangles;

    void Line(glm::vec2 a, glm::vec2 b) { lines.insert(lines.end(), {{a, colour}, {b, colour}}); }
    // Corners in order around the quad.
    void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
        triangles.insert(triangles.end(), {{a, colour}, {b, colour}, {c, colour}, {a, colour}, {c, colour}, {d, colour}});
    }
};

class ScreenRenderer {
public:
    ScreenRenderer();
    void Draw(const ScreenBatch& batch, int width, int height);

private:
    GlProgram program_;
    GlVertexArray buffer_;
};

}  // namespace host

// A mesh made ready for smooth shading: one vertex per triangle corner with its normal.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace host {

struct Mesh;

struct ShadedVertex {
    glm::vec3 pos, normal;
};

// Corners that share a position and whose faces meet at less than kCreaseDeg share the average
// normal of those faces, weighted by their angle at the corner, so a rounded hull shades smoothly while a wing's edge
// stays sharp. Triangles with an index out of range, or of no area, are left out.
constexpr float kCreaseDeg = 50;
std::vector<ShadedVertex> ShadeSmoothly(const Mesh& mesh);

}  // namespace host

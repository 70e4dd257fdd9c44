/*
 * Turns an indexed mesh into a flat list with three vertices per triangle, each carrying a normal
 * for smooth shading. A first pass builds faces with a unit normal and the angle at each corner,
 * and drops bad triangles. A second pass groups corners by exact position. A third pass sums the
 * angle-weighted normals of the faces around each corner that lie within the crease angle of that
 * corner's own face.
 */
#include "MeshShading.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "assets/Mesh.h"

namespace host {

namespace {

struct Face {
    glm::vec3 corner[3];
    glm::vec3 normal;
    float angle[3];  // at each corner, radians
};

struct PositionOrder {
    bool operator()(const glm::vec3& a, const glm::vec3& b) const {
        if (a.x != b.x) return a.x < b.x;
        if (a.y != b.y) return a.y < b.y;
        return a.z < b.z;
    }
};

}  // namespace

std::vector<ShadedVertex> ShadeSmoothly(const Mesh& mesh) {
    std::vector<Face> faces;
    // Indexes are read in threes; one or two indexes left over at the end are ignored.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        Face face{};
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t index = mesh.triangles[t + k];
            // Once an index is out of range, `valid` stays false and the later corners are not
            // read.
            valid = valid && index < mesh.vertices.size();
            if (valid) face.corner[k] = mesh.vertices[index];
        }
        if (!valid) continue;
        const glm::vec3 areaNormal = glm::cross(face.corner[1] - face.corner[0], face.corner[2] - face.corner[0]);
        // Written as a negation so that a NaN length, as well as zero, drops the face.
        if (!(glm::length(areaNormal) > 0)) continue;
        face.normal = glm::normalize(areaNormal);
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 a = glm::normalize(face.corner[(k + 1) % 3] - face.corner[k]);
            const glm::vec3 b = glm::normalize(face.corner[(k + 2) % 3] - face.corner[k]);
            // Rounding can push the dot of two unit vectors slightly past ±1, where acos would
            // return NaN.
            face.angle[k] = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
        }
        faces.push_back(face);
    }
    // Faces by corner position, whatever the vertex indexes, since OBJ files often repeat positions.
    std::map<glm::vec3, std::vector<std::pair<std::size_t, int>>, PositionOrder> cornersAt;
    for (std::size_t f = 0; f < faces.size(); ++f)
        for (int k = 0; k < 3; ++k) cornersAt[faces[f].corner[k]].push_back({f, k});

    // With 50°, the cosine is about 0.643: a neighbour whose normal makes a dot of at least that
    // with this face's normal is blended in.
    const float creaseCos = std::cos(glm::radians(kCreaseDeg));
    std::vector<ShadedVertex> vertices;
    vertices.reserve(faces.size() * 3);
    for (const Face& face : faces) {
        for (const glm::vec3& p : face.corner) {
            glm::vec3 sum(0);
            for (const auto& [other, k] : cornersAt[p])
                if (glm::dot(faces[other].normal, face.normal) >= creaseCos) sum += faces[other].normal * faces[other].angle[k];
            vertices.push_back({p, glm::normalize(sum)});
        }
    }
    return vertices;
}

}  // namespace host

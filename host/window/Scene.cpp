/*
 * Draws the world with fixed-function OpenGL. SetUpCamera loads a projection and a rotation-only
 * view, so everything after it is given relative to the eye. DrawGround then lays a flat checkered
 * plane under the eye, and DrawVessels draws each vessel's meshes as flat-shaded triangles. The
 * ground is drawn with depth testing off, so it must come before the vessels.
 */
#include "Scene.h"

#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Camera.h"
#include "Gl.h"
#include "assets/Mesh.h"
#include "core/Host.h"
#include "physics/Frames.h"

namespace host {

namespace {

constexpr double kTile = 250;        // m, edge of one ground tile
constexpr int kTilesOut = 60;        // tiles drawn on each side of the eye
constexpr double kHorizon = 200e3;   // m, the plain ground stretches this far

// Each class name picks one of four colours by its hash, so vessels of a class match within a run.
glm::vec3 ClassColour(const std::string& className) {
    static const glm::vec3 palette[] = {{0.75f, 0.78f, 0.82f}, {1.0f, 0.85f, 0.2f}, {0.8f, 0.4f, 0.3f},
                                        {0.4f, 0.6f, 0.9f}};
    return palette[std::hash<std::string>{}(className) % std::size(palette)];
}

void Vertex(const glm::dvec3& v) { glVertex3d(v.x, v.y, v.z); }

}  // namespace

void SetUpCamera(const Eye& eye, int width, int height) {
    // The far plane is twice the ground's half-width, so the plain square's corners, √2 × 200 km
    // away, stay in view.
    const glm::mat4 projection = glm::perspective(glm::radians(static_cast<float>(kFieldOfViewDeg)),
                                                  static_cast<float>(width) / static_cast<float>(height), 0.5f,
                                                  static_cast<float>(2 * kHorizon));
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(glm::value_ptr(projection));
    // Rows right, up and back: OpenGL looks along its -z.
    glm::mat4 view(1.0f);
    for (int i = 0; i < 3; ++i) {
        view[i][0] = static_cast<float>(eye.right[i]);
        view[i][1] = static_cast<float>(eye.up[i]);
        view[i][2] = static_cast<float>(-eye.forward[i]);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(glm::value_ptr(view));
}

void DrawGround(const Eye& eye) {
    const double altitude = physics::Altitude(eye.pos);
    const glm::dmat3 horizon = physics::HorizonToGlobal(eye.pos);
    const glm::dvec3 east = horizon[0], up = horizon[1], north = horizon[2];
    // The ground plane is taken as flat and tangent to the planet under the eye.
    const glm::dvec3 below = -up * altitude;  // the ground point under the eye
    // Tiles keep to the planet's longitude and latitude, so they slide past as the eye moves.
    const physics::EquPos equ = physics::ToEquPos(eye.pos);
    // Distance along the parallel shrinks with the cosine of latitude, so tiles keep a
    // near-constant size in metres.
    const double eastM = equ.lng * physics::kPlanetRadius * std::cos(equ.lat);
    const double northM = equ.lat * physics::kPlanetRadius;
    // Taken modulo two tiles so the checker's parity is kept. For example, 1300 m east gives e0 =
    // 300, and the pattern shifts back 300 m.
    const double e0 = std::fmod(eastM, 2 * kTile), n0 = std::fmod(northM, 2 * kTile);

    // Ground lies below everything that flies, so it is drawn first and without depth.
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_QUADS);
    glColor3f(0.30f, 0.45f, 0.25f);
    // A plain square 400 km on a side, drawn before the tiles that lie over it.
    Vertex(below - east * kHorizon - north * kHorizon);
    Vertex(below + east * kHorizon - north * kHorizon);
    Vertex(below + east * kHorizon + north * kHorizon);
    Vertex(below - east * kHorizon + north * kHorizon);
    for (int i = -kTilesOut; i < kTilesOut; ++i) {
        for (int j = -kTilesOut; j < kTilesOut; ++j) {
            // Only tiles with odd i + j are drawn lighter over the plain ground; a negative odd
            // sum gives -1, which is also skipped by this test.
            if ((i + j) % 2 == 0) continue;
            const double x = i * kTile - e0, z = j * kTile - n0;
            glColor3f(0.36f, 0.52f, 0.30f);
            Vertex(below + east * x + north * z);
            Vertex(below + east * (x + kTile) + north * z);
            Vertex(below + east * (x + kTile) + north * (z + kTile));
            Vertex(below + east * x + north * (z + kTile));
        }
    }
    glEnd();
    glEnable(GL_DEPTH_TEST);
}

void DrawVessels(const Host& host, const Eye& eye, OBJHANDLE inside) {
    // Light from high in the sky, a little from the east; both faces lit, as mesh windings vary.
    const glm::dmat3 horizon = physics::HorizonToGlobal(eye.pos);
    const glm::dvec3 sun = glm::normalize(horizon[1] * 0.8 + horizon[0] * 0.5 + horizon[2] * 0.3);
    for (const VesselRecord* rec : host.vessels.InOrder()) {
        // The vessel the camera sits inside is skipped.
        if (rec->deleted || rec->handle == inside) continue;
        const glm::vec3 colour = ClassColour(rec->className);
        const glm::dvec3 origin = rec->body.state.pos - eye.pos;
        const glm::dmat3& rot = rec->body.state.rot;
        glBegin(GL_TRIANGLES);
        for (const MeshRef& ref : rec->def.meshes) {
            if (!ref.mesh) continue;
            const Mesh& mesh = *ref.mesh;
            // Indices are read in threes; one or two left over at the end are ignored.
            for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
                glm::dvec3 v[3];
                bool inside = true;
                // A triangle with any index past the vertex list is skipped.
                for (int k = 0; k < 3; ++k) inside = inside && mesh.triangles[t + k] < mesh.vertices.size();
                if (!inside) continue;
                for (int k = 0; k < 3; ++k) v[k] = glm::dvec3(mesh.vertices[mesh.triangles[t + k]]) + ref.offset;
                const glm::dvec3 normal = glm::cross(v[1] - v[0], v[2] - v[0]);
                const double len = glm::length(normal);
                // The absolute value lights back faces like front faces. A zero-area triangle gets
                // full light.
                const double light = len > 0 ? std::abs(glm::dot(rot * normal / len, sun)) : 1;
                // Shading runs from 35 % of the class colour, when the face is edge-on to the
                // light, to 100 %, when it faces the light.
                const glm::vec3 shade = colour * static_cast<float>(0.35 + 0.65 * light);
                glColor3f(shade.r, shade.g, shade.b);
                // Mesh points are offset, rotated into the world and placed relative to the eye,
                // matching SetUpCamera's view.
                for (const glm::dvec3& p : v) Vertex(origin + rot * p);
            }
        }
        glEnd();
    }
}

}  // namespace host

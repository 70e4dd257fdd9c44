/*
 * Holds the view and horizon culling tests, the eye-relative clip matrix, and the vessel renderer.
 * Draw sets the lighting uniforms once and then walks the vessels in order, skipping deleted ones,
 * shells and the one holding the eye. Each remaining vessel is enlarged to a minimum pixel size,
 * culled with that enlarged reach, and has each of its meshes drawn with its rotation, team colour
 * and scale. Upload shades and sends a mesh to the GPU on first use and caches it by address.
 */
#include "Scene.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "MeshShading.h"
#include "core/Host.h"
#include "physics/Frames.h"
#include "window/view/Camera.h"
#include "window/view/Look.h"
#include "window/view/ShotEffects.h"
#include "window/view/TeamColour.h"

namespace host {

namespace {

// The normal is rotated but not scaled; the uniform scale leaves its direction unchanged.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uClip;
uniform mat3 uRot;      // vessel frame to global
uniform vec3 uOrigin;   // the vessel's centre relative to the eye, global axes
uniform float uScale;
out vec3 vNormal, vFromEye;
void main() {
    vFromEye = uOrigin + uRot * (aPos * uScale);
    vNormal = uRot * aNormal;
    gl_Position = uClip * vec4(vFromEye, 1.0);
}
)";

// The ambient term runs from a ground tone to the sky colour as the normal turns up. The step
// function keeps a highlight off faces turned from the sun. At a distance equal to uHaze the
// colour is 63% haze.
const char* kFragment = R"(#version 330 core
in vec3 vNormal, vFromEye;
out vec4 colour;
uniform vec3 uColour, uSun, uUp, uSunlight, uSky, uHazeColour;
uniform float uHaze;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = -normalize(vFromEye);
    float diffuse = max(dot(n, uSun), 0.0);
    vec3 ambient = mix(vec3(0.22, 0.24, 0.18), uSky, 0.5 + 0.5 * dot(n, uUp));
    // The highlight's 40th power by squaring: a pow() costs a logarithm and an exponential a pixel.
    float h = max(dot(n, normalize(uSun + toEye)), 0.0), h2 = h * h, h8 = h2 * h2 * h2 * h2, h32 = h8 * h8 * h8 * h8;
    float specular = h32 * h8 * step(0.0, dot(n, uSun));
    vec3 lit = uColour * (0.55 * ambient + 0.85 * diffuse * uSunlight) + 0.35 * specular * uSunlight;
    colour = vec4(mix(lit, uHazeColour, 1.0 - exp(-length(vFromEye) / uHaze)), 1.0);
}
)";

glm::vec3 Vec3(const glm::dvec3& v) { return glm::vec3(v); }

}  // namespace

// Only the four side planes and the area behind the eye are tested; near and far distances never
// cull.
bool InView(const Eye& eye, const glm::dvec3& centre, double radius, double aspect) {
    const double tanUp = std::tan(0.5 * eye.fieldOfView * M_PI / 180), tanRight = tanUp * aspect;
    const double depth = glm::dot(centre, eye.forward);
    // Taking absolute values folds left into right and down into up, so each pair needs only one
    // plane test.
    const double right = std::abs(glm::dot(centre, eye.right)), up = std::abs(glm::dot(centre, eye.up));
    // A plane's distance from the centre, the plane through the eye at the edge of the view.
    auto outside = [&](double across, double tangent) {
        // This is the signed distance from the edge plane. With a 90° field of view the tangent is
        // 1, and a centre at depth 10 and 12 up gives (12 - 10)/√2 ≈ 1.41, so it is culled only if
        // its radius is under 1.41.
        return (across - depth * tangent) / std::sqrt(1 + tangent * tangent) > radius;
    };
    // A sphere whose centre is behind the eye still counts if it reaches past the eye's plane.
    return depth > -radius && !outside(right, tanRight) && !outside(up, tanUp);
}

// The test finds the point on the eye-to-centre segment nearest the planet's centre at the origin.
bool BeyondTheHorizon(const glm::dvec3& eye, const glm::dvec3& centre, double radius) {
    const glm::dvec3 line = centre - eye;
    // A zero-length segment would divide by zero.
    if (glm::dot(line, line) == 0) return false;
    const double along = std::clamp(-glm::dot(eye, line) / glm::dot(line, line), 0.0, 1.0);
    // A sphere is hidden only when even its nearest line of sight passes deeper underground than
    // its radius.
    return glm::length(eye + along * line) < physics::kPlanetRadius - radius;
}

glm::mat4 EyeClip(const Eye& eye, double aspect) {
    const glm::mat4 projection = glm::perspective(glm::radians(static_cast<float>(eye.fieldOfView)),
                                                  static_cast<float>(aspect), kNearPlane, kFarPlane);
    // Rows right, up and back: OpenGL looks along its -z.
    glm::mat4 view(1.0f);
    // GLM stores matrices by column, so view[i][row] fills the rows with right, up and -forward.
    // No translation is needed because positions are already relative to the eye.
    for (int i = 0; i < 3; ++i) {
        view[i][0] = static_cast<float>(eye.right[i]);
        view[i][1] = static_cast<float>(eye.up[i]);
        view[i][2] = static_cast<float>(-eye.forward[i]);
    }
    return projection * view;
}

VesselRenderer::VesselRenderer() : program_("vessel", kVertex, kFragment) {}

// Results are cached by raw pointer; the shared_ptr kept in GpuMesh prevents that address from
// being reused by a new mesh.
const VesselRenderer::GpuMesh& VesselRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    auto found = meshes_.find(mesh.get());
    if (found != meshes_.end()) return found->second;
    GpuMesh gpu{mesh, std::make_unique<GlVertexArray>(), 0};
    const std::vector<ShadedVertex> vertices = ShadeSmoothly(*mesh);
    gpu.count = static_cast<GLsizei>(vertices.size());
    // The vertex array is bound before the data and attributes are set, so both are recorded in
    // this mesh's own vertex array.
    gpu.buffer->Bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ShadedVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    GlVertexArray::Attribute(0, 3, sizeof(ShadedVertex), offsetof(ShadedVertex, pos));
    GlVertexArray::Attribute(1, 3, sizeof(ShadedVertex), offsetof(ShadedVertex, normal));
    // The reference returned stays valid across later insertions, because unordered_map never
    // moves its elements.
    return meshes_.emplace(mesh.get(), std::move(gpu)).first->second;
}

void VesselRenderer::Draw(const Host& host, const Eye& eye, const Look& look, double aspect, double pixelsPerRadian,
                          OBJHANDLE inside) {
    program_.Use();
    const glm::mat4 clip = EyeClip(eye, aspect);
    program_.Set("uClip", clip);
    program_.Set("uSun", Vec3(look.sun));
    program_.Set("uUp", Vec3(look.horizon[1]));
    program_.Set("uSunlight", look.sunlight);
    program_.Set("uSky", look.zenith);
    program_.Set("uHazeColour", look.horizonSky);
    program_.Set("uHaze", look.hazeDistance);
    // Uniform locations are looked up once here and set for each vessel in the loop.
    const GLint rotation = program_.Uniform("uRot"), origin = program_.Uniform("uOrigin"),
                scale = program_.Uniform("uScale"), colour = program_.Uniform("uColour");
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Mesh windings vary between files, so both faces are drawn.
    glDisable(GL_CULL_FACE);
    for (const VesselRecord* rec : host.vessels.InOrder()) {
        if (rec->deleted || rec->handle == inside || IsShell(*rec)) continue;
        const glm::dvec3 fromEye = rec->body.state.pos - eye.pos;
        const double distance = glm::length(fromEye);
        // The distance is floored at 1 m, so a vessel at the eye does not divide by zero.
        const double pixelsAcross = 2 * rec->body.def.size / std::max(distance, 1.0) * pixelsPerRadian;
        // For example, a 10 m vessel 20 km away at 1000 pixels per radian spans 1 px, so it is
        // enlarged by 6.
        const float enlarge = static_cast<float>(std::max(1.0, kMinVesselPixels / std::max(pixelsAcross, 1e-9)));
        // Room for a mesh larger than the vessel's size, or set off from its centre.
        double reach = 2 * rec->body.def.size;
        for (const MeshRef& ref : rec->def.meshes) reach = std::max(reach, 2 * rec->body.def.size + glm::length(ref.offset));
        // Culling uses the enlarged reach, so a vessel drawn as a speck is not dropped for its
        // true size.
        if (!InView(eye, fromEye, reach * enlarge, aspect) ||
            BeyondTheHorizon(eye.pos, rec->body.state.pos, reach * enlarge))
            continue;
        const glm::mat3 rot(rec->body.state.rot);
        glUniformMatrix3fv(rotation, 1, GL_FALSE, glm::value_ptr(rot));
        const glm::vec3 paint = TeamColourOf(rec->team);
        glUniform3f(colour, paint.x, paint.y, paint.z);
        for (const MeshRef& ref : rec->def.meshes) {
            if (!ref.mesh) continue;
            const GpuMesh& gpu = Upload(ref.mesh);
            // Offsets are scaled by the same factor as the meshes, so an enlarged vessel keeps its
            // parts in place.
            const glm::vec3 centre = Vec3(fromEye + rec->body.state.rot * (ref.offset * static_cast<double>(enlarge)));
            glUniform3f(origin, centre.x, centre.y, centre.z);
            glUniform1f(scale, enlarge);
            glBindVertexArray(gpu.buffer->vao);
            glDrawArrays(GL_TRIANGLES, 0, gpu.count);
        }
    }
}

}  // namespace host

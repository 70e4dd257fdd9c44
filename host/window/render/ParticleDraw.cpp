/*
 * Gathers each visible puff, every tracer and the sun into float records placed relative to the
 * eye, uploads them in one buffer and draws each record as an instanced four-vertex triangle
 * strip. The vertex shader works out each record's centre from its origin, velocity, age and
 * slowdown, its radius from size and growth, and its colour by kind. It then spans either a square
 * facing the camera or, for a tracer, a streak along the velocity. The fragment shader fades each
 * quad toward its rim. Depth is tested but not written, so particles hide behind vessels yet never
 * hide one another.
 */
#include "ParticleDraw.h"

#include <cmath>
#include <cstddef>

#include "Scene.h"
#include "window/view/Camera.h"
#include "window/view/Look.h"
#include "window/view/Particles.h"
#include "window/view/ShotEffects.h"

namespace host {

namespace {

// These must match the shader's tracer and sun branches; puff kinds arrive as their PuffKind value
// cast to float.
constexpr float kTracerKind = 4, kSunKind = 5;
// Smoke whose radius would cover fewer pixels than this, even at its nearest possible depth, is
// not drawn.
constexpr double kMinSmokePixels = 0.3;
// The sun: a disc with its glow, drawn this far out along its direction, inside the far plane.
constexpr double kSunDistance = 250e3, kSunRadiusDeg = 1.2;

// With slowdown k the velocity decays exponentially, so the distance covered is (1 - e^(-k·age))/k
// times it. For k = 1 and age 1 that is 0.632, while a near-zero k falls back to plain age.
// gl_VertexID 0 to 3 gives the corners (-1,-1), (1,-1), (-1,1), (1,1) in strip order. Kinds 0 and
// 1 tend toward the haze colour and are then premultiplied; the others only dim.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 aOriginAge;
layout(location = 1) in vec4 aVelocityLife;
layout(location = 2) in vec4 aSizeGrowthSlowOpacity;
layout(location = 3) in float aKind;
uniform mat4 uClip;
uniform vec3 uRight, uUp, uForward, uSunlight, uHazeColour;
uniform float uHaze, uRadiansPerPixel;
out vec2 vCorner;
out vec4 vColour;  // premultiplied; alpha is what it hides of the scene behind
flat out float vStreak;
void main() {
    vCorner = vec2((gl_VertexID & 1) == 1 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);
    float age = aOriginAge.w, life = aVelocityLife.w;
    float k = aSizeGrowthSlowOpacity.z;
    float travel = k > 1e-6 ? (1.0 - exp(-k * age)) / k : age;
    vec3 centre = aOriginAge.xyz + aVelocityLife.xyz * travel;
    float f = clamp(age / life, 0.0, 1.0);
    float radius = aSizeGrowthSlowOpacity.x + aSizeGrowthSlowOpacity.y * age;
    float opacity = aSizeGrowthSlowOpacity.w;
    int kind = int(aKind + 0.5);
    // Lights stay a pixel or two wide however far, as they do to an eye.
    float depth = max(dot(centre, uForward), 0.0);
    if (kind >= 2) radius = max(radius, (kind == 4 ? 2.0 : 1.2) * uRadiansPerPixel * depth);
    vec3 rgb;
    float alpha;
    if (kind == 0) {         // smoke in the sun
        rgb = vec3(0.50, 0.50, 0.52) * (0.55 + 0.45 * uSunlight);
        alpha = opacity * 0.6 * (1.0 - f) * (1.0 - f);
    } else if (kind == 1) {  // a glowing trail
        rgb = vec3(0.93, 0.93, 0.95);
        alpha = opacity * 0.55 * (1.0 - f);
    } else if (kind == 2) {  // flame: yellow-hot, then orange, then dark smoke; it hides what is behind
        rgb = mix(vec3(1.0, 0.85, 0.45), vec3(0.95, 0.42, 0.08), smoothstep(0.0, 0.35, f));
        rgb = mix(rgb, vec3(0.22, 0.18, 0.16), smoothstep(0.35, 1.0, f));
        alpha = opacity * 0.75 * (1.0 - f * f);
        rgb *= alpha * (1.0 + 0.6 * (1.0 - f));  // and glows a little while hot
    } else if (kind == 3) {  // a flash
        rgb = vec3(1.0, 0.9, 0.65) * (1.0 - f) * (1.0 - f);
        alpha = 0.0;
    } else if (kind == 4) {  // a tracer
        rgb = vec3(1.0, 0.75, 0.35) * 1.5;
        alpha = 0.0;
    } else {                 // the sun, beyond the haze
        rgb = vec3(1.3, 1.2, 1.0);
        alpha = 0.0;
    }
    float haze = kind == 5 ? 0.0 : 1.0 - exp(-length(centre) / uHaze);
    if (kind <= 1) rgb = mix(rgb, uHazeColour, haze) * alpha;
    else rgb *= 1.0 - haze;
    vColour = vec4(rgb, alpha);
    vStreak = kind == 4 ? 1.0 : 0.0;
    vec3 pos;
    if (kind == 4) {
        vec3 axis = aVelocityLife.xyz;
        vec3 side = normalize(cross(axis, centre + 0.5 * axis)) * radius;
        pos = centre + 0.5 * axis * (1.0 + vCorner.x) + side * vCorner.y;
    } else {
        pos = centre + (uRight * vCorner.x + uUp * vCorner.y) * radius;
    }
    gl_Position = uClip * vec4(pos, 1.0);
}
)";

// A streak fades only across its width; every other quad fades radially. The squared falloff
// reaches zero at the unit circle, so the square's corners draw nothing.
const char* kFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColour;
flat in float vStreak;
out vec4 colour;
void main() {
    float r2 = vStreak > 0.5 ? vCorner.y * vCorner.y : dot(vCorner, vCorner);
    float soft = max(1.0 - r2, 0.0);
    colour = vColour * (soft * soft);
}
)";

// Narrows to float only values that are already relative to the eye or are directions.
glm::vec3 Vec3(const glm::dvec3& v) { return glm::vec3(v); }

}  // namespace

// Locations 0 to 3 must match the shader's layout. Each one reads a field of an Instance record,
// one record per drawn quad.
ParticleRenderer::ParticleRenderer() : program_("particle", kVertex, kFragment) {
    instances_.Bind();
    GlVertexArray::Attribute(0, 4, sizeof(Instance), offsetof(Instance, origin), 1);
    GlVertexArray::Attribute(1, 4, sizeof(Instance), offsetof(Instance, velocity), 1);
    GlVertexArray::Attribute(2, 4, sizeof(Instance), offsetof(Instance, size), 1);
    GlVertexArray::Attribute(3, 1, sizeof(Instance), offsetof(Instance, kind), 1);
}

void ParticleRenderer::Draw(const Particles& particles, const std::vector<Tracer>& tracers, const Eye& eye,
                            const Look& look, double now, double aspect, double pixelsPerRadian) {
    // The member vector is cleared and refilled, so its capacity carries over from frame to frame.
    std::vector<Instance>& instances = instanceRecords_;
    instances.clear();
    for (const Puff& p : particles.puffs) {
        // Puffs outside the view or beyond the horizon, or smoke too far to cover a third of a pixel,
        // are left out: the vertex work is most of a crowded sky's cost. Travel since birth counts
        // in the reach, and so do the two pixels a light keeps however far.
        const glm::dvec3 fromEye = p.origin - eye.pos;
        // Reach bounds the puff's radius plus the distance it travelled, ignoring slowdown. For
        // size 2, growth 1, speed 10 and age 3 this gives 2 + 3 + 30 = 35 m.
        const double age = now - p.born, reach = p.size + p.growth * age + glm::length(p.velocity) * age;
        const double depth = glm::dot(fromEye, eye.forward);
        // The margin is two pixels' worth of metres at the farthest depth. For depth 1000, reach
        // 35 and 1000 pixels per radian it comes to 2·1035/1000 ≈ 2.07 m.
        if (!InView(eye, fromEye, reach + 2 * (std::abs(depth) + reach) / pixelsPerRadian, aspect) ||
            BeyondTheHorizon(eye.pos, p.origin, reach))
            continue;
        // This compares the radius in pixels at depth minus reach against 0.3. A 1 m puff at 1000
        // pixels per radian and 5000 m covers 0.2 px, so it is skipped.
        if (p.kind == PuffKind::Smoke && (p.size + p.growth * age) * pixelsPerRadian < kMinSmokePixels * (depth - reach))
            continue;
        // The fields follow Instance's order; only the age since birth is computed here.
        instances.push_back({Vec3(fromEye), static_cast<float>(age), Vec3(p.velocity), p.lifetime, p.size, p.growth,
                             p.slowdown, p.opacity, static_cast<float>(p.kind)});
    }
    // A tracer has age 0 and lifetime 1, so its colour stays steady. Its streak runs from the head
    // (corner x = -1) to the tail (corner x = +1), and the shader widens it to at least two
    // pixels.
    for (const Tracer& t : tracers)
        instances.push_back({Vec3(t.head - eye.pos), 0, Vec3(t.tail - t.head), 1, 0.6f, 0, 0, 1, kTracerKind});
    // The sun's direction is scaled into a point already relative to the eye, well inside the far
    // plane. Its radius is 250 km · tan 1.2°, which is about 5.2 km.
    instances.push_back({Vec3(look.sun * kSunDistance), 0, glm::vec3(0), 1,
                         static_cast<float>(kSunDistance * std::tan(kSunRadiusDeg * M_PI / 180)), 0, 0, 1, kSunKind});

    program_.Use();
    const glm::mat4 clip = EyeClip(eye, aspect);
    program_.Set("uClip", clip);
    program_.Set("uRight", Vec3(eye.right));
    program_.Set("uUp", Vec3(eye.up));
    program_.Set("uForward", Vec3(eye.forward));
    program_.Set("uSunlight", look.sunlight);
    program_.Set("uHazeColour", look.horizonSky);
    program_.Set("uHaze", look.hazeDistance);
    // The shader multiplies this by depth to get metres per pixel.
    program_.Set("uRadiansPerPixel", 1 / pixelsPerRadian);

    instances_.Bind();
    // The buffer is refilled every frame with whatever records survived culling; it is never
    // empty, because the sun is always added.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // This suits the shader's premultiplied colour: smoke covers by its alpha, while flames,
    // flashes, tracers and the sun with alpha 0 purely add light.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances.size()));
    // Blending and depth writes go back to their usual state; depth testing stays enabled.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace host

/*
 * Draws sky and ground as one full-screen triangle, deciding in the fragment shader whether each
 * pixel's view ray meets the planet's sphere. The constructor builds the shader program, an empty
 * vertex array and a repeating, mipmapped ground texture. Draw turns the eye's axes and the sun
 * into the horizon frame, passes them and the Look's colours as uniforms, and draws with depth
 * testing off and depth writes off, so the backdrop blocks nothing drawn after it. Depth writes
 * are turned back on afterwards; depth testing is left off.
 */
#include "Backdrop.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "GroundTexture.h"
#include "Look.h"
#include "Scene.h"
#include "physics/Frames.h"

namespace host {

namespace {

// The ground's three texture scales, in metres a tile; the largest is a multiple of the others,
// so one offset wrapped at it keeps all three continuous.
constexpr double kGroundPeriod = 48000;

// Vertex ids 0, 1 and 2 give corners (-1,-1), (3,-1) and (-1,3), one triangle covering the screen;
// the ray is interpolated, so at a screen edge it is forward plus or minus the scaled right or up.
const char* kVertex = R"(#version 330 core
uniform vec3 uRight, uUp, uForward;  // the eye's axes in the horizon frame, scaled to the screen's edges
out vec3 vRay;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vRay = uForward + corner.x * uRight + corner.y * uUp;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Horizon frame: x east, y up, z north, origin at the eye.
const char* kFragment = R"(#version 330 core
in vec3 vRay;
out vec4 colour;
uniform vec3 uSun, uZenith, uHorizon, uSunlight;
uniform float uCentreDistance;  // planet radius + eye altitude
uniform float uHeightTerm;      // (R + h)^2 - R^2, worked in double precision
uniform float uHaze;
uniform vec2 uGroundOffset;
uniform sampler2D uGround;

vec3 Sky(vec3 d, float sunCos) {
    vec3 c = mix(uHorizon, uZenith, pow(max(d.y, 0.0), 0.5));
    float s = max(sunCos, 0.0);
    return c + uSunlight * (0.25 * pow(s, 6.0) + 0.35 * pow(s, 90.0));
}

void main() {
    vec3 d = normalize(vRay);
    float sunCos = dot(d, uSun);
    // Nearest meeting with the sphere, in the form that keeps its precision at a grazing ray.
    float b = -d.y * uCentreDistance;
    float disc = b * b - uHeightTerm;
    bool ground = b > 0.0 && disc > 0.0;
    float t = ground ? uHeightTerm / (b + sqrt(disc)) : 1e6;
    // Sampled on every pixel, so the mipmap level comes from smooth neighbours.
    vec2 uv = d.xz * t + uGroundOffset;
    vec4 fine = texture(uGround, uv / 375.0);
    vec4 mid = texture(uGround, uv / 3000.0 + vec2(0.37, 0.61));
    vec4 far = texture(uGround, uv / 48000.0 + vec2(0.13, 0.29));
    if (!ground) {
        vec3 sky = Sky(d, sunCos);
        colour = vec4(sky + smoothstep(0.99955, 0.9998, sunCos) * vec3(1.2, 1.1, 0.9), 1.0);
        return;
    }
    vec3 field = mix(vec3(0.27, 0.40, 0.17), vec3(0.42, 0.45, 0.20), smoothstep(0.30, 0.40, mid.r));
    field = mix(field, vec3(0.58, 0.52, 0.30), smoothstep(0.62, 0.70, mid.r));
    field = mix(field, vec3(0.40, 0.31, 0.21), smoothstep(0.86, 0.92, mid.r));
    float woods = smoothstep(0.56, 0.64, 0.6 * far.b + 0.4 * mid.b);
    field = mix(field, vec3(0.13, 0.22, 0.10), woods);
    field *= (0.72 + 0.56 * fine.g) * (0.85 + 0.3 * mid.g) * (0.9 + 0.2 * far.g);
    vec3 lit = field * (0.45 + 0.75 * uSun.y) * uSunlight;
    vec3 haze = Sky(normalize(vec3(d.x, 0.0, d.z)), sunCos);
    colour = vec4(mix(lit, haze, 1.0 - exp(-t / uHaze)), 1.0);
}
)";

// The horizon matrix's columns are its axes in the global frame, so its transpose gives a global
// vector's components along them.
glm::vec3 InHorizon(const glm::dmat3& horizon, const glm::dvec3& v) { return glm::vec3(glm::transpose(horizon) * v); }

}  // namespace

Backdrop::Backdrop() : program_("sky and ground", kVertex, kFragment) {
    glGenVertexArrays(1, &vao_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const std::vector<std::uint8_t> texels = MakeGroundTexture(20060425);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kGroundTextureSize, kGroundTextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    // The minifying filter uses mipmaps, so they must exist before the texture is sampled.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // REPEAT lets the ground coordinates run past one tile and wrap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

Backdrop::~Backdrop() {
    glDeleteTextures(1, &texture_);
    glDeleteVertexArrays(1, &vao_);
}

void Backdrop::Draw(const Eye& eye, const Look& look, double aspect) const {
    const double tanHalf = std::tan(0.5 * kFieldOfViewDeg * M_PI / 180);
    // The altitude floor of 0.01 m keeps uHeightTerm above zero, so the eye stays outside the
    // sphere and the ground test keeps working.
    const double radius = physics::kPlanetRadius, h = std::max(look.altitude, 0.01);
    // Ground coordinates follow longitude and latitude, so the ground slides past as the eye moves.
    const physics::EquPos equ = physics::ToEquPos(eye.pos);
    // East distance along the parallel, longitude times radius times cos(latitude), wrapped so the
    // float uniform stays small; 375 times 128 and 3000 times 16 both make 48000, so the wrap
    // shifts no scale.
    const double east = std::fmod(equ.lng * radius * std::cos(equ.lat), kGroundPeriod);
    const double north = std::fmod(equ.lat * radius, kGroundPeriod);

    program_.Use();
    auto vec3 = [&](const char* name, const glm::vec3& v) { glUniform3f(program_.Uniform(name), v.x, v.y, v.z); };
    // Scaled by tan of the half field of view so a corner at ±1 reaches the screen's edge; the
    // aspect ratio widens only the right axis.
    vec3("uRight", InHorizon(look.horizon, eye.right) * static_cast<float>(tanHalf * aspect));
    vec3("uUp", InHorizon(look.horizon, eye.up) * static_cast<float>(tanHalf));
    vec3("uForward", InHorizon(look.horizon, eye.forward));
    vec3("uSun", InHorizon(look.horizon, look.sun));
    vec3("uZenith", look.zenith);
    vec3("uHorizon", look.horizonSky);
    vec3("uSunlight", look.sunlight);
    glUniform1f(program_.Uniform("uCentreDistance"), static_cast<float>(radius + h));
    // 2Rh + h² equals (R+h)² - R², formed in double; for a low eye the difference is far smaller
    // than (R+h)² and would be lost if the shader formed it in float.
    glUniform1f(program_.Uniform("uHeightTerm"), static_cast<float>(2 * radius * h + h * h));
    glUniform1f(program_.Uniform("uHaze"), look.hazeDistance);
    glUniform2f(program_.Uniform("uGroundOffset"), static_cast<float>(east), static_cast<float>(north));
    // The sampler reads texture unit 0, the unit bound just below.
    glUniform1i(program_.Uniform("uGround"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

}  // namespace host

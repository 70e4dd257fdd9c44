#include "Backdrop.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GroundTexture.h"
#include "Scene.h"
#include "physics/Frames.h"
#include "window/view/Camera.h"
#include "window/view/Look.h"

namespace host {

namespace {

// The ground's rings: from the point below the eye out to beyond the horizon seen from 10 km,
// each this much wider than the last.
constexpr int kRingSegments = 24;
constexpr double kFirstRing = 4, kRingGrowth = 1.45, kLastRing = 390e3;  // m
// The sky's dome: from just below the horizon to the zenith, fine enough for the sun's glow.
constexpr int kDomeSegments = 32, kDomeRings = 12;
constexpr double kDomeRadius = 300e3;  // m, inside the far plane
// The ground texture's tile, m; the ground coordinates wrap at a multiple of it, so the ground
// stays continuous as the eye travels.
constexpr double kGroundTile = 1024, kGroundWrap = 128 * kGroundTile;
// Sampling a texture is most of a pixel's cost in software rendering, so the texture, laid over
// the parcels, is drawn only out to this many times the eye's altitude (within the bounds), fading
// out there; farther, the parcels alone carry the ground's detail.
// What the parcels fade to far away: about their mean.
constexpr glm::vec3 kParcelMean{0.37, 0.42, 0.20};
constexpr double kDetailAltitudes = 3, kMinDetail = 300, kMaxDetail = 1500;  // m

// Horizon frame: x east, y up, z north, origin at the eye. The sky's colour in a direction, with
// the glow around the sun; the ground's haze tends to the sky's colour at the horizon below.
const char* kSkyColour = R"(
uniform vec3 uSun, uZenith, uHorizon, uSunlight;
vec3 SkyColour(vec3 d) {
    vec3 c = mix(uHorizon, uZenith, sqrt(max(d.y, 0.0)));
    float s = max(dot(d, uSun), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    return c + uSunlight * (0.25 * s4 * s2 + 0.3 * s8 * s8 * s8 * s8);
}
)";

// Parcels of land, 430 m by 260 m in rows of varying offset, each of one crop by a hash of its
// cell. Every operation here is paid at nearly every pixel of the frame, and software rendering
// pays for each: a texture sample costs several times the whole of this, so the hash is a few
// multiplications and the crops add up without branches.
constexpr glm::vec2 kParcelSize{430, 260};  // m
const char* kParcels = R"(
vec3 Crop(vec2 cell) {
    float row = floor(cell.y);
    float column = floor(cell.x + 3.0 * fract(row * 0.618));
    float x = fract(row * 0.1031) * 61.7 + fract(column * 0.1131) * 37.3;
    float crop = fract(x * (x + 33.33));
    return vec3(0.25, 0.38, 0.15) + vec3(0.15, 0.06, 0.05) * clamp(crop * 10.0 - 2.5, 0.0, 1.0) +
           vec3(0.16, 0.06, 0.09) * clamp(crop * 14.0 - 9.1, 0.0, 1.0) +
           vec3(-0.18, -0.20, -0.09) * clamp(crop * 20.0 - 17.6, 0.0, 1.0);
}
)";

// The ground's colour is Crop(vCell) * vScale + vOffset (near the eye, times the detail texture, plus
// the haze): the light, the haze and the parcels' fade to their mean, folded into two terms at the
// vertices.
const char* kGroundVertex = R"(
layout(location = 0) in vec2 aPlan;  // direction times distance along the surface, m: x east, y north
uniform mat4 uClip;                  // from the horizon frame at the eye
uniform float uRadius, uHeight, uHaze, uLight;
uniform float uHorizonArc;  // distance along the surface to the horizon, m
uniform vec2 uOffset, uParcelSize;
uniform vec3 uMean;     // what the parcels fade to far away
uniform float uDetail;  // distance at which the texture has faded to its mean
uniform float uPixelsPerRadian;
out vec2 vCell;  // the ground's coordinates in parcels
out vec3 vScale, vOffset;
#ifdef DETAIL
out vec3 vHaze;
out float vDetail;
#endif
void main() {
    // Beyond the horizon the planet hides the ground, so the rings there fold onto it and the
    // ground needs no depth test: nothing on it hides anything else on it.
    float s = min(length(aPlan), uHorizonArc);
    vec2 dir = length(aPlan) > 0.0 ? normalize(aPlan) : vec2(0.0);
    float theta = s / uRadius, halfSin = sin(0.5 * theta);
    vec3 p = vec3(dir.x * uRadius * sin(theta), -(uHeight + 2.0 * uRadius * halfSin * halfSin), dir.y * uRadius * sin(theta));
    float distance = length(p);
    float haze = 1.0 - exp(-distance / uHaze);
    // A parcel's depth on screen, in pixels, from its size, the slant and the distance: they fade
    // to their mean where they shrink to a few pixels, so they never shimmer, a mipmap worked out
    // by hand.
    float parcelPixels = 260.0 * (uHeight / distance) / distance * uPixelsPerRadian;
    float parcels = smoothstep(2.0, 6.0, parcelPixels);
    vec3 hazeColour = SkyColour(normalize(vec3(p.x, 0.0, p.z) + vec3(0.0, 0.0, 1e-6)));
    vec2 uv = dir * s + uOffset;
    vCell = uv / uParcelSize;
    // Wide, gentle changes of tone, so the tiles do not repeat to an eye high up.
    float region = sin(uv.x / 7100.0 + 1.3) * sin(uv.y / 8300.0 + 0.4) + 0.5 * sin((uv.x + uv.y) / 2900.0);
    vec3 lit = uSunlight * uLight * (1.0 + 0.12 * region) * (1.0 - haze);
    vScale = lit * parcels;
    vOffset = lit * (1.0 - parcels) * uMean;
#ifdef DETAIL
    vHaze = hazeColour * haze;
    vDetail = 1.0 - smoothstep(0.5 * uDetail, uDetail, s);
#else
    vOffset += hazeColour * haze;
#endif
    gl_Position = uClip * vec4(p, 1.0);
}
)";

const char* kGroundFragment = R"(
in vec2 vCell;
in vec3 vScale, vOffset, vHaze;
in float vDetail;
out vec4 colour;
uniform sampler2D uGround;
uniform vec2 uCellToTile;
uniform vec3 uTextureMean;
void main() {
    vec3 detail = texture(uGround, vCell * uCellToTile).rgb * (vDetail / uTextureMean) + (1.0 - vDetail);
    colour = vec4((Crop(vCell) * vScale + vOffset) * detail + vHaze, 1.0);
}
)";

const char* kFarGroundFragment = R"(
in vec2 vCell;
in vec3 vScale, vOffset;
out vec4 colour;
void main() { colour = vec4(Crop(vCell) * vScale + vOffset, 1.0); }
)";

const char* kSkyVertex = R"(
layout(location = 0) in vec2 aDome;  // azimuth, rad; and 0 at the lowest ring to 1 at the zenith
uniform mat4 uClip;                  // from the horizon frame at the eye
uniform float uLowest;               // elevation of the lowest ring, rad
uniform float uDistance;
out vec3 vColour;
void main() {
    float elevation = mix(uLowest, 1.5707963, aDome.y * aDome.y);
    vec3 d = vec3(cos(elevation) * sin(aDome.x), sin(elevation), cos(elevation) * cos(aDome.x));
    vColour = SkyColour(d);
    gl_Position = uClip * vec4(d * uDistance, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 vColour;
out vec4 colour;
void main() { colour = vec4(vColour, 1.0); }
)";

std::string Source(const char* body, const char* library = "", const char* defines = "") {
    return std::string("#version 330 core\n") + defines + library + body;
}

// Indexes of the quads between rings of `columns` vertices each, the last column joined to the first.
std::vector<GLuint> RingIndexes(int columns, int rows) {
    std::vector<GLuint> indexes;
    const int perRow = columns;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const GLuint a = r * perRow + c, b = r * perRow + (c + 1) % perRow;
            const GLuint d = a + perRow, e = b + perRow;
            indexes.insert(indexes.end(), {a, b, e, a, e, d});
        }
    return indexes;
}

GLuint UploadIndexes(const std::vector<GLuint>& indexes) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexes.size() * sizeof(GLuint)), indexes.data(),
                 GL_STATIC_DRAW);
    return buffer;
}

void UploadVertices(const std::vector<glm::vec2>& vertices) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(glm::vec2)), vertices.data(),
                 GL_STATIC_DRAW);
    GlVertexArray::Attribute(0, 2, sizeof(glm::vec2), 0);
}

glm::vec3 InHorizon(const glm::dmat3& horizon, const glm::dvec3& v) { return glm::vec3(glm::transpose(horizon) * v); }

void SetSkyUniforms(const GlProgram& program, const Look& look) {
    program.Set("uSun", InHorizon(look.horizon, look.sun));
    program.Set("uZenith", look.zenith);
    program.Set("uHorizon", look.horizonSky);
    program.Set("uSunlight", look.sunlight);
}

}  // namespace

Backdrop::Backdrop()
    : ground_("ground", Source(kGroundVertex, kSkyColour, "#define DETAIL\n").c_str(), Source(kGroundFragment, kParcels).c_str()),
      farGround_("far ground", Source(kGroundVertex, kSkyColour).c_str(), Source(kFarGroundFragment, kParcels).c_str()),
      sky_("sky", Source(kSkyVertex, kSkyColour).c_str(), Source(kSkyFragment).c_str()) {
    // Ground: a centre point repeated as ring 0, then the rings.
    std::vector<glm::vec2> plan;
    int rings = 0;
    for (double r = 0; r < kLastRing; r = r == 0 ? kFirstRing : r * kRingGrowth, ++rings)
        for (int i = 0; i < kRingSegments; ++i) {
            const double a = 2 * M_PI * i / kRingSegments;
            plan.emplace_back(static_cast<float>(r * std::sin(a)), static_cast<float>(r * std::cos(a)));
        }
    groundMesh_.Bind();
    UploadVertices(plan);
    const std::vector<GLuint> groundIndexes = RingIndexes(kRingSegments, rings - 1);
    groundIndexes_ = UploadIndexes(groundIndexes);
    groundCount_ = static_cast<GLsizei>(groundIndexes.size());

    std::vector<glm::vec2> dome;
    for (int r = 0; r <= kDomeRings; ++r)
        for (int i = 0; i < kDomeSegments; ++i)
            dome.emplace_back(2 * static_cast<float>(M_PI) * i / kDomeSegments, static_cast<float>(r) / kDomeRings);
    skyDome_.Bind();
    UploadVertices(dome);
    const std::vector<GLuint> skyIndexes = RingIndexes(kDomeSegments, kDomeRings);
    skyIndexes_ = UploadIndexes(skyIndexes);
    skyCount_ = static_cast<GLsizei>(skyIndexes.size());
    glBindVertexArray(0);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const std::vector<std::uint8_t> texels = MakeGroundTexture(20060425);
    glm::dvec3 sum(0);
    for (std::size_t i = 0; i < texels.size(); i += 4) sum += glm::dvec3(texels[i], texels[i + 1], texels[i + 2]);
    meanColour_ = glm::vec3(sum / (255.0 * static_cast<double>(texels.size() / 4)));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kGroundTextureSize, kGroundTextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

Backdrop::~Backdrop() {
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &groundIndexes_);
    glDeleteBuffers(1, &skyIndexes_);
}

void Backdrop::Draw(const Eye& eye, const Look& look, double aspect, double pixelsPerRadian) const {
    const double radius = physics::kPlanetRadius, height = std::max(look.altitude, 0.01);
    // Ground coordinates follow longitude and latitude, so the ground slides past as the eye moves.
    const physics::EquPos equ = physics::ToEquPos(eye.pos);
    const double east = std::fmod(equ.lng * radius * std::cos(equ.lat), kGroundWrap);
    const double north = std::fmod(equ.lat * radius, kGroundWrap);
    const glm::mat4 clip = EyeClip(eye, aspect) * glm::mat4(glm::mat3(look.horizon));
    const double horizonDip = std::acos(radius / (radius + height));

    // The sky first, then the ground over its lower rim; neither tests depth. The near ground writes
    // it, for what stands on or sinks into it; past the texture's reach, nothing drawn on the ground
    // is big enough to show the difference, and writing depth there costs a tenth of a frame.
    glDisable(GL_DEPTH_TEST);
    sky_.Use();
    SetSkyUniforms(sky_, look);
    sky_.Set("uClip", clip);
    sky_.Set("uLowest", -horizonDip - 2 * M_PI / 180);
    sky_.Set("uDistance", kDomeRadius);
    glBindVertexArray(skyDome_.vao);
    glDrawElements(GL_TRIANGLES, skyCount_, GL_UNSIGNED_INT, nullptr);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    const double detail = std::clamp(kDetailAltitudes * height, kMinDetail, kMaxDetail);
    const int detailRings = std::max(0, 2 + static_cast<int>(std::ceil(std::log(detail / kFirstRing) / std::log(kRingGrowth))));
    const GLsizei detailCount = std::min(groundCount_, detailRings * kRingSegments * 6);
    glBindVertexArray(groundMesh_.vao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    for (const GlProgram* program : {&ground_, &farGround_}) {
        program->Use();
        SetSkyUniforms(*program, look);
        program->Set("uClip", clip);
        program->Set("uRadius", radius);
        program->Set("uHeight", height);
        program->Set("uHorizonArc", radius * horizonDip);
        program->Set("uHaze", look.hazeDistance);
        program->Set("uLight", 0.45 + 0.75 * glm::dot(look.sun, look.horizon[1]));
        program->Set("uOffset", glm::vec2(east, north));
        program->Set("uDetail", detail);
        program->Set("uPixelsPerRadian", pixelsPerRadian);
        program->Set("uParcelSize", kParcelSize);
        program->Set("uCellToTile", kParcelSize / static_cast<float>(kGroundTile));
        program->Set("uMean", kParcelMean);
        program->Set("uTextureMean", meanColour_);
        program->Set("uGround", 0);
        const bool near = program == &ground_;
        if (!near) glDisable(GL_DEPTH_TEST);
        const GLsizei first = near ? 0 : detailCount, count = near ? detailCount : groundCount_ - detailCount;
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(first * sizeof(GLuint)));
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
}

}  // namespace host

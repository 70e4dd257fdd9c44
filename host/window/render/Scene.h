// The vessels as the camera sees them: smooth-shaded meshes in their team's colour under the sun,
// fading into the same haze as the ground.
#pragma once

#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

#include "GlProgram.h"
#include "HostTypes.h"

namespace host {

class Host;
struct Eye;
struct Look;
struct Mesh;

constexpr float kNearPlane = 0.5f, kFarPlane = 400e3f;  // m

// The view and projection in metres relative to the eye, so the planet-centred coordinates never
// lose their precision in floats.
glm::mat4 EyeClip(const Eye& eye, double aspect);

// Whether a sphere (its centre relative to the eye) can show in the view: a vessel outside it
// would still cost its vertices and a draw, and a crowded sky has dozens.
bool InView(const Eye& eye, const glm::dvec3& centre, double radius, double aspect);

// Whether the planet hides a sphere (its centre in the global frame) wholly from the eye: every
// line of sight to it dips more than its radius under the ground. The ground far off writes no
// depth, so a far vessel enlarged to a speck, or a far light kept at two pixels, would otherwise
// show through the curve of the earth.
bool BeyondTheHorizon(const glm::dvec3& eye, const glm::dvec3& centre, double radius);

// A vessel far away is drawn this many pixels across at least, so a player sees it as a player
// of a real simulator would, not as a lost pixel.
constexpr double kMinVesselPixels = 6;

class VesselRenderer {
public:
    VesselRenderer();
    // All but the one the eye sits in (null: none), whose hull would fill the view, and the shells,
    // which the effects draw as tracers.
    void Draw(const Host& host, const Eye& eye, const Look& look, double aspect, double pixelsPerRadian,
              OBJHANDLE inside);

private:
    struct GpuMesh {
        std::shared_ptr<const Mesh> mesh;  // kept, so its address is never another mesh's
        std::unique_ptr<GlVertexArray> buffer;
        GLsizei count = 0;
    };
    const GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);

    GlProgram program_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace host

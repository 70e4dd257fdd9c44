// The vessels' shading, smooth hulls with sharp edges kept, and which of them the view can show at all.
#include <cmath>

#include <gtest/gtest.h>

#include "assets/Mesh.h"
#include "physics/Frames.h"
#include "window/render/MeshShading.h"
#include "window/render/Scene.h"
#include "window/view/Camera.h"

namespace {

host::Mesh Cube() {
    host::Mesh cube;
    for (int i = 0; i < 8; ++i) cube.vertices.push_back({i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f});
    cube.triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                      2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return cube;
}

TEST(MeshShading, ACubeKeepsItsFacesFlat) {
    const std::vector<host::ShadedVertex> shaded = host::ShadeSmoothly(Cube());
    ASSERT_EQ(shaded.size(), 36u);
    for (std::size_t t = 0; t < shaded.size(); t += 3) {
        const glm::vec3 face =
            glm::normalize(glm::cross(shaded[t + 1].pos - shaded[t].pos, shaded[t + 2].pos - shaded[t].pos));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(glm::dot(shaded[t + k].normal, face), 1.0f, 1e-5f) << "triangle " << t / 3;
    }
}

TEST(MeshShading, ARoundHullShadesSmoothly) {
    // A tube of 24 sides along z, its faces wound outwards.
    constexpr int kSides = 24;
    host::Mesh tube;
    for (int i = 0; i < kSides; ++i) {
        const float a = 2 * static_cast<float>(M_PI) * i / kSides;
        tube.vertices.push_back({std::cos(a), std::sin(a), 0});
        tube.vertices.push_back({std::cos(a), std::sin(a), 4});
    }
    for (std::uint32_t i = 0; i < kSides; ++i) {
        const std::uint32_t a = 2 * i, b = 2 * ((i + 1) % kSides);
        tube.triangles.insert(tube.triangles.end(), {a, b, a + 1, b, b + 1, a + 1});
    }
    tube.triangles.insert(tube.triangles.end(), {0, 1, 999});  // an index out of range is left out
    const std::vector<host::ShadedVertex> shaded = host::ShadeSmoothly(tube);
    ASSERT_EQ(shaded.size(), 6u * kSides);
    for (const host::ShadedVertex& v : shaded) {
        const glm::vec3 radial = glm::normalize(glm::vec3(v.pos.x, v.pos.y, 0));
        EXPECT_NEAR(glm::dot(v.normal, radial), 1.0f, 1e-4f) << "at " << v.pos.x << ", " << v.pos.y;
    }
}

TEST(VesselsInView, OnlyVesselsWhollyOutsideTheViewAreLeftOut) {
    // The eye looks along +z, up +y, in a 16:9 window 50 degrees tall: at 100 m ahead the view
    // reaches 82.9 m to the right and 46.6 m up.
    const host::Eye eye;
    const struct {
        const char* where;
        glm::dvec3 centre;
        bool shown;
    } cases[] = {
        {"ahead", {0, 0, 100}, true},
        {"behind", {0, 0, -100}, false},
        {"behind, around the eye", {0, 0, -3}, true},
        {"across the right edge", {85, 0, 100}, true},
        {"beyond the right edge", {95, 0, 100}, false},
        {"across the left edge", {-85, 0, 100}, true},
        {"across the top edge", {0, 50, 100}, true},
        {"beyond the top edge", {0, 60, 100}, false},
        {"beyond the bottom edge", {0, -60, 100}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(host::InView(eye, c.centre, 5, 16.0 / 9), c.shown) << c.where;
}

TEST(VesselsInView, TheCurveOfTheEarthHidesOnlyWhatIsWhollyBeyondTheHorizon) {
    // Along a great circle from the eye, 100 m up: its horizon is 35.7 km off.
    const double r = host::physics::kPlanetRadius;
    const auto at = [r](double along, double height) {
        return glm::dvec3((r + height) * std::sin(along / r), (r + height) * std::cos(along / r), 0);
    };
    const glm::dvec3 eye = at(0, 100);
    const struct {
        const char* where;
        glm::dvec3 centre;
        bool hidden;
    } cases[] = {
        {"10 km off, as high", at(10e3, 100), false},
        {"70 km off, as high: both horizons meet short of it", at(70e3, 100), false},
        {"80 km off, as high", at(80e3, 100), true},
        {"100 km off, 3 km up: above the horizon", at(100e3, 3000), false},
        {"on the ground 1 km off", at(1e3, 0), false},
        {"on the ground below the eye", at(0, 0), false},
        {"at the eye", eye, false},
    };
    for (const auto& c : cases) EXPECT_EQ(host::BeyondTheHorizon(eye, c.centre, 10), c.hidden) << c.where;
}

}  // namespace

/*
 * Builds the scene's shared lighting from the eye's position alone: the local horizon frame, a
 * fixed sun direction in that frame, sky colours that blend with height, and a haze distance.
 */
#include "Look.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "physics/Frames.h"

namespace host {

Look LookAt(const Eye& eye) {
    Look look{};
    look.horizon = physics::HorizonToGlobal(eye.pos);
    look.altitude = physics::Altitude(eye.pos);
    const double elevation = 40 * M_PI / 180, azimuth = 225 * M_PI / 180;  // from north towards east
    const glm::dvec3 local{std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
                           std::cos(elevation) * std::cos(azimuth)};
    // The horizon columns are east, up and north, so the local vector's x, y and z are read as
    // east, up and north before becoming global.
    look.sun = glm::normalize(look.horizon * local);
    // Above about 10 km the sky darkens towards the thin air's deep blue.
    const float thin = static_cast<float>(std::clamp(look.altitude / 20000.0, 0.0, 1.0));
    look.zenith = glm::mix(glm::vec3(0.22f, 0.42f, 0.78f), glm::vec3(0.03f, 0.08f, 0.25f), thin);
    look.horizonSky = glm::mix(glm::vec3(0.72f, 0.80f, 0.90f), glm::vec3(0.45f, 0.58f, 0.80f), thin);
    look.sunlight = glm::vec3(1.0f, 0.95f, 0.85f);
    // Haze reach grows by a factor of e every 9 km: 25 km at the ground, about 68 km at 9 km;
    // heights below zero count as zero.
    look.hazeDistance = static_cast<float>(25000.0 * std::exp(std::max(look.altitude, 0.0) / 9000.0));
    return look;
}

}  // namespace host

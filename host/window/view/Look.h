// The light and air of the world around the eye, shared by everything the scene draws so the
// ground, the sky, the vessels and the smoke agree.
#pragma once

#include <glm/glm.hpp>

namespace host {

struct Eye;

struct Look {
    glm::dvec3 sun;          // global frame, unit, towards the sun
    glm::dmat3 horizon;      // columns east, up, north at the eye
    glm::vec3 zenith, horizonSky, sunlight;
    float hazeDistance;      // m: light from this far is 63% haze
    double altitude;         // of the eye, m
};

// The sun stands 40 degrees high in the south-west wherever the eye is; the sky deepens and the
// haze thins with height.
Look LookAt(const Eye& eye);

}  // namespace host

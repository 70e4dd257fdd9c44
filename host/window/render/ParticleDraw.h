// Puffs, flashes and tracers as soft billboards in one draw: smoke blends over what lies behind,
// fire and light add to it. Each puff's motion, growth, colour and fading are worked in the
// vertex shader from its birth, so a frame uploads no more than the puffs themselves.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "GlProgram.h"

namespace host {

struct Eye;
struct Look;
struct Particles;
struct Tracer;

class ParticleRenderer {
public:
    ParticleRenderer();
    void Draw(const Particles& particles, const std::vector<Tracer>& tracers, const Eye& eye, const Look& look,
              double now, double aspect, double pixelsPerRadian);

private:
    // One record per billboard; a tracer is kind 4, with its streak as its velocity.
    struct Instance {
        glm::vec3 origin;  // relative to the eye at birth
        float age;
        glm::vec3 velocity;
        float lifetime;
        float size, growth, slowdown, opacity;
        float kind;
    };

    GlProgram program_;
    GlVertexArray instances_;
    std::vector<Instance> instanceRecords_;  // kept, so a frame allocates nothing
};

}  // namespace host

// Puffs, flashes and tracers as soft billboards in one draw: smoke blends over what lies behind,
// fire and light add to it. Each puff's motion, growth, colour and fading are worked in the
// vertex shader from its birth, so a frame uploads no more than the puffs themselves.
#pragma once

#include <vector>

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
    GlProgram program_;
    GlVertexArray instances_;
};

}  // namespace host

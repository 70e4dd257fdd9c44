/*
 * Keeps the world's smoke and fire puffs and draws them as points. Each update drops expired puffs
 * and, once per new clock time, emits one puff for every live vessel stream with a positive level,
 * up to a fixed cap. Drawing works from each puff's birth time alone, so puffs are never moved
 * after they are made.
 */
#include "Particles.h"

#include <algorithm>

#include "Camera.h"
#include "Gl.h"
#include "core/Host.h"
#include "core/StreamLevel.h"

namespace host {

namespace {

// A trail longer than this adds nothing a player sees, and keeps the puff count bounded.
constexpr double kMaxLifetime = 8;
// Emission stops once this many puffs are alive, until older ones expire.
constexpr std::size_t kMaxPuffs = 20000;

}  // namespace

void UpdateParticles(Particles& particles, const Host& host) {
    const double now = host.clock.Now();
    // Puffs born after now are also dropped, so a clock set back clears the trail.
    std::erase_if(particles.puffs, [now](const Puff& p) { return now - p.born > p.lifetime || now < p.born; });
    // A paused clock or a repeated call at the same time emits nothing.
    if (now <= particles.lastEmitted) return;
    particles.lastEmitted = now;
    for (const VesselRecord* rec : host.vessels.InOrder()) {
        if (rec->deleted) continue;
        for (const ParticleStream& stream : rec->def.streams) {
            const double level = StreamLevel(*rec, stream);
            if (level <= 0 || particles.puffs.size() >= kMaxPuffs) continue;
            const PARTICLESTREAMSPEC& spec = stream.spec;
            // The stream's offset is rotated into the world. Lifetime is held to 0.1..8 s, size to
            // at least 0.5 m and growth to at least 0. The stream level also scales size and alpha
            // when the puff is drawn.
            particles.puffs.push_back({rec->body.state.pos + rec->body.state.rot * stream.pos, now,
                                       std::clamp(spec.lifetime, 0.1, kMaxLifetime), std::max(spec.srcsize, 0.5),
                                       std::max(spec.growthrate, 0.0), static_cast<float>(level),
                                       spec.ltype == PARTICLESTREAMSPEC::EMISSIVE});
        }
    }
}

// Vertices are given relative to the eye, so the modelview must hold only the eye's rotation, as
// SetUpCamera sets it. Depth testing is off, so puffs are never hidden behind vessels.
void DrawParticles(const Particles& particles, const Eye& eye, double now, double pixelsPerRadian) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POINT_SMOOTH);
    for (const Puff& p : particles.puffs) {
        const glm::dvec3 rel = p.pos - eye.pos;
        const double depth = glm::dot(rel, eye.forward);
        // Puffs behind the eye, or within 1 m in front of it, are skipped.
        if (depth <= 1) continue;
        const double age = now - p.born;
        // For example, size 2 m, growth 1 m/s, age 3 s and level 0.5 give (2 + 3) × 0.75 = 3.75 m.
        const double size = (p.size + p.growth * age) * (0.5 + 0.5 * p.level);
        // At 100 m deep and 1000 px per radian, 3.75 m shows as 37.5 px; the size is held to 1..64
        // px.
        const float pixels = static_cast<float>(std::clamp(size / depth * pixelsPerRadian, 1.0, 64.0));
        // Alpha falls linearly to 0 at the end of the puff's lifetime.
        const float fade = static_cast<float>(1 - age / p.lifetime) * p.level;
        glPointSize(pixels);
        if (p.emissive)
            glColor4f(1.0f, 0.6f, 0.15f, 0.9f * fade);
        else
            glColor4f(0.85f, 0.85f, 0.85f, 0.7f * fade);
        // Point size cannot change between glBegin and glEnd, so each puff gets its own pair.
        glBegin(GL_POINTS);
        glVertex3d(rel.x, rel.y, rel.z);
        glEnd();
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace host

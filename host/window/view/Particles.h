// Puffs left behind by particle streams, so smoke trails, exhaust and explosions show as they
// were emitted over the last seconds rather than only at the emitter.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "HostTypes.h"

namespace host {

class Host;

// How a puff looks, from its stream's lighting and lifetime: a diffuse stream is smoke lit by the
// sun, a short emissive one is flame (an exhaust, a fireball), a long emissive one glows pale like
// a smoke trail in the sun; flashes are the gun's and the hits'.
enum class PuffKind : std::uint8_t { Smoke, Vapour, Flame, Flash };

struct Puff {
    glm::dvec3 origin, velocity;  // at birth, global frame
    double born;                  // simulation time
    float lifetime, size, growth;  // s, m (radius at birth), m/s
    float slowdown;               // 1/s: how fast the air takes the puff's speed away
    float opacity;                // 0..1, from the stream's level and the air
    PuffKind kind;
};

// The puff moves from its birth at its speed, which the air takes away exponentially.
glm::dvec3 PuffPosition(const Puff& puff, double now);
double PuffRadius(const Puff& puff, double now);

// Opacity from the stream's level (its level map between lmin and lmax) and from the air's
// density in kg/m^3 (its atmosphere map between amin and amax), each 0..1.
double StreamOpacity(const PARTICLESTREAMSPEC& spec, double level, double density);
PuffKind KindOf(const PARTICLESTREAMSPEC& spec);

// A stream is emitted at least this densely, puffs no further apart than this fraction of their
// size, so a trail reads as a trail and not a string of beads. It never emits faster than the cap,
// and a short-lived stream (an exhaust, a burst) no faster than kShortStreamDensity times its own
// rate: it is seen near its vessel only, and a sky of fighters must stay affordable.
constexpr double kPuffSpacing = 0.5;
constexpr double kMaxEmissionRate = 200;  // per s per stream
constexpr double kTrailLifetime = 2;      // s: a stream whose puffs live this long is a trail
constexpr double kShortStreamDensity = 4;
// Emissions per second of a stream moving at speed (m/s) through the air.
double EmissionRate(const PARTICLESTREAMSPEC& spec, double speed);

struct Particles {
    std::vector<Puff> puffs;
    // Per stream (vessel, index): when it emits next; a stream that stops is forgotten.
    std::map<std::pair<OBJHANDLE, std::size_t>, double> nextEmission;
    double lastUpdate = -1;
    std::minstd_rand random{20060425};
};

// A trail longer than this adds nothing a player sees, and it keeps the puff count bounded.
constexpr double kMaxLifetime = 15;
constexpr std::size_t kMaxPuffs = 30000;

// Drops the puffs that have had their time, and has every stream with a level above 0 emit the
// puffs due since the last update at their own instants along its vessel's path.
void UpdateParticles(Particles& particles, const Host& host);

}  // namespace host

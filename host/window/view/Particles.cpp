/*
 * Keeps a pool of puffs for the vessels' particle streams: each update drops expired puffs, then
 * emits due puffs for every stream with positive level and opacity. Emission is scheduled per
 * vessel and stream index in a map of next-emission times carried between updates. Puffs store
 * only birth state, and their later position and radius are computed from age.
 */
#include "Particles.h"

#include <algorithm>
#include <cmath>

#include "core/Host.h"
#include "core/StreamLevel.h"
#include "physics/Atmosphere.h"
#include "physics/Frames.h"

namespace host {

namespace {

constexpr double kSeaLevelDensity = 1.225;  // kg/m^3
// An emissive stream whose puffs live longer than this is smoke that glows, not flame.
constexpr double kFlameLifetime = 1;

// Linear 0..1 between low and high, for example Ramp(0.5, 0.2, 0.8) = 0.5; when high is not above
// low, including NaN bounds, it becomes a step at high.
double Ramp(double x, double low, double high) {
    if (!(high > low)) return x >= high ? 1 : 0;
    return std::clamp((x - low) / (high - low), 0.0, 1.0);
}

// Rejection sampling: keeps only points inside the unit ball, which makes the directions uniform,
// and skips near-zero ones before dividing by their length.
glm::dvec3 RandomUnit(std::minstd_rand& random) {
    std::uniform_real_distribution<double> uniform(-1, 1);
    for (;;) {
        const glm::dvec3 v{uniform(random), uniform(random), uniform(random)};
        const double length = glm::length(v);
        if (length > 1e-3 && length <= 1) return v / length;
    }
}

}  // namespace

glm::dvec3 PuffPosition(const Puff& puff, double now) {
    const double age = now - puff.born;
    const double k = puff.slowdown;
    // Integral of a speed decaying as exp(-k t): with k = 1 the puff drifts at most one second's
    // worth of its birth velocity; tiny k falls back to straight-line travel.
    const double travel = k > 1e-9 ? (1 - std::exp(-k * age)) / k : age;
    return puff.origin + puff.velocity * travel;
}

double PuffRadius(const Puff& puff, double now) { return puff.size + puff.growth * (now - puff.born); }

double StreamOpacity(const PARTICLESTREAMSPEC& spec, double level, double density) {
    double byLevel = 1;
    switch (spec.levelmap) {
        // A map value not listed here leaves its factor at 1.
        case PARTICLESTREAMSPEC::LVL_FLAT: byLevel = spec.lmin; break;
        case PARTICLESTREAMSPEC::LVL_LIN: byLevel = level; break;
        case PARTICLESTREAMSPEC::LVL_SQRT: byLevel = std::sqrt(std::max(level, 0.0)); break;
        case PARTICLESTREAMSPEC::LVL_PLIN: byLevel = Ramp(level, spec.lmin, spec.lmax); break;
        case PARTICLESTREAMSPEC::LVL_PSQRT: byLevel = std::sqrt(Ramp(level, spec.lmin, spec.lmax)); break;
    }
    double byAir = 1;
    switch (spec.atmsmap) {
        case PARTICLESTREAMSPEC::ATM_FLAT: byAir = spec.amin; break;
        case PARTICLESTREAMSPEC::ATM_PLIN: byAir = Ramp(density, spec.amin, spec.amax); break;
        case PARTICLESTREAMSPEC::ATM_PLOG:
            // Ramps in log density, so each tenfold change counts the same; zero or negative
            // density or bounds give no opacity.
            byAir = density > 0 && spec.amin > 0 && spec.amax > 0
                        ? Ramp(std::log(density), std::log(spec.amin), std::log(spec.amax))
                        : 0;
            break;
    }
    const double opacity = byLevel * byAir;
    // A NaN or infinite product hides the puff rather than reaching the renderer.
    return std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 0;
}

PuffKind KindOf(const PARTICLESTREAMSPEC& spec) {
    if (spec.ltype == PARTICLESTREAMSPEC::DIFFUSE) return PuffKind::Smoke;
    return spec.lifetime <= kFlameLifetime ? PuffKind::Flame : PuffKind::Vapour;
}

// Example: srcsize 2 m at 100 m/s needs 100/(0.5*2) = 100 puffs/s. With srcrate 10, a lifetime of
// 2 s or more allows up to 200, giving 100; a 0.5 s stream is capped at max(10, 40) = 40.
double EmissionRate(const PARTICLESTREAMSPEC& spec, double speed) {
    const double size = std::max(spec.srcsize, 0.1);
    const double dense = speed / (kPuffSpacing * size);
    const double own = std::isfinite(spec.srcrate) ? std::max(spec.srcrate, 0.0) : 0.0;
    const double rate = std::max(own, std::isfinite(dense) ? dense : 0.0);
    const double cap = spec.lifetime >= kTrailLifetime ? kMaxEmissionRate : std::max(own, kShortStreamDensity * own);
    return std::min({rate, cap, kMaxEmissionRate});
}

void UpdateParticles(Particles& particles, const Host& host) {
    const double now = host.clock.Now();
    // Resetting also clears the schedule, so no stream tries to catch up across the jump.
    if (now < particles.lastUpdate) particles = Particles{};  // the clock went back: a new run
    // Expiry runs before the early return, so puffs still age out while the clock stands still.
    std::erase_if(particles.puffs, [now](const Puff& p) { return now - p.born > p.lifetime; });
    if (now <= particles.lastUpdate) return;
    const double since = particles.lastUpdate < 0 ? 0 : particles.lastUpdate;
    particles.lastUpdate = now;

    // Rebuilt from scratch: a stream that is skipped this update loses its schedule and next
    // starts at the current time.
    std::map<std::pair<OBJHANDLE, std::size_t>, double> nextEmission;
    std::normal_distribution<double> spread(0, 1);
    for (const VesselRecord* rec : host.vessels.InOrder()) {
        if (rec->deleted) continue;
        const double density = physics::AtmosphereAt(physics::Altitude(rec->body.state.pos)).density;
        for (std::size_t s = 0; s < rec->def.streams.size(); ++s) {
            const ParticleStream& stream = rec->def.streams[s];
            const double level = StreamLevel(*rec, stream);
            const PARTICLESTREAMSPEC& spec = stream.spec;
            const double opacity = level > 0 ? StreamOpacity(spec, level, density) : 0;
            if (opacity <= 0 || !(spec.lifetime > 0)) continue;
            const auto key = std::make_pair(rec->handle, s);
            const auto known = particles.nextEmission.find(key);
            double next = known != particles.nextEmission.end() ? known->second : now;
            const glm::dvec3 dir = glm::length(stream.dir) > 0 ? glm::normalize(stream.dir) : glm::dvec3(0, 0, -1);
            const glm::dvec3 emitted = rec->body.state.rot * dir * spec.v0;
            // Speed is the vessel's speed plus the exhaust's, so a stationary engine still emits
            // densely.
            const double rate = EmissionRate(spec, glm::length(rec->body.state.vel) + std::abs(spec.v0));
            if (!(rate > 0)) continue;
            // A stream that stopped long ago starts afresh rather than catching up.
            next = std::max(next, since);
            // Steps at fixed intervals of 1/rate. On hitting the puff cap, next stays at the first
            // undelivered instant and is stored.
            for (; next <= now; next += 1 / rate) {
                if (particles.puffs.size() >= kMaxPuffs) break;
                // Where the emitter was then, from its present motion.
                const glm::dvec3 at = rec->body.state.pos + rec->body.state.rot * stream.pos - rec->body.state.vel * (now - next);
                const glm::dvec3 velocity = rec->body.state.vel + emitted + RandomUnit(particles.random) *
                                                                          std::abs(spec.srcspread * spread(particles.random));
                // Size and growth are halved because the puff stores a radius. Slowdown scales
                // with density relative to sea level, so it is half as strong at half the density.
                particles.puffs.push_back({at, velocity, next, static_cast<float>(std::min(spec.lifetime, kMaxLifetime)),
                                           static_cast<float>(std::max(spec.srcsize, 0.1) / 2),
                                           static_cast<float>(std::max(spec.growthrate, 0.0) / 2),
                                           static_cast<float>(std::max(spec.atmslowdown, 0.0) * density / kSeaLevelDensity),
                                           static_cast<float>(opacity), KindOf(spec)});
            }
            nextEmission[key] = next;
        }
    }
    particles.nextEmission = std::move(nextEmission);
}

}  // namespace host

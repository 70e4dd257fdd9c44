#include "ShotEffects.h"

#include <algorithm>

#include "Particles.h"
#include "core/Host.h"
#include "core/StreamLevel.h"

namespace host {

namespace {

// A flame stream whose puffs start this large is a fireball, not an exhaust.
constexpr double kFireballSize = 10;  // m: a fighter's, not a shell's burst
constexpr double kMuzzleReach = 60;  // m: the shooter is the nearest vessel this close to a new shell
// Seen from the shooter's own cockpit the shell appears on the boresight, and a flash there would
// hide the aiming cross: the flash shows low beside the nose instead, from the eye in the
// shooter's frame (right, up, ahead), and smaller.
const glm::dvec3 kCockpitFlashFromEye{1.0, -1.2, 6};  // m
constexpr float kFlashRadius = 1.6f, kCockpitFlashRadius = 0.4f;  // m

void AddFlash(Particles& particles, const glm::dvec3& pos, const glm::dvec3& velocity, double now, float lifetime,
              float radius) {
    if (particles.puffs.size() >= kMaxPuffs) return;
    particles.puffs.push_back({pos, velocity, now, lifetime, radius, 0, 0, 1, PuffKind::Flash});
}

// The nearest vessel other than a projectile within reach of pos, or null.
const VesselRecord* NearestVessel(const Host& host, const glm::dvec3& pos, double reach) {
    const VesselRecord* nearest = nullptr;
    double best = reach;
    for (const VesselRecord* rec : host.vessels.InOrder()) {
        if (rec->deleted || rec->projectile) continue;
        const double distance = glm::length(rec->body.state.pos - pos);
        if (distance < best) {
            best = distance;
            nearest = rec;
        }
    }
    return nearest;
}

struct MuzzleFlash {
    glm::dvec3 pos;
    float radius;
};

// Where a new shell's flash shows: by the shooter's nose where the shell appeared, moving with it.
MuzzleFlash FlashOf(const Host& host, const VesselRecord* shooter, const glm::dvec3& appeared) {
    if (!shooter) return {appeared, kFlashRadius};
    const glm::dvec3 gun = shooter->body.state.pos;
    if (host.view.cameraMode == 0 && shooter->handle == host.view.focus)
        return {gun + shooter->body.state.rot * (shooter->def.cameraOffset + kCockpitFlashFromEye), kCockpitFlashRadius};
    const double reach = std::max(glm::length(appeared - gun), 1e-6);
    return {gun + (appeared - gun) * std::min(1.0, 12 / reach), kFlashRadius};
}

bool StartsFireball(const VesselRecord& rec, std::size_t from) {
    for (std::size_t s = from; s < rec.def.streams.size(); ++s) {
        const ParticleStream& stream = rec.def.streams[s];
        if (KindOf(stream.spec) == PuffKind::Flame && stream.spec.srcsize >= kFireballSize && StreamLevel(rec, stream) > 0)
            return true;
    }
    return false;
}

}  // namespace

bool IsShell(const VesselRecord& rec) {
    if (rec.deleted || !rec.projectile) return false;
    return std::any_of(rec.def.meshes.begin(), rec.def.meshes.end(), [](const MeshRef& m) { return m.mesh != nullptr; });
}

void UpdateShotEffects(ShotEffects& effects, Particles& particles, const Host& host) {
    const double now = host.clock.Now();
    effects.events.clear();
    std::map<OBJHANDLE, glm::dvec3> shells;
    std::map<OBJHANDLE, std::size_t> streamCounts;
    for (const VesselRecord* rec : host.vessels.InOrder()) {
        if (rec->deleted) continue;
        streamCounts[rec->handle] = rec->def.streams.size();
        const auto counted = effects.streamCounts.find(rec->handle);
        if (counted != effects.streamCounts.end() && StartsFireball(*rec, counted->second))
            effects.events.push_back({SoundEventKind::Explosion, rec->body.state.pos});
        if (IsShell(*rec)) {
            const auto seen = effects.shells.find(rec->handle);
            if (seen != effects.shells.end()) {
                shells[rec->handle] = seen->second;
                continue;
            }
            shells[rec->handle] = rec->body.state.pos;
            // New: a flash at the muzzle, moving with the shooter.
            const VesselRecord* shooter = NearestVessel(host, rec->body.state.pos, kMuzzleReach);
            const MuzzleFlash flash = FlashOf(host, shooter, rec->body.state.pos);
            AddFlash(particles, flash.pos, shooter ? shooter->body.state.vel : rec->body.state.vel, now, 0.07f, flash.radius);
            effects.events.push_back({SoundEventKind::Shot, flash.pos});
            continue;
        }
    }
    // Shells that stopped being shells while their vessel lives have burst.
    for (const auto& [handle, appeared] : effects.shells) {
        if (shells.count(handle)) continue;
        const VesselRecord* rec = host.vessels.Find(handle);
        if (!rec || rec->deleted) continue;
        const bool hit = NearestVessel(host, rec->body.state.pos, kHitDistance) != nullptr;
        AddFlash(particles, rec->body.state.pos, rec->body.state.vel * 0.2, now, hit ? 0.2f : 0.12f, hit ? 4.0f : 2.5f);
        effects.events.push_back({hit ? SoundEventKind::Hit : SoundEventKind::Burst, rec->body.state.pos});
    }
    effects.shells = std::move(shells);
    effects.streamCounts = std::move(streamCounts);
}

std::vector<Tracer> TracersOf(const Host& host, const ShotEffects& effects) {
    std::vector<Tracer> tracers;
    for (const VesselRecord* rec : host.vessels.InOrder()) {
        const auto appeared = effects.shells.find(rec->handle);
        if (!IsShell(*rec) || appeared == effects.shells.end()) continue;
        const glm::dvec3 head = rec->body.state.pos, vel = rec->body.state.vel;
        const double length = std::min(glm::length(vel) * kTracerSeconds, glm::length(head - appeared->second));
        if (length > 1e-3) tracers.push_back({head, head - glm::normalize(vel) * length});
    }
    return tracers;
}

}  // namespace host

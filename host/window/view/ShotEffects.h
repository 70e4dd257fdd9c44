// Shells and what they do, as a player sees and hears it: a tracer on every shell in flight, a
// muzzle flash where one appears, a flash where one bursts, and the events the sound plays.
#pragma once

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "HostTypes.h"

namespace host {

class Host;
struct Particles;
struct VesselRecord;

// A shell is a vessel its module calls a projectile, while it shows a mesh: a round in a real
// simulator is drawn by its tracer, not by its shape, and a burst shell hides its mesh.
bool IsShell(const VesselRecord& rec);

// A burst this close to another vessel's centre is a hit.
constexpr double kHitDistance = 15;  // m

enum class SoundEventKind { Shot, Burst, Hit, Explosion };
struct SoundEvent {
    SoundEventKind kind;
    glm::dvec3 pos;
};

struct ShotEffects {
    std::map<OBJHANDLE, glm::dvec3> shells;          // in flight at the last update, and where each appeared
    std::map<OBJHANDLE, std::size_t> streamCounts;  // each vessel's particle streams at the last update
    std::vector<SoundEvent> events;                 // since the last update
};

// Finds the shells that appeared and burst since the last update: adds their flashes to the
// particles and their sounds to the events (cleared first). A vessel that starts a fireball (a
// large flame stream) has exploded.
void UpdateShotEffects(ShotEffects& effects, Particles& particles, const Host& host);

// Each shell's tracer: from where it was this long ago to where it is, but never from behind
// where it appeared (the muzzle): a fresh shell's streak would reach back through its own gunner.
// A shell that has not moved since it appeared, or that the last update did not see, has none yet.
constexpr double kTracerSeconds = 0.06;
struct Tracer {
    glm::dvec3 head, tail;
};
std::vector<Tracer> TracersOf(const Host& host, const ShotEffects& effects);

}  // namespace host

/*
 * Finds the nearest hostile vessel behind the own one and words the HUD's call for it. TailThreat
 * filters the vessel list through IsHostile and then OnTail. OnTail tests range, that the hostile
 * lies behind the own nose, and that the hostile's nose points back at us. TailCall turns the
 * threat's bearing in the own frame into a clock hour.
 */
#include "TailWarning.h"

#include <cmath>

#include <fmt/format.h>

#include "core/VesselRecord.h"

namespace host {

namespace {

// Collapses every team on the player's side to 0, so two such teams compare equal and are not
// hostile to each other.
int Side(int team) { return OnPlayersSide(team) ? 0 : team; }

bool OnTail(const VesselRecord& own, const VesselRecord& other) {
    const glm::dvec3 toOther = other.body.state.pos - own.body.state.pos;
    const double range = glm::length(toOther);
    // The negated form also rejects a NaN range; a range of exactly 0 is never a threat.
    if (!(range > 0 && range <= kTailWarningRange)) return false;
    const glm::dvec3 ownNose = own.body.state.rot[2], otherNose = other.body.state.rot[2];
    // The third column of rot serves as the nose. A non-negative dot product means the other is
    // abeam or ahead, not on the tail.
    if (glm::dot(toOther, ownNose) >= 0) return false;
    // With a 15° cone the cosine is about 0.966. The hostile's nose must lie within 15° of the
    // line from it to us.
    return glm::dot(otherNose, -toOther / range) >= std::cos(kTailWarningConeDeg * M_PI / 180);
}

}  // namespace

bool IsHostile(const VesselRecord& own, const VesselRecord& other) {
    if (other.projectile || own.projectile || !own.team || !other.team) return false;
    return Side(*own.team) != Side(*other.team);
}

const VesselRecord* TailThreat(std::span<VesselRecord* const> vessels, const VesselRecord& own) {
    const VesselRecord* nearest = nullptr;
    double nearestRange = 0;
    for (const VesselRecord* rec : vessels) {
        if (rec == &own || rec->deleted || !IsHostile(own, *rec) || !OnTail(own, *rec)) continue;
        const double range = glm::length(rec->body.state.pos - own.body.state.pos);
        // Strict less-than keeps the earlier vessel in the list when two are at the same range.
        if (!nearest || range < nearestRange) {
            nearest = rec;
            nearestRange = range;
        }
    }
    return nearest;
}

std::string TailCall(const VesselRecord& own, const VesselRecord& threat) {
    const glm::dvec3 local = glm::transpose(own.body.state.rot) * (threat.body.state.pos - own.body.state.pos);
    const double bearing = std::atan2(local.x, local.z);  // clockwise from the nose
    // Example: a bearing of -150° gives lround(-5) = -5, and % 12 keeps -5; adding 12 below gives
    // 7. Dead ahead gives 0, which becomes 12.
    int hour = static_cast<int>(std::lround(bearing / (M_PI / 6))) % 12;
    if (hour <= 0) hour += 12;
    const char* turn = hour == 6 ? "BREAK" : hour < 6 ? "BREAK RIGHT" : "BREAK LEFT";
    return fmt::format("TAIL {} O'CLOCK - {}", hour, turn);
}

}  // namespace host

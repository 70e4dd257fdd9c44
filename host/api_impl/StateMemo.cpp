/*
 * Caches a vessel's attitude and the horizon axes at a position, each for the last input it was
 * asked about, so repeated queries on an unchanged state skip the trigonometry. Each reading uses
 * one function-local cache that all vessels share.
 */
#include "StateMemo.h"

#include "base/LastResult.h"

namespace host {

namespace {

struct Placement {
    glm::dvec3 pos;
    glm::dmat3 rot;
};

}  // namespace

physics::Attitude AttitudeNow(const VesselRecord& rec) {
    static LastResult<Placement, physics::Attitude> last;
    // The key is the position and rotation together, so any change in either one computes the
    // attitude again.
    return last.Get({rec.body.state.pos, rec.body.state.rot},
                    [](const Placement& p) { return physics::AttitudeOf(p.pos, p.rot); });
}

const glm::dmat3& HorizonAt(const glm::dvec3& pos) {
    static LastResult<glm::dvec3, glm::dmat3> last;
    return last.Get(pos, [](const glm::dvec3& p) { return physics::HorizonToGlobal(p); });
}

}  // namespace host

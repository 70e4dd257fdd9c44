#include "HostileMarks.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "HudDraw.h"
#include "core/VesselRecord.h"
#include "hud/HudCanvas.h"
#include "hud/Radar.h"
#include "hud/StandardHud.h"
#include "hud/TailWarning.h"

namespace host {

int RangeLineY(const HUDPAINTSPEC& spec) {
    return spec.CY + static_cast<int>(std::lround(kLadderReach * spec.H)) + HudTextHeight(spec) * 3 / 4;
}

void MarkHostiles(std::span<VesselRecord* const> vessels, const VesselRecord& own, const VesselRecord* target,
                  const HUDPAINTSPEC& spec, HudCanvas& canvas) {
    const double pixelsPerRadian = spec.Scale * 180 / M_PI;
    const glm::dmat3 toOwn = glm::transpose(own.body.state.rot);
    // Never smaller than this, however far: a mark the eye finds at once.
    const int half = std::max(spec.Markersize * 2 / 5, 5);
    for (const VesselRecord* rec : vessels) {
        if (rec == &own || rec->deleted || !IsHostile(own, *rec)) continue;
        const glm::dvec3 d = toOwn * (rec->body.state.pos - own.body.state.pos);
        const double range = glm::length(d);
        if (!(d.z > 0)) continue;
        const double x = spec.CX + pixelsPerRadian * d.x / d.z, y = spec.CY - pixelsPerRadian * d.y / d.z;
        if (!(x >= 0 && x <= spec.W && y >= 0 && y <= spec.H)) continue;
        const bool inRange = rec == target && range <= kGunReach && std::acos(std::min(1.0, d.z / range)) < kNoseConeDeg * M_PI / 180;
        canvas.Mark({.shape = HudMark::Shape::Diamond,
                     .x = static_cast<int>(std::lround(x)),
                     .y = static_cast<int>(std::lround(y)),
                     .half = half,
                     .label = fmt::format("{:.1f} km", range / 1000),
                     .team = rec->team,
                     .bright = inRange});
        if (inRange) {
            const int line = HudTextHeight(spec);
            const std::string cue = kInRange;
            // Under the boresight, inside the fighter's area: the eye is there when it matters.
            TextOutA(canvas.Hdc(), spec.CX - static_cast<int>(cue.size()) * line / 4, spec.CY + spec.H / 8,
                     cue.c_str(), static_cast<int>(cue.size()));
        }
    }
}

}  // namespace host

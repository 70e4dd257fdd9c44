/*
 * Marks hostile vessels ahead of the own fighter as diamonds with distance labels. Each is placed
 * by projecting its offset in the fighter's axes onto the screen at the HUD's scale. Candidates
 * are sorted nearest first, and each claims room for its label against texts already on the HUD
 * and labels claimed before it. The radar's line under the boresight is placed by RangeLineY.
 */
#include "HostileMarks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

namespace {

struct Box {
    int left, top, right, bottom;
    // The comparisons are strict, so boxes that only share an edge do not overlap.
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// A text's box as the HUD font sets it: a character about half as wide as the line is high.
Box TextBox(int x, int y, std::size_t length, int line) {
    // Leaves two pixels of slack on every side. For example, "2.3 km" with an 18-pixel line spans
    // 6 * 9 + 4 = 58 pixels.
    return {x - 2, y - 2, x + static_cast<int>(length) * line / 2 + 2, y + line + 2};
}

struct Candidate {
    const VesselRecord* rec;
    double range;
    int x, y;
    bool inRange;
};

}  // namespace

void MarkHostiles(std::span<VesselRecord* const> vessels, const VesselRecord& own, const VesselRecord* target,
                  const HUDPAINTSPEC& spec, const HudFrame& shown, HudCanvas& canvas) {
    // Scale is pixels per degree; converting it to pixels per radian lets the depth ratios below
    // map straight to pixels.
    const double pixelsPerRadian = spec.Scale * 180 / M_PI;
    const glm::dmat3 toOwn = glm::transpose(own.body.state.rot);
    // Never smaller than this, however far: a mark the eye finds at once.
    const int half = std::max(spec.Markersize * 2 / 5, 5);
    const int line = HudTextHeight(spec);
    std::vector<Candidate> candidates;
    for (const VesselRecord* rec : vessels) {
        if (rec == &own || rec->deleted || !IsHostile(own, *rec)) continue;
        const glm::dvec3 d = toOwn * (rec->body.state.pos - own.body.state.pos);
        const double range = glm::length(d);
        // The test is written negated so that a NaN depth is skipped too. A vessel behind or level
        // with the eye has no projection.
        if (!(d.z > 0)) continue;
        const double x = spec.CX + pixelsPerRadian * d.x / d.z, y = spec.CY - pixelsPerRadian * d.y / d.z;
        if (!(x >= 0 && x <= spec.W && y >= 0 && y <= spec.H)) continue;
        // Only the pilot's target can be bright. The min keeps rounding from pushing acos past its
        // domain.
        const bool inRange = rec == target && range <= kGunReach &&
                             std::acos(std::min(1.0, d.z / range)) < kNoseConeDeg * M_PI / 180;
        candidates.push_back({rec, range, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), inRange});
    }
    // The sort is stable, so hostiles at equal range keep the order they came in.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.range < b.range; });

    std::vector<Box> taken;
    // Collects the texts of the focus vessel's frame and of this canvas so far, such as the
    // radar's range line.
    for (const HudFrame* frame : {&shown, &canvas.Frame()})
        for (const HudText& t : frame->texts) taken.push_back(TextBox(t.x, t.y, t.text.size(), line));
    // Label-only marks, such as a tail warning, hold room too; marks with a shape are not counted.
    for (const HudMark& m : canvas.Frame().marks) {
        if (m.label.empty() || m.shape != HudMark::Shape::None) continue;
        // A lone label stands centred on x, a warning's half as large again.
        const int height = m.warning ? line * 3 / 2 : line;
        const int width = static_cast<int>(m.label.size()) * height / 2;
        taken.push_back({m.x - width / 2 - 2, m.y - 2, m.x + width / 2 + 2, m.y + height + 2});
    }
    // Nearest first: each label that fits claims its box, so farther labels give way to nearer
    // ones. The diamond is drawn whether or not its label fits.
    for (const Candidate& c : candidates) {
        std::string label = fmt::format("{:.1f} km", c.range / 1000);
        // The label starts 3 pixels right of the diamond and is centred on it vertically.
        const Box box = TextBox(c.x + half + 3, c.y - line / 2, label.size(), line);
        if (std::any_of(taken.begin(), taken.end(), [&](const Box& t) { return t.Overlaps(box); }))
            label.clear();
        else
            taken.push_back(box);
        canvas.Mark({.shape = HudMark::Shape::Diamond,
                     .x = c.x,
                     .y = c.y,
                     .half = half,
                     .label = std::move(label),
                     .team = c.rec->team,
                     .bright = c.inRange});
        if (c.inRange) {
            // Centred on the boresight: half its width, at half a line per character, is size *
            // line / 4.
            const std::string cue = kInRange;
            // Under the boresight, inside the fighter's area: the eye is there when it matters.
            TextOutA(canvas.Hdc(), spec.CX - static_cast<int>(cue.size()) * line / 4, spec.CY + spec.H / 8,
                     cue.c_str(), static_cast<int>(cue.size()));
        }
    }
}

}  // namespace host

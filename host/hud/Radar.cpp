/*
 * Draws the radar in the top-left corner. It shows fighters by bearing and clamped range, heading
 * up, with ticks for height, and highlights the vessel the focus HUD names. One row under the
 * boresight gives the range and closing speed of the fighter nearest the nose, preferring a marked
 * one. A tail warning and the hostile marks are then added to the same canvas.
 */
#include "Radar.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "HudDraw.h"
#include "core/Host.h"
#include "hud/HostileMarks.h"
#include "hud/HudCanvas.h"
#include "hud/StandardHud.h"
#include "hud/TailWarning.h"
#include "physics/Frames.h"

namespace host {

namespace {

// A name counts only as an exact match of a whole text in the focus vessel's frame.
bool Marked(const HudFrame& focusHud, const std::string& name) {
    return std::any_of(focusHud.texts.begin(), focusHud.texts.end(), [&](const HudText& t) { return t.text == name; });
}

void Square(HDC hdc, int x, int y, int half) {
    MoveToEx(hdc, x - half, y - half, nullptr);
    LineTo(hdc, x + half, y - half);
    LineTo(hdc, x + half, y + half);
    LineTo(hdc, x - half, y + half);
    LineTo(hdc, x - half, y - half);
}

void Text(HDC hdc, int x, int y, const std::string& text) { TextOutA(hdc, x, y, text.c_str(), static_cast<int>(text.size())); }

// With the 300 m band, a vessel 450 m above is Above, while one exactly 300 m above stays Blip.
HudMark::Shape BlipShape(double heightAbove) {
    if (heightAbove > kRadarLevelBand) return HudMark::Shape::Above;
    if (heightAbove < -kRadarLevelBand) return HudMark::Shape::Below;
    return HudMark::Shape::Blip;
}

}  // namespace

HudFrame DrawRadar(const Host& host, const HUDPAINTSPEC& spec, const HudFrame& focusHud) {
    HudCanvas canvas(spec);
    const VesselRecord* own = host.vessels.Find(host.view.focus);
    if (!own || own->deleted) return canvas.Frame();
    HDC hdc = canvas.Hdc();
    const int line = HudTextHeight(spec);
    // On 1920 x 1080 the radius is 120, and the margin is 30 or the line height if that is larger.
    // The centre leaves a line above the rim.
    const int radius = std::max(spec.H / 9, 30), margin = std::max(spec.W / 64, line);
    const int cx = margin + radius, cy = margin + radius + line;

    // The rim, a cross through the middle, and the own fighter as a caret pointing ahead.
    constexpr int kRimSegments = 36;
    // Draws 37 points, the last equal to the first, so the rim closes.
    for (int i = 0; i <= kRimSegments; ++i) {
        const double a = 2 * M_PI * i / kRimSegments;
        const int x = cx + static_cast<int>(std::lround(radius * std::cos(a)));
        const int y = cy + static_cast<int>(std::lround(radius * std::sin(a)));
        if (i == 0) MoveToEx(hdc, x, y, nullptr);
        else LineTo(hdc, x, y);
    }
    const int caret = std::max(line / 3, 3);
    MoveToEx(hdc, cx - caret, cy + caret, nullptr);
    LineTo(hdc, cx, cy - caret);
    LineTo(hdc, cx + caret, cy + caret);
    // The range scale under the rim, such as "4 km".
    Text(hdc, cx - radius, cy + radius + line / 4, fmt::format("{:.0f} km", kRadarRange / 1000));

    // Heading up: the own fighter's nose, flattened onto its horizon, points to the top.
    const glm::dmat3 horizon = physics::HorizonToGlobal(own->body.state.pos);
    const glm::dvec3 up = horizon[1];
    glm::dvec3 ahead = own->body.state.rot[2] - up * glm::dot(own->body.state.rot[2], up);
    // With the nose straight up or down, flattening leaves nothing, so the horizon's own ahead
    // axis is used instead.
    ahead = glm::length(ahead) > 1e-6 ? glm::normalize(ahead) : horizon[2];
    const glm::dvec3 right = glm::cross(up, ahead);

    // The range line tells of the fighter nearest the nose, or of the pilot's marked target when
    // that is in the cone too: the one the lead sight is for.
    const VesselRecord *nearest = nullptr, *marked = nullptr, *target = nullptr;
    // Starting at the cone's edge means only fighters within 30 degrees of the nose can be chosen.
    double nearestAngle = kNoseConeDeg * M_PI / 180, markedAngle = nearestAngle;
    for (const VesselRecord* rec : host.vessels.InOrder()) {
        if (rec->deleted || rec == own || !rec->def.focusEnabled) continue;
        const glm::dvec3 d = rec->body.state.pos - own->body.state.pos;
        const double range = glm::length(d);
        // A vessel at the own position has no direction, so it is skipped.
        if (range <= 0) continue;
        const double across = glm::dot(d, right), along = glm::dot(d, ahead);
        const double flat = std::hypot(across, along);
        // Clamped to the rim: 2000 m sits halfway out and 9000 m on the rim. A vessel straight
        // above or below has no flat bearing, so it sits at the centre.
        const double shown = std::min(range, kRadarRange) / kRadarRange * radius;
        const int x = cx + static_cast<int>(std::lround(flat > 0 ? shown * across / flat : 0));
        const int y = cy - static_cast<int>(std::lround(flat > 0 ? shown * along / flat : 0));
        // A marked vessel also becomes the target handed to MarkHostiles; with several marked, the
        // last in order wins.
        const bool isMarked = Marked(focusHud, rec->name);
        if (isMarked) {
            target = rec;
            Square(hdc, x, y, caret + 2);
            Text(hdc, x + caret + 4, y - line / 2, rec->name);
        }
        const double heightAbove = glm::dot(d, up);
        canvas.Mark({.shape = BlipShape(heightAbove), .x = x, .y = y, .half = std::max(caret / 2, 2), .team = rec->team});
        // The full 3D angle off the nose, not the flattened bearing; the clamp keeps rounding
        // inside acos's domain.
        const double offNose = std::acos(std::clamp(glm::dot(d / range, own->body.state.rot[2]), -1.0, 1.0));
        if (offNose < nearestAngle) {
            nearestAngle = offNose;
            nearest = rec;
        }
        if (isMarked && offNose < markedAngle) {
            markedAngle = offNose;
            marked = rec;
        }
    }
    // A marked vessel in the cone beats one nearer the nose.
    if (marked) nearest = marked;

    if (nearest) {
        const glm::dvec3 d = nearest->body.state.pos - own->body.state.pos;
        const double range = glm::length(d);
        // Positive while the gap shrinks: flying at 250 m/s straight at a still vessel reads +250.
        const double closing = -glm::dot(nearest->body.state.vel - own->body.state.vel, d / range);
        const std::string text = fmt::format("{}  {:.2f} km  closing {:+.0f} m/s", nearest->name, range / 1000, closing);
        Text(hdc, spec.CX - static_cast<int>(text.size()) * line / 4, RangeLineY(spec), text);
    }

    if (const VesselRecord* threat = TailThreat(host.vessels.InOrder(), *own)) {
        // Under the pull-up warning: both may be due at once.
        canvas.Mark({.x = spec.CX, .y = PullUpY(spec) + 2 * line, .label = TailCall(*own, *threat), .warning = true});
    }
    // Called last, so hostile labels keep clear of the range line and tail warning this canvas
    // already holds.
    MarkHostiles(host.vessels.InOrder(), *own, target, spec, focusHud, canvas);
    return canvas.Frame();
}

}  // namespace host

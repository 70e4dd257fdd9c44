#include "StandardHud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "HudDraw.h"
#include "core/VesselRecord.h"
#include "hud/FlightReadings.h"
#include "hud/FocusHud.h"
#include "hud/HudCanvas.h"
#include "hud/HudFrame.h"

namespace host {

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

// Where texts go, in the host's font: left-aligned, centred or right-aligned on x.
struct Pen {
    HDC hdc;
    int lineHeight;
    int CharWidth() const { return lineHeight / 2; }
    int Width(const std::string& text) const { return CharWidth() * static_cast<int>(text.size()); }
    void Text(int x, int y, const std::string& text) const {
        TextOutA(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
    }
    void Centred(int x, int y, const std::string& text) const { Text(x - Width(text) / 2, y, text); }
    void Right(int x, int y, const std::string& text) const { Text(x - Width(text), y, text); }
    void Line(int x0, int y0, int x1, int y1) const {
        MoveToEx(hdc, x0, y0, nullptr);
        LineTo(hdc, x1, y1);
    }
    // A text framed by a box, as the main readouts are, so the eye finds them at once.
    void Boxed(int x, int y, const std::string& text) const {
        const int pad = lineHeight / 4, right = x + Width(text);
        Text(x, y, text);
        MoveToEx(hdc, x - pad, y - pad, nullptr);
        LineTo(hdc, right + pad, y - pad);
        LineTo(hdc, right + pad, y + lineHeight + pad);
        LineTo(hdc, x - pad, y + lineHeight + pad);
        LineTo(hdc, x - pad, y - pad);
    }
};

double Rounded(double value) {
    const double r = std::round(value);
    return r == 0 ? 0 : r;  // never -0
}

int Percent(double fraction) { return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 100)); }

// One rung every 10 degrees, rolled with the bank; the horizon is the long one. Rungs below the
// horizon are broken, as on every HUD, so a glance tells nose-up from nose-down.
void DrawPitchLadder(const FlightReadings& r, const HUDPAINTSPEC& spec, const Pen& pen) {
    const double pitchDeg = r.pitch * kDegrees;
    const glm::dvec2 along(std::cos(r.bank), std::sin(r.bank));  // screen, y down
    const glm::dvec2 skyward(std::sin(r.bank), -std::cos(r.bank));
    const glm::dvec2 centre(spec.CX, spec.CY);
    const double reach = kLadderReach * spec.H;
    auto point = [](const glm::dvec2& p) { return glm::ivec2(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))); };
    auto segment = [&](const glm::dvec2& mid, double from, double to) {
        const glm::ivec2 a = point(mid + from * along), b = point(mid + to * along);
        pen.Line(a.x, a.y, b.x, b.y);
    };
    for (int rung = -90; rung <= 90; rung += 10) {
        const double offset = (rung - pitchDeg) * spec.Scale;
        if (std::abs(offset) > reach) continue;
        const glm::dvec2 mid = centre + offset * skyward;
        const double half = rung == 0 ? 0.25 * spec.W : 0.07 * spec.W, gap = 0.025 * spec.W;
        for (const double side : {-1.0, 1.0}) {
            if (rung >= 0) {
                segment(mid, side * gap, side * half);
            } else {
                const double dash = (half - gap) / 3;
                segment(mid, side * gap, side * (gap + dash));
                segment(mid, side * (half - dash), side * half);
            }
        }
        if (rung != 0) {
            const glm::ivec2 label = point(mid + (half + pen.CharWidth()) * along);
            pen.Text(label.x, label.y - pen.lineHeight / 2, fmt::format("{}", rung));
        }
    }
}

}  // namespace

void DrawInstruments(const FlightReadings& r, const HUDPAINTSPEC& spec, HDC hdc) {
    const Pen pen{hdc, HudTextHeight(spec)};
    const int row = pen.lineHeight * 3 / 2, margin = std::max(spec.W / 64, pen.lineHeight);
    // Rounded before wrapping, so that 359.6 degrees reads 000 and not 360.
    const double headingDeg = std::fmod(std::round(r.heading * kDegrees), 360.0);
    pen.Centred(spec.W / 2, margin, fmt::format("HDG {:03.0f}", headingDeg));

    // Speed left of the fighter's area and height right of it, level with the boresight, their
    // units above, so the MFDs below stay clear; the right column keeps room for the name by the
    // fighter's edge arrow, which may reach a little out of its area.
    const HUDPAINTSPEC area = FighterArea(spec);
    const int areaLeft = spec.CX - area.W / 2, areaRight = spec.CX + area.W / 2;
    const int readoutY = spec.CY - pen.lineHeight / 2;
    const std::string speed = fmt::format("SPD {:.0f}", r.airspeed);
    const int speedRight = areaLeft - pen.lineHeight, heightLeft = areaRight + 3 * pen.lineHeight;
    pen.Boxed(speedRight - pen.Width(speed), readoutY, speed);
    pen.Right(speedRight, readoutY - row, "m/s");
    pen.Boxed(heightLeft, readoutY, fmt::format("ALT {:.0f}", r.altitude));
    pen.Text(heightLeft, readoutY - row, fmt::format("VS {:+.0f} m/s", Rounded(r.verticalSpeed)));

    const int bottom = spec.H - margin - pen.lineHeight;
    pen.Text(margin, bottom - 2 * row, fmt::format("THR {}%", Percent(r.mainThrottle)));
    pen.Text(margin, bottom - row, fmt::format("HOVER {}%", Percent(r.hoverThrottle)));
    pen.Text(margin, bottom, fmt::format("FUEL {}%", Percent(r.propellant)));
    const int right = spec.W - margin;
    pen.Right(right, bottom - 2 * row, fmt::format("PITCH {:+.0f}", Rounded(r.pitch * kDegrees)));
    pen.Right(right, bottom - row, fmt::format("AOA {:+.1f}", r.angleOfAttack * kDegrees));
    pen.Right(right, bottom, fmt::format("G {:.1f}", r.loadFactor));

    DrawPitchLadder(r, spec, pen);
    if (PullUpWarning(r)) {
        const std::string warning = "PULL UP";
        pen.Boxed(spec.CX - pen.Width(warning) / 2, PullUpY(spec), warning);
    }
}

int PullUpY(const HUDPAINTSPEC& spec) { return spec.CY - spec.H / 7; }

void DrawStandardHud(const VesselRecord* rec, const HUDPAINTSPEC& handed, HDC hdc) {
    const WholeFrame whole(hdc);
    const HUDPAINTSPEC& spec = whole.Spec(handed);
    // A marker too small to see is no marker.
    const int arm = std::max(spec.Markersize, 4) / 2;
    MoveToEx(hdc, spec.CX - arm, spec.CY, nullptr);
    LineTo(hdc, spec.CX + arm, spec.CY);
    MoveToEx(hdc, spec.CX, spec.CY - arm, nullptr);
    LineTo(hdc, spec.CX, spec.CY + arm);
    if (rec) DrawInstruments(ReadFlight(*rec), spec, hdc);
}

}  // namespace host

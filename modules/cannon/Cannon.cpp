/*
 * Holds one cannon's arming state, belt and counters, and turns MFD keys into those changes.
 * Firing spawns a vessel at the muzzle through oapiCreateVessel. The display draws the state as
 * text lines and a hatched belt bar.
 */
#include "Cannon.h"

#include <cstdio>
#include <string>

#include "HostAPI.h"
#include "HudDraw.h"
#include "KeyCodes.h"
#include "Vessel.h"

namespace nr23 {

namespace {

VECTOR3 Add(const VECTOR3& a, const VECTOR3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// A shell at the muzzle, with the vessel's velocity plus the muzzle velocity along its nose.
void FireShell(OBJHANDLE vessel) {
    const VESSEL* v = oapiGetVesselInterface(vessel);
    if (!v) return;
    VESSELSTATUS s;
    v->GetStatus(s);
    s.status = 0;
    VECTOR3 offset, muzzleVelocity;
    // GlobalRot only rotates the vessel-frame offset, 12 m ahead and 1 m up, into global axes; it
    // is then added to the position the status already holds.
    v->GlobalRot(kMuzzle, offset);
    v->GlobalRot({0, 0, kMuzzleSpeed}, muzzleVelocity);
    s.rpos = Add(s.rpos, offset);
    s.rvel = Add(s.rvel, muzzleVelocity);
    oapiCreateVessel("bullet", "Pellix", s);
}

void Fire(Cannon& cannon) {
    const double now = oapiGetSimTime();
    // Shots must be at least 60/800 = 0.075 s apart. Faster presses are dropped, not queued, and
    // the -1e9 start never blocks the first shot.
    if (!cannon.armed || cannon.rounds <= 0 || now - cannon.lastShot < 60 / kRoundsPerMinute) return;
    FireShell(cannon.vessel);
    --cannon.rounds;
    ++cannon.shots;
    cannon.lastShot = now;
}

void Text(HDC hdc, int x, int y, const std::string& text) {
    TextOutA(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

bool ConsumeKey(Cannon& cannon, OBJHANDLE vessel, DWORD key) {
    // Any other vessel gets a fresh state: disarmed, with a full belt and zeroed counters.
    if (vessel != cannon.vessel) cannon = Cannon{vessel};
    switch (key) {
        case OAPI_KEY_1: cannon.armed = true; return true;
        case OAPI_KEY_2: Fire(cannon); return true;
        case OAPI_KEY_3: cannon.shots = 0; return true;
        case OAPI_KEY_MINUS: ++cannon.charges; return true;
        default: return false;
    }
}

void DrawDisplay(const Cannon& cannon, HDC hdc, int size) {
    const int line = size / 9, x = size / 12;
    char text[64];
    Text(hdc, x, line / 2, "NR23 23 MM CANNON");
    Text(hdc, x, 2 * line, cannon.armed ? (cannon.rounds > 0 ? "ARMED" : "EMPTY") : "SAFE");
    std::snprintf(text, sizeof text, "ROUNDS %d / %d", cannon.rounds, kRounds);
    Text(hdc, x, 3 * line, text);
    // The belt as a bar, full width for a full belt.
    const int barTop = 4 * line + line / 4, barBottom = barTop + line / 2, barRight = x + (size - 2 * x) * cannon.rounds / kRounds;
    MoveToEx(hdc, x, barTop, nullptr);
    LineTo(hdc, size - x, barTop);
    LineTo(hdc, size - x, barBottom);
    LineTo(hdc, x, barBottom);
    LineTo(hdc, x, barTop);
    // Fills the bar with horizontal lines every 2 px, stopping short of the outline.
    for (int y = barTop + 2; y < barBottom - 1; y += 2) {
        MoveToEx(hdc, x, y, nullptr);
        LineTo(hdc, barRight, y);
    }
    std::snprintf(text, sizeof text, "RATE %.0f / MIN", kRoundsPerMinute);
    Text(hdc, x, 5 * line, text);
    std::snprintf(text, sizeof text, "MUZZLE %.0f M/S", kMuzzleSpeed);
    Text(hdc, x, 6 * line, text);
    std::snprintf(text, sizeof text, "SHOTS %d  CHARGES %d", cannon.shots, cannon.charges);
    Text(hdc, x, 7 * line, text);
}

const char* ButtonLabel(int button) {
    static const char* const labels[] = {"ARM", "FIRE", "RST", "CHG"};
    return button >= 0 && button < 4 ? labels[button] : nullptr;
}

}  // namespace nr23

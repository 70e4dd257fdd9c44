// What the host can tell the pilot about the vessels around: a radar of the fighters by bearing
// and range, heading up, and the distance and closing speed of the one nearest the nose. Drawn
// like a HUD, as lines and texts of its own frame.
#pragma once

#include "HudFrame.h"

namespace host {

class Host;

constexpr double kRadarRange = 4000;       // m at the radar's rim; farther vessels sit on it
constexpr double kNoseConeDeg = 30;        // the nearest-to-nose target is looked for within this

// `focusHud` is what the focus vessel drew this frame: a vessel whose name it wrote there is the
// one its pilot has marked, and the radar highlights it.
HudFrame DrawRadar(const Host& host, const HUDPAINTSPEC& spec, const HudFrame& focusHud);

}  // namespace host

// What the host can tell the pilot about the vessels around: a radar of the fighters by bearing
// and range, heading up, in their teams' colours with their height; the distance and closing speed
// of the one nearest the nose; the hostiles in view marked; and a warning of one on the tail.
// Drawn like a HUD, as lines, texts and coloured marks of its own frame.
#pragma once

#include "HudFrame.h"

namespace host {

class Host;

constexpr double kRadarRange = 4000;       // m at the radar's rim; farther vessels sit on it
constexpr double kNoseConeDeg = 30;        // the nearest-to-nose target is looked for within this
constexpr double kRadarLevelBand = 300;    // m: a blip farther above or below gets a tick up or down

// `focusHud` is what the focus vessel drew this frame: a vessel whose name it wrote there is the
// one its pilot has marked, and the radar highlights it.
HudFrame DrawRadar(const Host& host, const HUDPAINTSPEC& spec, const HudFrame& focusHud);

}  // namespace host

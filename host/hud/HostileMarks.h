// The hostile fighters in view, each marked in its team's colour with its distance, so a fighter
// kilometres away is a mark to fly at rather than a speck to look for; and the cue to shoot when
// the pilot's target is within the gun's reach ahead.
#pragma once

#include <span>

#include "HudFrame.h"

namespace host {

class HudCanvas;
struct VesselRecord;

// The reach of the fighter's gun: within it the fighter draws its lead sight and fires its shells.
constexpr double kGunReach = 1200;  // m
constexpr const char* kInRange = "IN RANGE";

// Where the line under the boresight tells of the target nearest the nose: just below the pitch
// ladder's reach (its lowest label hangs half a line beneath), so rungs never strike through it.
int RangeLineY(const HUDPAINTSPEC& spec);

// Marks every hostile of `own` ahead and on the screen; `target` (the pilot's, or null) brighter
// while within kGunReach and near the nose, with kInRange under the boresight. A distance label
// that would cover a text already on the HUD (`shown`, or the canvas's own texts and labelled
// marks, such as a warning) or a nearer hostile's label is left off, its mark kept: in a crowd the nearest read first.
void MarkHostiles(std::span<VesselRecord* const> vessels, const VesselRecord& own, const VesselRecord* target,
                  const HUDPAINTSPEC& spec, const HudFrame& shown, HudCanvas& canvas);

}  // namespace host

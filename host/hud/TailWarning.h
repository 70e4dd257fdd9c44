// A hostile on the own fighter's tail: behind it, near, and with its nose on it. The pilot hears
// a warning and reads where it is, in time to break before the first shell arrives.
#pragma once

#include <span>
#include <string>

namespace host {

struct VesselRecord;

constexpr double kTailWarningRange = 1500;   // m
constexpr double kTailWarningConeDeg = 15;   // the hostile's nose within this of the line to us

// Whether `other` fights against `own`: both have a side, the sides differ, and it is no shell.
// Teams 0 and below are all the player's side.
bool IsHostile(const VesselRecord& own, const VesselRecord& other);

// The nearest hostile on the tail of `own`, or null.
const VesselRecord* TailThreat(std::span<VesselRecord* const> vessels, const VesselRecord& own);

// What the HUD calls out: where the threat is on the clock, and which way to break (towards it,
// so it overshoots), e.g. "TAIL 7 O'CLOCK - BREAK LEFT".
std::string TailCall(const VesselRecord& own, const VesselRecord& threat);

}  // namespace host

// What a pilot reads off the instruments, from the host's record of a vessel.
#pragma once

namespace host {

struct VesselRecord;

struct FlightReadings {
    double airspeed = 0;                        // m/s through the air
    double mainThrottle = 0, hoverThrottle = 0;  // 0..1
    double altitude = 0;                        // m above the ground
    double verticalSpeed = 0;                   // m/s, climbing positive
    double heading = 0, pitch = 0, bank = 0;    // rad, as the attitude
    double angleOfAttack = 0;                   // rad, air from below the nose positive
    double loadFactor = 1;                      // g along the vessel's up axis from air and thrust
    double propellant = 0;                      // fraction of all tanks' capacity, 0..1
    bool landed = false;
};

FlightReadings ReadFlight(const VesselRecord& rec);

// Seconds until the ground at the present sink rate; a large number when not sinking.
double SecondsToGround(const FlightReadings& r);
// Whether to tell the pilot to pull up: the ground is under this many seconds away.
constexpr double kPullUpSeconds = 10;
bool PullUpWarning(const FlightReadings& r);

}  // namespace host

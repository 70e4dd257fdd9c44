// The fighter's step: it drops a vanished target, lets a wreck run its course, flies, and crashes
// on a hard or a crooked touchdown.
#include <cmath>

#include "Constants.h"
#include "Corvex.h"

namespace {

constexpr double kCrashSinkRate = 15;  // m/s
// Touching the ground this far from upright is a crash whatever the sink rate: with the wheels
// 1.5 m below the wing and the tips about 3.5 m out, a wing digs in past 25 deg of bank; nose down
// past 20 deg the nose goes in first. Either way no fighter slides on its side for ever.
constexpr double kCrashBankDeg = 25;
constexpr double kCrashNoseDownDeg = 20;

}  // namespace

void Corvex::clbkPreStep(double, double, double) {
    if (!oapiIsVessel(target)) target = nullptr;
    if (destroyed != 0) {
        DealWithWreck();
        return;
    }
    FlyAutopilot();
    if (GroundContact()) {
        VECTOR3 airspeed;
        GetHorizonAirspeedVector(airspeed);
        const bool upright = std::abs(GetBank()) <= kCrashBankDeg * RAD && GetPitch() >= -kCrashNoseDownDeg * RAD;
        if (-airspeed.y > kCrashSinkRate || !upright) Destroy();
    }
}

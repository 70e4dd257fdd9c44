#include "PilotLaws.h"

#include <algorithm>
#include <cmath>

#include "Geometry.h"

namespace {

constexpr double kFineAim = 0.1;        // rad off the nose within which pitch and yaw aim alone
constexpr double kRollGain = 2.5;       // bank level per rad of roll error
constexpr double kRollDamping = 1.6;    // per rad/s of roll rate
constexpr double kPitchDamping = 2;     // per rad/s of pitch rate
constexpr double kYawGain = 30;
constexpr double kYawDamping = 4;
constexpr double kFinePitchGain = 30;
constexpr double kPullsFrom = 0.5;      // cosine of the roll error below which the pilot only rolls
constexpr double kTurnGain = 1;         // 1/s: wanted turn rate per rad off the path
constexpr double kRollsOverFrom = 0.8;  // rad off the path beyond which the pilot rolls over to pull
constexpr double kLiftWorthRolling = 4; // m/s^2

double Clamp1(double x) { return std::clamp(x, -1.0, 1.0); }
double Dot(const VECTOR3& a, const VECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
VECTOR3 Scale(const VECTOR3& v, double k) { return {v.x * k, v.y * k, v.z * k}; }
VECTOR3 Minus(const VECTOR3& a, const VECTOR3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

}  // namespace

AttitudeLevels SteerTowards(const Steering& in, const SteeringGains& gains) {
    const double length = VectorLength(in.dir);
    const double speed = VectorLength(in.velocity);
    if (!(length > 0) || !(speed > 0)) return {0, 0, 0};
    const VECTOR3 dir = Scale(in.dir, 1 / length);
    const double offNose = std::acos(std::clamp(dir.z, -1.0, 1.0));
    if (offNose < kFineAim) {
        // On the nose: pitch and yaw aim it, the wings stay as they are.
        const double pitch = Clamp1(kFinePitchGain * std::atan2(dir.y, dir.z) - kPitchDamping * in.rates.pitch);
        const double yaw = -Clamp1(kYawGain * std::atan2(dir.x, dir.z) - kYawDamping * in.rates.yaw);
        return {pitch, yaw, Clamp1(-kRollDamping * in.rates.roll)};
    }
    // The lift it takes to turn the flight path towards the direction, gravity allowed for.
    const VECTOR3 path = Scale(in.velocity, 1 / speed);
    const double offPath = std::acos(std::clamp(Dot(path, dir), -1.0, 1.0));
    VECTOR3 across = Minus(dir, Scale(path, Dot(path, dir)));
    const double acrossLength = VectorLength(across);
    across = acrossLength > 1e-9 ? Scale(across, 1 / acrossLength) : VECTOR3{0, 1, 0};
    const double turn = std::min(in.maxLift, kTurnGain * offPath * speed);
    const VECTOR3 gravityAcross = Minus(in.gravity, Scale(path, Dot(path, in.gravity)));
    VECTOR3 lift = Minus(Scale(across, turn), gravityAcross);
    // A little below the path, unload and let gravity bring the nose down rather than roll over.
    const double gravityLength = VectorLength(gravityAcross);
    if (offPath < kRollsOverFrom && gravityLength > 0) {
        const VECTOR3 up = Scale(gravityAcross, -1 / gravityLength);
        const double downwards = Dot(lift, up);
        if (downwards < 0) lift = Minus(lift, Scale(up, downwards));
    }
    const double liftLength = VectorLength(lift);
    // Roll the lift above the canopy, then pull for it: pitch and bank share their thrusters.
    const double rollError = std::atan2(lift.x, lift.y);
    const double rollWeight = std::min(1.0, liftLength / kLiftWorthRolling);
    const double bank = Clamp1(kRollGain * rollError * rollWeight - kRollDamping * in.rates.roll);
    const double inPlane = std::max(0.0, (std::cos(rollError) - kPullsFrom) / (1 - kPullsFrom));
    double pitch = Clamp1(gains.pull * liftLength / in.maxLift * inPlane - kPitchDamping * in.rates.pitch);
    if (in.aoa > gains.maxAoA) pitch = std::min(pitch, -0.5);
    return {pitch, 0, bank};
}

bool LeadWithDrop(const VECTOR3& relPos, const VECTOR3& relVel, const VECTOR3& gravity, double speed, VECTOR3& aim,
                  double& time) {
    VECTOR3 first;
    if (!LeadInClosedForm(relPos, relVel, speed, first)) return false;
    // Newton on |R + V t - g t^2 / 2|^2 - u^2 t^2 from the answer without the drop.
    double t = VectorLength(first) / speed;
    for (int pass = 0; pass < 4; ++pass) {
        const double half = 0.5 * t * t;
        const VECTOR3 p{relPos.x + relVel.x * t - gravity.x * half, relPos.y + relVel.y * t - gravity.y * half,
                        relPos.z + relVel.z * t - gravity.z * half};
        const VECTOR3 dp{relVel.x - gravity.x * t, relVel.y - gravity.y * t, relVel.z - gravity.z * t};
        const double f = Dot(p, p) - speed * speed * t * t;
        const double df = 2 * Dot(p, dp) - 2 * speed * speed * t;
        if (df == 0) break;
        const double next = t - f / df;
        if (!(next > 0)) break;
        t = next;
    }
    const double half = 0.5 * t * t;
    aim = {relPos.x + relVel.x * t - gravity.x * half, relPos.y + relVel.y * t - gravity.y * half,
           relPos.z + relVel.z * t - gravity.z * half};
    time = t;
    return std::isfinite(t) && t > 0;
}

double MissDistance(const VECTOR3& point, const VECTOR3& dir, double reach) {
    const double along = std::clamp(Dot(point, dir), 0.0, reach);
    const VECTOR3 off{point.x - dir.x * along, point.y - dir.y * along, point.z - dir.z * along};
    return VectorLength(off);
}

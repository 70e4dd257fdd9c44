#include "PilotLaws.h"

#include <algorithm>
#include <cmath>

#include "Geometry.h"

namespace {

constexpr double kRollGain = 2.5;       // bank level per rad of roll error
constexpr double kRollDamping = 1.6;    // per rad/s of roll rate
constexpr double kPitchDamping = 2;     // per rad/s of pitch rate
constexpr double kYawGain = 30;
constexpr double kYawDamping = 4;
constexpr double kFinePitchGain = 30;
constexpr double kFinePitchDamping = 2;
constexpr double kTrimRate = 40;        // trim level a second per rad of standing error
constexpr double kMaxTrim = 0.6;
constexpr double kPullsFrom = 0.5;      // cosine of the roll error below which the pilot only rolls
constexpr double kTurnGain = 1;         // 1/s: wanted turn rate per rad off the path
constexpr double kRollsOverFrom = 0.8;  // rad off the path beyond which the pilot rolls over to pull
constexpr double kLiftWorthRolling = 4; // m/s^2

double Clamp1(double x) { return std::clamp(x, -1.0, 1.0); }

}  // namespace

AttitudeLevels SteerTowards(const Steering& in, const SteeringGains& gains) {
    const double length = VectorLength(in.dir);
    const double speed = VectorLength(in.velocity);
    if (!(length > 0) || !(speed > 0)) return {0, 0, 0, 0, in.trim};
    const VECTOR3 dir = Scale(in.dir, 1 / length);
    const double offNose = std::acos(std::clamp(dir.z, -1.0, 1.0));
    if (offNose < gains.fineAim) {
        // On the nose: pitch and yaw aim it, the wings stay as they are, and the trim takes out
        // the error the air's moments would leave.
        const double pitchError = std::atan2(dir.y, dir.z), yawError = std::atan2(dir.x, dir.z);
        const AimTrim trim{std::clamp(in.trim.pitch + kTrimRate * pitchError * in.dt, -kMaxTrim, kMaxTrim),
                           std::clamp(in.trim.yaw + kTrimRate * yawError * in.dt, -kMaxTrim, kMaxTrim),
                           pitchError, yawError, true};
        // Damp the error's rate, not the nose's: a target crossing the sky asks the nose to follow.
        const bool seen = in.trim.aiming && in.dt > 0;
        const double pitchErrorRate = seen ? (pitchError - in.trim.pitchError) / in.dt : -in.rates.pitch;
        const double yawErrorRate = seen ? (yawError - in.trim.yawError) / in.dt : -in.rates.yaw;
        const double pitch = Clamp1(kFinePitchGain * pitchError + trim.pitch + kFinePitchDamping * pitchErrorRate);
        const double yaw = -Clamp1(kYawGain * yawError + trim.yaw + kYawDamping * yawErrorRate);
        return {pitch, yaw, Clamp1(-kRollDamping * in.rates.roll), 0, trim};
    }
    // The lift it takes to turn the flight path towards the direction, gravity allowed for.
    const VECTOR3 path = Scale(in.velocity, 1 / speed);
    const double offPath = std::acos(std::clamp(Dot(path, dir), -1.0, 1.0));
    VECTOR3 across = Sub(dir, Scale(path, Dot(path, dir)));
    const double acrossLength = VectorLength(across);
    across = acrossLength > 1e-9 ? Scale(across, 1 / acrossLength) : VECTOR3{0, 1, 0};
    const double turn = std::min(std::min(in.maxLift, gains.liftLimit) + gains.hoverLift, kTurnGain * offPath * speed);
    const VECTOR3 gravityAcross = Sub(in.gravity, Scale(path, Dot(path, in.gravity)));
    VECTOR3 lift = Sub(Scale(across, turn), gravityAcross);
    // A little below the path, unload and let gravity bring the nose down rather than roll over.
    const double gravityLength = VectorLength(gravityAcross);
    if (offPath < kRollsOverFrom && gravityLength > 0) {
        const VECTOR3 up = Scale(gravityAcross, -1 / gravityLength);
        const double downwards = Dot(lift, up);
        if (downwards < 0) lift = Sub(lift, Scale(up, downwards));
    }
    const double liftLength = VectorLength(lift);
    // Roll the lift above the canopy, then pull for it: pitch and bank share their thrusters.
    const double rollError = std::atan2(lift.x, lift.y);
    const double rollWeight = std::min(1.0, liftLength / kLiftWorthRolling);
    const double bank = std::clamp(kRollGain * rollError * rollWeight - kRollDamping * in.rates.roll, -gains.rollLevel,
                                   gains.rollLevel);
    const double inPlane = std::max(0.0, (std::cos(rollError) - kPullsFrom) / (1 - kPullsFrom));
    // Damp the pitch rate the turn does not ask for: a steady pull is not fought.
    const double turnRate = std::min(liftLength, in.maxLift) / speed * inPlane;
    double pitch = Clamp1(gains.pull * liftLength / in.maxLift * inPlane - kPitchDamping * (in.rates.pitch - turnRate));
    if (in.aoa > gains.maxAoA) pitch = std::min(pitch, -0.5);
    // What the wing cannot give, the hover engine adds once the lift points where it should.
    double hover = 0;
    if (gains.hoverLift > 0) hover = std::clamp((liftLength - 0.8 * in.maxLift) / gains.hoverLift, 0.0, 1.0) * inPlane;
    AimTrim trim = in.trim;
    trim.aiming = false;
    // Near the nose the rudder, on thrusters of its own, swings the nose across while the slow
    // roll brings the lift round: a target crossing the nose would outrun the roll alone.
    const double yaw =
        offNose < gains.rudderWithin ? -Clamp1(kYawGain * std::atan2(dir.x, dir.z) - kYawDamping * in.rates.yaw) : 0;
    return {pitch, yaw, bank, hover, trim};
}

namespace {

// How far the shell has fallen after t seconds, per m/s^2 of gravity: the drag that slows it
// (at `slowing` = k v0 per second at first) slows its fall too.
double ShellDrop(double slowing, double t) {
    if (slowing * t < 1e-6) return 0.5 * t * t;
    return 0.25 * t * t + (t - std::log1p(slowing * t) / slowing) / (2 * slowing);
}

// Distance the shell flies along its path in t seconds against drag: ln(1 + k v0 t) / k.
double ShellFlown(double drag, double v0, double t) {
    const double slowing = drag * v0;
    return slowing > 0 ? std::log1p(slowing * t) / drag : v0 * t;
}

}  // namespace

bool LeadShot(const Shot& shot, VECTOR3& aim, double& time) {
    const double u = shot.muzzleSpeed;
    const VECTOR3 vs = shot.ownVelocity;
    const VECTOR3 targetVel = Add(shot.relVel, vs);
    const VECTOR3 accel = shot.targetAccel;
    // Where the target is at t, from where the shooter is now, less the shell's drop by then: the
    // drag that slows the shell (at k v0 per second at first) slows its fall too.
    double slowing = 0;
    const auto drop = [&](double t) { return ShellDrop(slowing, t); };
    const auto dropRate = [&](double t) { return 0.5 * t + 0.5 * t / (1 + slowing * t); };
    const auto targetAt = [&](double t) {
        const double d = drop(t);
        return VECTOR3{shot.relPos.x + targetVel.x * t + 0.5 * accel.x * t * t - shot.gravity.x * d,
                       shot.relPos.y + targetVel.y * t + 0.5 * accel.y * t * t - shot.gravity.y * d,
                       shot.relPos.z + targetVel.z * t + 0.5 * accel.z * t * t - shot.gravity.z * d};
    };
    const double range = VectorLength(shot.relPos);
    if (!(range > 0) || !(u > 0)) return false;
    VECTOR3 nose = Scale(shot.relPos, 1 / range);
    double t = shot.timeGuess > 0 ? shot.timeGuess : 0;
    VECTOR3 meet{};
    for (int outer = 0; outer < 3; ++outer) {
        const double v0 = VectorLength(Add(vs, Scale(nose, u)));
        slowing = shot.drag * v0;
        // Distance flown against drag: ln(1 + k v0 t) / k; Newton for the time it equals the range.
        const auto flown = [&](double time) { return ShellFlown(shot.drag, v0, time); };
        if (t == 0) t = range / v0;
        for (int pass = 0; pass < 8; ++pass) {
            const VECTOR3 p = targetAt(t);
            const double distance = VectorLength(p);
            const double fall = dropRate(t);
            const VECTOR3 dp{targetVel.x + accel.x * t - shot.gravity.x * fall,
                             targetVel.y + accel.y * t - shot.gravity.y * fall,
                             targetVel.z + accel.z * t - shot.gravity.z * fall};
            const double slope = v0 / (1 + slowing * t) - Dot(p, dp) / distance;
            if (!(slope > 0)) return false;
            const double next = t - (flown(t) - distance) / slope;
            if (!(next > 0)) return false;
            const bool settled = std::abs(next - t) < 1e-7;
            t = next;
            if (settled) break;
        }
        meet = targetAt(t);
        const double distance = VectorLength(meet);
        const VECTOR3 path = Scale(meet, 1 / distance);
        // The nose that puts the shell's launch velocity along that path: |v0 path - vs| = u.
        const double along = Dot(path, vs);
        const double v0new = along + std::sqrt(std::max(0.0, along * along - Dot(vs, vs) + u * u));
        nose = Scale(Sub(Scale(path, v0new), vs), 1 / u);
        if (std::abs(v0new - v0) < 1e-3) break;  // the launch speed it assumed holds
    }
    aim = Scale(nose, VectorLength(meet) / VectorLength(nose));
    time = t;
    return std::isfinite(t) && t > 0 && std::isfinite(aim.x + aim.y + aim.z);
}

double MissDistance(const VECTOR3& point, const VECTOR3& dir, double reach) {
    const double along = std::clamp(Dot(point, dir), 0.0, reach);
    const VECTOR3 off{point.x - dir.x * along, point.y - dir.y * along, point.z - dir.z * along};
    return VectorLength(off);
}

double ClosestPass(const Shot& shot, const VECTOR3& nose, double fuse) {
    const VECTOR3 launch = Add(shot.ownVelocity, Scale(nose, shot.muzzleSpeed));
    const double v0 = VectorLength(launch);
    if (!(v0 > 0) || !(fuse > 0)) return VectorLength(shot.relPos);
    const VECTOR3 path = Scale(launch, 1 / v0);
    const VECTOR3 bodyVel = Add(shot.relVel, shot.ownVelocity);
    // From where the shooter is now, in a frame falling with the shell (its drop moved onto the
    // body), so the shell flies straight along its path.
    const auto gap = [&](double t) {
        const double drop = ShellDrop(shot.drag * v0, t);
        const double flown = ShellFlown(shot.drag, v0, t);
        return VECTOR3{shot.relPos.x + bodyVel.x * t - shot.gravity.x * drop - path.x * flown,
                       shot.relPos.y + bodyVel.y * t - shot.gravity.y * drop - path.y * flown,
                       shot.relPos.z + bodyVel.z * t - shot.gravity.z * drop - path.z * flown};
    };
    // The gap changes near enough linearly over a tenth of a second: closest point of each piece.
    constexpr int kPieces = 30;
    double closest = VectorLength(shot.relPos);
    VECTOR3 from = gap(0);
    for (int i = 1; i <= kPieces; ++i) {
        const VECTOR3 to = gap(fuse * i / kPieces);
        const VECTOR3 change = Sub(to, from);
        const double span = Dot(change, change);
        const double along = span > 0 ? std::clamp(-Dot(from, change) / span, 0.0, 1.0) : 0;
        closest = std::min(closest, VectorLength(Add(from, Scale(change, along))));
        from = to;
    }
    return closest;
}

#include "FlyByWire.h"

#include <algorithm>
#include <cmath>

#include "core/VesselRecord.h"
#include "physics/Aerodynamics.h"
#include "physics/Atmosphere.h"
#include "physics/Gravity.h"

namespace host {

namespace {

constexpr double kDeg = M_PI / 180;
constexpr double kStallMargin = 0.9;     // of the stall angle the pull stops at
constexpr double kStallEase = 8;         // pitch level per rad short of that angle
constexpr double kFineAim = 10 * kDeg;   // off the nose: pitch and yaw point it alone
constexpr double kFinePitchGain = 25, kFinePitchDamping = 2;  // per rad, per rad/s
constexpr double kYawGain = 25, kYawDamping = 3;
constexpr double kRudderAimsWithin = 40 * kDeg;  // off the nose: the rudder helps the bank and pull
constexpr double kRollGain = 2.5, kRollDamping = 1.6;
constexpr double kPull = 1.5;             // pitch level for the wing's greatest lift
constexpr double kPitchDamping = 2;       // per rad/s of pitch rate the turn does not ask for
constexpr double kTurnGain = 1;           // 1/s: the path's wanted turn rate per rad off it
constexpr double kPullsFrom = 0.5;        // cosine of the roll error below which it only rolls
constexpr double kRollsOverFrom = 0.8;    // rad off the path beyond which it rolls over to pull
constexpr double kTurnsLevelFrom = 100 * M_PI / 180;  // off the nose: an aim further round is turned to level
constexpr double kLevelTurnClimb = 0.05;  // a touch of nose-up in a level turn to hold the height
constexpr double kDiveTurnsFrom = 5 * kDeg, kDivePullsOutFrom = 15 * kDeg;  // dive: all pull-out beyond their sum
constexpr double kWingsLevelGain = 0.5;   // bank level per rad of bank, the aim on the nose
constexpr double kLiftWorthRolling = 4;   // m/s^2
constexpr double kMostPush = 9.81;        // m/s^2 of lift under the canopy, -1 g beside gravity
constexpr double kRollingPush = 4 * 9.81; // m/s^2 under the canopy while it rolls upright
constexpr double kHoverFrom = 0.8;        // of the wing's greatest lift asked, the hover engine joins in

double Clamp1(double x) { return std::clamp(x, -1.0, 1.0); }

// The angle of attack where the lift curve peaks, looked for between 0 and 45 degrees.
double StallAngle(physics::LiftCurve lift, double& peak) {
    double best = 0;
    peak = 0;
    for (double a = 0; a <= 45 * kDeg; a += 0.25 * kDeg)
        if (lift(a) > peak) {
            peak = lift(a);
            best = a;
        }
    return best;
}

// The yaw level that swings the nose towards `dir`, on the rudder's thrusters of its own.
double Rudder(const FlightState& s, const glm::dvec3& dir) {
    return -Clamp1(kYawGain * std::atan2(dir.x, dir.z) - kYawDamping * s.yawRate);
}

// The pitch level eased so the angle of attack stays short of the stall, either way.
double EaseStall(const FlightState& s, double pitch) {
    const double limit = kStallMargin * s.stallAoA;
    if (!(limit > 0)) return pitch;
    return std::clamp(pitch, -kStallEase * (limit + s.aoa), kStallEase * (limit - s.aoa));
}

// What the hover engine adds to a pull asking `lift` m/s^2 of the airframe.
double HoverFor(const FlightState& s, double lift) {
    if (!(s.hoverLift > 0)) return 0;
    return std::clamp((lift - kHoverFrom * s.maxLift) / s.hoverLift, 0.0, 1.0);
}

}  // namespace

FlightState SenseFlight(const VesselRecord& rec) {
    const physics::RigidState& state = rec.body.state;
    const glm::dmat3 toBody = glm::transpose(state.rot);
    FlightState s;
    s.velocity = toBody * state.vel;  // the air is at rest
    s.gravity = toBody * physics::GravityAt(state.pos);
    if (glm::length(state.pos) > 0) s.up = toBody * glm::normalize(state.pos);
    s.pitchRate = -state.angVel.x;
    s.rollRate = -state.angVel.z;
    s.yawRate = state.angVel.y;
    const double speed = glm::length(s.velocity);
    s.aoa = speed > 1 ? physics::AngleOfAttack(s.velocity) : 0;
    const double mass = TotalMass(rec);
    const physics::BodyDefinition& def = rec.body.def;
    if (def.liftCoeff && mass > 0) {
        double peak = 0;
        s.stallAoA = StallAngle(def.liftCoeff, peak);
        const double density = physics::AtmosphereAt(physics::Altitude(state.pos)).density;
        s.maxLift = 0.5 * density * speed * speed * def.crossSections.y * peak / mass;
    }
    double hover = 0;
    for (const int index : rec.def.groups[THGROUP_HOVER]) {
        const physics::Thruster& th = def.thrusters[static_cast<std::size_t>(index)];
        hover += th.maxThrust * th.dir.y;
    }
    if (mass > 0) s.hoverLift = std::max(0.0, hover / mass);
    return s;
}

FlightLevels SteerNose(const FlightState& s, const glm::dvec3& aim) {
    const double speed = glm::length(s.velocity);
    if (!(glm::length(aim) > 0) || !(speed > 0) || !(s.maxLift > 0)) return {};
    glm::dvec3 dir = glm::normalize(aim);
    const double offNose = std::acos(std::clamp(dir.z, -1.0, 1.0));
    if (offNose > kTurnsLevelFrom) {
        // Well behind, the shortest way round is a loop that bleeds the speed and leaves the
        // fighter on its back: it turns level instead, the side the aim is on. Diving, it pulls
        // out first: a level turn begun nose-down spirals into the ground.
        const glm::dvec3& up = s.up;
        const glm::dvec3 flatNose = glm::dvec3{0, 0, 1} - up * up.z;
        if (glm::length(flatNose) > 1e-6) {
            const glm::dvec3 heading = glm::normalize(flatNose);
            const glm::dvec3 right = glm::cross(up, heading);
            const glm::dvec3 side = right * (glm::dot(dir, right) >= 0 ? 1.0 : -1.0);
            const double dive = -std::asin(std::clamp(glm::dot(s.velocity / speed, up), -1.0, 1.0));
            const double pullOut = std::clamp((dive - kDiveTurnsFrom) / kDivePullsOutFrom, 0.0, 1.0);
            dir = glm::normalize(side * (1 - pullOut) + heading * pullOut + up * kLevelTurnClimb);
        }
    }
    if (offNose < kFineAim) {
        // On the nose: pitch and yaw hold it there, and the wings come gently level, where the
        // wing's lift holds the height (on its side the nose stays on the aim and the fighter sinks).
        const double pitchError = std::atan2(dir.y, dir.z);
        const double wingsOff = std::hypot(s.up.x, s.up.y) > 0.2 ? std::atan2(s.up.x, s.up.y) : 0;
        return {EaseStall(s, Clamp1(kFinePitchGain * pitchError - kFinePitchDamping * s.pitchRate)),
                Rudder(s, dir),
                Clamp1(kWingsLevelGain * wingsOff - kRollDamping * s.rollRate), 0};
    }
    // The lift that turns the flight path towards the aim, gravity allowed for.
    const glm::dvec3 path = s.velocity / speed;
    const double offPath = std::acos(std::clamp(glm::dot(path, dir), -1.0, 1.0));
    glm::dvec3 across = dir - path * glm::dot(path, dir);
    across = glm::length(across) > 1e-9 ? glm::normalize(across) : glm::dvec3{0, 1, 0};
    const double turn = std::min(s.maxLift + s.hoverLift, kTurnGain * offPath * speed);
    const glm::dvec3 gravityAcross = s.gravity - path * glm::dot(path, s.gravity);
    glm::dvec3 lift = across * turn - gravityAcross;
    // A little below the path, push (at most to -1 g) rather than roll over.
    if (offPath < kRollsOverFrom && glm::length(gravityAcross) > 0) {
        const glm::dvec3 up = -glm::normalize(gravityAcross);
        const double upwards = glm::dot(lift, up);
        if (upwards < -kMostPush) lift -= up * (upwards + kMostPush);
    }
    const double liftLength = glm::length(lift);
    // Roll the lift above the canopy (below it for a push), then pull: pitch and bank share
    // their thrusters.
    const double sense = lift.y < 0 && liftLength <= kMostPush + 1e-9 ? -1 : 1;
    const double rollError = std::atan2(sense * lift.x, sense * lift.y);
    const double bank = Clamp1(kRollGain * rollError * std::min(1.0, liftLength / kLiftWorthRolling) -
                               kRollDamping * s.rollRate);
    const double inPlane = std::max(0.0, (std::cos(rollError) - kPullsFrom) / (1 - kPullsFrom));
    // m/s^2 asked along the canopy.
    double pull = sense * liftLength * inPlane;
    double rollShare = 1;
    if (sense > 0 && lift.y < 0 && glm::dot(lift, s.up) > 0) {
        // On its back with the sky below the canopy: the roll upright is slow and a fighter diving
        // upside down falls all the while, so it pushes towards the sky first and rolls with what
        // the shared thrusters have left.
        pull = -std::min(-lift.y, kRollingPush);
        rollShare = 1 - std::min(1.0, kPull * -pull / s.maxLift);
    }
    const double turnRate = std::clamp(pull, -s.maxLift, s.maxLift) / speed;
    const double pitch = Clamp1(kPull * pull / s.maxLift - kPitchDamping * (s.pitchRate - turnRate));
    // Near the nose the rudder, on thrusters of its own, swings the nose across while the slow
    // roll brings the lift round: a crossing target's lead would outrun the roll alone.
    const double yaw = offNose < kRudderAimsWithin ? Rudder(s, dir) : 0;
    return {EaseStall(s, pitch), yaw, bank * rollShare, sense > 0 ? HoverFor(s, liftLength) * inPlane : 0};
}

FlightLevels StickCommand(const FlightState& s, double pitch, double yaw, double bank) {
    // A full pull asks for all the wing and the hover engine give together.
    const double asked = std::max(0.0, pitch) * (s.maxLift + s.hoverLift);
    return {EaseStall(s, pitch), yaw, bank, HoverFor(s, asked)};
}

}  // namespace host

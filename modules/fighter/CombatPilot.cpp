// The fighters of SKILL 1 to 3: they fly as combat pilots do. They never fly into the ground,
// turn by banking and pulling, pursue with lead, go for the hostile easiest to bring the guns
// onto, point the nose for a snap shot, keep their speed and the fight low, break away from a
// hostile in gun range on their tail and hold fire when a friend is in the line of fire. Higher
// skills see threats, lead turning targets, know how the air slows the shell, pull harder with
// the hover engine, and fire only when the shell is due to pass within its fuse.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "Constants.h"
#include "Corvex.h"
#include "PilotLaws.h"
#include "VesselGeometry.h"

namespace {

constexpr double kSightRange = 3000;     // m; fighters further away are not tracked
constexpr DWORD kScanPerStep = 4;        // vessels looked at per step
constexpr std::size_t kTracked = 8;      // fighters a pilot keeps an eye on at once
constexpr double kFriendClearance = 40;  // m from the line of fire
constexpr double kMinFiringRange = 60;   // m
constexpr double kBreakTime = 3;         // s
constexpr double kShellReach = 2.8;      // s of flight, short of the 3 s fuse
constexpr double kShellReachDistance = 3000;  // m no shell reaches in that time, whoever closes
constexpr double kBreakRange = 500;      // m; a hostile closer than this on the tail is a threat: its shells reach
constexpr double kRollRate = 0.25;       // rad/s, about what the bank thrusters give at speed
constexpr double kFlyingSpeed = 110;     // m/s below which a pilot gets speed before anything
constexpr double kPullUpTime = 1.5;      // s the pull-up goes on after the danger passed
constexpr double kFloor = 120;           // m no fighter plans to fly below
constexpr double kCruiseAltitude = 2500; // m with no enemy left
constexpr double kSlow = 130;            // m/s below which a pilot stops climbing after a target
constexpr double kStallAoA = 18 * RAD;   // just short of the wing's peak lift
constexpr double kRudderWithin = 40 * RAD;  // off the nose: the ace's rudder helps the bank and pull
constexpr double kFineAim = 0.1;         // rad off the nose within which pitch and yaw aim alone
constexpr double kSnapShot = 2.5;        // s of shell flight within which the pilot points the nose at the aim
constexpr double kSnapAim = 0.65;       // rad off the nose; off the path, but the shell goes where the nose points
// The shell's drag per unit air density, 1/m per kg/m^3: half its drag coefficient times its
// frontal area over its mass (0.07, 0.6 m^2, 20 kg), as the gunnery tables give it.
constexpr double kShellDrag = 0.5 * 0.07 * 0.6 / 20;
constexpr double kEffortRange = 1000;    // m of distance that weigh as much as
constexpr double kEffortAngle = 0.3;     // rad off the nose, and as much as
constexpr double kEffortOpening = 100;   // m/s of opening speed, in choosing a target
constexpr double kCeiling = 3000;        // m above which a pilot chases no target upwards
constexpr double kHoverLift = 12;        // m/s^2: 15 kN on a fighter of some 1250 kg
constexpr double kAccelerationSmoothing = 0.1;  // of the new estimate taken each step
constexpr double kChaseWindow = 20;      // s a chase has to close in
constexpr double kChaseGain = 150;       // m it has to close by
constexpr double kGiveUpFor = 15;        // s a target broken off from is left alone
constexpr double kJustSpawned = 5;       // s a respawned fighter is left alone
constexpr double kHeadOn = 135 * RAD;    // aspect beyond which the target comes nose to nose
constexpr double kAimDrift = 0.5;        // s over which the aim's error drifts to a new draw
constexpr double kClosingBlur = 100;     // m/s of closing speed that double the aim's error

// A novice (1) sees the target only every so often and flies on that picture meanwhile, aims
// roughly (worse the faster a target closes), pulls and rolls gently and saves its head-on shots
// for close in. The better pilots see the whole sky, all the time.
struct Skill {
    double reaction;     // s of sink the pilot allows for before pulling out
    double fireMiss;     // m: fires when the shell is due to pass this close to the target
    double longestShot;  // s of shell flight the pilot still fires at
    bool seesTail;       // breaks away from a hostile on its tail
    bool leadsTurns;     // leads a turning target along its turn
    bool usesHover;      // adds the hover engine's lift to a hard turn
    bool knowsBallistics;  // allows for the air slowing the shell
    double lookEvery;    // s between the looks the pilot flies its target by; 0 sees it always
    double aimError;     // rad: the spread of its aim at a target that does not close on it
    double maxG;         // the load it pulls to; 0 as hard as the wing gives
    double rollLevel;    // of the bank thrusters' full level
    double headOnRange;  // m within which it fires at a fighter coming nose to nose
};

Skill SkillOf(int level) {
    switch (level) {
        case 1: return {5, 16, 1.2, false, false, false, false, 0.9, 0.035, 3.5, 0.5, 300};
        case 2: return {5, 12, 2.5, true, true, false, true, 0.4, 0.010, 5, 0.75, 1000};
        default: return {6, 8, 2.8, true, true, true, true, 0, 0, 0, 1, 1e9};
    }
}

VECTOR3 Unit(const VECTOR3& v) {
    const double length = VectorLength(v);
    return length > 0 ? Scale(v, 1 / length) : VECTOR3{0, 0, 1};
}

// The fighter's view of itself for one step.
struct Situation {
    double now, altitude, sink, speed, aoa;
    VECTOR3 velocity; // through the air, in the fighter's frame
    VECTOR3 up;       // the local vertical in the fighter's frame
    VECTOR3 level;    // the nose's heading, horizontal, in the fighter's frame
    VECTOR3 gravity;  // m/s^2 in the fighter's frame
    BodyRates rates;
    Matrix3 toLocal;  // rotates a global vector into the fighter's frame
};

VECTOR3 Local(const Situation& s, const VECTOR3& v) { return Transform(s.toLocal, v); }

Situation LookAround(const Corvex& self) {
    Situation s{};
    s.now = oapiGetSimTime();
    s.altitude = self.GetAltitude();
    VECTOR3 air{};
    self.GetHorizonAirspeedVector(air);
    s.sink = -air.y;
    s.speed = VectorLength(air);
    self.HorizonInvRot(air, s.velocity);
    s.aoa = std::atan2(-s.velocity.y, s.velocity.z);
    self.HorizonInvRot({0, 1, 0}, s.up);
    // Nose straight up or down: the canopy's direction stands in for the heading.
    const VECTOR3 flatNose = Add({0, 0, 1}, Scale(s.up, -s.up.z));
    s.level = VectorLength(flatNose) < 1e-6 ? Unit(Add({0, 1, 0}, Scale(s.up, -s.up.y))) : Unit(flatNose);
    s.gravity = Scale(s.up, -kGravity);
    VESSELSTATUS status;
    self.GetStatus(status);
    // The host's frame is left-handed: these are the senses of its attitude axes.
    s.rates = {-status.vrot.x, -status.vrot.z, status.vrot.y};
    // The fighter's axes in the global frame are the rows of the rotation into its frame.
    const VECTOR3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        VECTOR3 row{};
        self.GlobalRot(axes[i], row);
        s.toLocal.m[i][0] = row.x;
        s.toLocal.m[i][1] = row.y;
        s.toLocal.m[i][2] = row.z;
    }
    return s;
}

// Air density at a height, kg/m^3, near enough for a pilot's rules of thumb.
double AirDensity(double altitude) { return 1.225 * std::exp(-altitude / 9000); }

// About the lift the wing gives near its best angle in the air at this height and speed: some
// 40 m/s^2 at 190 m/s and 3000 m (lift coefficient 0.2 on 15 m^2, 1250 kg). The pitch thrusters
// hold that angle against the air's moment only just, so the pilot's pull may fall short of it.
double MaxLift(const Situation& s) {
    return std::max(1.0, 0.0012 * AirDensity(s.altitude) * s.speed * s.speed);
}

// The direction `dir` with its climb angle kept within [lowest, highest] (rad).
VECTOR3 LimitClimb(const Situation& s, const VECTOR3& dir, double lowest, double highest) {
    const VECTOR3 unit = Unit(dir);
    const double climb = std::asin(std::clamp(Dot(unit, s.up), -1.0, 1.0));
    const double wanted = std::clamp(climb, lowest, highest);
    if (wanted == climb) return unit;
    VECTOR3 horizontal = Add(unit, Scale(s.up, -Dot(unit, s.up)));
    if (VectorLength(horizontal) < 1e-6) horizontal = s.level;
    return Add(Scale(Unit(horizontal), std::cos(wanted)), Scale(s.up, std::sin(wanted)));
}

// How far the pilot lets the nose go below the horizon at this height.
double LowestClimb(double altitude) {
    if (altitude < 400) return 10 * RAD;
    if (altitude < 800) return 0;
    if (altitude < 1500) return -10 * RAD;
    if (altitude < 2500) return -20 * RAD;
    return -30 * RAD;
}

// The pilot's own dice: a fixed sequence from a seed, so a battle plays the same every time.
double Uniform(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
}

// The aim point moved by the pilot's error, which drifts from one draw to the next as a hand on
// the stick does and grows with the closing speed: a fighter coming nose to nose is a hard shot.
VECTOR3 WithAimError(PilotMemory& pilot, const Skill& sk, const VECTOR3& aim, double closing, double now) {
    if (pilot.dice == 0) pilot.dice = 1 + static_cast<std::uint64_t>(oapiRand() * 0x1.0p53);
    if (now >= pilot.nextAimDraw) {
        pilot.aimGoalUp = sk.aimError * (2 * Uniform(pilot.dice) - 1) * std::sqrt(3.0);
        pilot.aimGoalRight = sk.aimError * (2 * Uniform(pilot.dice) - 1) * std::sqrt(3.0);
        pilot.nextAimDraw = now + kAimDrift;
    }
    const double ease = std::clamp((now - pilot.lastStep) / kAimDrift, 0.0, 1.0);
    pilot.aimErrorUp += (pilot.aimGoalUp - pilot.aimErrorUp) * ease;
    pilot.aimErrorRight += (pilot.aimGoalRight - pilot.aimErrorRight) * ease;
    const double reach = VectorLength(aim);
    const double blur = 1 + std::max(0.0, closing) / kClosingBlur;
    return Add(aim, {pilot.aimErrorRight * blur * reach, pilot.aimErrorUp * blur * reach, 0});
}

// A chase that has not closed by kChaseGain within kChaseWindow without a shot is broken off.
bool ChaseGoesNowhere(PilotMemory& pilot, OBJHANDLE target, double distance, double now) {
    const bool fresh = pilot.chaseTarget != target;
    if (fresh || distance < pilot.chaseClosest - kChaseGain || pilot.firedInChase) {
        pilot.chaseTarget = target;
        pilot.chaseSince = now;
        pilot.chaseClosest = distance;
        pilot.firedInChase = false;
        return false;
    }
    return now - pilot.chaseSince > kChaseWindow;
}

// Chooses the target, the hostile easiest to bring the guns onto (a better one than list order
// gives: near, near the nose, and not flying away), and starts a break turn against a hostile in
// gun range on the tail that has this fighter for its target.
void WatchHostiles(Corvex& self, const Situation& s, const Skill& sk) {
    const OBJHANDLE own = self.GetHandle();
    PilotMemory& pilot = self.pilot;
    if (!self.IsHostile(self.target)) self.SelectNextHostile();
    const auto effort = [&](OBJHANDLE h) {
        VECTOR3 rel{};
        oapiGetRelativePos(h, own, &rel);
        const VECTOR3 local = Local(s, rel);
        const double distance = VectorLength(local);
        const double offNose = std::acos(std::clamp(local.z / std::max(distance, 1.0), -1.0, 1.0));
        // One drawing away is hard to reach: the slowed shell barely catches a fighter flying off.
        VECTOR3 relVel{};
        oapiGetRelativeVel(h, own, &relVel);
        const double opening = std::max(0.0, Dot(rel, relVel) / std::max(distance, 1.0));
        return distance / kEffortRange + offNose / kEffortAngle + opening / kEffortOpening;
    };
    // A fighter just respawned at rest is no fair fight: it is left alone for a few seconds.
    const auto fresh = [&](OBJHANDLE h) { return FighterOf(h)->spawnedAt > s.now - kJustSpawned; };
    // Nor is a hostile the pilot broke off a fruitless chase from, for a while.
    const auto givenUp = [&](OBJHANDLE h) { return h == pilot.givenUp && s.now < pilot.givenUpUntil; };
    const auto weigh = [&](OBJHANDLE h) { return fresh(h) || givenUp(h) ? 1e30 : effort(h); };
    double targetEffort = self.IsHostile(self.target) ? weigh(self.target) : 1e30;
    for (OBJHANDLE h : pilot.nearby) {
        if (!self.IsHostile(h)) continue;
        VECTOR3 rel{};
        oapiGetRelativePos(h, own, &rel);
        const VECTOR3 local = Local(s, rel);
        VECTOR3 relVel{};
        oapiGetRelativeVel(h, own, &relVel);
        const bool closing = Dot(rel, relVel) < 0;
        if (sk.seesTail && closing && local.z < 0 && VectorLength(local) < kBreakRange &&
            -local.z > 1.5 * std::hypot(local.x, local.y) && FighterOf(h)->target == own && s.now > pilot.breakUntil) {
            pilot.breakUntil = s.now + kBreakTime;
            pilot.breakSide = local.x >= 0 ? 1 : -1;
        }
        const double e = weigh(h);
        if (e < 0.7 * targetEffort) {
            self.target = h;
            targetEffort = e;
        }
    }
}

}  // namespace

void Corvex::ScanNearby() {
    const OBJHANDLE own = GetHandle();
    std::vector<OBJHANDLE>& nearby = pilot.nearby;
    nearby.erase(std::remove_if(nearby.begin(), nearby.end(), [](OBJHANDLE h) { return !FighterOf(h); }),
                 nearby.end());
    const auto distanceTo = [own](OBJHANDLE h) {
        VECTOR3 rel{};
        oapiGetRelativePos(h, own, &rel);
        return VectorLength(rel);
    };
    // How far each tracked fighter is, worked out once a step.
    std::array<double, kTracked> distances{};
    for (std::size_t i = 0; i < nearby.size(); ++i) distances[i] = distanceTo(nearby[i]);
    const DWORD count = oapiGetVesselCount();
    for (DWORD i = 0; i < kScanPerStep && count > 0; ++i) {
        if (pilot.scanCursor >= count) pilot.scanCursor = 0;
        const OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(pilot.scanCursor++));
        if (h == own || !FighterOf(h)) continue;
        const double distance = distanceTo(h);
        const auto found = std::find(nearby.begin(), nearby.end(), h);
        const auto at = static_cast<std::size_t>(found - nearby.begin());
        if (distance >= kSightRange) {
            if (found == nearby.end()) continue;
            nearby.erase(found);
            std::copy(distances.begin() + static_cast<std::ptrdiff_t>(at) + 1, distances.end(),
                      distances.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        if (found != nearby.end()) continue;
        if (nearby.size() < kTracked) {
            distances[nearby.size()] = distance;
            nearby.push_back(h);
            continue;
        }
        // A pilot keeps an eye on a few fighters: the nearest ones it has seen.
        const auto farthest = std::max_element(distances.begin(), distances.end());
        if (distance < *farthest) {
            nearby[static_cast<std::size_t>(farthest - distances.begin())] = h;
            *farthest = distance;
        }
    }
}

VECTOR3 Corvex::TrackTarget() {
    Corvex* other = FighterOf(target);
    if (!other) return {0, 0, 0};
    VESSELSTATUS status;
    other->GetStatus(status);
    const double now = oapiGetSimTime();
    if (pilot.lastTarget != target || !(now > pilot.trackedTime)) {
        pilot.trackedAcceleration = {0, 0, 0};
    } else {
        const VECTOR3 change = Scale(Sub(status.rvel, pilot.trackedVelocity), 1 / (now - pilot.trackedTime));
        pilot.trackedAcceleration = Add(Scale(pilot.trackedAcceleration, 1 - kAccelerationSmoothing),
                                        Scale(change, kAccelerationSmoothing));
    }
    pilot.trackedVelocity = status.rvel;
    pilot.trackedTime = now;
    return pilot.trackedAcceleration;
}

void Corvex::FlyAsCombatPilot() {
    const OBJHANDLE own = GetHandle();
    const Skill sk = SkillOf(skill);

    ScanNearby();
    const Situation s = LookAround(*this);

    WatchHostiles(*this, s, sk);
    double targetDistance = 1e30;
    if (IsHostile(target)) {
        VECTOR3 rel{};
        oapiGetRelativePos(target, own, &rel);
        targetDistance = VectorLength(rel);
        if (ChaseGoesNowhere(pilot, target, targetDistance, s.now)) {
            pilot.givenUp = target;
            pilot.givenUpUntil = s.now + kGiveUpFor;
            SelectNextHostile();
        }
    }
    if (!IsHostile(target)) target = nullptr;

    VECTOR3 dir = s.level;
    VECTOR3 aim{0, 0, 1};
    bool haveShot = false, headOn = false;
    double shellTime = 0;
    if (!target) {
        aiMode = kNoTarget;
        dir = LimitClimb(s, s.level, (s.altitude < kCruiseAltitude ? 5 : 0) * RAD, 10 * RAD);
    } else {
        VECTOR3 relPos{}, relVel{};
        oapiGetRelativePos(target, own, &relPos);
        oapiGetRelativeVel(target, own, &relVel);
        if (sk.lookEvery > 0) {
            // Between looks the target is where the last look said it would be by now.
            if (pilot.lastTarget != target || s.now >= pilot.nextLook) {
                pilot.lookedAt = s.now;
                pilot.lookedPos = relPos;
                pilot.lookedVel = relVel;
                pilot.nextLook = s.now + sk.lookEvery;
            }
            relPos = Add(pilot.lookedPos, Scale(pilot.lookedVel, s.now - pilot.lookedAt));
            relVel = pilot.lookedVel;
        }
        relPos = Local(s, relPos);
        relVel = Local(s, relVel);
        const double closing = -Dot(relPos, relVel) / std::max(VectorLength(relPos), 1.0);
        // Aspect: 0 up its tail, 180 nose to nose.
        headOn = Dot(Unit(Add(relVel, s.velocity)), Unit(relPos)) < std::cos(kHeadOn);
        double time = 0;
        const VECTOR3 turning = sk.leadsTurns ? Local(s, TrackTarget()) : VECTOR3{0, 0, 0};
        // A shell reaches as far as it flies before its fuse burns down: under 3 km even head-on.
        const Shot shot{relPos, relVel, s.velocity, turning, s.gravity, muzzleSpeed,
                        sk.knowsBallistics ? kShellDrag * AirDensity(s.altitude) : 0,
                        pilot.lastTarget == target ? pilot.leadTime : 0};
        haveShot = targetDistance < kShellReachDistance && LeadShot(shot, aim, time) && time < kShellReach;
        pilot.lastTarget = target;
        pilot.leadTime = haveShot ? time : 0;
        shellTime = time;
        if (sk.aimError > 0) aim = WithAimError(pilot, sk, aim, closing, s.now);
        aiMode = haveShot ? kAttack : kCloseIn;
        // Lead pursuit: close on where the target is going, not where it is.
        const double leadTime = std::min(targetDistance / (s.speed + muzzleSpeed), 3.0);
        dir = haveShot ? aim : Add(relPos, Scale(relVel, leadTime));
        // The air is thin up high: wings give less and turns widen, so the fight stays low.
        double highest = s.altitude < kCeiling ? 80 * RAD : s.altitude < kCeiling + 1500 ? 0 : -10 * RAD;
        if (s.speed < kSlow) highest = std::min(highest, 0.0);
        dir = LimitClimb(s, dir, LowestClimb(s.altitude), highest);
    }
    if (s.speed < kFlyingSpeed) {
        // Too slow to turn: nose on the horizon, or a little below with height to spare.
        dir = LimitClimb(s, s.level, s.altitude > 600 ? -10 * RAD : 0, s.altitude > 600 ? -10 * RAD : 0);
        haveShot = false;
    }
    if (s.now < pilot.breakUntil) {
        // A hard turn across the attacker's line, nose a little high to keep the height.
        dir = Add({pilot.breakSide, 0, 0}, Scale(s.up, 0.3));
        haveShot = false;
    }
    // Ground avoidance overrides everything while the ground is near at the present sink rate.
    // It takes the reaction time, then the time to roll the wings towards level, then the pull.
    const double rollTime = std::max(0.0, std::abs(GetBank()) - 45 * RAD) / kRollRate;
    const double sinking = std::max(0.0, s.sink);
    const double sinkAllowance = sinking * (sk.reaction + rollTime) + sinking * sinking / 30;
    if (s.altitude < kFloor + sinkAllowance) pilot.pullUpUntil = s.now + kPullUpTime;
    if (s.now < pilot.pullUpUntil) {
        dir = Add(Scale(s.level, std::cos(25 * RAD)), Scale(s.up, std::sin(25 * RAD)));
        haveShot = false;
    }

    autopilotActive = true;
    // Pulling out of a dive, the engine only steepens it.
    const bool diving = s.now < pilot.pullUpUntil && s.up.z < 0;
    SetThrusterGroupLevel(THGROUP_MAIN, diving ? 0 : 1);
    SteeringGains gains{1.5, kStallAoA, sk.usesHover ? kHoverLift : 0,
                        haveShot && shellTime < kSnapShot ? kSnapAim : kFineAim};
    // The ace uses the whole airframe: the hover engine's lift, and the rudder to bring the nose
    // across while it rolls.
    if (sk.usesHover) gains.rudderWithin = kRudderWithin;
    // With the ground coming up, any pilot pulls and rolls as hard as the fighter will.
    if (s.now >= pilot.pullUpUntil) {
        if (sk.maxG > 0) gains.liftLimit = sk.maxG * kGravity;
        gains.rollLevel = sk.rollLevel;
    }
    const AttitudeLevels levels = SteerTowards(
        {dir, s.velocity, s.gravity, s.rates, s.aoa, MaxLift(s), pilot.trim, s.now - pilot.lastStep}, gains);
    SetThrusterGroupLevel(THGROUP_HOVER, levels.hover);
    pilot.trim = levels.trim;
    pilot.lastStep = s.now;
    SetAttitudeRotLevel(0, levels.pitch);
    SetAttitudeRotLevel(1, levels.yaw);
    SetAttitudeRotLevel(2, levels.bank);
    desiredHeading = 0;
    desiredPitch = 0;

    if (!haveShot || targetDistance < kMinFiringRange || shellTime > sk.longestShot) return;
    if (headOn && targetDistance > sk.headOnRange) return;
    // The shell leaves along the nose: fire when it passes within the fuse of the target.
    const double reach = VectorLength(aim);
    const double miss = MissDistance(aim, {0, 0, 1}, reach * 1.2);
    if (miss > sk.fireMiss) return;
    for (OBJHANDLE h : pilot.nearby) {
        const Corvex* other = FighterOf(h);
        if (!other || other->team != team || other->destroyed != 0) continue;
        VECTOR3 rel{};
        oapiGetRelativePos(h, own, &rel);
        if (MissDistance(Local(s, rel), {0, 0, 1}, reach + 200) < kFriendClearance) return;
    }
    pilot.firedInChase = true;
    FireGun();
}

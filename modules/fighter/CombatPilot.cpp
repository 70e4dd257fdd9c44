// The fighters of SKILL 1 to 3: they fly as combat pilots do. They never fly into the ground,
// turn by banking and pulling, pursue with lead, go for the hostile easiest to bring the guns
// onto (two on one are enough), pass wide of one coming nose to nose, point the nose for a snap
// shot, keep their speed and the fight low, ease the throttle rather than overshoot a tail, break
// away from a hostile in gun range on their tail with its nose on them, and hold fire while a
// friend is, or will be, in the shell's way. Higher skills look more often, aim finer, lead
// turning targets, know how the air slows the shell and pull harder with the hover engine.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "Constants.h"
#include "Corvex.h"
#include "PilotLaws.h"
#include "VesselGeometry.h"

namespace {

constexpr double kSightRange = 3000;     // m; fighters further away are not tracked
constexpr DWORD kScanPerGlance = 16;     // vessels looked at per glance around
constexpr double kGlanceEvery = 0.1;     // s between the pilot's glances around the sky
constexpr std::size_t kTracked = 8;      // fighters a pilot keeps an eye on at once
constexpr double kFriendClearance = 40;  // m from the line of fire
constexpr double kMinFiringRange = 60;   // m
constexpr double kBreakTime = 3;         // s
constexpr double kFuse = 3;              // s a shell flies before it bursts
constexpr double kShellReach = 2.8;      // s of flight, short of the fuse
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
constexpr double kGunRange = 400;        // m within which a pilot closing on a tail eases the throttle
constexpr double kOvertake = 20;         // m/s of closing speed it still takes at full throttle
constexpr double kOvertakeEase = 40;     // m/s more that bring the throttle to idle
constexpr double kNoseOn = 15 * RAD;     // a hostile's nose this close to the pilot is on it
constexpr int kCrowd = 2;                // friends on one hostile that are enough
constexpr double kCrowdedEffort = 3;     // what one more on it weighs, as 3 km further
constexpr double kHeadOn = 135 * RAD;    // aspect beyond which the target comes nose to nose
constexpr double kAimDrift = 0.5;        // s over which the aim's error drifts to a new draw
constexpr double kClosingBlur = 100;     // m/s of closing speed that double the aim's error, 400 m/s 17 times
constexpr double kCrossingBlur = 0.2;    // rad/s the sight line turns at that double it too
constexpr double kMergeOffset = 150;     // m to one side a pilot passes a fighter coming nose to nose

// Every skill is a pilot with a person's limits: it looks at its target every so often and flies
// on that picture meanwhile, aims with an error, pulls and rolls within what it stands, sees
// behind only when it looks, and saves its head-on shots for close in. The novice (1) looks
// seldom, aims roughly, flies gently and never looks behind; the ace (3) looks often, aims finely
// and uses the whole airframe.
struct Skill {
    double reaction;     // s of sink the pilot allows for before pulling out
    double fireMiss;     // m: fires when the shell is due to pass this close to the target
    double longestShot;  // s of shell flight the pilot still fires at
    double checkSixEvery;  // s between looks behind for a hostile on its tail; 0 never looks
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
        case 1: return {5, 16, 1.2, 0, false, false, false, 0.9, 0.035, 3.5, 0.5, 300};
        case 2: return {5, 12, 2.5, 4, true, false, true, 0.4, 0.010, 5, 0.75, 400};
        default: return {6, 8, 2.8, 2, true, true, true, 0.1, 0.003, 7, 1, 400};
    }
}

VECTOR3 Unit(const VECTOR3& v) {
    const double length = VectorLength(v);
    return length > 0 ? Scale(v, 1 / length) : VECTOR3{0, 0, 1};
}

// Air density at a height, kg/m^3, near enough for a pilot's rules of thumb.
double AirDensity(double altitude) { return 1.225 * std::exp(-altitude / 9000); }

// The fighter's view of itself for one step.
struct Situation {
    double now, altitude, sink, speed, aoa;
    double density;   // of the air, kg/m^3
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
    s.density = AirDensity(s.altitude);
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
    VECTOR3 spin{};
    self.GetAngularVel(spin);
    // The host's frame is left-handed: these are the senses of its attitude axes.
    s.rates = {-spin.x, -spin.z, spin.y};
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

// About the lift the wing gives near its best angle in the air at this height and speed: some
// 40 m/s^2 at 190 m/s and 3000 m (lift coefficient 0.2 on 15 m^2, 1250 kg). The pitch thrusters
// hold that angle against the air's moment only just, so the pilot's pull may fall short of it.
double MaxLift(const Situation& s) {
    return std::max(1.0, 0.0012 * s.density * s.speed * s.speed);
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
// the stick does and grows with the square of the closing speed and of how fast the sight line
// turns: a fighter coming nose to nose, or crossing, is a hard shot; one up ahead an easy one.
VECTOR3 WithAimError(PilotMemory& pilot, const Skill& sk, const VECTOR3& aim, double closing, double crossing, double now) {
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
    const double closingBlur = std::max(0.0, closing) / kClosingBlur;
    const double crossingBlur = crossing / kCrossingBlur;
    const double blur = 1 + closingBlur * closingBlur + crossingBlur * crossingBlur;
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

// A fighter in sight this step: how it lies and moves from the pilot, global frame and, for
// where it lies, the pilot's frame too.
struct Contact {
    OBJHANDLE handle;
    Corvex* fighter;
    VECTOR3 rel, relVel, local;
    double distance;
};

Contact ContactWith(const Situation& s, OBJHANDLE own, OBJHANDLE h, Corvex* fighter) {
    Contact c{h, fighter, {}, {}, {}, 0};
    oapiGetRelativePos(h, own, &c.rel);
    oapiGetRelativeVel(h, own, &c.relVel);
    c.local = Local(s, c.rel);
    c.distance = VectorLength(c.local);
    return c;
}

// Whether a fighter's nose points at the pilot: all it can see of whom that fighter is after.
bool NoseOn(const Contact& c) {
    VECTOR3 nose{};
    c.fighter->GlobalRot({0, 0, 1}, nose);
    return -Dot(nose, Unit(c.rel)) > std::cos(kNoseOn);
}

bool Hostile(const Corvex& self, const Corvex* other) {
    return other && other->team != self.team && other->destroyed != 1;
}

// Friends after a hostile already, as the radio tells.
int FriendsOn(const Corvex& self, std::span<const Contact> contacts, OBJHANDLE h) {
    int count = 0;
    for (const Contact& c : contacts)
        if (c.fighter->team == self.team && c.fighter->destroyed == 0 && c.fighter->target == h) ++count;
    return count;
}

// Chooses the target, the hostile easiest to bring the guns onto (a better one than list order
// gives: near, near the nose, and not flying away, and not one two friends are after already),
// and, at each look behind, starts a break turn against a hostile in gun range on the tail with
// its nose on this fighter.
void WatchHostiles(Corvex& self, const Situation& s, const Skill& sk, std::span<const Contact> contacts) {
    PilotMemory& pilot = self.pilot;
    const bool checksSix = sk.checkSixEvery > 0 && s.now >= pilot.nextCheckSix;
    if (checksSix) pilot.nextCheckSix = s.now + sk.checkSixEvery;
    if (!self.IsHostile(self.target)) self.SelectNextHostile();
    const auto effort = [&](const Contact& c) {
        const double offNose = std::acos(std::clamp(c.local.z / std::max(c.distance, 1.0), -1.0, 1.0));
        // One drawing away is hard to reach: the slowed shell barely catches a fighter flying off.
        const double opening = std::max(0.0, Dot(c.rel, c.relVel) / std::max(c.distance, 1.0));
        const double crowded = FriendsOn(self, contacts, c.handle) >= kCrowd ? kCrowdedEffort : 0;
        return c.distance / kEffortRange + offNose / kEffortAngle + opening / kEffortOpening + crowded;
    };
    // A fighter just respawned at rest is no fair fight: it is left alone for a few seconds.
    // Nor is a hostile the pilot broke off a fruitless chase from, for a while.
    const auto weigh = [&](const Contact& c) {
        const bool fresh = c.fighter->spawnedAt > s.now - kJustSpawned;
        const bool givenUp = c.handle == pilot.givenUp && s.now < pilot.givenUpUntil;
        return fresh || givenUp ? 1e30 : effort(c);
    };
    Corvex* target = FighterOf(self.target);
    double targetEffort =
        Hostile(self, target) ? weigh(ContactWith(s, self.GetHandle(), self.target, target)) : 1e30;
    for (const Contact& c : contacts) {
        if (!Hostile(self, c.fighter)) continue;
        const bool closing = Dot(c.rel, c.relVel) < 0;
        if (checksSix && closing && c.local.z < 0 && c.distance < kBreakRange &&
            -c.local.z > 1.5 * std::hypot(c.local.x, c.local.y) && NoseOn(c) && s.now > pilot.breakUntil) {
            pilot.breakUntil = s.now + kBreakTime;
            pilot.breakSide = c.local.x >= 0 ? 1 : -1;
        }
        const double e = weigh(c);
        if (e < 0.7 * targetEffort) {
            self.target = c.handle;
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
    for (DWORD i = 0; i < kScanPerGlance && count > 0; ++i) {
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
    VECTOR3 velocity{};
    other->GetGlobalVel(velocity);
    const double now = oapiGetSimTime();
    if (pilot.lastTarget != target || !(now > pilot.trackedTime)) {
        pilot.trackedAcceleration = {0, 0, 0};
    } else {
        const VECTOR3 change = Scale(Sub(velocity, pilot.trackedVelocity), 1 / (now - pilot.trackedTime));
        pilot.trackedAcceleration = Add(Scale(pilot.trackedAcceleration, 1 - kAccelerationSmoothing),
                                        Scale(change, kAccelerationSmoothing));
    }
    pilot.trackedVelocity = velocity;
    pilot.trackedTime = now;
    return pilot.trackedAcceleration;
}

void Corvex::FlyAsCombatPilot() {
    const OBJHANDLE own = GetHandle();
    const Skill sk = SkillOf(skill);

    const Situation s = LookAround(*this);
    // The sky around is taken in a glance at a time, not every step.
    std::array<Contact, kTracked> seen{};
    const auto lookAround = [&] {
        std::size_t count = 0;
        for (OBJHANDLE h : pilot.nearby)
            if (Corvex* fighter = FighterOf(h)) seen[count++] = ContactWith(s, own, h, fighter);
        return std::span<const Contact>(seen.data(), count);
    };
    if (s.now >= pilot.nextGlance) {
        pilot.nextGlance = s.now + kGlanceEvery;
        ScanNearby();
        WatchHostiles(*this, s, sk, lookAround());
    }
    // How the air slows the shell, as far as the pilot knows.
    const double drag = sk.knowsBallistics ? kShellDrag * s.density : 0;
    const auto distanceToTarget = [&] {
        if (!IsHostile(target)) return 1e30;
        VECTOR3 rel{};
        oapiGetRelativePos(target, own, &rel);
        return VectorLength(rel);
    };
    double targetDistance = distanceToTarget();
    if (IsHostile(target) && ChaseGoesNowhere(pilot, target, targetDistance, s.now)) {
        pilot.givenUp = target;
        pilot.givenUpUntil = s.now + kGiveUpFor;
        SelectNextHostile();
        targetDistance = distanceToTarget();
    }
    if (!IsHostile(target)) target = nullptr;

    VECTOR3 dir = s.level;
    VECTOR3 aim{0, 0, 1};
    bool haveShot = false, headOn = false;
    double closing = 0;  // m/s the target comes nearer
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
        closing = -Dot(relPos, relVel) / std::max(VectorLength(relPos), 1.0);
        // Aspect: 0 up its tail, 180 nose to nose.
        headOn = Dot(Unit(Add(relVel, s.velocity)), Unit(relPos)) < std::cos(kHeadOn);
        double time = 0;
        const VECTOR3 turning = sk.leadsTurns ? Local(s, TrackTarget()) : VECTOR3{0, 0, 0};
        // A shell reaches as far as it flies before its fuse burns down: under 3 km even head-on.
        const Shot shot{relPos, relVel, s.velocity, turning, s.gravity, muzzleSpeed, drag,
                        pilot.lastTarget == target ? pilot.leadTime : 0};
        haveShot = targetDistance < kShellReachDistance && LeadShot(shot, aim, time) && time < kShellReach;
        pilot.lastTarget = target;
        pilot.leadTime = haveShot ? time : 0;
        shellTime = time;
        const double distance = std::max(VectorLength(relPos), 1.0);
        const VECTOR3 across = Sub(relVel, Scale(relPos, Dot(relPos, relVel) / (distance * distance)));
        const double crossing = VectorLength(across) / distance;  // rad/s the sight line turns
        if (sk.aimError > 0) aim = WithAimError(pilot, sk, aim, closing, crossing, s.now);
        aiMode = haveShot ? kAttack : kCloseIn;
        // Lead pursuit: close on where the target is going, not where it is, so a turn of its
        // is cut across rather than followed round in its wake.
        const double leadTime = std::min(targetDistance / (s.speed + muzzleSpeed), 3.0);
        dir = haveShot ? aim : Add(relPos, Scale(Add(relVel, s.velocity), leadTime));
        if (headOn && targetDistance > sk.headOnRange) {
            // Nose to nose and no shot to take: pass wide, on the side its path already lies,
            // for room to turn onto its tail after the merge.
            const double slide = Dot(relPos, relVel) / std::max(Dot(relVel, relVel), 1.0);
            const VECTOR3 miss = Sub(relPos, Scale(relVel, slide));
            VECTOR3 across = Sub(miss, Scale(s.up, Dot(miss, s.up)));
            if (VectorLength(across) < 1) across = Sub({1, 0, 0}, Scale(s.up, s.up.x));
            dir = Add(relPos, Scale(Unit(across), kMergeOffset));
        }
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
    const double sinking = std::max(0.0, s.sink);
    const double bank = sinking > 0 ? std::abs(std::atan2(s.up.x, s.up.y)) : 0;  // off wings level
    const double rollTime = std::max(0.0, bank - 45 * RAD) / kRollRate;
    const double sinkAllowance = sinking * (sk.reaction + rollTime) + sinking * sinking / 30;
    if (s.altitude < kFloor + sinkAllowance) pilot.pullUpUntil = s.now + kPullUpTime;
    if (s.now < pilot.pullUpUntil) {
        dir = Add(Scale(s.level, std::cos(25 * RAD)), Scale(s.up, std::sin(25 * RAD)));
        haveShot = false;
    }

    autopilotActive = true;
    // Pulling out of a dive, the engine only steepens it.
    const bool diving = s.now < pilot.pullUpUntil && s.up.z < 0;
    // Closing fast on a tail in gun range, the pilot eases the throttle so as not to overshoot.
    const bool overtaking = target && !headOn && targetDistance < kGunRange && closing > kOvertake;
    const double throttle = overtaking ? std::clamp(1 - (closing - kOvertake) / kOvertakeEase, 0.0, 1.0) : 1;
    SetThrusterGroupLevel(THGROUP_MAIN, diving ? 0 : throttle);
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
    // Nor when a friend is in the shell's way, or will be when the shell gets there.
    for (const Contact& c : lookAround()) {
        if (c.fighter->team != team || c.fighter->destroyed != 0) continue;
        const Shot pass{c.local, Local(s, c.relVel), s.velocity, {0, 0, 0}, s.gravity, muzzleSpeed, drag};
        if (ClosestPass(pass, {0, 0, 1}, kFuse) < kFriendClearance) return;
    }
    pilot.firedInChase = true;
    FireGun();
}

/*
 * Builds the fighter's class: size, mass, drag and lift, touchdown and docking points, then one
 * propellant tank feeding a main engine, a hover engine and fourteen attitude thrusters, each with
 * its exhaust and particle streams. The particle specs sit at namespace scope and are passed by
 * address, so they live as long as the module. Thruster handles sit in a local array indexed from
 * 0, while the group table numbers them from 1. The constructor sets only the target;
 * clbkSetClassCaps gives every other game field its starting value and announces team 0 to the
 * host.
 */
#include "Corvex.h"

#include "LiftCoefficient.h"

namespace {

// Fills the spec's entries in declaration order, with the first and eleventh fixed at 0, the
// ATM_PLOG atmosphere mapping for every stream, and a null last entry.
PARTICLESTREAMSPEC Spec(double size, double rate, double v0, double spread, double lifetime, double growth,
                        double slowdown, PARTICLESTREAMSPEC::LTYPE lighting, PARTICLESTREAMSPEC::LEVELMAP levelMap,
                        double lmax, double amin, double amax) {
    return {0,        size,     rate, v0,   spread,
            lifetime, growth,   slowdown, lighting, levelMap,
            0,        lmax,     PARTICLESTREAMSPEC::ATM_PLOG, amin, amax,
            nullptr};
}

// Smoke behind each engine, a short bright flame at its nozzle, and the smoke trail (M).
PARTICLESTREAMSPEC hoverSmoke = Spec(5, 8, 200, 0.15, 1, 5, 3, PARTICLESTREAMSPEC::DIFFUSE, PARTICLESTREAMSPEC::LVL_PSQRT, 2, 1e-4, 1);
// The same as hoverSmoke except for a slowdown of 1 instead of 3.
PARTICLESTREAMSPEC mainSmoke = Spec(5, 8, 200, 0.15, 1, 5, 1, PARTICLESTREAMSPEC::DIFFUSE, PARTICLESTREAMSPEC::LVL_PSQRT, 2, 1e-4, 1);
PARTICLESTREAMSPEC hoverFlame = Spec(2, 10, 200, 0.05, 0.05, 8, 1, PARTICLESTREAMSPEC::EMISSIVE, PARTICLESTREAMSPEC::LVL_SQRT, 1, 1e-5, 0.1);
PARTICLESTREAMSPEC mainFlame = Spec(2, 20, 200, 0.05, 0.1, 8, 1, PARTICLESTREAMSPEC::EMISSIVE, PARTICLESTREAMSPEC::LVL_SQRT, 1, 1e-5, 0.1);
PARTICLESTREAMSPEC smokeTrail = Spec(4, 5, 0, 0, 15, 0, 300, PARTICLESTREAMSPEC::EMISSIVE, PARTICLESTREAMSPEC::LVL_SQRT, 1, 1e-5, 0.1);

constexpr double kIsp = 50000;     // m/s, vacuum
constexpr double kIspRef = 0;      // no dependence on ambient pressure
constexpr double kPRef = 101400;   // Pa
constexpr double kAttitudeThrust = 200;  // N

}  // namespace

Corvex::Corvex(OBJHANDLE hVessel, int flightmodel) : GAMESHIP(hVessel, flightmodel), target(nullptr) {}

void Corvex::clbkSetClassCaps(FILEHANDLE) {
    SetSize(3.5);
    SetEmptyMass(500);
    SetCW(0.3, 0.3, 0.6, 0.9);
    SetWingAspect(0.7);
    SetWingEffectiveness(2.5);
    SetCrossSections({10.5, 15.0, 5.8});
    SetRotDrag({0.6, 0.6, 0.35});
    // Only flight models 1 and above get these moment scales; model 0 leaves them as the host has
    // them.
    if (GetFlightModel() >= 1) {
        SetPitchMomentScale(1e-4);
        SetBankMomentScale(1e-4);
    }
    SetPMI({2.28, 2.31, 0.79});
    SetTrimScale(0.05);
    SetCameraOffset({0, 0.8, 0});
    SetLiftCoeffFunc(LiftCoefficient);
    SetDockParams({0, 1.3, -1}, {0, 1, 0}, {0, 0, -1});
    SetTouchdownPoints({0, -1.5, 2}, {-1, -1.5, -1.5}, {1, -1.5, -1.5});

    // Every thruster created below draws on this single tank.
    PROPELLANT_HANDLE tank = CreatePropellantResource(750, -1, 1);

    // Index 0 is the main engine, 1 the hover engine, 2 to 15 the attitude thrusters.
    THRUSTER_HANDLE th[16];
    th[0] = CreateThruster({0, 0, -4.35}, {0, 0, 1}, 30000, tank, kIsp, kIspRef, kPRef);
    CreateThrusterGroup(&th[0], 1, THGROUP_MAIN);
    AddExhaust(th[0], 8, 1, {0, 0.3, -4.35}, {0, 0, -1});

    th[1] = CreateThruster({0, -1.5, 0}, {0, 1, 0}, 15000, tank, kIsp, kIspRef, kPRef);
    CreateThrusterGroup(&th[1], 1, THGROUP_HOVER);
    AddExhaust(th[1], 8, 1, {0, -1.5, 1}, {0, -1, 0});
    AddExhaust(th[1], 8, 1, {0, -1.5, -1}, {0, -1, 0});

    AddExhaustStream(th[1], {0, -3, 1}, &hoverSmoke);
    AddExhaustStream(th[1], {0, -3, -1}, &hoverSmoke);
    AddExhaustStream(th[0], {0, 0.3, -10}, &mainSmoke);
    AddExhaustStream(th[1], {0, -2, 1}, &hoverFlame);
    AddExhaustStream(th[1], {0, -2, -1}, &hoverFlame);
    AddExhaustStream(th[0], {0, 0.3, -5}, &mainFlame);

    // Attitude thrusters 3 to 16: position, direction.
    static constexpr VECTOR3 kAttitude[14][2] = {
        {{1, 0, 3}, {0, 1, 0}},   {{1, 0, 3}, {0, -1, 0}},  {{-1, 0, 3}, {0, 1, 0}},  {{-1, 0, 3}, {0, -1, 0}},
        {{1, 0, -3}, {0, 1, 0}},  {{1, 0, -3}, {0, -1, 0}}, {{-1, 0, -3}, {0, 1, 0}}, {{-1, 0, -3}, {0, -1, 0}},
        {{1, 0, 3}, {-1, 0, 0}},  {{-1, 0, 3}, {1, 0, 0}},  {{1, 0, -3}, {-1, 0, 0}}, {{-1, 0, -3}, {1, 0, 0}},
        {{0, 0, -3}, {0, 0, 1}},  {{0, 0, 3}, {0, 0, -1}},
    };
    // Row i goes to th[i + 2], which is design number i + 3: row 0, at (1, 0, 3) pushing up, is
    // thruster 3 in th[2].
    for (int i = 0; i < 14; ++i)
        th[i + 2] = CreateThruster(kAttitude[i][0], kAttitude[i][1], kAttitudeThrust, tank, kIsp, kIspRef, kPRef);

    // Thruster numbers as in the fighter's design sheet (1-based), per group.
    struct Group {
        THGROUP_TYPE type;
        int count;
        int members[4];
    };
    static constexpr Group kGroups[] = {
        {THGROUP_ATT_PITCHUP, 4, {3, 5, 8, 10}},   {THGROUP_ATT_PITCHDOWN, 4, {4, 6, 7, 9}},
        {THGROUP_ATT_BANKLEFT, 4, {3, 7, 6, 10}},  {THGROUP_ATT_BANKRIGHT, 4, {4, 8, 5, 9}},
        {THGROUP_ATT_UP, 4, {3, 7, 5, 9}},         {THGROUP_ATT_DOWN, 4, {4, 8, 6, 10}},
        {THGROUP_ATT_YAWLEFT, 2, {11, 14}},        {THGROUP_ATT_YAWRIGHT, 2, {12, 13}},
        {THGROUP_ATT_LEFT, 2, {11, 13}},           {THGROUP_ATT_RIGHT, 2, {12, 14}},
        {THGROUP_ATT_FORWARD, 1, {15}},            {THGROUP_ATT_BACK, 1, {16}},
    };
    for (const Group& g : kGroups) {
        THRUSTER_HANDLE members[4];
        // Design number n is th[n - 1], so PITCHUP's 3 is th[2]. Only the first count entries are
        // filled, and only count handles are passed on.
        for (int i = 0; i < g.count; ++i) members[i] = th[g.members[i] - 1];
        CreateThrusterGroup(members, g.count, g.type);
    }

    AddMesh("ShuttlePB");
    trailLevel = 0;
    // The stream reads trailLevel through its address, so setting the field to 1 later turns the
    // trail on with no new call.
    AddParticleStream(&smokeTrail, {0, 0, 0}, {0, 0, -1}, &trailLevel);

    desiredHeading = 0;
    autopilotActive = false;
    desiredPitch = 0;
    team = 0;
    oapiSetVesselTeam(GetHandle(), team);
    aiMode = kAutopilotOff;
    // Stays -1 until Destroy replaces it with the time the wreck is due to go.
    removalTime = -1;
    gunRange = 1200;
    lastShotTime = 0;
    // The shell speed FireGun adds along the nose: 350 m/s unless something changes it.
    muzzleSpeed = kGunMuzzleSpeed;
}

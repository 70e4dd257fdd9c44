// The pilot's own keys. The host applies its meaning of every key as well.
#include "Corvex.h"
#include "GameState.h"

namespace {

// The host's keyboard codes.
constexpr DWORD kKeyQ = 16;
constexpr DWORD kKeyN = 49;
constexpr DWORD kKeyM = 50;
constexpr DWORD kKeySpace = 57;
constexpr DWORD kKeyA = 30;
constexpr DWORD kKey1 = 2;
constexpr DWORD kKey3 = 4;

constexpr int kCannonMfd = 0;

}  // namespace

int Corvex::clbkConsumeBufferedKey(DWORD key, bool down, char*) {
    if (!down || destroyed != 0) return 0;
    switch (key) {
        case kKeyQ: ToggleCannonMfd(); break;
        case kKeyN: SelectNextHostile(); break;
        case kKeyM: trailLevel = 1 - trailLevel; break;
        case kKeySpace: FireGun(); break;
        case kKeyA: ToggleAutopilot(); break;
        default: break;
    }
    return 0;
}

void Corvex::ToggleCannonMfd() {
    const int showing = oapiGetMFDMode(kCannonMfd);
    oapiOpenMFD(showing == game.cannonMfdMode ? 0 : game.cannonMfdMode, kCannonMfd);
    if (oapiGetMFDMode(kCannonMfd) != 0) {
        oapiSendMFDKey(kCannonMfd, kKey1);
        oapiSendMFDKey(kCannonMfd, kKey1);
        oapiSendMFDKey(kCannonMfd, kKey3);
        muzzleSpeed = 850;
        gunRange = 3000;
    } else {
        // The range stays where the cannon left it.
        muzzleSpeed = 350;
    }
}

void Corvex::ToggleAutopilot() {
    if (aiMode > kAutopilotOff) {
        // The pilot takes over with the stick centred and the throttle where it was.
        aiMode = kAutopilotOff;
        autopilotActive = false;
        for (int axis = 0; axis < 3; ++axis) SetAttitudeRotLevel(axis, 0);
    } else {
        aiMode = kCloseIn;
    }
}

// The pilot's own keys. The host applies its meaning of every key as well.
#include "Corvex.h"
#include "GameState.h"
#include "KeyCodes.h"

namespace {

constexpr double kCannonMuzzleSpeed = 850;  // m/s
constexpr int kCannonRange = 3000;          // m

}  // namespace

int Corvex::clbkConsumeBufferedKey(DWORD key, bool down, char*) {
    if (!down || destroyed != 0) return 0;
    switch (key) {
        case OAPI_KEY_Q: ToggleCannonMfd(); break;
        case OAPI_KEY_N: SelectNextHostile(); break;
        case OAPI_KEY_M: trailLevel = 1 - trailLevel; break;
        case OAPI_KEY_SPACE: FireGun(); break;
        case OAPI_KEY_A: ToggleAutopilot(); break;
        default: break;
    }
    return 0;
}

void Corvex::ToggleCannonMfd() {
    const int showing = oapiGetMFDMode(kCannonMfd);
    oapiOpenMFD(showing == game.cannonMfdMode ? 0 : game.cannonMfdMode, kCannonMfd);
    if (oapiGetMFDMode(kCannonMfd) != 0) {
        oapiSendMFDKey(kCannonMfd, OAPI_KEY_1);
        oapiSendMFDKey(kCannonMfd, OAPI_KEY_1);
        oapiSendMFDKey(kCannonMfd, OAPI_KEY_3);
        muzzleSpeed = kCannonMuzzleSpeed;
        gunRange = kCannonRange;
    } else {
        // The range stays where the cannon left it.
        muzzleSpeed = kGunMuzzleSpeed;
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
    oapiSetVesselAutopilot(GetHandle(), aiMode > kAutopilotOff);
}

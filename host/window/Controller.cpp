/*
 * Turns game-controller input into the window's controls. Buttons map either to a window control
 * or to a key code. Stick and trigger axes pass through a dead zone and are written straight into
 * the shared flight controls, so the latest event on an axis wins.
 */
#include "Controller.h"

#include <SDL2/SDL_gamecontroller.h>

#include "FlightControls.h"
#include "KeyCodes.h"

namespace host {

namespace {

// A stick at rest seldom reads exactly 0: below this it is at rest.
constexpr double kDeadZone = 0.15;

// Maps the raw ±32767 reading to -1..1 and rescales past the dead zone, so output starts at 0 at
// its edge and reaches 1 at full throw. For example, 16384 gives v ≈ 0.5 and (0.5 - 0.15) / 0.85 ≈
// 0.41.
double Deflection(Sint16 value) {
    const double v = value / 32767.0;
    if (v > -kDeadZone && v < kDeadZone) return 0;
    return v < 0 ? (v + kDeadZone) / (1 - kDeadZone) : (v - kDeadZone) / (1 - kDeadZone);
}

}  // namespace

// A button maps to a window control with no key, or to no control with a key code.
PadButton PadButtonOf(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return {WindowControl::None, OAPI_KEY_SPACE};
        case SDL_CONTROLLER_BUTTON_X: return {WindowControl::None, OAPI_KEY_N};
        case SDL_CONTROLLER_BUTTON_Y: return {WindowControl::None, OAPI_KEY_M};
        case SDL_CONTROLLER_BUTTON_B: return {WindowControl::None, OAPI_KEY_Q};
        case SDL_CONTROLLER_BUTTON_START: return {WindowControl::Menu, 0};
        case SDL_CONTROLLER_BUTTON_BACK: return {WindowControl::CameraMode, 0};
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return {WindowControl::OwnView, 0};
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return {WindowControl::NextView, 0};
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return {WindowControl::TimeFaster, 0};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return {WindowControl::TimeSlower, 0};
        // Unlisted buttons give a default PadButton.
        default: return {};
    }
}

// Returns whether the axis is one the flight controls use, so the caller can ignore the rest.
bool ApplyPadAxis(const SDL_ControllerAxisEvent& axis, FlightControls& controls) {
    const double d = Deflection(axis.value);
    switch (axis.axis) {
        // Stick back (down on the pad, positive) is nose up.
        case SDL_CONTROLLER_AXIS_LEFTY: controls.stick[0] = d; return true;
        // The right stick's x is negated before it sets stick[1].
        case SDL_CONTROLLER_AXIS_RIGHTX: controls.stick[1] = -d; return true;
        case SDL_CONTROLLER_AXIS_LEFTX: controls.stick[2] = d; return true;
        // Triggers read 0..1: the right one opens the throttle, the left one closes it.
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: controls.throttleLever = d > 0 ? d : 0; return true;
        // Triggers only read zero or more, so d > 0 means pressed. Each trigger event overwrites
        // the same lever: releasing either trigger sets it to 0, even while the other is still
        // held.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: controls.throttleLever = d > 0 ? -d : 0; return true;
        default: return false;
    }
}

// Only devices SDL recognises as game controllers are opened. The returned handle is not kept
// here.
void OpenPad(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex)) SDL_GameControllerOpen(deviceIndex);
}

}  // namespace host

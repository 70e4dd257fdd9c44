/*
 * Turns SDL game controller input into the window's controls. Buttons map to a window control or a
 * host key. Axis values pass through a dead zone and a sensitivity into the FlightControls stick
 * and throttle lever, which FlightCommands reads.
 */
#include "Controller.h"

#include <algorithm>

#include <SDL2/SDL_gamecontroller.h>

#include "FlightControls.h"
#include "KeyCodes.h"

namespace host {

namespace {

// The deflection past the dead zone, from 0 at its edge to 1 at full travel.
double Deflection(Sint16 value, double deadZone) {
    // -32768 gives slightly below -1, so the value is clamped.
    const double v = std::clamp(value / 32767.0, -1.0, 1.0);
    if (v > -deadZone && v < deadZone) return 0;
    // Rescaled so travel starts at 0 at the dead zone's edge: a dead zone of 0.2 and a value of
    // 0.6 give 0.5.
    return v < 0 ? (v + deadZone) / (1 - deadZone) : (v - deadZone) / (1 - deadZone);
}

}  // namespace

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
        // Unmapped buttons do nothing: no control and key 0.
        default: return {};
    }
}

bool ApplyPadAxis(const SDL_ControllerAxisEvent& axis, const StickFeel& feel, FlightControls& controls) {
    const double d = Deflection(axis.value, feel.deadZone);
    // A sensitivity above 1 reaches full stick before full travel.
    const double stick = std::clamp(d * feel.sensitivity, -1.0, 1.0);
    switch (axis.axis) {
        // Stick back (down on the pad, positive) is nose up.
        case SDL_CONTROLLER_AXIS_LEFTY: controls.stick[0] = stick; return true;
        // Negated because yaw left is positive in the stick.
        case SDL_CONTROLLER_AXIS_RIGHTX: controls.stick[1] = -stick; return true;
        case SDL_CONTROLLER_AXIS_LEFTX: controls.stick[2] = stick; return true;
        // Triggers read 0..1: the right one opens the throttle, the left one closes it.
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: controls.throttleLever = d > 0 ? d : 0; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: controls.throttleLever = d > 0 ? -d : 0; return true;
        default: return false;
    }
}

void OpenPad(int deviceIndex) {
    // A joystick that is not a game controller is ignored, and the opened handle is not kept.
    if (SDL_IsGameController(deviceIndex)) SDL_GameControllerOpen(deviceIndex);
}

}  // namespace host

/*
 * Turns SDL key, mouse and controller events into the window's own controls or into key presses
 * for the focus vessel. Keys and buttons are looked up in the bindings: a bound window control
 * goes to ApplyControl, and anything else is forwarded as a vessel key when HandsOn allows it.
 * Mouse motion moves the aim marker while Aiming holds, and otherwise orbits the external camera.
 * FollowMouse runs once a frame and keeps relative mouse mode in step with the same Aiming test.
 */
#include "GameInput.h"

#include <cmath>

#include <SDL2/SDL_mouse.h>

#include "Controller.h"
#include "MouseAim.h"
#include "core/Host.h"
#include "core/ViewControl.h"

namespace host {

namespace {

// For example, 100 pixels at sensitivity 1 turn the orbit by 0.6 rad.
constexpr double kOrbitPerPixel = 0.006;  // rad
// Each notch multiplies the distance, so zooming in and out by the same number of notches returns
// to the same distance: two notches in give 0.7225 times the distance.
constexpr double kZoomPerNotch = 0.85;
// For example, 100 pixels at sensitivity 1 move the marker by 0.2 rad.
constexpr double kAimPerPixel = 0.002;  // rad

// Motion handling and FollowMouse share this test, so the pointer is captured exactly when motion
// moves the marker.
bool Aiming(const PlayState& play, const GameInput& input) {
    return input.controls.mouseAim && play.menu == Menu::None && !input.watching;
}

void PushHostKey(Host& host, const GameInput& input, DWORD code, bool down) {
    // A code of 0 means the binding has no vessel key, so nothing is sent.
    if (!code) return;
    // In a networked game the key goes to vesselKey instead of the host's timestamped keyboard
    // queue.
    if (input.vesselKey) input.vesselKey(code, down);
    else host.keyboard.Push({host.clock.Now(), code, down});
}

// Whether a key goes on to the focus vessel: not while a replay flies it, and no press while a menu
// is open. A release always goes, so that a key held into a menu does not stay held (and repeat).
bool HandsOn(const PlayState& play, const GameInput& input, bool down) {
    return !input.watching && (play.menu == Menu::None || !down);
}

void ToggleCameraMode(Host& host) {
    // Without a camera target, the mode switches on the focus vessel.
    const OBJHANDLE target = host.view.cameraTarget ? host.view.cameraTarget : host.view.focus;
    AttachCamera(host, target, host.view.cameraMode == 0 ? 1 : 0);
}

}  // namespace

void ApplyControl(Host& host, PlayState& play, GameInput& input, WindowControl control, bool down) {
    // The held controls come before Pause in the enum, so both press and release reach
    // FlightControls. Reordering the enum changes which controls are held.
    if (control < WindowControl::Pause) {
        input.controls.Press(control, down);
        return;
    }
    // Every other control acts on the press alone.
    if (!down) return;
    switch (control) {
        case WindowControl::Mute: input.muteWanted = true; break;
        case WindowControl::Pause: play.paused = !play.paused; break;
        case WindowControl::Menu:
            // Escape closes what is open (a briefing: straight into the air); on the start screen
            // there is nothing to go back to.
            if (play.menu == Menu::Pause || play.menu == Menu::Briefing) play.menu = Menu::None;
            else if (play.showHelp) play.showHelp = false;
            else if (play.menu == Menu::None) play.menu = Menu::Pause;
            break;
        case WindowControl::Help: play.showHelp = !play.showHelp; break;
        case WindowControl::TimeFaster: play.Faster(); break;
        case WindowControl::TimeSlower: play.Slower(); break;
        case WindowControl::CameraMode: ToggleCameraMode(host); break;
        case WindowControl::NextView: {
            const OBJHANDLE watched = host.view.cameraTarget ? host.view.cameraTarget : host.view.focus;
            // A null result means nothing else can be watched, so the camera stays where it is.
            if (const OBJHANDLE next = NextWatchable(host, watched)) AttachCamera(host, next, 1);
            break;
        }
        case WindowControl::OwnView: AttachCamera(host, host.view.focus, 0); break;
        case WindowControl::Screenshot: input.screenshotWanted = true; break;
        case WindowControl::FrameRate: play.showFrameRate = !play.showFrameRate; break;
        case WindowControl::Assist: input.controls.assist = !input.controls.assist; break;
        case WindowControl::MouseAim:
            input.controls.mouseAim = !input.controls.mouseAim;
            // Zeroing the aim makes AimOf fall back to the nose, so the marker restarts there.
            input.controls.aim = glm::dvec3(0);
            break;
        default: break;
    }
}

void HandleInputEvent(Host& host, PlayState& play, GameInput& input, const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats are dropped, so a held key toggles a control only once.
            if (event.key.repeat) return;
            const bool down = event.type == SDL_KEYDOWN;
            if (event.key.keysym.scancode == SDL_SCANCODE_F9) {
                // F9 is checked before the bindings, so it cannot be rebound. A release keeps a
                // request that has not yet been taken.
                input.recordWanted = input.recordWanted || down;
                return;
            }
            const WindowControl control = ControlOf(input.bindings, event.key.keysym.scancode);
            if (control != WindowControl::None) ApplyControl(host, play, input, control, down);
            else if (HandsOn(play, input, down))
                PushHostKey(host, input, VesselKeyOf(input.bindings, event.key.keysym.scancode), down);
            return;
        }
        case SDL_MOUSEMOTION:
            // Screen y grows downward, so it is negated to make moving the mouse up raise the
            // marker. Orbiting needs an external camera and a left or right button held.
            if (Aiming(play, input))
                MoveAim(host, input.controls, event.motion.xrel * kAimPerPixel * input.aimSensitivity,
                        -event.motion.yrel * kAimPerPixel * input.aimSensitivity);
            else if (host.view.cameraMode != 0 && (event.motion.state & (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK)))
                OrbitCamera(host, -event.motion.xrel * kOrbitPerPixel * input.mouseSensitivity,
                            event.motion.yrel * kOrbitPerPixel * input.mouseSensitivity);
            return;
        case SDL_MOUSEWHEEL:
            // A positive wheel y gives a power below 1, so the camera moves nearer.
            if (host.view.cameraMode != 0 && event.wheel.y != 0)
                ScaleCameraDistance(host, std::pow(kZoomPerNotch, event.wheel.y));
            return;
        case SDL_CONTROLLERDEVICEADDED: OpenPad(event.cdevice.which); return;
        // Axes go straight into the flight controls, even in menus or while watching a replay.
        case SDL_CONTROLLERAXISMOTION: ApplyPadAxis(event.caxis, input.stickFeel, input.controls); return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            const PadButton button = PadButtonOf(event.cbutton.button);
            if (button.control != WindowControl::None) ApplyControl(host, play, input, button.control, down);
            else if (HandsOn(play, input, down)) PushHostKey(host, input, button.hostKey, down);
            return;
        }
        default: return;
    }
}

void FollowMouse(Host& host, const PlayState& play, const GameInput& input) {
    const SDL_bool held = Aiming(play, input) ? SDL_TRUE : SDL_FALSE;
    // The mode is set only when it differs from the wanted state, so calling this every frame
    // costs little.
    if (SDL_GetRelativeMouseMode() != held) SDL_SetRelativeMouseMode(held);
    if (held) FollowAim(host, input.controls);
}

}  // namespace host

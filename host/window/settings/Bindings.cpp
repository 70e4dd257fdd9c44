/*
 * Resolves physical keys against the two maps of Bindings. DefaultBindings fills controls from
 * WindowControlOf, ControlOf and VesselKeyOf look a key up with a fallback when it is absent, and
 * ControlName gives each control its settings-file word. Because the defaults leave vesselKeys
 * empty, every default vessel code comes from HostKeyOf.
 */
#include "Bindings.h"

namespace host {

// Walks every scancode SDL defines and keeps only those WindowControlOf claims, so controls never
// holds a None entry.
Bindings DefaultBindings() {
    Bindings bindings;
    for (int key = 0; key < SDL_NUM_SCANCODES; ++key) {
        const auto scancode = static_cast<SDL_Scancode>(key);
        if (const WindowControl control = WindowControlOf(scancode); control != WindowControl::None)
            bindings.controls[scancode] = control;
    }
    return bindings;
}

WindowControl ControlOf(const Bindings& bindings, SDL_Scancode key) {
    const auto found = bindings.controls.find(key);
    // A key with no entry counts as no control, the same answer an entry of None would give.
    return found == bindings.controls.end() ? WindowControl::None : found->second;
}

// With no entry the key hands the vessel its own host code, or 0 where HostKeyOf has none; an
// entry of 0 silences a key that would otherwise send one.
DWORD VesselKeyOf(const Bindings& bindings, SDL_Scancode key) {
    const auto found = bindings.vesselKeys.find(key);
    return found == bindings.vesselKeys.end() ? HostKeyOf(key) : found->second;
}

const char* ControlName(WindowControl control) {
    switch (control) {
        case WindowControl::None: return "none";
        case WindowControl::PitchUp: return "pitch_up";
        case WindowControl::PitchDown: return "pitch_down";
        case WindowControl::BankLeft: return "bank_left";
        case WindowControl::BankRight: return "bank_right";
        case WindowControl::YawLeft: return "yaw_left";
        case WindowControl::YawRight: return "yaw_right";
        case WindowControl::ThrottleUp: return "throttle_up";
        case WindowControl::ThrottleDown: return "throttle_down";
        case WindowControl::Mute: return "mute";
        case WindowControl::Pause: return "pause";
        case WindowControl::Menu: return "menu";
        case WindowControl::Help: return "help";
        case WindowControl::TimeFaster: return "time_faster";
        case WindowControl::TimeSlower: return "time_slower";
        case WindowControl::CameraMode: return "camera_mode";
        case WindowControl::NextView: return "next_view";
        case WindowControl::OwnView: return "own_view";
        case WindowControl::Screenshot: return "screenshot";
        case WindowControl::FrameRate: return "frame_rate";
        case WindowControl::Assist: return "assist";
        case WindowControl::MouseAim: return "mouse_aim";
        // Count only marks the end of the enum; it and any value outside the switch read as
        // "none".
        case WindowControl::Count: return "none";
    }
    return "none";
}

}  // namespace host

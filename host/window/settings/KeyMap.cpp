/*
 * Translates SDL scancodes two ways: HostKeyOf gives the host key code a vessel receives, and
 * WindowControlOf gives the window's own control. HelpLines lists the keys for the help overlay.
 * The two maps are independent, so a key such as Z yields both a host code and YawLeft, and it is
 * left to the caller to keep a window control from reaching the vessel. Each lookup depends only
 * on the key and on static constant tables, so calls may come in any order.
 */
#include "KeyMap.h"

#include <array>
#include <utility>

#include "KeyCodes.h"

namespace host {

// Tries the contiguous ranges first, then searches the leftover pairs one by one; a key matched by
// neither returns 0.
DWORD HostKeyOf(SDL_Scancode key) {
    // Letters in SDL's alphabetical order, digits 1..0: host codes follow the keyboard's rows.
    static constexpr std::array<DWORD, 26> letters{
        OAPI_KEY_A, OAPI_KEY_B, OAPI_KEY_C, OAPI_KEY_D, OAPI_KEY_E, OAPI_KEY_F, OAPI_KEY_G,
        OAPI_KEY_H, OAPI_KEY_I, OAPI_KEY_J, OAPI_KEY_K, OAPI_KEY_L, OAPI_KEY_M, OAPI_KEY_N,
        OAPI_KEY_O, OAPI_KEY_P, OAPI_KEY_Q, OAPI_KEY_R, OAPI_KEY_S, OAPI_KEY_T, OAPI_KEY_U,
        OAPI_KEY_V, OAPI_KEY_W, OAPI_KEY_X, OAPI_KEY_Y, OAPI_KEY_Z};
    // SDL numbers A to Z consecutively, so the offset indexes the table: SDL_SCANCODE_C is 2 past
    // A and yields letters[2], OAPI_KEY_C.
    if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) return letters[key - SDL_SCANCODE_A];
    // SDL places 0 after 9, as on the keyboard row, so SDL_SCANCODE_0 is 9 past SDL_SCANCODE_1 and
    // gives OAPI_KEY_1 + 9; this relies on the host codes for 1 through 0 being consecutive in
    // that same order.
    if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_0) return OAPI_KEY_1 + (key - SDL_SCANCODE_1);
    // The same offset scheme covers only F1 to F10; F11 and F12 are looked up in the table below
    // instead.
    if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F10) return OAPI_KEY_F1 + (key - SDL_SCANCODE_F1);
    static constexpr std::pair<SDL_Scancode, DWORD> others[] = {
        {SDL_SCANCODE_ESCAPE, OAPI_KEY_ESCAPE},     {SDL_SCANCODE_MINUS, OAPI_KEY_MINUS},
        {SDL_SCANCODE_EQUALS, OAPI_KEY_EQUALS},     {SDL_SCANCODE_BACKSPACE, OAPI_KEY_BACK},
        {SDL_SCANCODE_TAB, OAPI_KEY_TAB},           {SDL_SCANCODE_LEFTBRACKET, OAPI_KEY_LBRACKET},
        {SDL_SCANCODE_RIGHTBRACKET, OAPI_KEY_RBRACKET}, {SDL_SCANCODE_RETURN, OAPI_KEY_RETURN},
        {SDL_SCANCODE_LCTRL, OAPI_KEY_LCONTROL},    {SDL_SCANCODE_SEMICOLON, OAPI_KEY_SEMICOLON},
        {SDL_SCANCODE_APOSTROPHE, OAPI_KEY_APOSTROPHE}, {SDL_SCANCODE_GRAVE, OAPI_KEY_GRAVE},
        {SDL_SCANCODE_LSHIFT, OAPI_KEY_LSHIFT},     {SDL_SCANCODE_BACKSLASH, OAPI_KEY_BACKSLASH},
        {SDL_SCANCODE_COMMA, OAPI_KEY_COMMA},       {SDL_SCANCODE_PERIOD, OAPI_KEY_PERIOD},
        {SDL_SCANCODE_SLASH, OAPI_KEY_SLASH},       {SDL_SCANCODE_RSHIFT, OAPI_KEY_RSHIFT},
        {SDL_SCANCODE_KP_MULTIPLY, OAPI_KEY_MULTIPLY}, {SDL_SCANCODE_LALT, OAPI_KEY_LALT},
        {SDL_SCANCODE_SPACE, OAPI_KEY_SPACE},       {SDL_SCANCODE_CAPSLOCK, OAPI_KEY_CAPITAL},
        {SDL_SCANCODE_F11, OAPI_KEY_F11},           {SDL_SCANCODE_F12, OAPI_KEY_F12},
    };
    // The first match wins; keys outside the table, such as the arrows and most of the numpad,
    // fall through to 0.
    for (const auto& [scancode, code] : others)
        if (scancode == key) return code;
    return 0;
}

WindowControl WindowControlOf(SDL_Scancode key) {
    // Stick forward puts the nose down, as in every flight simulator.
    switch (key) {
        // Down pitches up, like pulling the stick back, and Up pitches down, matching the help
        // line "stick back / forward".
        case SDL_SCANCODE_DOWN: case SDL_SCANCODE_KP_2: return WindowControl::PitchUp;
        case SDL_SCANCODE_UP: case SDL_SCANCODE_KP_8: return WindowControl::PitchDown;
        case SDL_SCANCODE_LEFT: case SDL_SCANCODE_KP_4: return WindowControl::BankLeft;
        case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_KP_6: return WindowControl::BankRight;
        // Several keys here, such as Z, X, Escape, = and -, also have host codes in HostKeyOf, so
        // a key bound to a window control by default would still map to a vessel code if looked up
        // there.
        case SDL_SCANCODE_Z: case SDL_SCANCODE_INSERT: case SDL_SCANCODE_KP_1: return WindowControl::YawLeft;
        case SDL_SCANCODE_X: case SDL_SCANCODE_DELETE: case SDL_SCANCODE_KP_3: return WindowControl::YawRight;
        case SDL_SCANCODE_EQUALS: case SDL_SCANCODE_KP_PLUS: case SDL_SCANCODE_PAGEUP: return WindowControl::ThrottleUp;
        case SDL_SCANCODE_MINUS: case SDL_SCANCODE_KP_MINUS: case SDL_SCANCODE_PAGEDOWN: return WindowControl::ThrottleDown;
        case SDL_SCANCODE_F8: return WindowControl::Mute;
        case SDL_SCANCODE_P: case SDL_SCANCODE_PAUSE: return WindowControl::Pause;
        case SDL_SCANCODE_ESCAPE: return WindowControl::Menu;
        case SDL_SCANCODE_H: case SDL_SCANCODE_F10: return WindowControl::Help;
        case SDL_SCANCODE_RIGHTBRACKET: return WindowControl::TimeFaster;
        case SDL_SCANCODE_LEFTBRACKET: return WindowControl::TimeSlower;
        case SDL_SCANCODE_F1: case SDL_SCANCODE_C: return WindowControl::CameraMode;
        case SDL_SCANCODE_V: return WindowControl::NextView;
        case SDL_SCANCODE_B: return WindowControl::OwnView;
        case SDL_SCANCODE_F12: return WindowControl::Screenshot;
        case SDL_SCANCODE_F: return WindowControl::FrameRate;
        case SDL_SCANCODE_L: return WindowControl::Assist;
        case SDL_SCANCODE_K: return WindowControl::MouseAim;
        // Any key not named here, among them Space, N, M, Q and A, is no window control, so by
        // default it stays free for the vessel.
        default: return WindowControl::None;
    }
}

// Each row pairs keys with what they do; a row with empty keys continues the action of the row
// above, as the game-controller rows do.
std::span<const HelpLine> HelpLines() {
    static constexpr HelpLine lines[] = {
        {"Down / Up, numpad 2 / 8", "pitch up / down (stick back / forward)"},
        {"Left / Right, numpad 4 / 6", "bank left / right"},
        {"Z / X, Insert / Delete, numpad 1 / 3", "yaw left / right"},
        {"= / -, Page Up / Page Down, numpad + / -", "main engine throttle up / down"},
        {"Space", "fire"},
        {"N", "next hostile target"},
        {"M", "smoke trail on / off"},
        {"Q", "cannon MFD (NR23) on / off"},
        {"A", "autopilot on / off (it stays on through your next lives)"},
        {"mouse", "aim: the nose flies to the marker (keys take over while held)"},
        {"K", "mouse aim on / off (off: the drag orbits the camera)"},
        {"L", "flight assist on / off: hands off, wings level, height held, stalls recovered"},
        {"F1, C", "cockpit / external camera"},
        {"mouse drag, wheel", "orbit (mouse aim off) and zoom the external camera"},
        {"V / B", "watch the next fighter / back to your own"},
        {"[ / ]", "time slower / faster (1/2x to 8x)"},
        {"P, Pause", "pause"},
        {"F12", "screenshot (PNG in screenshots/)"},
        {"F8", "sound on / off"},
        {"F9", "start / stop recording a replay"},
        {"F", "frame rate on / off"},
        {"H, F10", "this help on / off"},
        {"Escape", "menu: resume, restart, help, start screen, quit"},
        {"game controller", "left stick pitch and bank, right stick yaw, triggers throttle,"},
        {"", "A fire, X next target, Y smoke, B cannon MFD, Start menu, Back camera,"},
        {"", "shoulder buttons views, pad up / down time"},
    };
    // The array has static storage, so the returned span stays valid for the rest of the program.
    return lines;
}

}  // namespace host

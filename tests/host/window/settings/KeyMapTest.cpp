/*
 * Checks three input mappings table by table. HostKeyOf turns SDL scancodes into the host's key
 * codes, and gives 0 where there is none. WindowControlOf gives each scancode's window control,
 * and gives None to keys that must reach the vessel. ApplyPadAxis turns the left stick's vertical
 * axis into pitch through a dead zone and a sensitivity. Each failure names the scancode or case
 * that broke.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>

#include "KeyCodes.h"
#include "window/input/Controller.h"
#include "window/input/FlightControls.h"
#include "window/settings/KeyMap.h"

using host::WindowControl;

TEST(WindowKeys, KeysReachTheVesselAsHostCodes) {
    // Keypad 5 and an unknown scancode have no host code and must give 0.
    const std::pair<SDL_Scancode, DWORD> cases[] = {
        {SDL_SCANCODE_SPACE, OAPI_KEY_SPACE}, {SDL_SCANCODE_Q, OAPI_KEY_Q}, {SDL_SCANCODE_N, OAPI_KEY_N},
        {SDL_SCANCODE_M, OAPI_KEY_M},         {SDL_SCANCODE_A, OAPI_KEY_A}, {SDL_SCANCODE_1, OAPI_KEY_1},
        {SDL_SCANCODE_0, OAPI_KEY_0},         {SDL_SCANCODE_F10, OAPI_KEY_F10}, {SDL_SCANCODE_F12, OAPI_KEY_F12},
        {SDL_SCANCODE_KP_5, 0},               {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto& [scancode, code] : cases) EXPECT_EQ(host::HostKeyOf(scancode), code) << SDL_GetScancodeName(scancode);
}

TEST(WindowKeys, FlightControlsAndTheGameKeysNeverShareAKey) {
    // Space, Q, N and M are passed to the vessel by the test above, so as window controls they
    // must be None. Up arrow giving PitchDown is the expected layout.
    const std::pair<SDL_Scancode, WindowControl> cases[] = {
        {SDL_SCANCODE_UP, WindowControl::PitchDown},    {SDL_SCANCODE_KP_2, WindowControl::PitchUp},
        {SDL_SCANCODE_LEFT, WindowControl::BankLeft},   {SDL_SCANCODE_KP_6, WindowControl::BankRight},
        {SDL_SCANCODE_Z, WindowControl::YawLeft},       {SDL_SCANCODE_DELETE, WindowControl::YawRight},
        {SDL_SCANCODE_PAGEUP, WindowControl::ThrottleUp}, {SDL_SCANCODE_KP_MINUS, WindowControl::ThrottleDown},
        {SDL_SCANCODE_P, WindowControl::Pause},         {SDL_SCANCODE_ESCAPE, WindowControl::Menu},
        {SDL_SCANCODE_F8, WindowControl::Mute},
        {SDL_SCANCODE_SPACE, WindowControl::None},      {SDL_SCANCODE_Q, WindowControl::None},
        {SDL_SCANCODE_N, WindowControl::None},          {SDL_SCANCODE_M, WindowControl::None},
        {SDL_SCANCODE_H, WindowControl::Help},          {SDL_SCANCODE_RIGHTBRACKET, WindowControl::TimeFaster},
        {SDL_SCANCODE_LEFTBRACKET, WindowControl::TimeSlower}, {SDL_SCANCODE_F1, WindowControl::CameraMode},
        {SDL_SCANCODE_V, WindowControl::NextView},      {SDL_SCANCODE_B, WindowControl::OwnView},
        {SDL_SCANCODE_F12, WindowControl::Screenshot},  {SDL_SCANCODE_F, WindowControl::FrameRate},
        {SDL_SCANCODE_L, WindowControl::Assist},
    };
    for (const auto& [scancode, control] : cases)
        EXPECT_EQ(host::WindowControlOf(scancode), control) << SDL_GetScancodeName(scancode);
}

TEST(WindowKeys, TheSticksFollowTheSettingsDeadZoneAndSensitivity) {
    struct Case {
        const char* what;
        Sint16 value;
        host::StickFeel feel;
        double pitch;
    };
    // The expected pitches fit sign × (|value|/32767 − zone)/(1 − zone) × sensitivity. For example
    // 18022/32767 ≈ 0.55 gives (0.55 − 0.1)/0.9 = 0.5. 3000/32767 ≈ 0.09 lies inside 0.1, so it
    // gives 0. 6553/32767 ≈ 0.2 lies inside 0.25. Sensitivity 2 doubles 0.5 to 1. -32768 is full
    // travel the other way, halved to -0.5.
    const Case cases[] = {
        {"inside the dead zone: at rest", 3000, {0.1, 1}, 0},
        {"full travel: full deflection", 32767, {0.1, 1}, 1},
        {"half way past a zone of 0.1", 18022, {0.1, 1}, 0.5},
        {"a wider zone swallows more", 6553, {0.25, 1}, 0},
        {"twice as sensitive", 18022, {0.1, 2}, 1},
        {"half as sensitive, pushed forward", -32768, {0.1, 0.5}, -0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Value-initialised, so only the axis and value below are set.
        SDL_ControllerAxisEvent axis{};
        axis.axis = SDL_CONTROLLER_AXIS_LEFTY;
        axis.value = c.value;
        host::FlightControls controls;
        // The left stick's vertical axis must be taken, and stick[0] must receive its pitch.
        ASSERT_TRUE(host::ApplyPadAxis(axis, c.feel, controls));
        EXPECT_NEAR(controls.stick[0], c.pitch, 1e-3);
    }
}

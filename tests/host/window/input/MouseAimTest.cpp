// The mouse aim's marker: the mouse moves it, it never tips over the vertical, the external camera
// looks along it, and with the aim off the mouse drag orbits the camera as before.
#include <cmath>

#include "FlightFixture.h"
#include "window/input/GameInput.h"
#include "window/input/MouseAim.h"
#include "window/view/Camera.h"

namespace {

// Degrees to radians, for the one-degree heading tolerance and the 85-degree cap below.
constexpr double kDeg = M_PI / 180;

using MouseAimTest = FlightTest;

// Builds a mouse-motion event with only the relative movement and the held-button mask set; every
// other field stays zero from the value-initialisation.
SDL_Event Motion(int dx, int dy, Uint32 buttons = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.state = buttons;
    return e;
}

TEST_F(MouseAimTest, TheMouseMovesTheMarkerAndTheCameraLooksAlongIt) {
    StartFlying(3000, 200);
    host::PlayState play;
    host::GameInput input;
    input.controls.mouseAim = true;
    host.view.cameraMode = 1;
    const glm::dmat3 rot = Record(host.view.focus).body.state.rot;
    // A left-button drag of 100 pixels right and 50 up (SDL's y grows downwards, hence -50); the
    // checks below expect 0.2 and 0.1 radians, so 0.002 radians per pixel.
    host::HandleInputEvent(host, play, input, Motion(100, -50, SDL_BUTTON_LMASK));
    const glm::dvec3 aim = host::AimOf(host, input.controls);
    // The asin of the aim's component along a body axis is its angle off the plane normal to that
    // axis: rot[0] measures right, rot[1] up.
    EXPECT_NEAR(std::asin(glm::dot(aim, rot[0])), 0.2, 0.01) << "right by 100 pixels";
    EXPECT_NEAR(std::asin(glm::dot(aim, rot[1])), 0.1, 0.01) << "up by 50";
    host::FollowMouse(host, play, input);
    const glm::dvec3 forward = host::EyeOf(host, {}).forward;
    // Both directions are flattened onto the body's horizontal plane, so only heading is compared
    // and the camera may sit above or below the line of aim.
    const glm::dvec3 flatAim = aim - rot[1] * glm::dot(aim, rot[1]), flatEye = forward - rot[1] * glm::dot(forward, rot[1]);
    // cos(1°) is about 0.99985, so the two headings must agree within a degree.
    EXPECT_GT(glm::dot(glm::normalize(flatAim), glm::normalize(flatEye)), std::cos(1 * kDeg)) << "the camera looks elsewhere";

    host::ApplyControl(host, play, input, host::WindowControl::MouseAim, true);
    EXPECT_FALSE(input.controls.mouseAim);
    const double yaw = host.view.orbitYaw;
    host::HandleInputEvent(host, play, input, Motion(100, 0, SDL_BUTTON_LMASK));
    EXPECT_NE(host.view.orbitYaw, yaw) << "the drag orbits the camera again";
}

// An upward move of 3, far past the cap, must leave the marker exactly 85 degrees above the local
// horizon, where up is the radial direction from the planet's centre.
TEST_F(MouseAimTest, TheMarkerStopsShortOfStraightUp) {
    StartFlying(3000, 200);
    host::FlightControls controls;
    host::MoveAim(host, controls, 0, 3);
    const glm::dvec3 up = glm::normalize(Record(host.view.focus).body.state.pos);
    EXPECT_NEAR(std::asin(glm::dot(host::AimOf(host, controls), up)), 85 * kDeg, 1e-9);
}

}  // namespace

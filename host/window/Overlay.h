// What the window draws over the world: the focus vessel's HUD and the annotations.
#pragma once

#include <glm/glm.hpp>

namespace host {

class Host;
struct HudFrame;
struct ScreenBatch;

// The HUD's colour unless the player's settings choose another.
constexpr glm::vec3 kHudGreen{0.35f, 1.0f, 0.45f};

// The frame's pixels are taken from `at`, the top-left of where it is shown (an MFD's panel).
void DrawHud(ScreenBatch& batch, const HudFrame& frame, glm::vec2 at = {0, 0}, glm::vec3 colour = kHudGreen);
// Each annotation's text in its colour at the top-left of its rectangle, at a height that follows
// its size and the window's height, shrunk to fit the rectangle's width.
void DrawAnnotations(ScreenBatch& batch, const Host& host, int width, int height);

}  // namespace host

// What the window draws over the world: the focus vessel's HUD and the annotations.
#pragma once

#include <string>

namespace host {

class Host;
struct HudFrame;
struct ScreenBatch;

void DrawHud(ScreenBatch& batch, const HudFrame& frame);
// Each annotation's text in its colour at the top-left of its rectangle, at a height that follows
// its size and the window's height, shrunk to fit the rectangle's width.
void DrawAnnotations(ScreenBatch& batch, const Host& host, int width, int height);
// What the window says for a while at the bottom of the screen, such as where a replay went.
void DrawNotice(ScreenBatch& batch, const std::string& notice, int height);

}  // namespace host

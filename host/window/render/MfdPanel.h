// The two MFDs on screen, bottom left and bottom right, each with its mode's display and its
// buttons' labels down both sides; an MFD that shows no mode is not drawn.
#pragma once

#include "hud/MfdDisplay.h"

namespace host {

struct ScreenBatch;

void DrawMfdPanel(ScreenBatch& batch, const MfdDisplay& display, int mfd, int width, int height);

}  // namespace host

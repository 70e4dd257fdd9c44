// The two MFDs on screen, bottom left and bottom right, each with its mode's display and its
// buttons' labels down both sides; an MFD that shows no mode is not drawn.
#pragma once

#include "hud/MfdDisplay.h"
#include "Overlay.h"

namespace host {

struct ScreenBatch;

// The side of an MFD's display, in pixels: as large as fits beside the fighter's area.
int MfdPanelSize(int width, int height);
// Where the panel of an MFD whose display is `size` pixels lands, its buttons' labels included.
OverlayBox MfdPanelBox(int mfd, int size, int width, int height);

void DrawMfdPanel(ScreenBatch& batch, const MfdDisplay& display, int mfd, int width, int height);

}  // namespace host

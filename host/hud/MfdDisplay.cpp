/*
 * Runs one MFD's mode callbacks on a square canvas and collects the drawing, the mode's name and
 * the button labels.
 */
#include "MfdDisplay.h"

#include "core/Host.h"
#include "hud/HudCanvas.h"

namespace host {

MfdDisplay DrawMfd(Host& host, int mfd, int size) {
    MfdDisplay display;
    const Mfd* m = host.screen.FindMfd(mfd);
    if (!m || !host.screen.IsMode(m->mode)) return display;
    // Mode numbers count from 1, so mode 1 is the first entry.
    const MfdMode& mode = host.screen.modes[m->mode - 1];
    display.mode = mode.name;
    const MFDMODECALLBACKS& run = mode.callbacks;
    // A square HUD centred on its middle, with scale 1 and no marker size.
    HudCanvas canvas({size, size, size / 2, size / 2, 1, 0});
    if (run.update) run.update(mfd, canvas.Hdc(), size, size, run.context);
    display.frame = canvas.Frame();
    // Reads at most 12 labels and stops at the first null one.
    for (int bt = 0; run.buttonLabel && bt < 2 * kMfdButtonsPerSide; ++bt) {
        const char* label = run.buttonLabel(mfd, bt, run.context);
        if (!label) break;
        display.labels.emplace_back(label);
    }
    return display;
}

}  // namespace host

#include "MfdPanel.h"

#include <algorithm>

#include "Overlay.h"
#include "ScreenBatch.h"
#include "Text.h"

namespace host {

void DrawMfdPanel(ScreenBatch& batch, const MfdDisplay& display, int mfd, int width, int height) {
    if (display.mode.empty()) return;
    const float size = static_cast<float>(display.frame.spec.W);
    const float line = std::max(12.0f, static_cast<float>(height) / 40);
    const float labelWidth = 4 * line * 0.5f + line;
    const float bottom = static_cast<float>(height) - 6.5f * line;  // clear of the throttle readouts
    const float left = mfd == 0 ? line * 0.5f + labelWidth : static_cast<float>(width) - line * 0.5f - labelWidth - size;
    const float top = bottom - size;

    batch.colour = {0.0f, 0.05f, 0.0f, 0.75f};
    batch.Fill({left - labelWidth, top - line * 1.4f}, {left + size + labelWidth, bottom});

    const float scale = line / kTextLineHeight;
    batch.colour = {1.0f, 0.8f, 0.2f, 1.0f};
    DrawText(batch, left, top - line * 1.2f, scale, (mfd == 0 ? "LEFT MFD: " : "RIGHT MFD: ") + display.mode);
    const float row = size / (kMfdButtonsPerSide + 1);
    for (std::size_t i = 0; i < display.labels.size(); ++i) {
        const bool leftSide = static_cast<int>(i) < kMfdButtonsPerSide;
        const float y = top + row * static_cast<float>(i % kMfdButtonsPerSide + 1) - line * 0.5f;
        const float x = leftSide ? left - labelWidth + line * 0.3f : left + size + line * 0.3f;
        DrawText(batch, x, y, scale, display.labels[i]);
    }
    DrawHud(batch, display.frame, {left, top});
}

}  // namespace host

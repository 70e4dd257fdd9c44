/*
 * Lays out the on-screen MFD panels in pixels from the window size. It uses a line height taken
 * from the window height, label columns of fixed width, and a display whose bottom sits above the
 * throttle readouts. MFD 0 goes at the left and any other index at the right. MfdPanelSize chooses
 * the display's side, MfdPanelBox gives the backing including labels and title, and DrawMfdPanel
 * fills that box, writes the title and button labels, then draws the display's HUD frame at its
 * top-left.
 */
#include "MfdPanel.h"

#include <algorithm>

#include "Overlay.h"
#include "ScreenBatch.h"
#include "Text.h"

namespace host {

namespace {

// A line is a fortieth of the window height, but never under 12 pixels; at 800 high it is 20.
float LineOf(int height) { return std::max(12.0f, static_cast<float>(height) / 40); }
// With a 20-pixel line, the label column is 60 pixels wide.
float LabelWidth(float line) { return 4 * line * 0.5f + line; }  // four characters and a margin

// The top-left of the display itself.
glm::vec2 DisplayAt(int mfd, float size, int width, int height) {
    const float line = LineOf(height), labelWidth = LabelWidth(line);
    const float bottom = static_cast<float>(height) - 6.5f * line;  // clear of the throttle readouts
    const float left = mfd == 0 ? line * 0.5f + labelWidth : static_cast<float>(width) - line * 0.5f - labelWidth - size;
    return {left, bottom - size};
}

}  // namespace

int MfdPanelSize(int width, int height) {
    // Beside the fighter's area, half the screen wide in the middle, with a line to spare.
    const float line = LineOf(height), besideArea = 0.25f * static_cast<float>(width) - 2 * LabelWidth(line) - 1.5f * line;
    return std::max(1, static_cast<int>(std::min(0.25f * static_cast<float>(height), besideArea)));
}

OverlayBox MfdPanelBox(int mfd, int size, int width, int height) {
    const float line = LineOf(height), labelWidth = LabelWidth(line), side = static_cast<float>(size);
    const glm::vec2 at = DisplayAt(mfd, side, width, height);
    // The box reaches 1.4 lines above the display to cover the title, which is drawn 1.2 lines
    // above it.
    return {at.x - labelWidth, at.y - line * 1.4f, at.x + side + labelWidth, at.y + side};
}

void DrawMfdPanel(ScreenBatch& batch, const MfdDisplay& display, int mfd, int width, int height) {
    if (display.mode.empty()) return;
    // The side comes from the frame's width, not from MfdPanelSize, so the panel matches the frame
    // it shows.
    const float size = static_cast<float>(display.frame.spec.W);
    const float line = LineOf(height), labelWidth = LabelWidth(line);
    const glm::vec2 at = DisplayAt(mfd, size, width, height);
    const float left = at.x, top = at.y;

    const OverlayBox box = MfdPanelBox(mfd, display.frame.spec.W, width, height);
    batch.colour = {0.0f, 0.05f, 0.0f, 0.75f};
    batch.Fill({box.left, box.top}, {box.right, box.bottom});

    const float scale = line / kTextLineHeight;
    batch.colour = {1.0f, 0.8f, 0.2f, 1.0f};
    DrawText(batch, left, top - line * 1.2f, scale, (mfd == 0 ? "LEFT MFD: " : "RIGHT MFD: ") + display.mode);
    // With n buttons a side, the display is cut into n + 1 rows; labels 0 to n−1 go down the left
    // and the rest down the right on the same rows, each centred on its row line.
    const float row = size / (kMfdButtonsPerSide + 1);
    for (std::size_t i = 0; i < display.labels.size(); ++i) {
        const bool leftSide = static_cast<int>(i) < kMfdButtonsPerSide;
        const float y = top + row * static_cast<float>(i % kMfdButtonsPerSide + 1) - line * 0.5f;
        // Labels sit 0.3 of a line inside their column, on either side of the display.
        const float x = leftSide ? left - labelWidth + line * 0.3f : left + size + line * 0.3f;
        DrawText(batch, x, y, scale, display.labels[i]);
    }
    DrawHud(batch, display.frame, {left, top});
}

}  // namespace host

/*
 * Draws one MFD beside the screen's lower edge using fixed-function OpenGL. It draws a dark
 * translucent backing, a title, a column of button labels on each side, and then the display's HUD
 * frame translated to the panel's top-left. Nothing is drawn while the display has no mode.
 */
#include "MfdPanel.h"

#include <algorithm>

#include "Gl.h"
#include "Overlay.h"
#include "Text.h"

namespace host {

void DrawMfdPanel(const MfdDisplay& display, int mfd, int width, int height) {
    if (display.mode.empty()) return;
    // The panel is square, as wide as the frame's spec.
    const float size = static_cast<float>(display.frame.spec.W);
    // A line is one fortieth of the window height, but never under 12 px. At 800 px that is 20 px,
    // giving a 60 px label column.
    const float line = std::max(12.0f, static_cast<float>(height) / 40);
    // Room for four characters at half a line wide each, plus a line of margin.
    const float labelWidth = 4 * line * 0.5f + line;
    const float bottom = static_cast<float>(height) - 6.5f * line;  // clear of the throttle readouts
    // MFD 0 sits at the left edge; any other index sits at the right edge.
    const float left = mfd == 0 ? line * 0.5f + labelWidth : static_cast<float>(width) - line * 0.5f - labelWidth - size;
    const float top = bottom - size;

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.05f, 0.0f, 0.75f);
    glBegin(GL_QUADS);
    glVertex2f(left - labelWidth, top - line * 1.4f);
    glVertex2f(left + size + labelWidth, top - line * 1.4f);
    glVertex2f(left + size + labelWidth, bottom);
    glVertex2f(left - labelWidth, bottom);
    glEnd();
    glDisable(GL_BLEND);

    const float scale = line / kTextLineHeight;
    glColor3f(1.0f, 0.8f, 0.2f);
    DrawText(left, top - line * 1.2f, scale, (mfd == 0 ? "LEFT MFD: " : "RIGHT MFD: ") + display.mode);
    // The panel height is split into kMfdButtonsPerSide + 1 gaps, so labels sit between the top
    // and the bottom. Labels past the first kMfdButtonsPerSide wrap to the right column through
    // the modulo.
    const float row = size / (kMfdButtonsPerSide + 1);
    for (std::size_t i = 0; i < display.labels.size(); ++i) {
        const bool leftSide = static_cast<int>(i) < kMfdButtonsPerSide;
        const float y = top + row * static_cast<float>(i % kMfdButtonsPerSide + 1) - line * 0.5f;
        const float x = leftSide ? left - labelWidth + line * 0.3f : left + size + line * 0.3f;
        DrawText(x, y, scale, display.labels[i]);
    }
    // The frame's pixels are relative to the panel, so the matrix is translated for it and then
    // restored.
    glPushMatrix();
    glTranslatef(left, top, 0);
    DrawHud(display.frame);
    glPopMatrix();
}

}  // namespace host

// What one head-up display frame drew, as plain data a window can render and tests can read.
//
// Pixels count from the HUD's top-left corner, x to the right and y downwards. The HUD draws in
// one colour with a hollow brush and transparent text, so the picture is the union of its marks
// and does not depend on the order they were drawn in.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "HostTypes.h"

namespace host {

struct HudLine {
    int x0, y0, x1, y1;
    bool operator==(const HudLine&) const = default;
};

// The ellipse inscribed in a rectangle, as the drawing call gave its corners.
struct HudEllipse {
    int left, top, right, bottom;
    bool operator==(const HudEllipse&) const = default;
};

// Top-left of the text's box.
struct HudText {
    int x, y;
    std::string text;
    bool operator==(const HudText&) const = default;
};

// The host's HUD font: its line height in pixels follows the HUD's marker size, which the window
// makes a 48th of its height times the player's HUD scale, so the text reads alike from 640 x 480
// to 2560 x 1440; a character is about half as wide as the line is high.
inline int HudTextHeight(const HUDPAINTSPEC& spec) { return std::max(12, spec.Markersize * 3 / 2); }

// A mark of the host's own in a colour other than the HUD's: a fighter or its radar blip in its
// team's colour, or a warning in red, each with an optional label to its right.
struct HudMark {
    enum class Shape {
        None,     // the label alone, centred on x with its top at y
        Diamond,  // a fighter in view
        Blip,     // a fighter on the radar, at about the own height
        Above,    // a blip with a tick up: that much higher
        Below,    // a blip with a tick down: that much lower
    };
    Shape shape = Shape::None;
    int x = 0, y = 0, half = 0;  // centre and half its size, pixels
    std::string label{};
    std::optional<int> team{};  // whose colour
    bool warning = false;     // red, whatever the team
    bool bright = false;      // the pilot's target within gun reach
    bool operator==(const HudMark&) const = default;
};

struct HudFrame {
    HUDPAINTSPEC spec{};
    std::vector<HudLine> lines;
    std::vector<HudEllipse> ellipses;
    std::vector<HudText> texts;
    std::vector<HudMark> marks;
};

}  // namespace host

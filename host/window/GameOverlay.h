// What the window itself tells the player over the world: PAUSED, the time factor, the frame
// rate, the message line, whom the camera watches, short notices and the help overlay. Built as
// plain data each frame, so tests can read what a frame shows.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace host {

struct PlayState;
struct ScreenBatch;

struct OverlayText {
    float x, y;      // pixels, top-left of the text (its top-centre when centred)
    float height;    // pixels, a line's height
    glm::vec3 colour;
    std::string text;
    bool centred = false;
};

struct OverlayBox {
    float left, top, right, bottom;  // pixels, a dark backing
};

struct Overlay {
    std::vector<OverlayBox> boxes;  // drawn first
    std::vector<OverlayText> texts;
    bool Shows(const std::string& text) const;  // some text of the overlay contains it
};

struct OverlayInput {
    int width = 0, height = 0;
    double realNow = 0;      // s since the window opened, for notices
    double framesPerSecond = 0;
    std::vector<std::string> messages;  // the message line, oldest first
    std::string watching;               // the vessel the camera watches, if not the player's
    bool assist = false;                // the flight assist is on
};

Overlay BuildOverlay(const PlayState& play, const OverlayInput& in);
void DrawOverlay(ScreenBatch& batch, const Overlay& overlay);

}  // namespace host

// What the window itself tells the player over the world: PAUSED, the time factor, the frame
// rate, the message line, whom the camera watches, the player's own score, AUTOPILOT, short
// notices, the help overlay, and in a networked game the players and the chat line being typed. Built as
// plain data each frame, which the renderer draws and tests read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/PlayerScore.h"
#include "window/render/Overlay.h"

namespace host {

struct PlayState;

struct OverlayInput {
    int width = 0, height = 0;
    double realNow = 0;      // s since the window opened, for notices
    double framesPerSecond = 0;
    std::vector<std::string> messages;  // the message line, oldest first
    std::string watching;               // the vessel the camera watches, if not the player's
    bool assist = false;                // the flight assist is on
    bool autopilot = false;             // the autopilot flies the player's vessel
    std::optional<PlayerScore> score;     // none under the result screen, which tells it
    std::vector<std::string> objectives;  // the mission's, with their state
    std::vector<std::string> players;     // a networked game's, each with its round trip, while Tab is held
    std::optional<std::string> chatLine;  // the chat line being typed, while it is open
};

// "KILLS 2  LOSSES 1  HITS 12%": the player's own score, beside the game's FRAGS and LIVES.
std::string ScoreText(const PlayerScore& score);

Overlay BuildOverlay(const PlayState& play, const OverlayInput& in);

}  // namespace host

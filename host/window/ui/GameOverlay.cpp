/*
 * Turns the play state and one frame's OverlayInput into an Overlay of boxes and texts placed in
 * window pixels. BuildOverlay decides which items appear and where; AddHelp and AddPlayers add the
 * centred panels. Every size follows one text height, a fortieth of the window's height but never
 * under 12 pixels, so the layout scales with the window.
 */
#include "GameOverlay.h"

#include <algorithm>

#include <fmt/format.h>

#include "window/input/PlayState.h"
#include "window/settings/KeyMap.h"

namespace host {

namespace {

const glm::vec3 kWhite{1, 1, 1}, kAmber{1, 0.8f, 0.2f}, kCyan{0.4f, 0.9f, 1};
// The game's FRAGS and LIVES stand in the top right quarter; the player's own score goes under them.
constexpr float kScoreLeft = 0.75f, kScoreTop = 0.3f, kObjectivesTop = 0.58f;

void AddHelp(Overlay& o, const OverlayInput& in, float line) {
    const std::span<const HelpLine> help = HelpLines();
    const float rowHeight = line * 1.3f, keysWidth = line * 20, panelWidth = line * 56;
    const float left = std::max(0.0f, 0.5f * (static_cast<float>(in.width) - panelWidth));
    const float top = std::max(0.0f, 0.5f * (static_cast<float>(in.height) - rowHeight * static_cast<float>(help.size() + 2)));
    o.boxes.push_back({left, top, left + panelWidth, top + rowHeight * static_cast<float>(help.size() + 2)});
    o.texts.push_back({left + line, top + 0.4f * line, line, kAmber, "CONTROLS (H to close)"});
    float y = top + rowHeight * 1.4f;
    for (const HelpLine& h : help) {
        o.texts.push_back({left + line, y, line, kAmber, h.keys});
        o.texts.push_back({left + line + keysWidth, y, line, kWhite, h.action});
        y += rowHeight;
    }
}

// Like the help panel but narrower and starting a quarter of the way down, with one row per player
// plus two.
void AddPlayers(Overlay& o, const OverlayInput& in, float line) {
    const float rowHeight = line * 1.3f, panelWidth = line * 22;
    const float rows = static_cast<float>(in.players.size() + 2);
    const float left = std::max(0.0f, 0.5f * (static_cast<float>(in.width) - panelWidth)), top = 0.25f * static_cast<float>(in.height);
    o.boxes.push_back({left, top, left + panelWidth, top + rowHeight * rows});
    o.texts.push_back({left + line, top + 0.4f * line, line, kAmber, "PLAYERS"});
    float y = top + rowHeight * 1.4f;
    for (const std::string& player : in.players) {
        o.texts.push_back({left + line, y, line, kWhite, player});
        y += rowHeight;
    }
}

}  // namespace

std::string ScoreText(const PlayerScore& score) {
    // HitShare is scaled to a percentage and rounded to a whole number by {:.0f}.
    return fmt::format("KILLS {}  LOSSES {}  HITS {:.0f}%", score.kills, score.losses, 100 * score.HitShare());
}

Overlay BuildOverlay(const PlayState& play, const OverlayInput& in) {
    Overlay o;
    const float w = static_cast<float>(in.width), h = static_cast<float>(in.height);
    const float line = std::max(12.0f, h / 40);
    // Beside the view, over the right-hand instruments: the target box at the centre stays in sight.
    if (play.paused) o.texts.push_back({0.875f * w, 0.375f * h, line * 2, kWhite, "PAUSED", true, true});
    if (play.TimeFactor() != 1)
        o.texts.push_back({0.5f * w, 0.06f * h, line * 1.2f, kAmber, "TIME " + TimeFactorText(play.TimeFactor()), true});
    if (play.showFrameRate)
        o.texts.push_back({0.5f * w, h - 2.8f * line, line, kWhite, fmt::format("{:.0f} FPS", in.framesPerSecond), true});
    float y = 0.11f * h;
    // Messages stack downward from 11% of the height, one and a half lines apart, in the order
    // given, so the oldest is highest.
    for (const std::string& m : in.messages) {
        o.texts.push_back({0.5f * w, y, line * 1.2f, kCyan, m, true, true});
        y += line * 1.5f;
    }
    if (!in.watching.empty())
        o.texts.push_back({0.5f * w, h - 4.2f * line, line, kWhite, "WATCHING " + in.watching + "   (V next, B back to yours)", true});
    if (in.score) o.texts.push_back({kScoreLeft * w, kScoreTop * h, line * 1.2f, kWhite, ScoreText(*in.score)});
    if (in.autopilot) o.texts.push_back({kScoreLeft * w, kScoreTop * h + 1.6f * line, line * 1.2f, kAmber, "AUTOPILOT (A)"});
    // The mission's objectives on the right, between the altitude and the attitude readouts.
    float objectiveY = kObjectivesTop * h;
    for (const std::string& objective : in.objectives) {
        o.texts.push_back({kScoreLeft * w, objectiveY, line * 0.9f, kWhite, objective, false, true});
        objectiveY += line * 1.3f;
    }
    // The bottom texts sit at fixed line counts above the lower edge (assist 1.6, frame rate 2.8,
    // chat 3.4, watching 4.2, notice 5.6) so they never overlap one another.
    o.texts.push_back({0.5f * w, h - 1.6f * line, line * 0.9f, kWhite, in.assist ? "ASSIST ON (L)" : "ASSIST OFF (L)", true});
    // A notice shows only while the real clock is before noticeUntil.
    if (in.realNow < play.noticeUntil) o.texts.push_back({0.5f * w, h - 5.6f * line, line, kWhite, play.notice, true});
    if (play.showHelp) AddHelp(o, in, line);
    if (!in.players.empty()) AddPlayers(o, in, line);
    if (in.chatLine) o.texts.push_back({0.5f * w, h - 3.4f * line, line * 1.1f, kWhite, "SAY: " + *in.chatLine + "_", true, true});
    return o;
}

}  // namespace host

/*
 * Steps the time factor within kTimeFactors, resets play for a new game, timestamps notices and
 * builds the texts of the title and time factor.
 */
#include "PlayState.h"

#include <fmt/format.h>

namespace host {

void PlayState::Faster() {
    // At the last factor (8x) this does nothing.
    if (timeFactorIndex + 1 < static_cast<int>(kTimeFactors.size())) ++timeFactorIndex;
}

void PlayState::Slower() {
    if (timeFactorIndex > 0) --timeFactorIndex;
}

void PlayState::StartGame() {
    paused = false;
    // The default is read from a fresh PlayState, so the member's initialiser alone sets it.
    timeFactorIndex = PlayState{}.timeFactorIndex;
    showHelp = false;
    menu = Menu::None;
}

void PlayState::Notify(const std::string& text, double now, double seconds) {
    notice = text;
    noticeUntil = now + seconds;
}

std::string WindowTitle(const PlayState& play, bool chatOpen) {
    constexpr const char* kName = "Corvex air combat";
    switch (play.menu) {
        case Menu::Start: return fmt::format("{} - start screen", kName);
        case Menu::Pause: return fmt::format("{} - menu", kName);
        case Menu::Briefing: return fmt::format("{} - briefing", kName);
        case Menu::Debrief: return fmt::format("{} - debrief", kName);
        case Menu::None: break;
    }
    // An open menu outranks chat, and chat outranks pause.
    if (chatOpen) return fmt::format("{} - chat", kName);
    return play.paused ? fmt::format("{} - paused", kName) : kName;
}

std::string TimeFactorText(double factor) {
    // For example, 0.5 gives "1/2x", and {:g} drops trailing zeros, so 2 gives "2x".
    if (factor < 1) return fmt::format("1/{:g}x", 1 / factor);
    return fmt::format("{:g}x", factor);
}

}  // namespace host
